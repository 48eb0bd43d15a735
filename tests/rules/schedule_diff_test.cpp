/*
 * Tests DiffSchedules, which lists the changes between two versions of one crew group's month,
 * together with the DiffSummary text and the refusal of schedules from a different group or month.
 * Both versions come from the same FillMonth before one of them is changed, and each change is
 * read as its ChangeText line. The case table applies an edit to the new copy and checks the exact
 * lines, then applies the same edit to the old copy and expects no difference. Day indices are
 * 0-based, so index 2 prints as 2026-04-03 in the builder's April 2026 month.
 */
#include "rules/schedule_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::ScheduleBuilder;

// The month both versions start from: three captains, three pairings (101 held by ALPHA on 3 April, 102
// open on 4 and 5 April, 103 open on 10 April), a VAC day for BRAVO on 20 April.
void FillMonth(ScheduleBuilder& b) {
  int p101 = b.AddPairing({.number = 101, .days = {2}});
  // The open time in the lines below starts at 17:00: 102's 6:00 on each of its two days plus
  // 103's 5:00, with 101 held and not counted.
  b.AddPairing({.number = 102, .credit = 360, .days = {3, 4}});
  b.AddPairing({.number = 103, .days = {9}});
  int alpha = b.AddEmployee("ALPHA");
  int bravo = b.AddEmployee("BRAVO");
  b.AddEmployee("CHARLIE");
  b.Hold(alpha, p101, 2);
  // 720 and 240 minutes print as start 12:00 and work 4:00 in the code-details line, with credit
  // 0:00.
  b.Code(bravo, 19, {.code = "VAC", .start = 720, .duration = 240});
}

std::vector<std::string> Lines(const ScheduleDiff& diff) {
  std::vector<std::string> lines;
  for (const ScheduleChange& c : diff.changes) lines.push_back(ChangeText(c));
  return lines;
}

TEST(DiffSchedules, ADocumentComparedWithItsTwinHasNoChanges) {
  ScheduleBuilder a, b;
  FillMonth(a);
  FillMonth(b);
  ScheduleDiff diff = DiffSchedules(a.doc(), b.doc());
  EXPECT_TRUE(diff.Same());
  EXPECT_EQ(DiffSummary(diff), "No changes");
}

// Each kind of change, made on the new version, is found once with its exact line; making the same change
// on the old version by hand then leaves nothing to find.
TEST(DiffSchedules, EachKindOfChangeIsFoundOnceAndApplyingItLeavesNoDifference) {
  struct Case {
    const char* name;
    std::function<void(ScheduleBuilder&)> change;
    std::vector<std::string> lines;
  };
  // Open time traced: holding 102 on 4 April removes 6:00 (11:00), adding 6 April to 102 adds 6:00
  // (23:00), removing 103 takes off 5:00 (12:00), and crediting 103 at 5:30 gives 17:30.
  const std::vector<Case> cases = {
      {"pairing assigned",
       [](ScheduleBuilder& b) { b.Hold(2, 1, 3); },
       {"CHARLIE (1002) 2026-04-04: assignment - -> V0102", "open time 17:00 -> 11:00"}},
      {"pairing moved to another day's pairing",
       [](ScheduleBuilder& b) {
         // ALPHA's slot is emptied and 101's day reopened before 103 is held, so only the two
         // assignment lines appear; 101's 5:00 coming back and 103's 5:00 going cancel out in open
         // time.
         b.doc().employees[0].dayAssign[2] = kDayEmpty;
         b.doc().pairings[0].daysOfOp[2] = kPairOpen;
         b.Hold(0, 2, 9);
       },
       {"ALPHA (1000) 2026-04-03: assignment V0101 -> -", "ALPHA (1000) 2026-04-10: assignment - -> V0103"}},
      {"code put on",
       [](ScheduleBuilder& b) { b.Code(2, 6, {.code = "TRG"}); },
       {"CHARLIE (1002) 2026-04-07: assignment - -> TRG"}},
      {"code details",
       [](ScheduleBuilder& b) { b.doc().employees[1].dayDetail[19][kDetailCredit] = 240; },
       {"BRAVO (1001) 2026-04-20: assignment VAC start 12:00 work 4:00 credit 0:00 -> VAC start 12:00 work "
        "4:00 credit 4:00"}},
      {"request mark",
       [](ScheduleBuilder& b) { b.doc().employees[2].dayOffRequest[14] = 10; },
       {"CHARLIE (1002) 2026-04-15: request - -> XA"}},
      {"request mark by number",
       [](ScheduleBuilder& b) { b.doc().employees[2].dayOffRequest[14] = 25; },
       {"CHARLIE (1002) 2026-04-15: request - -> X6"}},
      {"lock",
       [](ScheduleBuilder& b) { b.doc().employees[0].dayLocked[2] = 1; },
       {"ALPHA (1000) 2026-04-03: lock - -> locked"}},
      {"credit",
       [](ScheduleBuilder& b) { b.doc().employees[0].SetBlockCredit(4530); },
       {"ALPHA (1000): credit 0:00 -> 75:30"}},
      {"exception added",
       [](ScheduleBuilder& b) { b.doc().employees[1].illegalities = "Less than 12 Days Off+"; },
       {"BRAVO (1001): exception added: Less than 12 Days Off"}},
      {"warning added",
       [](ScheduleBuilder& b) { b.doc().employees[1].warnings = " Short rest +"; },
       {"BRAVO (1001): warning added: Short rest"}},
      {"employee added",
       [](ScheduleBuilder& b) { b.AddEmployee("DELTA", 2001); },
       {"DELTA (2001): employee added"}},
      {"employee removed",
       [](ScheduleBuilder& b) { b.doc().employeeCount = 2; },
       {"CHARLIE (1002): employee removed"}},
      {"pairing added",
       [](ScheduleBuilder& b) { b.AddPairing({.number = 104}); },
       {"V0104 CA: pairing added"}},
      {"pairing removed",
       [](ScheduleBuilder& b) { b.doc().lastPairIndex = 1; },
       {"V0103 CA: pairing removed", "open time 17:00 -> 12:00"}},
      {"pairing times",
       [](ScheduleBuilder& b) {
         // 540, 1200 and 660 minutes print as 9:00, 20:00 and 11:00.
         TPair& p = b.doc().pairings[2];
         p.onTime = 540;
         p.tafb = 660;
         p.offTime = 1200;
       },
       {"V0103 CA: times 8:00-18:00 tafb 10:00 -> 9:00-20:00 tafb 11:00"}},
      {"pairing credit",
       [](ScheduleBuilder& b) { b.doc().pairings[2].credit = 330; },
       {"V0103 CA: pairing credit 5:00 -> 5:30", "open time 17:00 -> 17:30"}},
      {"days of operation",
       [](ScheduleBuilder& b) { b.doc().pairings[1].daysOfOp[5] = kPairOpen; },
       {"V0102 CA: days 4,5 -> 4,5,6", "open time 17:00 -> 23:00"}},
      {"roster order alone is no change",
       [](ScheduleBuilder& b) { std::swap(b.doc().employees[1], b.doc().employees[2]); },
       {}},
  };
  // The swap of rows 1 and 2 yields no lines, so employees are not paired by row position.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleBuilder before, after;
    FillMonth(before);
    FillMonth(after);
    c.change(after);
    const ScheduleDiff diff = DiffSchedules(before.doc(), after.doc());
    EXPECT_EQ(Lines(diff), c.lines);
    // The same edit made on the old copy must leave the two equal; the first remaining line is
    // printed only on failure.
    c.change(before);
    EXPECT_TRUE(DiffSchedules(before.doc(), after.doc()).Same())
        << Lines(DiffSchedules(before.doc(), after.doc()))[0];
  }
}

TEST(DiffSchedules, ExceptionsAreComparedAsTextsNotAsOneString) {
  ScheduleBuilder a, b;
  FillMonth(a);
  FillMonth(b);
  // Second is in both texts, so only Third is reported added and First removed, with added lines
  // listed first.
  a.doc().employees[0].illegalities = "First+Second+";
  b.doc().employees[0].illegalities = "Second+Third+";
  EXPECT_EQ(Lines(DiffSchedules(a.doc(), b.doc())),
            (std::vector<std::string>{"ALPHA (1000): exception added: Third",
                                      "ALPHA (1000): exception removed: First"}));
  // A "+" inside a message title does not end the message.
  a.doc().employees[0].illegalities = " 112+ Hours Hard in 28 on 5+";
  // Only the plus at the end of each message ends it, so the plus after 112 stays in the title,
  // and the leading space is dropped from the printed text.
  b.doc().employees[0].illegalities = " 112+ Hours Hard in 28 on 6+";
  EXPECT_EQ(Lines(DiffSchedules(a.doc(), b.doc())),
            (std::vector<std::string>{"ALPHA (1000): exception added: 112+ Hours Hard in 28 on 6",
                                      "ALPHA (1000): exception removed: 112+ Hours Hard in 28 on 5"}));
}

TEST(DiffSchedules, SummaryCountsEmployeesAndPairings) {
  ScheduleBuilder a, b;
  FillMonth(a);
  FillMonth(b);
  // CHARLIE's hold and request and ALPHA's lock give two changed employees, DELTA the one added,
  // and 103's credit the one changed pairing; open time is 17:00 less 6:00 for 102 plus 0:30 for
  // 103, which is 11:30.
  b.Hold(2, 1, 3);
  b.doc().employees[2].dayOffRequest[14] = 1;
  b.doc().employees[0].dayLocked[2] = 1;
  b.AddEmployee("DELTA", 2001);
  b.doc().pairings[2].credit = 330;
  EXPECT_EQ(
      DiffSummary(DiffSchedules(a.doc(), b.doc())),
      "6 changes: 2 employees changed, 1 added, 0 removed; 1 pairings changed, 0 added, 0 removed; open "
      "time 17:00 -> 11:30");
}

TEST(DiffSchedules, AnotherGroupOrMonthIsRefused) {
  ScheduleBuilder a;
  // The default builder month is April 2026, so with equal group codes these two differ by month
  // alone.
  ScheduleBuilder otherMonth(kCaptains, Date::Make(1, 5, 2026), Date::Make(30, 5, 2026));
  a.doc().groupCode = "YULA32CA1V";
  otherMonth.doc().groupCode = "YULA32CA1V";
  ScheduleDiff diff = DiffSchedules(a.doc(), otherMonth.doc());
  // The refusal text names the group and month of each side.
  EXPECT_TRUE(diff.refused);
  EXPECT_EQ(diff.refusal, "Not the same crew group and month: YULA32CA1V Apr 2026 and YULA32CA1V May 2026");
  ScheduleBuilder otherGroup;
  // Same month with a different group code is refused in the same way.
  otherGroup.doc().groupCode = "YYZA32CA1V";
  EXPECT_EQ(DiffSchedules(a.doc(), otherGroup.doc()).refusal,
            "Not the same crew group and month: YULA32CA1V Apr 2026 and YYZA32CA1V Apr 2026");
}

}  // namespace
}  // namespace qm
