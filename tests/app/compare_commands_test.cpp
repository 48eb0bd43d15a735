// Compare With (the changed cells and the list window) and the trade dialog.
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/context/command_table.h"
#include "app/file/compare_commands.h"
#include "app/grid/block_grid.h"
#include "app_fixture.h"
#include "files/schedule_file.h"
#include "rules/block_totals.h"
#include "rules/undo_list.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm::app::test {
namespace {

using qm::test::ScheduleBuilder;

// Captains in April 2026: ALPHA holds V0101 on 4 April, BRAVO holds V0102 on 7 April, V0103 is open on
// 10 April.
void FillMonth(ScheduleBuilder& b) {
  b.doc().groupCode = "YULE75CAV";
  int p101 = b.AddPairing({.number = 101, .days = {3}});
  int p102 = b.AddPairing({.number = 102, .credit = 360, .days = {6}});
  b.AddPairing({.number = 103, .days = {9}});
  int alpha = b.AddEmployee("ALPHA", 1001);
  int bravo = b.AddEmployee("BRAVO", 1002);
  b.Hold(alpha, p101, 3);
  b.Hold(bravo, p102, 6);
  // The blocks' credits as a build leaves them, so that "before" reads the held work.
  qm::test::FakeUi ui;
  ComputeCredit(b.doc(), ui, alpha, false);
  ComputeCredit(b.doc(), ui, bravo, false);
}

TEST_F(AppTest, CompareWithOutlinesTheChangedDaysAndListsThem) {
  Start();
  ScheduleBuilder b;
  FillMonth(b);
  LoadBuilt(b.doc());
  Schedule& doc = win->Document();
  const std::string earlier = home.File("earlier.qm2");
  ASSERT_TRUE(SaveSchedule(doc, earlier, ScheduleFileKind::Schedule, ui));
  ASSERT_EQ(CheckTrade(doc, ui, TwoWayTrade(0, 1, 0, 3, 1, 6), true).applied, true);

  const ScheduleDiff diff = CompareWithFile(win->Context(), win->Grid(), earlier);
  ASSERT_FALSE(diff.refused);
  EXPECT_EQ(win->Grid().ChangedCells(), (std::set<std::pair<int, int>>{{0, 3}, {0, 6}, {1, 3}, {1, 6}}));
  auto* list = win->window()->findChild<QListWidget*>("changes");
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->count(), 5);
  EXPECT_EQ(list->item(0)->text(), "ALPHA (1001) 2026-04-04: assignment V0101 -> -");
  EXPECT_EQ(list->item(1)->text(), "ALPHA (1001) 2026-04-07: assignment - -> V0102");
  EXPECT_TRUE(win->Grid().ChangedCell(1, 6));
  EXPECT_FALSE(win->Grid().ChangedCell(1, 7));
  // One undo takes the whole trade back: nothing left to compare.
  UndoLast(doc, ui);
  EXPECT_TRUE(CompareWithFile(win->Context(), win->Grid(), earlier).Same());
  EXPECT_TRUE(win->Grid().ChangedCells().empty());
}

TEST_F(AppTest, TradeDialogShowsBothBlocksBeforeOk) {
  ScheduleBuilder b;
  FillMonth(b);
  TradeDialog dialog(b.doc(), 0, 3, nullptr);
  // Open time first: a give-away.
  EXPECT_EQ(dialog.Results()->toPlainText().toStdString(), "ALPHA (1001): legal\n  credit 5:00 -> 0:00\n");
  dialog.Other()->setCurrentIndex(1);  // BRAVO
  ASSERT_EQ(dialog.Back()->count(), 2);
  EXPECT_EQ(dialog.Back()->itemText(1), "V0102 07 April");
  dialog.Back()->setCurrentIndex(1);
  const std::vector<TradeMove> moves = dialog.Moves();
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[1].pairing, 1);
  EXPECT_EQ(moves[1].from, 1);
  EXPECT_EQ(moves[1].to, 0);
  EXPECT_EQ(dialog.Results()->toPlainText().toStdString(),
            "ALPHA (1001): legal\n  credit 5:00 -> 6:00\nBRAVO (1002): legal\n  credit 6:00 -> 5:00\n");
  // Nothing of the tries stays.
  EXPECT_EQ(b.doc().employees[0].dayAssign[3], 0);
  EXPECT_TRUE(b.doc().undo.empty());
}

}  // namespace
}  // namespace qm::app::test
