/*
 * Tests for CheckBlock, CheckTwoCaptains and RepairAssignments on schedules built with
 * ScheduleBuilder, ending with a run over deliberately damaged data. The helpers Check, Checked
 * and MarkedDays run CheckBlock with the current duty rules on one employee. They return that
 * employee's illegality and warning text together with the day indexes marked in dayIllegal and
 * dayWarn. Most tests compare the message strings exactly, so the spacing, the day numbers shown
 * from 1 and the trailing "+" are all part of what is checked.
 */
#include "rules/block_checks.h"

#include <gtest/gtest.h>

#include "rules/assignment_engine.h"
#include "rules/block_totals.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::CodeSpec;
using test::FakeUi;
using test::PairingSpec;
using test::ScheduleBuilder;

// April 2026: day index d is the (d + 1)th.

std::vector<int> MarkedDays(const std::array<uint8_t, kDaySlots>& marks) {
  // Walks every one of the kDaySlots entries, not only the month's days, so marks on carried-out
  // days (index 30 and later) are returned too. The indexes come out in ascending order.
  std::vector<int> days;
  for (int d = 0; d < kDaySlots; ++d)
    if (marks[d]) days.push_back(d);
  return days;
}

// Two strings hold the employee's message text; the two vectors hold the marked day indexes taken
// from dayIllegal and dayWarn.
struct Checked {
  std::string illegalities, warnings;
  std::vector<int> illegal, warn;
};

// A fresh FakeUi for each call keeps questions and messages from one check out of the next.
Checked Check(Schedule& doc, int e) {
  FakeUi ui;
  CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
  const TPilot& emp = doc.employees[e];
  return {emp.illegalities, emp.warnings, MarkedDays(emp.dayIllegal), MarkedDays(emp.dayWarn)};
}

// Worked numbers: the first pairing reports at 480 and lasts 600 minutes, so it releases at 1080
// (18:00). Adding restAfter 660 gives 1740, which is 05:00 (300) on the next day. An onTime of 299
// is therefore illegal, 300 to 359 only warns, and 360 is clean. The illegality text has no
// leading space while the warning text has one, and day index 4 is shown as "5".
TEST(CheckBlock, PilotRestAgainstTheEarliestLegalReport) {
  // Held pairing on day 3 releasing 18:00; the next on day 4 reporting at onTime: legal from 05:00 (11 h),
  // no warning from 06:00. With restAfter 780 the legal report is 07:00 and the warning zone still 60 min.
  struct Case {
    int32_t restAfter, onTime;
    const char* illegalities;
    const char* warnings;
  } cases[] = {
      {660, 299, "Rest  5+", ""},  {660, 300, "", " Rest  5+"}, {660, 359, "", " Rest  5+"},
      {660, 360, "", ""},          {780, 419, "Rest  5+", ""},  {780, 420, "", " Rest  5+"},
      {780, 479, "", " Rest  5+"}, {780, 480, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.restAfter << " " << c.onTime);
    ScheduleBuilder b;
    int p = b.AddPairing({.onTime = 480, .tafb = 600, .days = {3}, .restAfter = c.restAfter});
    int q = b.AddPairing({.number = 2, .onTime = c.onTime, .days = {4}});
    int e = b.AddEmployee("ALPHA");
    b.Hold(e, p, 3);
    b.Hold(e, q, 4);
    Checked r = Check(b.doc(), e);
    EXPECT_EQ(r.illegalities, c.illegalities);
    EXPECT_EQ(r.warnings, c.warnings);
    // The first character decides the case: a day mark is expected on index 4 only when the
    // matching message is non-empty.
    EXPECT_EQ(r.illegal, *c.illegalities ? std::vector<int>{4} : std::vector<int>{});
    EXPECT_EQ(r.warn, *c.warnings ? std::vector<int>{4} : std::vector<int>{});
  }
}

TEST(CheckBlock, PilotRestReserveAllowanceAndCarryOutDays) {
  ScheduleBuilder b;
  int p = b.AddPairing({.onTime = 480, .tafb = 600, .days = {3, 29}});
  int e = b.AddEmployee("ALPHA");
  b.Hold(e, p, 3);
  b.Hold(e, p, 29);
  // Reserve on day 4 starting 121 minutes before the legal report (06:00 - 2:01 = 02:59): no exception.
  b.Code(e, 4,
         {.code = "RA",
          .companyCode = "RA",
          .start = 179,
          .duration = 600,
          .reserve = true,
          .containsDuty = true});
  // A duty code on day 30, the day after the month, too early after day 29's pairing.
  b.Code(e, 30, {.code = "SIM", .start = 120, .duration = 300, .containsDuty = true});
  Checked r = Check(b.doc(), e);
  // Only the day-30 duty is illegal; that index lies past the month's 30 days, and the expected
  // text shows it as "1>".
  EXPECT_EQ(r.illegalities, "Rest  1>+");
  EXPECT_EQ(r.illegal, (std::vector<int>{30}));
  // One more minute early takes the reserve past its allowance, so day index 4 (shown as "5")
  // joins the list ahead of the carried-out day.
  b.doc().employees[e].dayDetail[4][kDetailStart] = 178;  // 122 minutes early
  r = Check(b.doc(), e);
  EXPECT_EQ(r.illegalities, "Rest  5 1>+");
}

// legalForCheckin 600 puts the legal report at 10:00, so the reserve at 480 starts 120 minutes
// early. The expected result is that only a kPrevWorked value of 2 on the previous month's last
// slot takes the allowance away.
TEST(CheckBlock, ReserveOnTheFirstDayAfterReserveLastMonthGetsNoAllowance) {
  for (int32_t worked : {1, 2}) {
    SCOPED_TRACE(worked);
    ScheduleBuilder b;
    int e = b.AddEmployee("ALPHA");
    TPilot& emp = b.doc().employees[e];
    emp.legalForCheckin = 600;
    emp.prevDay[30][kPrevWorked] = worked;
    b.Code(e, 0,
           {.code = "RA",
            .companyCode = "RA",
            .start = 480,
            .duration = 600,
            .reserve = true,
            .containsDuty = true});
    // rfind with position 0 tests only whether the text starts with "Rest  1+".
    EXPECT_EQ(Check(b.doc(), e).illegalities.rfind("Rest  1+", 0) == 0, worked == 2);
  }
}

// Each setup is built to trip exactly one check, and the expected strings give the exact text each
// check writes.
TEST(CheckBlock, PilotMessagesOnePerCheck) {
  struct Case {
    const char* name;
    void (*setUp)(ScheduleBuilder& b, int e);
    const char* illegalities;
    const char* warnings;
  } cases[] = {
      {"fatigue units",
       [](ScheduleBuilder& b, int e) {
         b.doc().employees[e].fatigueUnitsIn = 5990;
         b.Hold(e, b.AddPairing({.days = {0}, .fatUnits = 20}), 0);
       },
       " 100 Plus Fatigue Units on 1+", ""},
      {"112 hours in 28 days",
       [](ScheduleBuilder& b, int e) { b.doc().employees[e].prevDay[5][kPrevHardTime] = 6721; },
       " 112+ Hours Hard in 28 on 1 2+", ""},
      {"112 hours carried out",
       [](ScheduleBuilder& b, int e) { b.Code(e, 31, {.code = "SIM", .hardTime = 6721}); },
       " 112+ Hours Hard in 28 on C/Out+", ""},
      {"300 hours in 90 days",
       [](ScheduleBuilder& b, int e) {
         TPilot& emp = b.doc().employees[e];
         emp.last89HardText = std::string(356, '0');
         // 18001 minutes is 300 hours and one minute. The next case stores the same value but a
         // 355-character text, and it is expected to produce no message.
         emp.last89Hard[0] = 18001;
       },
       " 300+ Hours Hard in 90 on 1+", ""},
      {"300 hours without the 89-day text",
       [](ScheduleBuilder& b, int e) {
         TPilot& emp = b.doc().employees[e];
         emp.last89HardText = std::string(355, '0');
         emp.last89Hard[0] = 18001;
       },
       "", ""},
      {"long duties",
       [](ScheduleBuilder& b, int e) {
         int p = b.AddPairing({.onTime = 480, .tafb = 720, .dutyPerDay = 720, .days = {0, 1, 2, 3}});
         for (int d = 0; d < 4; ++d) b.Hold(e, p, d);
       },
       " 3+ 12 Hr Duty on 4+", ""},
      {"seven days on",
       [](ScheduleBuilder& b, int e) {
         // Index 7 breaks the run into two seven-day runs, so both the 60h/7d illegality and the
         // CARs warning name the seventh day of each run: index 6 as "7" and index 14 as "15".
         int p = b.AddPairing({.days = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}});
         for (int d : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}) b.Hold(e, p, d);
       },
       " 60h/7d 2LNR Rules 7 15+", " Con Days On 7 15+"},  // the CARs day checks fail the same days
      {"seven days on ending last month",
       [](ScheduleBuilder& b, int e) {
         // Slots 24 to 30 of prevDay are the previous month's last seven days, and the warning
         // names 31 MAR instead of a day in this month.
         for (int s = 24; s <= 30; ++s) b.doc().employees[e].prevDay[s][kPrevWorked] = 1;
       },
       "", " Con Days On <- 31 MAR +"},
      {"eight reserve days",
       [](ScheduleBuilder& b, int e) {
         for (int d = 0; d < 8; ++d)
           b.Code(e, d,
                  {.code = "RA",
                   .companyCode = "RA",
                   .start = 180,
                   .duration = 600,
                   .reserve = true,
                   .containsDuty = true});
       },
       " Con Days On 8+", " Con Days On 6 7+"},
      {"reserve mix",
       [](ScheduleBuilder& b, int e) {
         // The previous month's code keeps a trailing space, and the mix is still expected to
         // count RB.
         b.doc().employees[e].prevDayCode[30] = "RB ";
         b.Code(e, 0, {.code = "RA", .companyCode = "RA", .reserve = true});
         b.Code(e, 2, {.code = "RE", .companyCode = "RE", .reserve = true});
         b.Code(e, 4, {.code = "RE", .companyCode = "RE", .reserve = true});
       },
       " RA RB RE Mix On 1+", ""},
      {"check pilot credit",
       [](ScheduleBuilder& b, int e) {
         b.doc().employees[e].specialQual = 3;
         // Worked number: 5101 carried in plus this pairing's 300 minutes makes 5401, one minute
         // over 90:00 (5400).
         b.doc().employees[e].creditCarriedIn = 5101;
         b.Hold(e, b.AddPairing({.credit = 300, .days = {5}}), 5);
       },
       "Check Pilot Pair Credit > 90:00+", ""},
      {"YTZ",
       [](ScheduleBuilder& b, int e) {
         b.doc().employees[e].noTZ = 1;
         int p = b.AddPairing({.days = {3, 9}, .listing = "YYZ YTZ"});
         b.Hold(e, p, 3);
         b.Hold(e, p, 9);
       },
       " Not Qualified for YTZ on 4+ 10+", ""},
      {"YCG",
       [](ScheduleBuilder& b, int e) {
         b.doc().employees[e].noYCG = 1;
         b.Hold(e, b.AddPairing({.days = {3}, .listing = "YCG"}), 3);
       },
       " Not Qualified for YCG on 4+", ""},
      {"USA",
       [](ScheduleBuilder& b, int e) {
         b.doc().employees[e].ageMedFlags = 3;
         // The listing has spaces around USA and is still expected to match.
         b.Hold(e, b.AddPairing({.days = {3}, .listing = "   USA SEGMENT "}), 3);
       },
       " USA Pairing on 4+", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleBuilder b;
    int e = b.AddEmployee("ALPHA");
    c.setUp(b, e);
    Checked r = Check(b.doc(), e);
    EXPECT_EQ(r.illegalities, c.illegalities);
    EXPECT_EQ(r.warnings, c.warnings);
  }
}

// The same style of table for flight attendants, where the rest, days-on and RB rules differ from
// the pilot ones.
TEST(CheckBlock, CabinMessagesOnePerCheck) {
  struct Case {
    const char* name;
    void (*setUp)(ScheduleBuilder& b, int e);
    const char* illegalities;
    const char* warnings;
  } cases[] = {
      {"rest",
       [](ScheduleBuilder& b, int e) {
         b.Hold(e, b.AddPairing({.onTime = 480, .tafb = 600, .days = {3}}), 3);
         b.Hold(e, b.AddPairing({.number = 2, .onTime = 359, .days = {4}}), 4);
       },
       " Rest  5+", ""},
      {"rest between overnight pairings is 120 minutes shorter",
       [](ScheduleBuilder& b, int e) {
         // Released day 4 at 02:40, legal from 14:40; the second overnight pairing may report at 12:40.
         b.Hold(e, b.AddPairing({.onTime = 1200, .tafb = 400, .days = {3}, .spillsOvernight = 1}), 3);
         b.Hold(e, b.AddPairing({.number = 2, .onTime = 760, .tafb = 400, .days = {4}, .spillsOvernight = 1}),
                4);
       },
       "", ""},
      {"rest before a pairing that is not overnight",
       [](ScheduleBuilder& b, int e) {
         // Here only the first pairing spills overnight, so the 120-minute reduction is not
         // expected to apply and the 12:40 report is early.
         b.Hold(e, b.AddPairing({.onTime = 1200, .tafb = 400, .days = {3}, .spillsOvernight = 1}), 3);
         b.Hold(e, b.AddPairing({.number = 2, .onTime = 760, .tafb = 400, .days = {4}}), 4);
       },
       " Rest  5+", ""},
      {"seven days on",
       [](ScheduleBuilder& b, int e) {
         int p = b.AddPairing({.days = {0, 1, 2, 3, 4, 5, 6}});
         for (int d = 0; d < 7; ++d) b.Hold(e, p, d);
       },
       "", "Con Days On/Off 7+"},
      {"six days on in reserve",
       [](ScheduleBuilder& b, int e) {
         // With bidReserveOrLOA set, six days on are enough to warn, one day fewer than in the
         // previous case.
         b.doc().employees[e].bidReserveOrLOA = 1;
         int p = b.AddPairing({.days = {0, 1, 2, 3, 4, 5}});
         for (int d = 0; d < 6; ++d) b.Hold(e, p, d);
       },
       "", "Con Days On/Off 6+"},
      {"a single day off below the line",
       [](ScheduleBuilder& b, int e) {
         // For a below-the-line employee, a single day off between duty days is expected to warn.
         b.doc().employees[e].belowLine = 1;
         int p = b.AddPairing({.days = {0, 2}});
         b.Hold(e, p, 0);
         b.Hold(e, p, 2);
       },
       "", "Con Days On/Off 3+"},
      {"fam pairing",
       [](ScheduleBuilder& b, int e) {
         b.doc().employees[e].specialQual = 2;
         b.Hold(e, b.AddPairing({.days = {3}, .listing = "EXTRA FA ON"}), 3);
       },
       "", "Fam Pairing in Block on 4+"},
      {"reduced block RB alone",
       [](ScheduleBuilder& b, int e) {
         b.doc().employees[e].maxBlockOverride = 3000;
         b.Code(e, 3,
                {.code = "RB",
                 .companyCode = "RB",
                 .start = 720,
                 .duration = 840,
                 .reserve = true,
                 .containsDuty = true});
       },
       " RB Days Must be Grouped in 2s for Reduced Block on  5+", ""},
      {"RB without two days off before",
       [](ScheduleBuilder& b, int e) {
         b.Hold(e, b.AddPairing({.onTime = 480, .tafb = 600, .days = {8}}), 8);
         b.Code(e, 10,
                {.code = "RB",
                 .companyCode = "RB",
                 .start = 720,
                 .duration = 840,
                 .reserve = true,
                 .containsDuty = true});
       },
       " Must Have 2 Days Off before and after RB periods on 11+", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleBuilder b(kFlightAttendants);
    int e = b.AddEmployee("ALPHA");
    c.setUp(b, e);
    Checked r = Check(b.doc(), e);
    EXPECT_EQ(r.illegalities, c.illegalities);
    EXPECT_EQ(r.warnings, c.warnings);
  }
}

// The cabin walk marks every day it finds, after the month too; " C/Out." ends the list, not the marks.
TEST(CheckBlock, CabinDaysOnOffMarksEveryCarriedOutDay) {
  // May has 31 days, and the codes run from 26 May to 15 June, well past the month's end.
  ScheduleBuilder b(kFlightAttendants, Date::Make(1, 5, 2024), Date::Make(31, 5, 2024));
  int e = b.AddEmployee("ALPHA");
  b.doc().employees[e].belowLine = 1;
  for (int d = 25; d <= 45; ++d)  // 26 May to 15 June
    b.Code(e, d, {.code = "SIM", .companyCode = "SI", .start = 600, .duration = 240, .containsDuty = true});
  Checked r = Check(b.doc(), e);
  EXPECT_NE(r.warnings.find("Con Days On/Off 31 C/Out.+"), std::string::npos) << r.warnings;
  // Spot checks on indexes 30, 36 and 42, all past the month, show that the marks continue after
  // the " C/Out." that ends the text.
  for (int d : {30, 36, 42}) EXPECT_NE(b.doc().employees[e].dayWarn[d], 0) << d;
}

// The junior employee holds the FA copy and the senior is then assigned the PU original. FakeUi
// answers Yes to the question AssignPairing asks. Only the junior is expected to get the French
// pair illegality, its day mark and frenchUpToDate.
TEST(CheckBlock, FrenchPairMarksTheJuniorNonFrenchMember) {
  ScheduleBuilder b(kFlightAttendants);
  int pu = b.AddPairing({.number = 301, .days = {3}, .position = "PU", .listing = "FRENCH PAIRING"});
  int fa = b.AddCopy(pu, "FA");
  int senior = b.AddEmployee("SENIOR");
  int junior = b.AddEmployee("JUNIOR");
  b.Hold(junior, fa, 3);
  FakeUi ui;
  ui.Answer(Ui::Answer::Yes);
  ASSERT_EQ(AssignPairing(b.doc(), ui, senior, pu, 3, false), kAssigned);
  EXPECT_EQ(b.doc().employees[senior].illegalities, "");
  EXPECT_EQ(b.doc().employees[junior].illegalities, " French Pair  4+");  // through RecheckFrench
  EXPECT_EQ(b.doc().employees[junior].frenchUpToDate, 1);
  EXPECT_EQ(MarkedDays(b.doc().employees[junior].dayIllegal), (std::vector<int>{3}));
}

TEST(CheckBlock, PairingLineKeepsItsLists) {
  ScheduleBuilder b;
  // The -1 makes this a pairing line, and CheckBlock is expected to leave its existing text and
  // marks unchanged.
  int e = b.AddEmployee("LINE", -1);
  b.doc().employees[e].illegalities = "old+";
  b.doc().employees[e].dayIllegal[2] = 1;
  EXPECT_EQ(Check(b.doc(), e).illegalities, "old+");
  EXPECT_EQ(b.doc().employees[e].dayIllegal[2], 1);
}

// Worked numbers: 192 hours is 11520 minutes, and 720 minutes a day reaches exactly that after 16
// days. The sum therefore passes 192 on the 17th day (index 16), and every later day through 30 is
// listed, followed by the carried-out marker.
TEST(CheckBlock, DutyRulesRunForPilotsAndFeedThe192HourCheck) {
  // Twelve hours of duty every day from day 0 to day 27: the 28-day duty sum passes 192 hours on day 16.
  ScheduleBuilder b;
  int p = b.AddPairing({.onTime = 480, .tafb = 720, .hardPerDay = 60, .dutyPerDay = 720, .days = {}});
  // The day list is given empty and filled here, so the pairing is open on all 28 days before it
  // is held.
  for (int d = 0; d < 28; ++d) b.doc().pairings[p].daysOfOp[d] = kPairOpen;
  int e = b.AddEmployee("ALPHA");
  for (int d = 0; d < 28; ++d) b.Hold(e, p, d);
  const std::string expected = " 192h+/28d On 17 18 19 20 21 22 23 24 25 26 27 28 29 30 C/O.+";
  FakeUi ui;
  CheckBlock(b.doc(), ui, e, DutyRuleSet::kCurrent);
  const TPilot& emp = b.doc().employees[e];
  EXPECT_NE(emp.illegalities.find(expected), std::string::npos) << emp.illegalities;
  EXPECT_FALSE(emp.carsResults.empty());
  // The old rules read pairing duty from the imported file lines, which this pairing has not; they still
  // write their text and replace the duty sums.
  CheckBlock(b.doc(), ui, e, DutyRuleSet::kOld);
  EXPECT_EQ(emp.illegalities.find(" 192h+"), std::string::npos) << emp.illegalities;
  EXPECT_FALSE(emp.carsResults.empty());
  // Cabin crew get no CARs results even under the current duty rules.
  ScheduleBuilder cabin(kFlightAttendants);
  int c = cabin.AddEmployee("CABIN");
  CheckBlock(cabin.doc(), ui, c, DutyRuleSet::kCurrent);
  EXPECT_TRUE(cabin.doc().employees[c].carsResults.empty());
}

// The table reads the flags as bits: a shared 1 gives the 60 message and a shared 2 gives the MED
// message. When both bits are shared (3 and 3), only the MED message is expected.
TEST(CheckTwoCaptains, SharedAgeOrMedicalFlag) {
  struct Case {
    int32_t first, second;
    const char* expected;
  } cases[] = {
      {1, 1, " Both 60 on 2 Capt Pair+"},
      {3, 1, " Both 60 on 2 Capt Pair+"},
      {2, 3, " Both MED on 2 Capt Pair+"},
      {3, 3, " Both MED on 2 Capt Pair+"},
      {1, 2, ""},
      {0, 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
    ScheduleBuilder b;
    int p = b.AddPairing({.number = 77, .days = {3}});
    int copy = b.AddCopy(p, "CA");
    int first = b.AddEmployee("FIRST");
    int second = b.AddEmployee("SECOND");
    b.Hold(first, p, 3);
    b.Hold(second, copy, 3);
    b.doc().employees[first].ageMedFlags = c.first;
    b.doc().employees[second].ageMedFlags = c.second;
    FakeUi ui;
    CheckTwoCaptains(b.doc(), ui);
    // Only the holder of the copy receives the message; the first holder stays clean.
    EXPECT_EQ(b.doc().employees[second].illegalities, c.expected);
    EXPECT_EQ(b.doc().employees[first].illegalities, "");
    // Run again: the old message goes before the new one is added.
    CheckTwoCaptains(b.doc(), ui);
    EXPECT_EQ(b.doc().employees[second].illegalities, c.expected);
  }
}

// Four faults are planted: a pairing held twice on one day, an index with no pairing, a day the
// pairing does not operate, and a negative index. A held day with no holder is also planted, and
// the test expects it to return to open.
TEST(RepairAssignments, ClearsBadDaysAndReports) {
  ScheduleBuilder b;
  int p = b.AddPairing({.days = {3}});
  int q = b.AddPairing({.number = 2, .days = {5}});
  int e = b.AddEmployee("ALPHA");
  int f = b.AddEmployee("BRAVO");
  Schedule& doc = b.doc();
  doc.employees[e].dayAssign[3] = p;
  doc.employees[f].dayAssign[3] = p;  // ALPHA holds it already
  doc.employees[e].dayAssign[4] = 9;  // no such pairing
  doc.employees[f].dayAssign[6] = q;  // q doesn't operate day 6
  doc.employees[f].dayAssign[7] = -7;
  doc.pairings[q].daysOfOp[5] = kPairHeld;  // held by nobody
  FakeUi ui;
  EXPECT_EQ(RepairAssignments(doc, ui), 4);
  ASSERT_EQ(ui.events.size(), 1u);
  // The event text joins each error with no separator and ends with one confirmation line.
  EXPECT_EQ(
      ui.events[0].text,
      "Error 100 Emp ALPHA Error 101 Emp BRAVO Day 4Error 101 Emp BRAVO Day 7Error 100 Emp BRAVO  Errors "
      "Corrected OK to proceed");
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
  EXPECT_EQ(doc.employees[e].dayAssign[3], p);
  EXPECT_EQ(doc.pairings[p].daysOfOp[3], kPairHeld);
  EXPECT_EQ(doc.pairings[q].daysOfOp[5], kPairOpen);
  EXPECT_TRUE(CheckInvariants(doc).empty());
  FakeUi quiet;
  // A second pass over the repaired document finds nothing and raises no event.
  EXPECT_EQ(RepairAssignments(doc, quiet), 0);
  EXPECT_TRUE(quiet.events.empty());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Damaged and extreme blocks: every operation reads only inside the arrays (the sanitizer build checks
// this) and the repair leaves a consistent document.
TEST(BlockChecks, DamagedAndExtremeBlocksStayInsideTheArrays) {
  // Both crews run through the same damaged block. dayAssign cycles through out-of-range, negative
  // and extreme pairing indexes every eight days, and details and previous-month slots hold large
  // values. PutCode is then called on day 61.
  for (int8_t crew : {kCaptains, kFlightAttendants}) {
    SCOPED_TRACE(int(crew));
    ScheduleBuilder b(crew, Date::Make(1, 3, 2026), Date::Make(31, 3, 2026));  // 31 days
    int longest =
        b.AddPairing({.onTime = 1440, .tafb = 31 * 1440, .length = 31, .days = {30}, .fatUnits = 9000});
    int e = b.AddEmployee("DAMAGED");
    Schedule& doc = b.doc();
    TPilot& emp = doc.employees[e];
    const int32_t values[] = {3000, 5000, -3, 1, -2, 2999, INT32_MIN, INT32_MAX};
    for (int d = 0; d < kDaySlots; ++d) {
      emp.dayAssign[d] = values[d % 8];
      emp.dayDetail[d] = {INT32_MAX / 4, INT32_MAX / 4, 1000, 7000, 1, 1, 0, 1, 0, 0};
      emp.dayCompanyCode[d] = d % 2 ? "RB" : "RA";
      emp.prevDay[d] = {1500, 50000, 1400, 2000, 0, 9000, 2, 0, 1, 0};
      emp.prevDayCode[d] = "RSB";
    }
    // The 31-day pairing on the last day of the month reaches far beyond the month's slots.
    emp.dayAssign[30] = longest;
    emp.last89HardText = std::string(356, '9');
    emp.ParseLast89Hard();
    emp.legalForCheckin = -5000;
    emp.maxBlockOverride = 3000;
    FakeUi ui;
    CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
    ComputeCredit(doc, ui, e, false);
    CountDaysOff(doc, e);
    ComputeNetCoverage(doc, ui);
    ComputeLine(doc, ui);
    PutCode(doc, ui, e, 61, {.code = "VAC", .value = 10});
    RepairAssignments(doc, ui);
    // Each broken invariant that remains after the repair is reported as its own failure.
    for (const std::string& broken : CheckInvariants(doc)) ADD_FAILURE() << broken;
    CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
    EXPECT_FALSE(emp.illegalities.empty());
  }
}

}  // namespace
}  // namespace qm
