#include "app/shell/qm_win.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimerEvent>
#include <QToolBar>

#include <new>

#include "app/build/auto_build_dialog.h"
#include "app/build/build_commands.h"
#include "app/edit/editor_commands.h"
#include "app/edit/engine_commands.h"
#include "app/edit/shared_notes_dialog.h"
#include "app/file/compare_commands.h"
#include "app/file/file_commands.h"
#include "app/file/import_commands.h"
#include "app/file/month_setup_dialog.h"
#include "app/grid/block_filter_controls.h"
#include "app/grid/block_grid.h"
#include "app/grid/grid_font.h"
#include "app/output/print_commands.h"
#include "app/output/report_commands.h"
#include "app/shell/command_line.h"
#include "app/shell/main_frame.h"
#include "app/shell/settings_dialogs.h"
#include "app/shell/toolbar_figures.h"
#include "app/widgets/qt_ui.h"
#include "app/windows/bids_win.h"
#include "app/windows/filter_win.h"
#include "app/windows/help_keys_dialog.h"
#include "app/windows/help_win.h"
#include "app/windows/sleepiness_window.h"
#include "app/windows/toolbox_win.h"
#include "files/backup.h"
#include "files/schedule_file.h"
#include "files/trace_rotation.h"
#include "model/trace_log.h"
#include "rules/block_access.h"

namespace qm::app {

namespace {

constexpr int kTimerPeriodMs = 30000;

QFont ArialFont(int pixelHeight, QFont::Weight weight) {
  QFont f("Arial");
  f.setPixelSize(pixelHeight);
  f.setWeight(weight);
  return f;
}

// The block-filter toggles in tool-bar order, each with its bitmap and preferences key.
struct FilterToggle {
  int id;
  int bitmap;
  const IntKey* key;
};
const FilterToggle kFilterToggles[] = {
    {cmd::kHideLeaveBlocks, 553, &pref::kHideLeaveBlocks},
    {cmd::kHideCompleted, 552, &pref::kHideCompleted},
    {cmd::kHideBlockHolders, 554, &pref::kHideBlockHolders},
    {cmd::kHideCheckPilots, 551, &pref::kHideCheckPilots},
    {cmd::kShowBlockHolders, 554, &pref::kShowBlockHolders},
    {cmd::kShowCCP, 551, &pref::kShowCCP},
    {cmd::kShowLTC, 555, &pref::kShowLTC},
    {cmd::kFilterSearch, 550, &pref::kFilterSearch},
};

struct ScopeBox {
  int id;
  const char* text;
  int width;
  const IntKey* key;
};
const ScopeBox kScopeBoxes[] = {
    {560, "Names", 65, &pref::kNameCheck},
    {561, "Emp Nums", 85, &pref::kEmpNumCheck},
    {562, "Pairs + Abs", 85, &pref::kPairCheck},
    {563, "Bids", 50, &pref::kBidCheck},
};

// Calculator programs tried in this order.
const char* const kCalculators[] = {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "xcalc"};

}  // namespace

TqmWin::TqmWin(Ui* ui, std::optional<std::string> preferencesPath, ScheduleMaker makeSchedule)
    : prefs_(preferencesPath ? *preferencesPath : PreferencesPath().string()),
      makeSchedule_(std::move(makeSchedule)) {
  setObjectName("TqmWin");
  if (ui == nullptr) {
    ownUi_ = std::make_unique<QtUi>(this, [this](const Ui::ChangeNote& note) {
      if (grid_ != nullptr) {
        grid_->FollowNote(note);
      } else {
        viewport()->update();
      }
      FollowChangeNote(*this, note);
    });
    ui_ = ownUi_.get();
  } else {
    ui_ = ui;
  }
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  mailPresent_ = !QStandardPaths::findExecutable("xdg-email").isEmpty();

  // Fonts before setup: the grid fonts Arial 14 (width 5) and the tool-bar control font.
  gridFont_ = ArialFont(14, QFont::Normal);
  boldGridFont_ = gridFont_;
  controlFont_ = ArialFont(15, QFont::Normal);
  colors_ = ParseCustomColors(kDefaultCustomColors);
  for (std::size_t i = 0; i < fileDialogs_.size(); ++i) {
    fileDialogs_[i] = MakeFileDialogDescription(static_cast<FileKind>(i));
  }

  // Search controls: the edit 595 and the scope boxes 560-563, grouped under the hidden group box 570.
  searchEdit_ = new QLineEdit(this);
  searchEdit_->setObjectName("595");
  searchEdit_->setFont(controlFont_);
  searchEdit_->setFixedWidth(120);
  scopeGroup_ = new QGroupBox(this);
  scopeGroup_->setObjectName("570");
  scopeGroup_->hide();
  for (std::size_t i = 0; i < scopeBoxes_.size(); ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(kScopeBoxes[i].text), this);
    box->setObjectName(QString::number(kScopeBoxes[i].id));
    box->setFont(controlFont_);
    box->setMinimumWidth(kScopeBoxes[i].width);  // wider when the text needs it
    scopeBoxes_[i] = box;
  }

  commands_ = new CommandTable(this, [this] { return Enabling(); });
  // Menu commands and dialogs change records without telling the engine: its kept figures are recounted
  // from the records after each of them.
  commands_->SetAfterEach([this] {
    if (doc_) doc_->figures.Invalidate();
  });
  WireOwnCommands();
  files_ = new FileCommands(*this);
  InstallEngineCommands(*this);
  imports_ = new ImportCommands(*this);
  InstallBuildCommands(*this);
  InstallAutoBuildCommand(*this);
  InstallSleepinessCommands(*this);
  new ReportCommands(*this);
  new PrintCommands(*this);
  grid_ = new BlockGrid(*this);
  new BlockFilterControls(*this);
  InstallFilterWindows(*this);
  InstallToolbox(*this);
  InstallEditorCommands(*this);
  InstallBidsWindow(*this);
  InstallCompareCommands(*this);
  MakeAccelerators();
}

TqmWin::~TqmWin() {
  if (timerId_ != 0) killTimer(timerId_);
  if (ownsTraceLog_) EndTraceLog(Trace());
}

bool TqmWin::SaveBakBeforeQuit() {
  if (!doc_ || doc_->modified == 0 || doc_->neverSaved != 0 || doc_->docState == kDocEmpty) return false;
  // A schedule open read-only is another copy's: its ".BAK" is that copy's to write.
  if (files_ != nullptr && files_->ReadOnly()) return false;
  const std::string bak = AutosaveFileName(doc_->fileName);
  if (bak.empty()) return false;
  TraceLine("SignalBackupBegin");
  SilentUi quiet;
  const bool written = SaveSchedule(*doc_, bak, ScheduleFileKind::Schedule, quiet);
  doc_->modified = 1;
  TraceLine(written ? "SignalBackupEnd" : "SignalBackupFailed");
  return written;
}

void TqmWin::AttachFrame(TMainDecFrameWin* frame) {
  frame_ = frame;
}

std::optional<int> TqmWin::Setup(const std::string& commandLine) {
  try {
    // 1. The tool-bar gadgets 10-18.
    AddSetupGadgets();

    // 2. Background grey (the colour table's entry 11 replaces it when the grid paints).
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    viewport()->setPalette(palette);

    // 3-4. The schedule document at full capacity, holding no schedule yet. The maker reports running out
    // of memory itself.
    doc_ = makeSchedule_(*ui_);
    if (!doc_) return 1;
  } catch (const std::bad_alloc&) {
    ui_->Message("Not Enough Memory. Try quitting other Programs", "Fatal Error", Ui::Icon::Stop);
    return 1;
  }

  // 5. Timer 1.
  timerId_ = startTimer(kTimerPeriodMs);
  if (timerId_ == 0) {
    ui_->Message("Could not get a Timer", "Quillmarshal", Ui::Icon::Stop);
    return 1;
  }

  // 6-9. Colours, on/off settings, fonts, paddings.
  colors_ = ReadColorTable(prefs_);
  settings_ = ReadLiveSettings(prefs_);
  gridFonts_ = MakeGridFonts(ReadFontDescription(prefs_));
  gridFont_ = ToQFont(gridFonts_.normal);
  boldGridFont_ = ToQFont(gridFonts_.bold);
  grid_->ComputeLayout();

  // 10. Trace log.
  bool previousRunFailed = false;
  if (settings_.debugFile) {
    previousRunFailed = !StartTraceLog(TraceFolder(), LogClock::Now(), *ui_, Trace()).empty();
    ownsTraceLog_ = Trace().IsOpen();
  }

  // The scope boxes and their group box stay hidden until a build shows them. Hidden before the command
  // line's schedule is opened: its build shows them again, and hiding them afterwards would undo that.
  SetSearchScopeVisible(false);

  // 11. Command line.
  pendingScheduleFile_ = ScheduleNameFromCommandLine(commandLine);
  if (!pendingScheduleFile_.empty() && openSchedule_) {
    std::string name = std::move(pendingScheduleFile_);
    pendingScheduleFile_.clear();
    openSchedule_(name);
  } else if (files_ == nullptr || !files_->OfferRecovery(previousRunFailed)) {
    // No file named: after a run that did not end normally its newer ".BAK" copy may be opened instead.
    doc_->DeleteAll();
  }

  DocumentChanged();
  setFocus();
  return std::nullopt;
}

void TqmWin::AddSetupGadgets() {
  if (frame_ == nullptr) return;
  QToolBar* bar = frame_->ToolBar();
  std::size_t toggle = 0;
  auto addToggles = [&](std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, ++toggle) {
      QAction* a = commands_->Action(kFilterToggles[toggle].id);
      a->setIcon(QIcon(QString(":/icons/button_%1.png").arg(kFilterToggles[toggle].bitmap)));
      bar->addAction(a);
    }
  };
  addToggles(4);
  bar->addSeparator();
  addToggles(3);
  bar->addSeparator();
  addToggles(1);
  bar->addSeparator();
  bar->addWidget(searchEdit_)->setVisible(false);  // shown once blocks are built
  bar->addSeparator();
  for (std::size_t i = 0; i < scopeBoxes_.size(); ++i) scopeActions_[i] = bar->addWidget(scopeBoxes_[i]);
}

QCheckBox* TqmWin::SearchScopeBox(int id) const {
  for (std::size_t i = 0; i < scopeBoxes_.size(); ++i) {
    if (kScopeBoxes[i].id == id) return scopeBoxes_[i];
  }
  return nullptr;
}

void TqmWin::SetSearchScopeVisible(bool visible) {
  scopeGroup_->setVisible(false);  // the group box only gathers the boxes' clicks; it is never shown
  for (std::size_t i = 0; i < scopeBoxes_.size(); ++i) {
    if (scopeActions_[i] != nullptr) {
      scopeActions_[i]->setVisible(visible);
    } else {
      scopeBoxes_[i]->setVisible(visible);
    }
  }
}

EnablingState TqmWin::Enabling() const {
  EnablingState s;
  s.open = ScheduleOpen();
  s.saved = s.open && doc_->neverSaved == 0;
  s.blocksBuilt = doc_ && doc_->blocksBuilt != 0;
  s.mailPresent = mailPresent_;
  return s;
}

void TqmWin::DocumentChanged() {
  if (frame_ != nullptr) {
    const MenuKind kind = ScheduleOpen() ? MenuKind::ScheduleOpen : MenuKind::NoSchedule;
    if (kind != frame_->CurrentMenu()) frame_->ShowMenu(kind);
  }
  commands_->Refresh();
}

void TqmWin::SetScheduleOpener(std::function<void(const std::string&)> open) {
  openSchedule_ = std::move(open);
  if (frame_ != nullptr) frame_->ShowMenu(frame_->CurrentMenu());
}

void TqmWin::OpenSchedule(const std::string& path) {
  if (openSchedule_) openSchedule_(path);
}

void TqmWin::NoteAssignment() {
  files_->NoteAssignment();
}

void TqmWin::SetGridFonts(const FontDescription& description) {
  gridFonts_ = MakeGridFonts(description);
  gridFont_ = ToQFont(gridFonts_.normal);
  boldGridFont_ = ToQFont(gridFonts_.bold);
  grid_->ComputeLayout();
}

void TqmWin::paintEvent(QPaintEvent* event) {
  grid_->Paint(event);
}

void TqmWin::mousePressEvent(QMouseEvent* event) {
  grid_->MousePress(event);
}

void TqmWin::mouseMoveEvent(QMouseEvent* event) {
  grid_->MouseMove(event);
}

void TqmWin::mouseReleaseEvent(QMouseEvent* event) {
  grid_->MouseRelease(event);
}

void TqmWin::wheelEvent(QWheelEvent* event) {
  grid_->Wheel(event);
}

void TqmWin::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  grid_->Resized();
}

void TqmWin::scrollContentsBy(int, int) {
  grid_->ScrollBarsMoved();
}

void TqmWin::SetKeyHandler(int qtKey, std::function<void()> onDown, std::function<void()> onUp) {
  keys_[qtKey] = KeyHandler{std::move(onDown), std::move(onUp)};
}

bool TqmWin::CanClose() {
  // A bid being edited is the schedule's too: its own question comes first, so that the save question
  // knows about it and Yes keeps it.
  if (TBidsWindow* bids = BidsWindowOf(*this); bids != nullptr && bids->isVisible()) bids->CommitBid();
  if (doc_ && doc_->modified != 0 && doc_->docState != kDocEmpty) {
    switch (ui_->Ask("File has been modified. DO YOU WANT TO SAVE IT?", "Quitting Quillmarshal!",
                     Ui::Buttons::YesNoCancel, Ui::Icon::Question)) {
      case Ui::Answer::Yes: {
        // Save, or Save As for a schedule that never had a name. When the save did not happen (no save
        // operation, refused, cancelled) the program stays open rather than lose the changes.
        const int save = doc_->neverSaved != 0 ? cmd::kSaveAs : cmd::kSave;
        if (!commands_->Execute(save) || doc_->modified != 0) return false;
        break;
      }
      case Ui::Answer::No:
        break;
      default:
        return false;
    }
  }
  CloseBuiltView();
  return true;
}

void TqmWin::CloseBuiltView() {
  if (!doc_ || doc_->blocksBuilt == 0) return;
  for (const FilterToggle& t : kFilterToggles) WriteOn(prefs_, *t.key, commands_->Action(t.id)->isChecked());
  // "Bids" belongs to the pilot schedules: a cabin schedule neither shows nor searches it and leaves the
  // pilots' setting as it found it.
  const bool cabin = IsCabinCrew(*doc_);
  for (std::size_t i = 0; i < scopeBoxes_.size(); ++i) {
    if (cabin && kScopeBoxes[i].key == &pref::kBidCheck) continue;
    WriteOn(prefs_, *kScopeBoxes[i].key, scopeBoxes_[i]->isChecked());
  }
  emit builtViewClosing();
  doc_->blocksBuilt = 0;
  commands_->Refresh();
}

void TqmWin::timerEvent(QTimerEvent* event) {
  if (event->timerId() == timerId_) {
    emit timerTick();
    return;
  }
  QAbstractScrollArea::timerEvent(event);
}

void TqmWin::SetKeyGate(std::function<bool(int)> gate) {
  keyGate_ = std::move(gate);
}

void TqmWin::keyPressEvent(QKeyEvent* event) {
  if (keyGate_ && !keyGate_(event->key())) {
    event->accept();
    return;
  }
  auto it = keys_.find(event->key());
  if (it == keys_.end()) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  if (it->second.down) it->second.down();
  event->accept();
}

void TqmWin::keyReleaseEvent(QKeyEvent* event) {
  if (keyGate_ && !keyGate_(event->key())) {
    event->accept();
    return;
  }
  auto it = keys_.find(event->key());
  if (it == keys_.end()) {
    QAbstractScrollArea::keyReleaseEvent(event);
    return;
  }
  // A held key repeats as release/press pairs; only the real release counts.
  if (!event->isAutoRepeat() && it->second.up) it->second.up();
  event->accept();
}

void TqmWin::MakeAccelerators() {
  // The accelerator table: keys that reach commands wherever the focus is in the main frame. (F7 would
  // open an employee filter dialog that the program does not have; it is left out, and so is its line in
  // the keyboard shortcuts dialog.)
  const std::pair<QKeySequence, int> accelerators[] = {
      {QKeySequence(Qt::Key_F1), cmd::kUndo},
      {QKeySequence(Qt::Key_F2), cmd::kBlockFiltersOnOff},
      {QKeySequence(Qt::Key_F3), cmd::kOpenPairingsOnly},
      {QKeySequence(Qt::Key_Tab), cmd::kOpenPairingsOnly},
      {QKeySequence(Qt::Key_F4), cmd::kPairingsWindow},
      {QKeySequence(Qt::Key_F5), cmd::kToolBox},
      {QKeySequence(Qt::Key_F6), cmd::kFilterWindow},
      {QKeySequence(Qt::Key_F8), cmd::kBackup},
      {QKeySequence(Qt::Key_F9), cmd::kGlobalInfo},
      {QKeySequence(Qt::Key_Equal), cmd::kPairingReport},
      {QKeySequence(Qt::Key_H), cmd::kHistory},
      // F1 is undo; the manual answers Shift+F1.
      {QKeySequence(Qt::SHIFT | Qt::Key_F1), cmd::kHelpContents},
  };
  for (const auto& [keys, id] : accelerators) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setObjectName(QString("key%1").arg(id));
    const int command = id;
    const int key = keys[0].key();
    connect(shortcut, &QShortcut::activated, this, [this, command, key] {
      if (!keyGate_ || keyGate_(key)) commands_->Execute(command);
    });
  }
}

void TqmWin::WireOwnCommands() {
  commands_->SetHandler(cmd::kExit, [this] {
    if (frame_ != nullptr) frame_->close();
  });
  commands_->SetHandler(cmd::kAbout, [this] {
    QMessageBox box(QMessageBox::Information, "About Quillmarshal",
                    "Quillmarshal " QM_VERSION
                    "\n\nBuilds the monthly blocks of an airline crew group: the month's pairings, the "
                    "crew roster and absences, assignment with legality checks, reports and exports."
                    "\n\nThe manual opens with Help Contents here or with Shift+F1.",
                    QMessageBox::Ok, window());
    box.setObjectName("aboutBox");
    QPushButton* manual = box.addButton("Help Contents", QMessageBox::HelpRole);
    manual->setObjectName("aboutHelp");
    box.exec();
    if (box.clickedButton() == manual) commands_->Execute(cmd::kHelpContents);
  });
  commands_->SetHandler(cmd::kKeyboardShortcuts, [this] {
    HelpKeysDialog dialog(window());
    dialog.exec();
  });
  commands_->SetHandler(cmd::kCalculator, [this] { RunCalculator(); });
  commands_->SetHandler(cmd::kPreferences, [this] { RunPreferences(*this); });

  // The pairing filter window is the cabin crew's, the bids window the pilots'. On the other crew the
  // command says where to go instead; the windows' own code replaces these handlers with the full
  // operation for their crew.
  commands_->SetHandler(
      cmd::kFilterWindow,
      [this] {
        ui_->Message("Please Select the Filter Window from the Bids Window", "Quillmarshal", Ui::Icon::Info);
      },
      [this] { return HasDocument() && !IsCabinCrew(*doc_); });
  commands_->SetHandler(
      cmd::kBidsWindow,
      [this] { ui_->Message("This Feauture is for Pilot use only.", "Quillmarshal", Ui::Icon::Info); },
      [this] { return HasDocument() && IsCabinCrew(*doc_); });
  // Insert shows or hides the bids window on pilot schedules and does nothing on cabin ones.
  SetKeyHandler(Qt::Key_Insert, [this] {
    if (HasDocument() && !IsCabinCrew(*doc_)) commands_->Execute(cmd::kBidsWindow);
  });
  // The help window is made at its first use and kept (hidden when closed).
  auto help = std::make_shared<QPointer<HelpWindow>>();
  const auto showHelp = [this, help](const QString& anchor) {
    if (help->isNull()) *help = new HelpWindow(this);
    (*help)->ShowTopic(anchor);
  };
  commands_->SetHandler(cmd::kHelpContents, [showHelp] { showHelp(QString()); });
  commands_->SetHandler(cmd::kHelpOnHelp, [showHelp] { showHelp("using-help"); });

  // The document's own dialogs.
  const auto hasDocument = [this] { return HasDocument(); };
  commands_->SetHandler(
      cmd::kEditMonth,
      [this] {
        std::function<void()> info;
        if (commands_->HasHandler(cmd::kGlobalInfo)) info = [this] { commands_->Execute(cmd::kGlobalInfo); };
        EditMonthSettings(
            *doc_, window(), info, [this] { CloseBuiltView(); },
            [this] { commands_->Execute(cmd::kBuildBlocks); });
        viewport()->update();
      },
      hasDocument);
  commands_->SetHandler(
      cmd::kSharedNotes, [this] { EditSharedNotes(*doc_, window()); }, hasDocument);
}

void TqmWin::RunCalculator() {
  for (const char* name : kCalculators) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!program.isEmpty() && QProcess::startDetached(program, {})) return;
  }
  ui_->Message(
      "No calculator program was found. Install gnome-calculator, kcalc, galculator, "
      "qalculate-gtk or xcalc.",
      "Quillmarshal", Ui::Icon::Info);
}

}  // namespace qm::app
