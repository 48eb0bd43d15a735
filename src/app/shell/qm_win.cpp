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
#include "app/context/grid_font.h"
#include "app/edit/editor_commands.h"
#include "app/edit/engine_commands.h"
#include "app/edit/pilot_info_dialog.h"
#include "app/edit/shared_notes_dialog.h"
#include "app/file/compare_commands.h"
#include "app/file/file_commands.h"
#include "app/file/import_commands.h"
#include "app/file/month_setup_dialog.h"
#include "app/grid/block_filter_controls.h"
#include "app/grid/block_grid.h"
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
#include "app/windows/pair_win.h"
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

// Calculator programs tried in this order.
const char* const kCalculators[] = {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "xcalc"};

}  // namespace

TqmWin::TqmWin(Ui* ui, std::optional<std::string> preferencesPath, ScheduleMaker makeSchedule)
    : makeSchedule_(std::move(makeSchedule)) {
  setObjectName("TqmWin");
  if (ui == nullptr) {
    // The real Ui's repaint notes go to the context's change notes, which the grid and the tool bar's
    // read-outs follow.
    ownUi_ = std::make_unique<QtUi>(this, [this](const Ui::ChangeNote& note) {
      if (ctx_ != nullptr) emit ctx_->Notes().changed(note);
    });
    ui = ownUi_.get();
  }
  ctx_ = std::make_unique<AppContext>(*this, *ui,
                                      preferencesPath ? *preferencesPath : PreferencesPath().string());
  AppContext& ctx = *ctx_;
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);

  // The block-filter toggles and the search scopes are written before the windows hear that the built
  // view closes.
  connect(&ctx.Notes(), &ChangeNotes::builtViewClosing, this, &TqmWin::WriteFilterToggles);
  connect(&ctx.Notes(), &ChangeNotes::stateChanged, this, &TqmWin::FollowDocumentState);
  connect(this, &TqmWin::timerTick, &ctx.Notes(), &ChangeNotes::timerTick);
  figures_ = new ToolbarFigures(ctx, this);

  // Menu commands and dialogs change records without telling the engine: its kept figures are recounted
  // from the records after each of them.
  ctx.Commands().SetAfterEach([this] {
    if (ctx_->HasDocument()) ctx_->Document().figures.Invalidate();
  });

  // The windows and commands, each handed the others it works with.
  BuildCommands& build = InstallBuildCommands(ctx);
  grid_ = new BlockGrid(ctx, build);
  pairs_ = &InstallPairingWindow(ctx, *grid_, build);
  WireOwnCommands();
  files_ = new FileCommands(ctx, build);
  openSchedule_ = [this](const std::string& path) { files_->OpenByName(path); };
  InstallEngineCommands(ctx);
  imports_ = new ImportCommands(ctx, build);
  InstallAutoBuildCommand(ctx);
  SleepinessCharts& charts = InstallSleepinessCommands(ctx, *grid_);
  new ReportCommands(ctx);
  new PrintCommands(ctx, *files_, *grid_);
  auto* filters = new BlockFilterControls(ctx, *grid_, build);
  TFilterWin& filterWin = InstallFilterWindows(ctx, *grid_, *pairs_);
  TButtonWin& toolbox = InstallToolbox(ctx, *grid_, *pairs_, build, [this] { imports_->LoadToolboxFile(); });
  editors_ = &InstallEditorCommands(ctx, *grid_, *pairs_, build);
  const auto employeeInfo = [&ctx, &charts](int e) { RunPilotInfoDialog(ctx, e, &charts); };
  bids_ = &InstallBidsWindow(ctx, *grid_, *pairs_, build, *filters, employeeInfo,
                             [this] { imports_->LoadPilotBids(); });
  InstallCompareCommands(ctx, *grid_);
  grid_->SetCornerWindows(pairs_, &toolbox, bids_, &filterWin);
  // The grid's name column opens the Employee Info dialog; the rows follow what it changed (the grid
  // rechecks the employee afterwards).
  connect(grid_, &BlockGrid::employeeInfoRequested, this, [employeeInfo, filters](int e) {
    employeeInfo(e);
    filters->RefreshRows();
  });
  build_ = &build;
  filterControls_ = filters;
  filterWin_ = &filterWin;
  toolbox_ = &toolbox;
  charts_ = &charts;
  MakeAccelerators();
}

TqmWin::~TqmWin() {
  if (timerId_ != 0) killTimer(timerId_);
  if (ownsTraceLog_) EndTraceLog(Trace());
}

bool TqmWin::SaveBakBeforeQuit() {
  if (!HasDocument()) return false;
  Schedule& doc = ctx_->Document();
  if (doc.modified == 0 || doc.neverSaved != 0 || doc.docState == kDocEmpty) return false;
  // A schedule open read-only is another copy's: its ".BAK" is that copy's to write.
  if (files_ != nullptr && files_->ReadOnly()) return false;
  const std::string bak = AutosaveFileName(doc.fileName);
  if (bak.empty()) return false;
  TraceLine("SignalBackupBegin");
  SilentUi quiet;
  const bool written = SaveSchedule(doc, bak, ScheduleFileKind::Schedule, quiet);
  doc.modified = 1;
  TraceLine(written ? "SignalBackupEnd" : "SignalBackupFailed");
  return written;
}

void TqmWin::AttachFrame(TMainDecFrameWin* frame) {
  frame_ = frame;
  ctx_->SetFrame(frame);
  figures_->SetReadOuts(frame->Gauge(), frame->TimeBank());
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
    std::unique_ptr<Schedule> doc = makeSchedule_(ctx_->UiPort());
    if (!doc) return 1;
    ctx_->SetDocument(std::move(doc));
  } catch (const std::bad_alloc&) {
    ctx_->UiPort().Message("Not Enough Memory. Try quitting other Programs", "Fatal Error", Ui::Icon::Stop);
    return 1;
  }

  // 5. Timer 1.
  timerId_ = startTimer(kTimerPeriodMs);
  if (timerId_ == 0) {
    ctx_->UiPort().Message("Could not get a Timer", "Quillmarshal", Ui::Icon::Stop);
    return 1;
  }

  // 6-9. Colours, on/off settings, fonts, paddings.
  ctx_->ReadSettings();
  grid_->ComputeLayout();

  // 10. Trace log.
  bool previousRunFailed = false;
  if (ctx_->Settings().debugFile) {
    previousRunFailed = !StartTraceLog(TraceFolder(), LogClock::Now(), ctx_->UiPort(), Trace()).empty();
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
    ctx_->Document().DeleteAll();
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
      QAction* a = Commands().Action(kFilterToggles[toggle].id);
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
  ctx_->Search().AddTo(bar);
}

void TqmWin::FollowDocumentState() {
  if (frame_ != nullptr) {
    const MenuKind kind = ScheduleOpen() ? MenuKind::ScheduleOpen : MenuKind::NoSchedule;
    if (kind != frame_->CurrentMenu()) frame_->ShowMenu(kind);
  }
  Commands().Refresh();
}

void TqmWin::SetScheduleOpener(std::function<void(const std::string&)> open) {
  openSchedule_ = std::move(open);
  if (frame_ != nullptr) frame_->ShowMenu(frame_->CurrentMenu());
}

void TqmWin::OpenSchedule(const std::string& path) {
  if (openSchedule_) openSchedule_(path);
}

void TqmWin::NoteAssignment() {
  ctx_->NoteAssignment();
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
  grid_->SetKeyHandler(qtKey, std::move(onDown), std::move(onUp));
}

bool TqmWin::CanClose() {
  // A bid being edited is the schedule's too: its own question comes first, so that the save question
  // knows about it and Yes keeps it.
  if (bids_->isVisible()) bids_->CommitBid();
  if (HasDocument() && Document().modified != 0 && Document().docState != kDocEmpty) {
    switch (UiPort().Ask("File has been modified. DO YOU WANT TO SAVE IT?", "Quitting Quillmarshal!",
                         Ui::Buttons::YesNoCancel, Ui::Icon::Question)) {
      case Ui::Answer::Yes: {
        // Save, or Save As for a schedule that never had a name. When the save did not happen (no save
        // operation, refused, cancelled) the program stays open rather than lose the changes.
        const int save = Document().neverSaved != 0 ? cmd::kSaveAs : cmd::kSave;
        if (!Commands().Execute(save) || Document().modified != 0) return false;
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
  ctx_->CloseBuiltView();
}

void TqmWin::WriteFilterToggles() {
  ProfileFile& prefs = ctx_->Preferences();
  for (const FilterToggle& t : kFilterToggles) WriteOn(prefs, *t.key, Commands().Action(t.id)->isChecked());
  ctx_->Search().WriteScopes(prefs, IsCabinCrew(Document()));
}

void TqmWin::timerEvent(QTimerEvent* event) {
  if (event->timerId() == timerId_) {
    emit timerTick();
    return;
  }
  QAbstractScrollArea::timerEvent(event);
}

void TqmWin::SetKeyGate(std::function<bool(int)> gate) {
  grid_->SetKeyGate(std::move(gate));
}

void TqmWin::keyPressEvent(QKeyEvent* event) {
  if (grid_->KeyPress(event)) {
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void TqmWin::keyReleaseEvent(QKeyEvent* event) {
  if (grid_->KeyRelease(event)) {
    event->accept();
    return;
  }
  QAbstractScrollArea::keyReleaseEvent(event);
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
      if (grid_->KeyTaken(key)) Commands().Execute(command);
    });
  }

  // The usual desktop keys beside them. Those of commands run through the command table like the keys
  // above (a disabled command stays disabled); the others move the focus or zoom the grid's font. Each
  // is named after its keys ("keyCtrl+S").
  const std::pair<QKeySequence, std::function<void()>> usualKeys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Commands().Execute(cmd::kUndo); }},
      {QKeySequence(Qt::CTRL | Qt::Key_O), [this] { Commands().Execute(cmd::kOpen); }},
      {QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Commands().Execute(cmd::kSave); }},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { Commands().Execute(cmd::kSaveAs); }},
      {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Commands().Execute(cmd::kPrintBlocks); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { Commands().Execute(cmd::kExit); }},
      {QKeySequence(Qt::CTRL | Qt::Key_F),
       [this] {
         // The box is on the tool bar once blocks are built.
         if (!SearchEdit()->isVisible()) return;
         SearchEdit()->setFocus(Qt::ShortcutFocusReason);
         SearchEdit()->selectAll();
       }},
      // Plus takes Shift on most keyboards: Ctrl with the key under it (=) zooms in as well.
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { ctx_->SetGridZoom(ctx_->GridZoom() + 1); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { ctx_->SetGridZoom(ctx_->GridZoom() + 1); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { ctx_->SetGridZoom(ctx_->GridZoom() - 1); }},
      {QKeySequence(Qt::CTRL | Qt::Key_0), [this] { ctx_->SetGridZoom(0); }},
  };
  for (const auto& [keys, run] : usualKeys) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setObjectName("key" + keys.toString(QKeySequence::PortableText));
    const int key = keys[0].key();
    connect(shortcut, &QShortcut::activated, this, [this, run, key] {
      if (grid_->KeyTaken(key)) run();
    });
  }
}

void TqmWin::WireOwnCommands() {
  Commands().SetHandler(cmd::kExit, [this] {
    if (frame_ != nullptr) frame_->close();
  });
  Commands().SetHandler(cmd::kAbout, [this] {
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
    if (box.clickedButton() == manual) Commands().Execute(cmd::kHelpContents);
  });
  Commands().SetHandler(cmd::kKeyboardShortcuts, [this] {
    HelpKeysDialog dialog(window());
    dialog.exec();
  });
  Commands().SetHandler(cmd::kCalculator, [this] { RunCalculator(); });
  Commands().SetHandler(cmd::kPreferences, [this] { RunPreferences(SettingsTargets()); });

  // The pairing filter window is the cabin crew's, the bids window the pilots'. On the other crew the
  // command says where to go instead; the windows' own code replaces these handlers with the full
  // operation for their crew.
  Commands().SetHandler(
      cmd::kFilterWindow,
      [this] {
        UiPort().Message("Please Select the Filter Window from the Bids Window", "Quillmarshal",
                         Ui::Icon::Info);
      },
      [this] { return HasDocument() && !IsCabinCrew(Document()); });
  Commands().SetHandler(
      cmd::kBidsWindow,
      [this] { UiPort().Message("This Feauture is for Pilot use only.", "Quillmarshal", Ui::Icon::Info); },
      [this] { return HasDocument() && IsCabinCrew(Document()); });
  // Insert shows or hides the bids window on pilot schedules and does nothing on cabin ones.
  SetKeyHandler(Qt::Key_Insert, [this] {
    if (HasDocument() && !IsCabinCrew(Document())) Commands().Execute(cmd::kBidsWindow);
  });
  Commands().SetHandler(cmd::kHelpContents, [this] { ShowHelp(QString()); });
  Commands().SetHandler(cmd::kHelpOnHelp, [this] { ShowHelp("using-help"); });

  // The document's own dialogs.
  const auto hasDocument = [this] { return HasDocument(); };
  Commands().SetHandler(
      cmd::kEditMonth,
      [this] {
        std::function<void()> info;
        if (Commands().HasHandler(cmd::kGlobalInfo)) info = [this] { Commands().Execute(cmd::kGlobalInfo); };
        EditMonthSettings(
            Document(), window(), info, [this] { CloseBuiltView(); },
            [this] { Commands().Execute(cmd::kBuildBlocks); });
        viewport()->update();
      },
      hasDocument);
  Commands().SetHandler(
      cmd::kSharedNotes, [this] { EditSharedNotes(Document(), window()); }, hasDocument);
}

HelpWindow* TqmWin::Help() const {
  return help_;
}

SettingsWindows TqmWin::SettingsTargets() {
  return {*ctx_, *grid_, *pairs_, [this] { return help_; }};
}

void TqmWin::ShowHelp(const QString& anchor) {
  // The help window is made at its first use and kept (hidden when closed).
  if (help_ == nullptr) help_ = new HelpWindow(this);
  help_->ShowTopic(anchor);
}

void TqmWin::RunCalculator() {
  for (const char* name : kCalculators) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!program.isEmpty() && QProcess::startDetached(program, {})) return;
  }
  UiPort().Message(
      "No calculator program was found. Install gnome-calculator, kcalc, galculator, "
      "qalculate-gtk or xcalc.",
      "Quillmarshal", Ui::Icon::Info);
}

}  // namespace qm::app
