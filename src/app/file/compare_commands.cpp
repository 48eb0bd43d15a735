/*
 * Compares the open schedule with another schedule file and runs the trade dialog. CompareWithFile
 * loads and builds the other file, diffs it against the open document, hands the changed (row,
 * day) cells to the grid and lists the changes in one ChangesWindow, reused while it exists;
 * closing that window clears the grid's marks. TradeDialog reruns a dry-run CheckTrade on every
 * choice, and RunTradeDialog checks again for real after OK.
 */
#include "app/file/compare_commands.h"

#include <QPointer>

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/context/app_context.h"
#include "app/context/command_table.h"
#include "app/grid/block_grid.h"
#include "app/widgets/dialog_kit.h"
#include "files/backup.h"
#include "files/schedule_file.h"
#include "rules/block_totals.h"
#include "rules/build_blocks.h"

namespace qm::app {

namespace {

// QPointer becomes null when the window is destroyed, so CompareWithFile then makes a new one
// rather than using a dangling pointer.
QPointer<ChangesWindow> gWindow;

// A Ui that answers every question Yes and keeps its text, for a try.
class TryUi : public SilentUi {
 public:
  TryUi() : SilentUi(Answer::Yes) {}
  // Each question is recorded, in the order asked, before SilentUi answers it, so ShowResults can
  // list them.
  Answer Ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) override {
    asked.emplace_back(text);
    return SilentUi::Ask(text, caption, buttons, icon);
  }
  std::vector<std::string> asked;
};

std::string DayText(const Schedule& doc, int d) {
  char buf[32];
  // The day is padded to two digits and followed by the month name: day 5 gives "05 " and then
  // MonthName's text.
  std::snprintf(buf, sizeof buf, "%02d %s", doc.dayDate[d].day, MonthName(doc.dayDate[d].month).c_str());
  return buf;
}

// A credit as "H:MM" (hours not padded, "-" before a negative one).
std::string Credit(int32_t minutes) {
  // The sign is written separately so hours and minutes come from the absolute value: -75 gives
  // "-1:15", 605 gives "10:05".
  const int32_t whole = minutes < 0 ? -minutes : minutes;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%d:%02d", minutes < 0 ? "-" : "", whole / 60, whole % 60);
  return buf;
}

}  // namespace

ChangesWindow::ChangesWindow(AppContext& ctx, BlockGrid& grid, QWidget* parent)
    : QDialog(parent), ctx_(ctx), grid_(grid) {
  setObjectName("ChangesWindow");
  setModal(false);
  setWindowFlag(Qt::Tool);
  auto* layout = new QVBoxLayout(this);
  list_ = MakeList(this, "changes", {});
  layout->addWidget(list_);
  // The clicked item's row is the change index; the summary line that Show adds last has no
  // change, so GoToChange ignores it.
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { GoToChange(list_->row(item)); });
  resize(560, 320);
}

void ChangesWindow::Show(const ScheduleDiff& diff, const QString& otherFile) {
  diff_ = diff;
  setWindowTitle("Changes since " + QFileInfo(otherFile).fileName());
  list_->clear();
  for (const ScheduleChange& c : diff_.changes) list_->addItem(Latin1(ChangeText(c)));
  list_->addItem(Latin1(DiffSummary(diff_)));
  show();
  raise();
}

void ChangesWindow::GoToChange(int i) {
  // Out-of-range indexes, such as the summary line, and changes with no row in the open schedule
  // (newRow < 0) do nothing.
  if (i < 0 || i >= static_cast<int>(diff_.changes.size())) return;
  const ScheduleChange& c = diff_.changes[static_cast<std::size_t>(i)];
  if (c.newRow < 0) return;
  BlockGrid& grid = grid_;
  const std::vector<int32_t>& order = grid.DisplayOrder();
  // newRow is a roster row; its position in DisplayOrder is its row on screen, and a row not found
  // there leaves the grid where it is.
  const auto it = std::find(order.begin(), order.end(), c.newRow);
  if (it == order.end()) return;
  const int row = static_cast<int>(it - order.begin());
  // The cell lands two columns and two rows in from the top left, clamped at zero: day 7 at
  // display row 10 scrolls to (5, 8), day 1 at row 0 to (0, 0). A change without a day keeps the
  // current first column.
  grid.ScrollTo(c.day >= 0 ? std::max(0, c.day - 2) : grid.FirstCol(), std::max(0, row - 2));
  ctx_.RepaintView();
}

void ChangesWindow::closeEvent(QCloseEvent* event) {
  grid_.SetChangedCells({});
  ctx_.RepaintView();
  QDialog::closeEvent(event);
}

ScheduleDiff CompareWithFile(AppContext& ctx, BlockGrid& grid, const std::string& otherPath) {
  ScheduleDiff diff;
  Ui& ui = ctx.UiPort();
  SilentUi silent(Ui::Answer::No);
  std::unique_ptr<Schedule> other = CreateSchedule(ui);
  if (!other) return diff;
  const LoadResult loaded = OpenSchedule(*other, otherPath, ui);
  if (!loaded.loaded) {
    diff.refused = true;
    diff.refusal = "Cannot read " + otherPath;
    return diff;
  }
  BuildOptions options;
  // The other file is built with a Ui that answers No, so building it asks the user nothing;
  // loading it still reports through the real Ui.
  BuildBlocks(*other, silent, options);
  // The other file goes first as the earlier side; the open document is the later one, whose rows
  // the grid shows.
  diff = DiffSchedules(*other, ctx.Document());
  if (diff.refused) {
    ui.Message(diff.refusal, "Quillmarshal", Ui::Icon::Info);
    return diff;
  }
  std::set<std::pair<int, int>> changed;
  // Only changes that have both a row in the open schedule and a day become outlined cells.
  for (const ScheduleChange& c : diff.changes)
    if (c.newRow >= 0 && c.day >= 0) changed.insert({c.newRow, c.day});
  grid.SetChangedCells(std::move(changed));
  if (gWindow == nullptr) gWindow = new ChangesWindow(ctx, grid, ctx.DialogParent());
  gWindow->Show(diff, QString::fromLocal8Bit(otherPath.c_str()));
  ctx.RepaintView();
  return diff;
}

TradeDialog::TradeDialog(Schedule& doc, int e, int d, QWidget* parent)
    : QDialog(parent), doc_(doc), employee_(e), day_(d), pairing_(doc.employees[e].dayAssign[d]) {
  setObjectName("TradeDialog");
  const TPilot& giver = doc.employees[e];
  setWindowTitle(
      Latin1("Trade " + doc.pairings[pairing_].Name() + " " + DayText(doc, d) + " of " + giver.name));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  other_ = new QComboBox(this);
  other_->setObjectName("other");
  // Item data is the employee index, with -1 for open time; Moves and FillBack read it back
  // through currentData.
  other_->addItem("Open time", -1);
  for (int r = 0; r < doc.employeeCount; ++r) {
    if (r == e || doc.employees[r].empNumber == -1) continue;
    other_->addItem(Latin1(doc.employees[r].name + " (" + std::to_string(doc.employees[r].empNumber) + ")"),
                    r);
  }
  back_ = new QComboBox(this);
  back_->setObjectName("back");
  form->addRow("Give to:", other_);
  form->addRow("Take back:", back_);
  layout->addLayout(form);
  results_ = new QPlainTextEdit(this);
  results_->setObjectName("results");
  results_->setReadOnly(true);
  results_->setMinimumSize(520, 200);
  layout->addWidget(results_);
  QHBoxLayout* buttons = OkCancelButtons(this);
  QPushButton* tryButton = MakeButton(this, "try", "Try");
  buttons->insertWidget(2, tryButton);  // between OK and Cancel
  layout->addLayout(buttons);
  connect(tryButton, &QPushButton::clicked, this, [this] { ShowResults(true); });
  connect(other_, &QComboBox::currentIndexChanged, this, [this] {
    FillBack();
    ShowResults(false);
  });
  connect(back_, &QComboBox::currentIndexChanged, this, [this] { ShowResults(false); });
  FillBack();
  ShowResults(false);
}

void TradeDialog::FillBack() {
  // The blocker keeps clear and addItem from firing currentIndexChanged, which would rerun
  // ShowResults per item; the callers show results once afterwards.
  const QSignalBlocker block(back_);
  back_->clear();
  back_->addItem("(nothing)", -1);
  const int r = other_->currentData().toInt();
  if (r < 0) return;
  const TPilot& taker = doc_.employees[r];
  for (int d = 0; d < doc_.dayCount; ++d) {
    const int32_t p = taker.dayAssign[d];
    if (!doc_.IsPairingIndex(p)) continue;
    back_->addItem(Latin1(doc_.pairings[p].Name() + " " + DayText(doc_, d)), d);
  }
}

std::vector<TradeMove> TradeDialog::Moves() const {
  const int r = other_->currentData().toInt();
  const int backDay = back_->currentData().toInt();
  // The take-back pairing is the receiver's assignment on the chosen day; open time or "(nothing)"
  // gives -1.
  const int32_t back = r >= 0 && backDay >= 0 ? doc_.employees[r].dayAssign[backDay] : -1;
  return TwoWayTrade(employee_, r, pairing_, day_, back, backDay);
}

void TradeDialog::ShowResults(bool withQuestions) {
  // A fresh TryUi per run keeps earlier questions out; questions are always collected but shown
  // only with withQuestions.
  TryUi ui;
  // The last argument is false here and true in RunTradeDialog, which reads the result's applied
  // flag; here the result is only shown.
  const TradeResult r = CheckTrade(doc_, ui, Moves(), false);
  results_->setPlainText(
      Latin1(TradeResultText(doc_, r, withQuestions ? ui.asked : std::vector<std::string>{})));
}

std::string TradeResultText(const Schedule& doc, const TradeResult& result,
                            const std::vector<std::string>& asked) {
  std::string text;
  for (const TradeSide& s : result.sides) {
    const TPilot& pilot = doc.employees[s.employee];
    text += pilot.name + " (" + std::to_string(pilot.empNumber) + "): ";
    // A refused side shows its refusal; otherwise Legal() chooses "legal" or "not legal".
    text += s.refused ? "refused: " + s.refusal : s.Legal() ? "legal" : "not legal";
    text += "\n  credit " + Credit(s.creditBefore) + " -> " + Credit(s.creditAfter) + "\n";
    for (const std::string& t : s.exceptionsAdded) text += "  exception added: " + t + "\n";
    for (const std::string& t : s.exceptionsRemoved) text += "  exception removed: " + t + "\n";
    for (const std::string& t : s.warningsAdded) text += "  warning added: " + t + "\n";
  }
  if (!result.refusal.empty()) text += "Refused: " + result.refusal + "\n";
  for (const std::string& q : asked) text += "Asks: " + q + "\n";
  return text;
}

bool RunTradeDialog(AppContext& ctx, int e, int d) {
  Schedule& doc = ctx.Document();
  // An invalid employee, a day out of range or a day without a pairing returns false without
  // opening the dialog.
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= doc.dayCount ||
      !doc.IsPairingIndex(doc.employees[e].dayAssign[d]))
    return false;
  TradeDialog dialog(doc, e, d, ctx.DialogParent());
  if (dialog.exec() != QDialog::Accepted) return false;
  Ui& ui = ctx.UiPort();
  // The moves are checked again with the real Ui, so its questions now reach the user, and the
  // result's applied flag says whether the trade was made.
  const TradeResult r = CheckTrade(doc, ui, dialog.Moves(), true);
  if (!r.applied) {
    if (!r.refusal.empty()) ui.Message("Trade refused: " + r.refusal, "Quillmarshal", Ui::Icon::Info);
    return false;
  }
  // Coverage, the view, the tool bar figures and the document state are updated only after a trade
  // was made.
  ComputeNetCoverage(doc, ui);
  ctx.RepaintView();
  ctx.RefreshFigures();
  ctx.DocumentChanged();
  return true;
}

void InstallCompareCommands(AppContext& ctx, BlockGrid& grid) {
  ctx.Commands().SetHandler(
      cmd::kCompareWith,
      [&ctx, &grid] {
        const Schedule& doc = ctx.Document();
        QString start = QString::fromLocal8Bit(doc.fileName.c_str());
        // The autosave copy is the starting file when it exists; otherwise the dialog starts at
        // the schedule's own file.
        const std::string bak = AutosaveFileName(doc.fileName);
        if (!bak.empty() && std::filesystem::exists(bak)) start = QString::fromLocal8Bit(bak.c_str());
        const QString path =
            QFileDialog::getOpenFileName(ctx.DialogParent(), "Compare With", start,
                                         "Quillmarshal (*.qm2 *.QM2 *.BAK *.bak);;All Files (*)");
        if (path.isEmpty()) return;
        CompareWithFile(ctx, grid, path.toLocal8Bit().toStdString());
      },
      [&ctx] { return ctx.ScheduleOpen(); });
  ctx.Commands().SetHandler(
      cmd::kChangesSinceSave, [&ctx, &grid] { CompareWithFile(ctx, grid, ctx.Document().fileName); },
      [&ctx] {
        // Enabled only for a schedule that has a file name and has been saved at least once, since
        // it compares with that file on disk.
        return ctx.ScheduleOpen() && !ctx.Document().fileName.empty() && !ctx.Document().neverSaved;
      });
  QObject::connect(&grid, &BlockGrid::tradeRequested, &grid,
                   [&ctx](int e, int d) { RunTradeDialog(ctx, e, d); });
}

}  // namespace qm::app
