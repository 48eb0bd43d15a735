// After the month is out: File, "Compare With..." and "Changes since Last Save", and the "Trade..." dialog
// (Shift + right click on a held pairing day).
//
// Comparing reads another version of the schedule (the automatic .BAK copy is offered first; "Changes since
// Last Save" takes the file on disk), builds it in memory and lists every change in a window beside the
// grid; the grid outlines each changed day cell in the colour "Blk Total outside Specified Range" of the
// Colors dialog, and a double click on a change scrolls the grid to its cell. The outlines stay until the
// next comparison or until the list window is closed.
//
// The trade dialog offers the other employee (or open time) and, optionally, one of that employee's
// pairings to take back; it shows both blocks' results (checked on a copy of the engine's work that is put
// back at once) before OK, and "Try" shows them again with the questions the engine would ask. OK makes the
// trade as one undo step.
#pragma once

#include <QDialog>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/schedule.h"
#include "rules/schedule_diff.h"
#include "rules/trade.h"

class QComboBox;
class QListWidget;
class QPlainTextEdit;

namespace qm::app {

class AppContext;
class BlockGrid;

// The list of changes of the last comparison.
class ChangesWindow : public QDialog {
  Q_OBJECT
 public:
  ChangesWindow(AppContext& ctx, BlockGrid& grid, QWidget* parent);
  // Shows a comparison: its title names the other file; an empty diff says "No changes".
  void Show(const ScheduleDiff& diff, const QString& otherFile);
  QListWidget* List() const { return list_; }
  // Scrolls the grid to the cell of change i (its employee row and day in the open schedule).
  void GoToChange(int i);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  AppContext& ctx_;
  BlockGrid& grid_;
  QListWidget* list_;
  ScheduleDiff diff_;
};

// Compares the open schedule with the schedule file `otherPath` as an earlier version: the list window
// and the outlines show the changes; a file that cannot be read or is another group or month shows its
// message. The changed day cells (roster row, day) go to `grid` for its outlines. Returns the diff
// (refused when it could not compare).
ScheduleDiff CompareWithFile(AppContext& ctx, BlockGrid& grid, const std::string& otherPath);

// The trade dialog for the pairing held by employee e on day d.
class TradeDialog : public QDialog {
  Q_OBJECT
 public:
  TradeDialog(Schedule& doc, int e, int d, QWidget* parent);
  // The moves chosen now.
  std::vector<TradeMove> Moves() const;
  // Runs the trade as a dry run and shows both blocks' results; with `asked`, the questions the engine
  // asks (answered Yes for the try) are listed too.
  void ShowResults(bool withQuestions);
  QComboBox* Other() const { return other_; }
  QComboBox* Back() const { return back_; }
  QPlainTextEdit* Results() const { return results_; }

 private:
  void FillBack();
  Schedule& doc_;
  int employee_;
  int day_;
  int32_t pairing_;
  QComboBox* other_;
  QComboBox* back_;
  QPlainTextEdit* results_;
};

// The text of a trade's results, one block per side: "NAME (NUMBER): legal|not legal|refused: WHY",
// "  credit BEFORE -> AFTER", the exceptions and warnings added and removed; then the refusal, and the
// questions asked when there are any.
std::string TradeResultText(const Schedule& doc, const TradeResult& result,
                            const std::vector<std::string>& asked);

// Opens the trade dialog for employee e's pairing on day d and, on OK, makes the trade. Returns whether
// the document changed.
bool RunTradeDialog(AppContext& ctx, int e, int d);

// Wires the commands and the grid's trade requests.
void InstallCompareCommands(AppContext& ctx, BlockGrid& grid);

}  // namespace qm::app
