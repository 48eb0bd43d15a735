// The pairing window's board of open occurrences: grouping by length, first-fit packing, blank rows between
// groups, held and filtered occurrences, and the pick's row after a rebuild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/assignment_engine.h"
#include "rules/open_time_board.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::ScheduleBuilder;

// The board's cells of one row from day 0 to `days` - 1, as text: pairing number's last digit, '-' for a
// covered day, '.' for free.
std::string RowText(const Schedule& doc, int row, int days = 12) {
  std::string s;
  for (int d = 0; d < days; ++d) {
    const int32_t v = doc.openBoard.At(d, row);
    s += v == -1 ? '.' : v == -2 ? '-' : static_cast<char>('0' + doc.pairings[v].number % 10);
  }
  return s;
}

int Validated(ScheduleBuilder& b, int p) {
  b.doc().pairings[p].Validate(b.doc().dayCount, "");
  return p;
}

TEST(OpenTimeBoard, GroupsByLengthPackFirstFitWithABlankRowBetween) {
  ScheduleBuilder b;
  // Two one-day pairings on different days share a row; a later one-day pairing on day 1 takes row 1.
  Validated(b, b.AddPairing({.number = 1, .onTime = 600, .tafb = 480, .days = {1}}));
  Validated(b, b.AddPairing({.number = 2, .onTime = 300, .tafb = 480, .days = {3}}));
  Validated(b, b.AddPairing({.number = 3, .onTime = 700, .tafb = 480, .days = {1}}));
  // Two days: after a blank row.
  Validated(b, b.AddPairing({.number = 4, .onTime = 480, .tafb = 1440 + 480, .length = 2, .days = {0, 2}}));
  // Seven days, and eight days: each in its own group.
  Validated(b, b.AddPairing({.number = 7, .onTime = 480, .tafb = 6 * 1440 + 480, .length = 7, .days = {0}}));
  Validated(b, b.AddPairing({.number = 8, .onTime = 480, .tafb = 7 * 1440 + 480, .length = 8, .days = {0}}));
  Schedule& doc = b.doc();
  FillOpenTimeBoard(doc);
  EXPECT_EQ(RowText(doc, 0), ".1.2........");
  EXPECT_EQ(RowText(doc, 1), ".3..........");
  EXPECT_EQ(RowText(doc, 2), "............");
  EXPECT_EQ(RowText(doc, 3), "4-4-........");
  EXPECT_EQ(RowText(doc, 4), "............");
  EXPECT_EQ(RowText(doc, 5), "7------.....");  // length 7 once, in group 7 only
  EXPECT_EQ(RowText(doc, 6), "............");
  EXPECT_EQ(RowText(doc, 7), "8-------....");
  EXPECT_EQ(doc.openBoard.rowCount, 8);
  // Display order: the one-day group sorted by start time (2 at 05:00 before 1 at 10:00 and 3 at 11:40).
  const std::vector<int32_t> order = BoardDisplayOrder(doc);
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(doc.pairings[order[0]].number, 2);
  EXPECT_EQ(doc.pairings[order[1]].number, 1);
  EXPECT_EQ(doc.pairings[order[2]].number, 3);
}

TEST(OpenTimeBoard, OvernightSpillNeedsTheNextDayAndJoinsTheLongGroup) {
  ScheduleBuilder b;
  const int a = Validated(b, b.AddPairing({.number = 1, .onTime = 1200, .tafb = 480, .days = {2}}));
  b.doc().pairings[a].spillsOvernight = 1;
  Validated(b, b.AddPairing({.number = 2, .onTime = 300, .tafb = 480, .days = {3}}));
  Schedule& doc = b.doc();
  EXPECT_EQ(BoardGroupOf(doc.pairings[a]), 7);
  FillOpenTimeBoard(doc);
  EXPECT_EQ(RowText(doc, 0), "...2........");
  // Same adjusted length (1) as the group before it, so no blank row; its day after is taken in row 0.
  EXPECT_EQ(RowText(doc, 1), "..1-........");
  EXPECT_EQ(doc.openBoard.rowCount, 2);
}

TEST(OpenTimeBoard, HeldOccurrencesOnlyWhenShownAndFiltersSelect) {
  ScheduleBuilder b;
  const int p = Validated(b, b.AddPairing({.number = 1, .onTime = 600, .tafb = 480, .days = {1, 5}}));
  const int q = Validated(b, b.AddPairing({.number = 2, .onTime = 600, .tafb = 480, .days = {2}}));
  const int e = b.AddEmployee("ALPHA");
  b.Hold(e, p, 1);
  b.Hold(e, q, 2);
  Schedule& doc = b.doc();
  doc.showHeld = 1;
  FillOpenTimeBoard(doc);
  EXPECT_EQ(RowText(doc, 0), ".12..1......");
  doc.showHeld = 0;
  FillOpenTimeBoard(doc);
  // Held on every day it operates: no row at all; held on some days: shown on the others.
  EXPECT_EQ(RowText(doc, 0), ".....1......");
  EXPECT_EQ(doc.openBoard.rowCount, 1);
  doc.pairFilterOn = 1;
  FillOpenTimeBoard(doc);
  EXPECT_EQ(doc.openBoard.rowCount, 0);
  doc.pairings[p].filterMark = 1;
  FillOpenTimeBoard(doc);
  EXPECT_EQ(RowText(doc, 0), ".....1......");
}

TEST(OpenTimeBoard, RebuildAfterAssignmentDropsTheOccurrenceAndFindsThePicksRow) {
  ScheduleBuilder b;
  const int p = Validated(b, b.AddPairing({.number = 1, .onTime = 600, .tafb = 480, .days = {1}}));
  const int q = Validated(b, b.AddPairing({.number = 2, .onTime = 700, .tafb = 480, .days = {1}}));
  const int e = b.AddEmployee("ALPHA");
  Schedule& doc = b.doc();
  doc.showHeld = 0;
  FillOpenTimeBoard(doc);
  EXPECT_EQ(BoardRowOf(doc, q, 1), 1);
  doc.selPair = q;
  doc.selDay = 1;
  doc.selRow = 1;
  test::FakeUi ui;
  ASSERT_EQ(AssignPairing(doc, ui, e, p, 1, false), kAssigned);  // rebuilds the board
  EXPECT_EQ(BoardRowOf(doc, p, 1), -1);
  EXPECT_EQ(doc.selRow, 0);  // the pick moved up a row
  // Credit classes are recomputed on every rebuild.
  EXPECT_EQ(doc.pairings[q].creditClass, 1);  // 5:00 a day
}

// With open occurrences only, an assignment or a removal packs the changed pairing's group again and moves
// the groups after it up or down by the rows it gained or lost (one blank row after each group that shows
// anything, none after the last).
TEST(OpenTimeBoard, AssignAndRemoveRepackTheGroupAndMoveTheGroupsAfterIt) {
  ScheduleBuilder b;
  const int one = Validated(b, b.AddPairing({.number = 1, .onTime = 600, .tafb = 480, .days = {1}}));
  const int three = Validated(b, b.AddPairing({.number = 3, .onTime = 700, .tafb = 480, .days = {1}}));
  Validated(b, b.AddPairing({.number = 4, .onTime = 480, .tafb = 1440 + 480, .length = 2, .days = {0}}));
  const int eight = Validated(
      b, b.AddPairing({.number = 8, .onTime = 480, .tafb = 7 * 1440 + 480, .length = 8, .days = {0}}));
  const int alpha = b.AddEmployee("ALPHA");
  const int bravo = b.AddEmployee("BRAVO");
  const int charlie = b.AddEmployee("CHARLIE");
  Schedule& doc = b.doc();
  doc.showHeld = 0;
  FillOpenTimeBoard(doc);
  auto rows = [&doc](int count) {
    std::vector<std::string> texts;
    for (int r = 0; r < count; ++r) texts.push_back(RowText(doc, r));
    return texts;
  };
  using Rows = std::vector<std::string>;
  const std::string free = "............";
  EXPECT_EQ(rows(6), (Rows{".1..........", ".3..........", free, "4-..........", free, "8-------...."}));
  EXPECT_EQ(doc.openBoard.rowCount, 6);

  test::FakeUi ui;
  ASSERT_EQ(AssignPairing(doc, ui, alpha, one, 1, true), kAssigned);  // 3 moves up, the rest follows
  EXPECT_EQ(rows(6), (Rows{".3..........", free, "4-..........", free, "8-------....", free}));
  EXPECT_EQ(doc.openBoard.rowCount, 5);
  ASSERT_EQ(AssignPairing(doc, ui, bravo, three, 1, true), kAssigned);  // the one-day group is gone
  EXPECT_EQ(rows(5), (Rows{"4-..........", free, "8-------....", free, free}));
  EXPECT_EQ(doc.openBoard.rowCount, 3);
  ASSERT_EQ(RemovePairing(doc, ui, alpha, one, 1), kRemoved);  // back at the top
  EXPECT_EQ(rows(6), (Rows{".1..........", free, "4-..........", free, "8-------....", free}));
  EXPECT_EQ(doc.openBoard.rowCount, 5);
  // The last group gone: the blank row after the group before it stays counted.
  ASSERT_EQ(AssignPairing(doc, ui, charlie, eight, 0, true), kAssigned);
  EXPECT_EQ(rows(5), (Rows{".1..........", free, "4-..........", free, free}));
  EXPECT_EQ(doc.openBoard.rowCount, 4);
}

}  // namespace
}  // namespace qm
