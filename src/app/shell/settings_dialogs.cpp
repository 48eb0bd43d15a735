/*
 * Builds the Preferences and Colors dialogs and the font and colour choosers they call.
 * Preferences shows the stored preference values; its accept writes them back to the file and
 * copies them into the live settings. Its Font button writes the chosen font and rebuilds the grid
 * fonts at once, before OK or Cancel. Colors edits a copy of the colour table and the sleepiness
 * mark: Apply sets them live, while Restore Defaults and OK also write them to the file.
 * RunPreferences centres Preferences over the view and repaints the view, the pairing window and
 * the grid however the dialog ends.
 */
#include "app/shell/settings_dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "app/context/app_context.h"
#include "app/context/grid_font.h"
#include "app/grid/block_grid.h"
#include "app/widgets/dialog_kit.h"
#include "app/windows/help_win.h"
#include "app/windows/pair_win.h"
#include "app/windows/sleepiness_window.h"
#include "rules/block_access.h"

namespace qm::app {

namespace {

constexpr int kLargestFontSize = 20;

// Returns nullopt when the dialog is cancelled; only scalable fonts are offered.
std::optional<QFont> SystemFont(const QFont& current, QWidget* parent) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, current, parent, "Font", QFontDialog::ScalableFonts);
  if (!ok) return std::nullopt;
  return font;
}

std::optional<Rgb> SystemColor(Rgb current, QWidget* parent) {
  // The 16 custom colours are set once per run: greys 1, 16, 32 .. 240.
  static bool greysSet = false;
  // The static flag lives across calls, so later dialogs keep any custom colour the user changed
  // during the run.
  if (!greysSet) {
    for (int i = 0; i < 16; ++i) {
      const int v = i == 0 ? 1 : 16 * i;
      QColorDialog::setCustomColor(i, QColor(v, v, v));
    }
    greysSet = true;
  }
  const QColor chosen = QColorDialog::getColor(QColor(current.red, current.green, current.blue), parent);
  // QColorDialog returns an invalid colour on Cancel, which becomes nullopt.
  if (!chosen.isValid()) return std::nullopt;
  return Rgb{static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
             static_cast<uint8_t>(chosen.blue())};
}

// The on/off rows of the dialog in the order OK writes them.
struct PrefBox {
  // The control id; Box finds the check box by this number as its object name, so ids must be
  // unique.
  int id;
  const char* text;
  const IntKey* key;
  bool LiveSettings::*live;  // nullptr: no live setting (read from the file where used)
};
// The constructor shows only ids listed in kShownOrder, and accept calls Box for every entry here,
// so each id must appear in both tables.
const PrefBox kBoxes[] = {
    {500, " Display Grid for Weekdays", &pref::kGrid, &LiveSettings::grid},
    {501, " Display Layover Points", &pref::kLayovers, &LiveSettings::layovers},
    {502, " Auto Save a .BAK File (10 Mins)", &pref::kAutoSave, &LiveSettings::autoSave},
    {108, "Remind me to Backup File", &pref::kRemindBackup, nullptr},
    {503, " Print Day Off Requests", &pref::kPrintXesShown, nullptr},
    {515, " Display Full Pairing Number", &pref::kShowFullPair, &LiveSettings::showFullPair},
    {516, " Display Full Layover Points", &pref::kShowFullLayOver, &LiveSettings::showFullLayOver},
    {105, " Hold Ctrl Key to Remove Pairings", &pref::kHoldCtrlKey, &LiveSettings::holdCtrlKey},
    {106, " Allow Illegal Assignments", &pref::kAllowIllegal, &LiveSettings::allowIllegal},
    {107, "", &pref::kDebugFile, &LiveSettings::debugFile},
};
// The order the boxes are shown in.
const int kShownOrder[] = {500, 501, 515, 516, 502, 108, 503, 105, 106, 107};

// Falls back to `shortValue` when the stored text has fewer than two characters and keeps only the
// first two otherwise: an empty entry gives "10" for X, and "123" gives "12".
QString PaddingText(const ProfileFile& file, const TextKey& key, const char* shortValue) {
  const std::string text = file.ReadString(key.section, key.name, "", 3);
  if (text.size() < 2) return QString::fromLatin1(shortValue);
  return QString::fromStdString(text.substr(0, 2));
}

}  // namespace

// A function-local static built on first use; tests can replace its members before the dialogs
// call them.
SettingsChoosers& Choosers() {
  static SettingsChoosers choosers{SystemFont, SystemColor};
  return choosers;
}

FontDescription DescriptionOf(const QFont& chosen, bool cabin) {
  QFont font = chosen;
  // Point sizes above 20 are cut to 20 before the height is worked out.
  if (font.pointSizeF() > kLargestFontSize) font.setPointSize(kLargestFontSize);
  FontDescription d;
  int pixels = font.pixelSize();
  // Points are converted at 96 pixels per inch when no pixel size is set: 12 pt gives 16 px, and
  // the clamped 20 pt gives lround(26.67) = 27 px.
  if (pixels <= 0) pixels = static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
  // The height is stored as a negative pixel count, so 12 pt is written as -16.
  d.height = -pixels;
  d.weight = cabin ? 400 : font.weight();
  d.italic = font.italic() ? 1 : 0;
  d.underline = font.underline() ? 1 : 0;
  d.strikeOut = font.strikeOut() ? 1 : 0;
  d.quality = kClearTypeQuality;
  // The family name keeps at most 31 characters.
  d.faceName = font.family().toStdString().substr(0, 31);
  return d;
}

QString PrefDialog::LogEventsText() {
  return QString("Log Events to %1").arg(QString::fromStdString((TraceFolder() / "QMDebug.txt").string()));
}

PrefDialog::PrefDialog(const SettingsWindows& windows, QWidget* parent) : QDialog(parent), win_(windows) {
  setObjectName("DIALOG_18");
  setWindowTitle("Quillmarshal Preferences");
  const ProfileFile& file = win_.ctx.Preferences();
  auto* layout = new QVBoxLayout(this);
  // Walks kShownOrder and looks each id up in kBoxes, so the boxes are shown in this order rather
  // than the order OK writes them.
  for (int id : kShownOrder) {
    for (const PrefBox& b : kBoxes) {
      if (b.id != id) continue;
      // A box is checked only when the stored value is exactly 1. Box 107 gets the trace-log path
      // in place of its empty text.
      QCheckBox* box = MakeCheckBox(this, b.id, b.id == 107 ? LogEventsText() : QString::fromLatin1(b.text),
                                    ReadInt(file, *b.key) == 1);
      // Box 106 is shown greyed out, but accept still writes its stored state back.
      if (b.id == 106) box->setEnabled(false);
      layout->addWidget(box);
    }
  }
  auto* grid = new QGridLayout;
  const struct {
    int id;
    const char* label;
    const TextKey* key;
    const char* shortValue;
  } edits[] = {{101, "Horizontal  Whitespace", &pref::kXPadding, "10"},
               {102, "Vertical  Whitespace", &pref::kYPadding, "07"}};
  int row = 0;
  for (const auto& e : edits) {
    // The pattern allows zero to two digits, so an edit can be left empty; accept then turns it
    // into padding 0.
    QLineEdit* edit = MakeEdit(this, e.id, 2, "[0-9]{0,2}", PaddingText(file, *e.key, e.shortValue));
    edit->setFixedWidth(40);
    grid->addWidget(edit, row, 0);
    grid->addWidget(new QLabel(QString::fromLatin1(e.label), this), row, 1);
    ++row;
  }
  // The predicted-sleepiness limit (KSS 1..9): duties reaching it are marked on the grid.
  auto* limit = new QDoubleSpinBox(this);
  limit->setObjectName("sleepinessLimit");
  limit->setRange(1.0, 9.0);
  limit->setDecimals(1);
  limit->setSingleStep(0.5);
  // The spin box starts from the file's limit; a stored value outside 1..9 is clamped into that
  // range by QDoubleSpinBox.
  limit->setValue(ReadSleepinessSettings(file).limit);
  grid->addWidget(limit, row, 0);
  grid->addWidget(new QLabel("Predicted Sleepiness Limit (KSS)", this), row, 1);
  layout->addLayout(grid);
  auto* fontsRow = new QHBoxLayout;
  QPushButton* font = MakeButton(this, 504, "Font...");
  QPushButton* colors = MakeButton(this, 505, "Colors...");
  fontsRow->addWidget(font);
  fontsRow->addWidget(colors);
  layout->addLayout(fontsRow);
  layout->addLayout(OkCancelButtons(this));
  connect(font, &QPushButton::clicked, this, &PrefDialog::ChooseFont);
  connect(colors, &QPushButton::clicked, this, &PrefDialog::OpenColors);
}

QCheckBox* PrefDialog::Box(int id) const {
  return findChild<QCheckBox*>(QString::number(id));
}

QLineEdit* PrefDialog::Edit(int id) const {
  return findChild<QLineEdit*>(QString::number(id));
}

void PrefDialog::accept() {
  ProfileFile& file = win_.ctx.Preferences();
  LiveSettings& live = win_.ctx.Settings();
  for (const PrefBox& b : kBoxes) {
    // Box never returns null here, because every kBoxes id was created by the constructor.
    const bool on = Box(b.id)->isChecked();
    if (b.id == 107) {
      // The trace log is only opened and closed at start-up and at the end.
      if (on && !live.debugFile) {
        win_.ctx.UiPort().Message("Debug File will not be saved until Quillmarshal is Restarted",
                                  "Quillmarshal", Ui::Icon::Info);
      } else if (!on && live.debugFile) {
        win_.ctx.UiPort().Message("Debug File will continue to be saved until Quillmarshal is Restarted",
                                  "Quillmarshal", Ui::Icon::Info);
      }
    }
    WriteOn(file, *b.key, on);
    // Boxes without a live setting are only written to the file.
    if (b.live != nullptr) live.*b.live = on;
  }
  const QString x = Edit(101)->text();
  const QString y = Edit(102)->text();
  // atoi reads the leading digits, so "07" gives 7 and an empty edit gives 0; the file gets the
  // text exactly as typed.
  live.xPadding = std::atoi(x.toStdString().c_str());
  live.yPadding = std::atoi(y.toStdString().c_str());
  file.WriteString(pref::kXPadding.section, pref::kXPadding.name, x.toStdString());
  file.WriteString(pref::kYPadding.section, pref::kYPadding.name, y.toStdString());
  // The sleepiness limit is written only when it changed.
  if (auto* limit = findChild<QDoubleSpinBox*>("sleepinessLimit");
      limit && limit->value() != win_.ctx.Sleepiness().limit) {
    win_.ctx.Sleepiness().limit = limit->value();
    WriteSleepinessSettings(file, win_.ctx.Sleepiness());
  }
  // Rebuilds the grid layout from the paddings and display options just set.
  win_.grid.ComputeLayout();
  QDialog::accept();
}

void PrefDialog::ChooseFont() {
  // The chooser opens on the current grid font; a cancelled chooser leaves everything unchanged.
  const std::optional<QFont> chosen = Choosers().font(win_.ctx.GridFont(), this);
  if (!chosen) return;
  const FontDescription d =
      DescriptionOf(*chosen, win_.ctx.HasDocument() && IsCabinCrew(win_.ctx.Document()));
  // The font is written to the file at once, so cancelling Preferences afterwards does not undo
  // it.
  WriteFontDescription(win_.ctx.Preferences(), d);
  // The paddings typed so far go live before the grid fonts are rebuilt, so the new layout uses
  // them even if Preferences is then cancelled.
  win_.ctx.Settings().xPadding = std::atoi(Edit(101)->text().toStdString().c_str());
  win_.ctx.Settings().yPadding = std::atoi(Edit(102)->text().toStdString().c_str());
  win_.ctx.SetGridFonts(d);  // the bold font is rebuilt with weight 700 and the layout recomputed
}

void PrefDialog::OpenColors() {
  // Modal; the Colors dialog writes any changes itself.
  ColorDialog dialog(win_, this);
  dialog.exec();
}

ColorDialog::ColorDialog(const SettingsWindows& windows, QWidget* parent)
    : QDialog(parent), win_(windows), copy_(windows.ctx.Colors()), mark_(windows.ctx.Sleepiness().mark) {
  setObjectName("DIALOG_21");
  setWindowTitle("Quillmarshal Colors");
  auto* layout = new QHBoxLayout(this);
  list_ = new QListWidget(this);
  for (const char* name : kColorNames) {
    auto* item = new QListWidgetItem(QString::fromLatin1(name), list_);
    (void)item;
  }
  // The grid's mark on days whose duty reaches the sleepiness limit (its own preference key).
  new QListWidgetItem("Predicted Sleepiness Mark", list_);
  list_->setCurrentRow(0);
  list_->setMinimumWidth(260);

  layout->addWidget(list_);
  auto* column = new QVBoxLayout;
  QPushButton* change = MakeButton(this, 103, "Change Color");
  QPushButton* apply = MakeButton(this, 102, "Apply Colors");
  QPushButton* restore = MakeButton(this, 104, "Restore Defaults");
  QPushButton* ok = MakeButton(this, 1, "OK");
  QPushButton* cancel = MakeButton(this, 2, "Cancel");
  QPushButton* help = MakeButton(this, 9, "Help");
  for (QPushButton* b : {change, apply, restore, ok, cancel, help}) column->addWidget(b);
  column->addStretch();
  layout->addLayout(column);
  connect(change, &QPushButton::clicked, this, &ColorDialog::ChangeColor);
  connect(list_, &QListWidget::itemDoubleClicked, this, &ColorDialog::ChangeColor);
  connect(apply, &QPushButton::clicked, this, &ColorDialog::ApplyColors);
  connect(restore, &QPushButton::clicked, this, &ColorDialog::RestoreDefaults);
  connect(ok, &QPushButton::clicked, this, &ColorDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &ColorDialog::reject);
  // Help opens the manual at its colours topic.
  connect(help, &QPushButton::clicked, this, [this] {
    win_.ctx.Commands().Execute(cmd::kHelpContents);
    // `help` may be empty or may return nullptr before the manual's window exists; in either case
    // no topic is shown.
    if (HelpWindow* manual = win_.help ? win_.help() : nullptr) manual->ShowTopic("settings");
  });
  // Swatches are set before the height is measured, because the icons affect the row height.
  ShowSwatches();
  // Tall enough for every entry with its swatch: the last one shows without scrolling.
  list_->setMinimumHeight(list_->sizeHintForRow(0) * list_->count() + 2 * list_->frameWidth() + 4);
}

void ColorDialog::ShowSwatches() {
  // Only rows backed by both a list entry and the colour table get a swatch.
  for (int i = 0; i < kColorCount && i < list_->count(); ++i) {
    QPixmap swatch(16, 12);
    const Rgb& c = copy_[static_cast<std::size_t>(i)];
    swatch.fill(QColor(c.red, c.green, c.blue));
    list_->item(i)->setIcon(QIcon(swatch));
  }
  if (list_->count() > kColorCount) {
    QPixmap swatch(16, 12);
    swatch.fill(QColor(mark_.red, mark_.green, mark_.blue));
    list_->item(kColorCount)->setIcon(QIcon(swatch));
  }
}

void ColorDialog::ChangeColor() {
  const int row = list_->currentRow();
  // The mark row edits mark_ rather than the table; a cancelled chooser keeps the old colour.
  if (row == kColorCount) {
    if (const std::optional<Rgb> chosen = Choosers().color(mark_, this)) mark_ = *chosen;
    ShowSwatches();
    return;
  }
  // currentRow is -1 when nothing is selected, so the button then does nothing.
  if (row < 0 || row >= kColorCount) return;
  const std::optional<Rgb> chosen = Choosers().color(copy_[static_cast<std::size_t>(row)], this);
  if (chosen) copy_[static_cast<std::size_t>(row)] = *chosen;
  ShowSwatches();
}

void ColorDialog::ApplyToWindows() {
  win_.ctx.RepaintView();
  TPairWin* pairs = &win_.pairs;
  // The pairing window is repainted only while shown.
  if (pairs != nullptr && pairs->isVisible()) pairs->update();
}

void ColorDialog::ApplyColors() {
  // Applied colours stay live even if the dialog is then cancelled, but they are not written to
  // the file.
  win_.ctx.Colors() = copy_;
  win_.ctx.Sleepiness().mark = mark_;
  ApplyToWindows();
}

// Unlike Apply, this writes both defaults to the file at once, so a later Cancel keeps them.
void ColorDialog::RestoreDefaults() {
  copy_ = ParseCustomColors(kDefaultCustomColors);
  mark_ = SleepinessSettings{}.mark;
  win_.ctx.Sleepiness().mark = mark_;
  WriteSleepinessSettings(win_.ctx.Preferences(), win_.ctx.Sleepiness());
  ShowSwatches();
  win_.ctx.Colors() = copy_;
  win_.ctx.Preferences().WriteString(pref::kQM, pref::kCustomColors, kDefaultCustomColors);
  ApplyToWindows();
}

void ColorDialog::accept() {
  win_.ctx.Colors() = copy_;
  win_.ctx.Sleepiness().mark = mark_;
  WriteSleepinessSettings(win_.ctx.Preferences(), win_.ctx.Sleepiness());
  win_.ctx.Preferences().WriteString(pref::kQM, pref::kCustomColors, FormatCustomColors(copy_));
  ApplyToWindows();
  QDialog::accept();
}

void RunPreferences(const SettingsWindows& windows) {
  QAbstractScrollArea& view = windows.ctx.View();
  {
    // The inner scope destroys the dialog before the repaints that follow.
    PrefDialog dialog(windows, view.window());
    // adjustSize runs first so that width() and height() give the final size used for centring.
    dialog.adjustSize();
    const QRect area = view.geometry();
    const QPoint centre = view.mapToGlobal(QPoint(area.width() / 2, area.height() / 2));
    // Places the dialog's centre on the view's centre: a view at global (100, 50) sized 800×600
    // has its centre at (500, 350), so a 300×400 dialog moves to (350, 150).
    dialog.move(centre - QPoint(dialog.width() / 2, dialog.height() / 2));
    dialog.exec();
  }
  // These repaints run whether the dialog was accepted or cancelled.
  windows.ctx.RepaintView();
  TPairWin* pairs = &windows.pairs;
  if (pairs != nullptr && pairs->isVisible()) pairs->update();
  windows.grid.NoteRosterChanged();
}

}  // namespace qm::app
