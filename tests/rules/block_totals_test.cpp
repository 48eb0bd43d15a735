#include "rules/block_totals.h"

#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ScheduleBuilder;

TEST(ComputeCredit, PairingRunningPastTheMonthCountsItsDaysInside) {
  // April has 30 days: a three-day pairing from day 28 has days 28 and 29 inside.
  ScheduleBuilder b;
  int p = b.AddPairing({.length = 3, .credit = 900, .days = {27, 28}});
  int e = b.AddEmployee("ALPHA");
  b.Hold(e, p, 28);
  Schedule& doc = b.doc();
  doc.pairings[p].excludedCredit[28] = 100;
  FakeUi ui;
  EXPECT_EQ(ComputeCredit(doc, ui, e, false), 600 - 100);
  EXPECT_EQ(doc.employees[e].BlockCredit(), 500);
  EXPECT_EQ(ComputeCredit(doc, ui, e, true), 600);

  // Open time: every occurrence's whole credit in the total; the open one from day 27 runs to day 29,
  // inside the month, so all its credit is open.
  OpenTime t = MeasureOpenTime(doc);
  EXPECT_EQ(t.total, 1800);
  EXPECT_EQ(t.open, 900);
  doc.pairings[p].daysOfOp[28] = kPairOpen;
  doc.pairings[p].daysOfOp[27] = kPairHeld;
  t = MeasureOpenTime(doc);
  EXPECT_EQ(t.open, 600);
  EXPECT_EQ(t.GaugeText(), "0010:00");
  EXPECT_EQ(ComputeOpenTime(doc, ui), 600);
}

TEST(ComputeCredit, PartsCodesAndLeave) {
  ScheduleBuilder b;
  int e = b.AddEmployee("ALPHA");
  b.Code(e, 1, {.code = "LOA", .credit = 170});
  b.Code(e, 2, {.code = "TBB", .credit = 200});
  b.Code(e, 3, {.code = "ALB", .credit = 50, .excludeCredit = true});
  Schedule& doc = b.doc();
  TPilot& emp = doc.employees[e];
  emp.creditCarriedIn = 10;
  emp.draftCredit = 20;
  emp.extraCredit = 30;
  emp.timeBank = 40;
  emp.trainingAtHome = 1000;
  emp.outsideWindow = 1;
  FakeUi ui;
  EXPECT_EQ(ComputeCredit(doc, ui, e, false), 100 + 170 + 200 - 170);
  EXPECT_EQ(emp.BlockCredit(), 470);
  EXPECT_EQ(emp.timeBankCredit, 200);
  EXPECT_EQ(emp.albCredit, 50);
  EXPECT_EQ(ComputeCredit(doc, ui, e, true), 100 + 1000 + 170 + 200 + 50 - 170);
  EXPECT_EQ(TimeBankTotalText(doc), " TB 4:00");
  EXPECT_EQ(TimeBankText(-90), " TB -1:30");
  EXPECT_EQ(TimeBankText(-30), " TB -0:30");
  EXPECT_EQ(GaugeCaption(600000 + 59), "10000:59");
  ComputeAllCredits(doc, ui, true);
  EXPECT_EQ(doc.allCredits, 1);
}

TEST(ComputeCredit, DamagedPairingIndexIsReportedAndEndsTheSum) {
  ScheduleBuilder b;
  int p = b.AddPairing({.credit = 300, .days = {1, 5}});
  int e = b.AddEmployee("ALPHA");
  b.Hold(e, p, 1);
  b.Hold(e, p, 5);
  b.doc().employees[e].dayAssign[3] = 3001;
  FakeUi ui;
  EXPECT_EQ(ComputeCredit(b.doc(), ui, e, false), 300);
  ASSERT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(ui.events[0].text, "Pairing Number out of RANGE");
  EXPECT_EQ(ui.events[0].caption, "Internal Error");
}

TEST(CountDaysOff, WorkedDaysAndPilotDeductions) {
  struct Case {
    int8_t crew;
    int expected;
  } cases[] = {{kCaptains, 30 - 2 - 1 - 1 - 1 - 1 - 2 - 1}, {kFlightAttendants, 30 - 2 - 1 - 1 - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.crew));
    ScheduleBuilder b(c.crew);
    // Releases at 01:59 the next day: marks one day only; at 02:00: marks two.
    int early = b.AddPairing({.onTime = 1200, .tafb = 359, .days = {2}});
    int late = b.AddPairing({.onTime = 1200, .tafb = 360, .days = {5}});
    int e = b.AddEmployee("ALPHA");
    b.Hold(e, early, 2);
    b.Hold(e, late, 5);
    b.Code(e, 9, {.code = "SIM", .start = 600, .duration = 300, .containsDuty = true});
    b.Code(e, 12, {.code = "VAC"});
    b.Code(e, 13, {.code = "VCI", .credit = 480});
    b.Code(e, 14, {.code = "STP", .credit = 400});
    b.doc().employees[e].prevDay[31 + 20][kPrevWorked] = 1;
    EXPECT_EQ(CountDaysOff(b.doc(), e), c.expected);
  }
}

TEST(ComputeLine, StopsWhereOpenTimeRunsOutAndLeavesTrailingReservesOut) {
  struct Case {
    int32_t openCredit;            // one open pairing of this credit (0: none)
    std::vector<int32_t> credits;  // block credit per row; -1 marks a bidding-reserve row
    int expectedLine;
  } cases[] = {
      {0, {0, 4650, 4650}, -1},        // no open time: stops at the first row below its minimum
      {0, {4650, -1, -1}, 0},          // trailing reserves are below the line
      {4650, {0, 0, 4650}, 0},         // enough for the first row only
      {4650, {4650, -1, 0, 4650}, 3},  // a reserve followed by a covered row
      {0, {5000, 4300, 0}, 1},         // excess above the maximum gives back credit - target
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedLine);
    ScheduleBuilder b;
    if (c.openCredit > 0) b.AddPairing({.credit = c.openCredit, .days = {4}});
    for (std::size_t i = 0; i < c.credits.size(); ++i) {
      int e = b.AddEmployee("EMP" + std::to_string(i));
      if (c.credits[i] < 0)
        b.doc().employees[e].bidReserveOrLOA = 1;
      else
        b.doc().employees[e].SetBlockCredit(c.credits[i]);
    }
    FakeUi ui;
    EXPECT_EQ(ComputeLine(b.doc(), ui), c.expectedLine);
    EXPECT_EQ(b.doc().lineIndex, c.expectedLine);
    for (int e = 0; e < b.doc().employeeCount; ++e)
      EXPECT_EQ(b.doc().employees[e].belowLine, e > c.expectedLine ? 1 : 0) << e;
  }
}

TEST(ComputeNetCoverage, OpenOccurrencesAgainstAvailableEmployees) {
  ScheduleBuilder b;
  b.AddPairing({.length = 2, .days = {3}});
  int held = b.AddPairing({.number = 2, .length = 3, .days = {6}});
  int e = b.AddEmployee("ALPHA");
  int full = b.AddEmployee("FULL");
  Schedule& doc = b.doc();
  doc.employees[e].legalForCheckin = 2 * 1440 + 841;  // after 14:00: from day 3
  b.Hold(e, held, 6);
  doc.employees[e].dayOffRequest[10] = 5;
  b.Code(e, 11, {});
  doc.employees[full].SetBlockCredit(4600);  // between minimum and maximum: not available
  FakeUi ui;
  ComputeNetCoverage(doc, ui);
  std::array<int32_t, 31> expected{};
  for (int d = 3; d < 30; ++d) expected[d] = 1;
  expected[3] = 0;  // open occurrence on days 3, 4
  expected[4] = 0;
  expected[6] = expected[7] = expected[8] = 0;  // held by ALPHA
  expected[10] = 0;                             // requested off
  expected[11] = 0;                             // a code
  EXPECT_EQ(doc.netCoverage, expected);
  ASSERT_FALSE(ui.changes.empty());
  EXPECT_EQ(ui.changes.back().what, Ui::ChangeNote::Header);
}

}  // namespace
}  // namespace qm
