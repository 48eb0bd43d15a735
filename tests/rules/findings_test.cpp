/*
 * Checks that CheckBlock, when handed a Findings list, reports each broken rule as a Finding with
 * its rule identifier, kind, marked day, window of days, figure, limit and margin, while the
 * illegality and warning strings it writes stay unchanged. A table of small ScheduleBuilder
 * schedules sets up one breach per case and compares only the findings whose rule starts with that
 * case's prefix. Other tests render findings as full sentences and short forms, and take refusals
 * and questions from AssignPairing, AssignmentFindings and ExplainLegality. They also compare
 * finding days with dayIllegal and dayWarn on a full schedule under both rule sets, and match the
 * rule catalogue against the help manual.
 */
#include "rules/findings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "full_schedule.h"
#include "rules/assignment_engine.h"
#include "rules/block_checks.h"
#include "rules/who_is_legal.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ScheduleBuilder;

// April 2026: day index d is the (d + 1)th; 1 April is a Wednesday.

// What a test expects of one finding.
struct Want {
  // Compared exactly, so a case must name the full identifier even though it was selected by
  // prefix.
  const char* rule;
  FindingKind kind;
  // first and last bound the window the rule looked at. They go negative for days of the previous
  // month, as in -27 for a 28-day window ending on day 0 or -7 for a run ending in March.
  int day, first, last;
  // In every breach here the margin is negative: actual minus limit where the figure must reach
  // the limit (rest 659 - 660 = -1), limit minus actual where it must stay under (7 days on
  // against 6 gives -1). Figure-less exceptions carry 0, 0, 0.
  int64_t actual, limit, margin;
};

// Holds the employee's message strings as they stand after the check, next to the findings the
// same call produced.
struct Result {
  std::string illegalities, warnings;
  Findings findings;
};

// Runs CheckBlock under the current rules with a throwaway FakeUi, then copies the two strings out
// of the record so the test can compare them with the findings.
Result CheckWithFindings(Schedule& doc, int e) {
  FakeUi ui;
  Result r;
  CheckBlock(doc, ui, e, DutyRuleSet::kCurrent, r.findings);
  r.illegalities = doc.employees[e].illegalities;
  r.warnings = doc.employees[e].warnings;
  return r;
}

// The findings of the rules whose identifiers start with `prefix`.
Findings OfRule(const Findings& all, std::string_view prefix) {
  Findings out;
  // substr stops at the rule's length, so a shorter identifier cannot match; "days-" picks up both
  // days-on and days-off rules.
  for (const Finding& f : all)
    if (f.rule.substr(0, prefix.size()) == prefix) out.push_back(f);
  return out;
}

void ExpectFindings(const Findings& got, const std::vector<Want>& want) {
  // ASSERT stops the test on a count mismatch so the indexed reads stay in range. Findings are
  // matched in the order the check produced them.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const Finding& f = got[i];
    const Want& w = want[i];
    EXPECT_EQ(f.rule, w.rule);
    EXPECT_EQ(f.kind, w.kind);
    EXPECT_EQ(f.day, w.day);
    EXPECT_EQ(f.first, w.first);
    EXPECT_EQ(f.last, w.last);
    EXPECT_EQ(f.actual, w.actual);
    EXPECT_EQ(f.limit, w.limit);
    EXPECT_EQ(f.margin, w.margin);
  }
}

// Day index d holds a duty code from `start` for `duration` minutes.
void Duty(ScheduleBuilder& b, int e, int d, int32_t start, int32_t duration, bool reserve = false) {
  // Reserve duties get code and company code RA, others SIM with no company code; both count as
  // duty and as CARS duty.
  b.Code(e, d,
         {.code = reserve ? "RA" : "SIM",
          .companyCode = reserve ? "RA" : "",
          .start = start,
          .duration = duration,
          .reserve = reserve,
          .containsDuty = true,
          .carsDuty = true});
}

// A reserve duty ends day 3 at 23:59; the next reports day 4 at 05:00, 5:01 later: 8:59 of rest after a
// reserve, less the 2:01 a reserve may report early, leaves 6:58, so 1:57 short.
void ReserveReportsEarly(ScheduleBuilder& b, int e) {
  // 600 + 839 = 1439, so the first duty ends at 23:59. The finding keeps the unreduced limit of
  // 539 and the actual 301, and its margin is 301 - 418 = -117, where 418 is 6:58.
  Duty(b, e, 3, 600, 839, true);
  Duty(b, e, 4, 300, 600, true);
}

// A late duty released day 4 at 00:30, an early one reporting day 4 at 06:00: 1:30 before 07:30.
void EarlyAfterLate(ScheduleBuilder& b, int e) {
  // 900 + 570 = 1470 ends the late duty at 00:30 of day 4; the early report at minute 360 gives
  // the figures 360 against 450 (07:30), margin -90.
  Duty(b, e, 3, 900, 570);
  Duty(b, e, 4, 360, 300);
}

// An early duty released day 4 at 00:45 and a late one reporting day 4 at 10:00: 9:15 off, but counted to
// 09:30 only 8:45, so 0:15 short of 9:00.
void LateAfterEarly(ScheduleBuilder& b, int e) {
  // 360 + 1125 = 1485 ends at 00:45 of day 4. The finding's figure is 525, the rest counted to
  // 09:30, not the 555 up to the 10:00 report.
  Duty(b, e, 3, 360, 1125);
  Duty(b, e, 4, 600, 870);
}

// Six 11-hour days (66 hours in 7 days) break the 60/7 form and pass the 70/7 form after the free days
// of last month; then day 6 13:00-24:00, day 7 07:00-18:00 and day 8 07:00-10:00 put 25:00 of duty into
// the 48 hours from day 6 10:00 to day 8 10:00.
void TwentyFiveHoursIn48(ScheduleBuilder& b, int e) {
  for (int d = 0; d < 6; ++d) Duty(b, e, d, 420, 660);
  // 780 + 660 = 1440, so this duty runs to the end of day 6. 11:00 + 11:00 + 3:00 = 1500 minutes
  // in the window, 60 over 1440.
  Duty(b, e, 6, 780, 660);
  Duty(b, e, 7, 420, 660);
  Duty(b, e, 8, 420, 180);
}

constexpr FindingKind kExc = FindingKind::kException;
constexpr FindingKind kWarn = FindingKind::kWarning;

// crew picks the builder's crew type; setUp plants the breach on employee e before the check runs.
struct Case {
  const char* name;
  int8_t crew;
  void (*setUp)(ScheduleBuilder& b, int e);
  const char* prefix;  // the rules looked at
  std::vector<Want> want;
  const char* illegalities;  // the message lists, unchanged by asking for findings
  const char* warnings;
};

TEST(Findings, EachRuleNamesItsDaysWindowAndFigures) {
  const Case cases[] = {
      {"pilot rest one minute short",
       kCaptains,
       [](ScheduleBuilder& b, int e) {
         // Released day 3 at 18:00, the next reports day 4 at 04:59: 10:59 of rest.
         b.Hold(e, b.AddPairing({.onTime = 480, .tafb = 600, .days = {3}}), 3);
         // 480 + 600 = 1080 releases at 18:00. The 04:59 report then gives 360 + 299 = 659 minutes
         // against 660, marked on day 4 with the window 3 to 4.
         b.Hold(e, b.AddPairing({.number = 2, .onTime = 299, .days = {4}}), 4);
       },
       "rest.",
       {{"rest.pilot", kExc, 4, 3, 4, 659, 660, -1}},
       "Rest  5+",
       ""},
      {"pilot rest inside the warning hour",
       kCaptains,
       [](ScheduleBuilder& b, int e) {
         b.Hold(e, b.AddPairing({.onTime = 480, .tafb = 600, .days = {3}}), 3);
         // A 05:30 report gives 690 minutes: legal, but under 720, so only a warning with margin
         // -30.
         b.Hold(e, b.AddPairing({.number = 2, .onTime = 330, .days = {4}}), 4);
       },
       "rest.",
       {{"rest.pilot", kWarn, 4, 3, 4, 690, 720, -30}},
       "",
       " Rest  5+"},
      {"reserve reporting past its early allowance",
       kCaptains,
       ReserveReportsEarly,
       "rest.",
       {{"rest.pilot", kExc, 4, 3, 4, 301, 539, -117}},
       "Rest  5+",
       ""},
      {"fatigue units carried in",
       kCaptains,
       [](ScheduleBuilder& b, int e) {
         // 5990 carried in plus 20 flown is 6010 against 6000. The window starts at -1 because the
         // carried units belong to last month.
         b.doc().employees[e].fatigueUnitsIn = 5990;
         b.Hold(e, b.AddPairing({.days = {0}, .fatUnits = 20}), 0);
       },
       "fatigue.units",
       {{"fatigue.units", kExc, 0, -1, 0, 6010, 6000, -10}},
       " 100 Plus Fatigue Units on 1+",
       ""},
      {"hard time of a day last month in two windows",
       kCaptains,
       [](ScheduleBuilder& b, int e) { b.doc().employees[e].prevDay[5][kPrevHardTime] = 6721; },
       "hard.",
       {{"hard.28d", kExc, 0, -27, 0, 6721, 6720, -1}, {"hard.28d", kExc, 1, -26, 1, 6721, 6720, -1}},
       " 112+ Hours Hard in 28 on 1 2+",
       ""},
      {"four 12-hour duties",
       kCaptains,
       [](ScheduleBuilder& b, int e) {
         // Four consecutive 12-hour duty days against a limit of three, marked on the fourth day.
         int p = b.AddPairing({.onTime = 480, .tafb = 720, .dutyPerDay = 720, .days = {0, 1, 2, 3}});
         for (int d = 0; d < 4; ++d) b.Hold(e, p, d);
       },
       "duty.12h",
       {{"duty.12h-run", kExc, 3, 0, 3, 4, 3, -1}},
       " 3+ 12 Hr Duty on 4+",
       ""},
      {"seven days on ending last month",
       kCaptains,
       [](ScheduleBuilder& b, int e) {
         // prevDay slots 24 to 30 are the last seven days of March, so the warning marks day -1
         // with the window -7 to -1.
         for (int s = 24; s <= 30; ++s) b.doc().employees[e].prevDay[s][kPrevWorked] = 1;
       },
       "days-on.",
       {{"days-on.consecutive", kWarn, -1, -7, -1, 7, 6, -1}},
       "",
       " Con Days On <- 31 MAR +"},
      {"eight reserve days",
       kCaptains,
       [](ScheduleBuilder& b, int e) {
         // Eight RA days give a seven-days-on warning on day 6, reserve-rest warnings on days 5
         // and 6, and the reserve exception on day 7 (8 against 7).
         for (int d = 0; d < 8; ++d)
           b.Code(e, d,
                  {.code = "RA",
                   .companyCode = "RA",
                   .start = 180,
                   .duration = 600,
                   .reserve = true,
                   .containsDuty = true});
       },
       "days-on.",
       {{"days-on.consecutive", kWarn, 6, 0, 6, 7, 6, -1},
        {"days-on.reserve-rest", kWarn, 5, 0, 4, 0, 2, -2},
        {"days-on.reserve-rest", kWarn, 6, 0, 5, 0, 2, -2},
        {"days-on.reserve", kExc, 7, 0, 7, 8, 7, -1}},
       " Con Days On 8+",
       " Con Days On 6 7+"},
      {"reserve A the day after B",
       kCaptains,
       [](ScheduleBuilder& b, int e) {
         // An RB code in the last slot of March followed by RA on day 0 breaks the mix rule across
         // the month boundary, window -1 to 0.
         b.doc().employees[e].prevDayCode[30] = "RB ";
         b.Code(e, 0, {.code = "RA", .companyCode = "RA", .reserve = true});
       },
       "reserve.",
       {{"reserve.mix", kExc, 0, -1, 0, 0, 2, -2}},
       " RA RB RE Mix On 1+",
       ""},
      {"check pilot credit one minute over",
       kCaptains,
       [](ScheduleBuilder& b, int e) {
         // 5101 carried in plus the pairing's 300 is 5401 against 5400. The month-long window 0 to
         // 29 has no single day, so day is kNoFindingDay.
         b.doc().employees[e].specialQual = 3;
         b.doc().employees[e].creditCarriedIn = 5101;
         b.Hold(e, b.AddPairing({.credit = 300, .days = {5}}), 5);
       },
       "credit.",
       {{"credit.check-pilot", kExc, kNoFindingDay, 0, 29, 5401, 5400, -1}},
       "Check Pilot Pair Credit > 90:00+",
       ""},
      {"YTZ on two days",
       kCaptains,
       [](ScheduleBuilder& b, int e) {
         // With noTZ set, each day the YTZ pairing is held gives its own finding, without figures.
         b.doc().employees[e].noTZ = 1;
         int p = b.AddPairing({.days = {3, 9}, .listing = "YYZ YTZ"});
         b.Hold(e, p, 3);
         b.Hold(e, p, 9);
       },
       "qual.",
       {{"qual.ytz", kExc, 3, 3, 3, 0, 0, 0}, {"qual.ytz", kExc, 9, 9, 9, 0, 0, 0}},
       " Not Qualified for YTZ on 4+ 10+",
       ""},
      {"60 hours of duty in 7 days",
       kCaptains,
       [](ScheduleBuilder& b, int e) {
         // Reporting 06:40: no local night rest before day 0, so the 7 days ending on day 5 hold no day
         // free with a rest on each side; the 70/7 form fails too (early duty) and the 60/7 failures stand.
         for (int d = 0; d < 7; ++d)
           b.Code(e, d,
                  {.code = "SIM", .start = 400, .duration = 600, .containsDuty = true, .carsDuty = true});
       },
       "cars.",
       {{"cars.60in7.lnr", kExc, 5, -1, 5, 0, 1, -1},
        {"cars.60in7.hours", kExc, 6, 0, 6, 4200, 3600, -600},
        {"cars.60in7.lnr", kExc, 6, 0, 6, 0, 1, -1}},
       " 60h/7d 2LNR Rules 6 7+",
       " Con Days On 7+"},
      {"early duty reporting before 07:30 after a late one",
       kCaptains,
       EarlyAfterLate,
       "fatigue.",
       {{"fatigue.early-after-late", kExc, 4, 3, 4, 360, 450, -90}},
       "Rest  5+ Early Duty preceded by Late or Night Duty to without LNR 05+",
       ""},
      {"late duty after an early one, the rest counted to 09:30",
       kCaptains,
       LateAfterEarly,
       "fatigue.",
       {{"fatigue.late-after-early", kExc, 4, 3, 4, 525, 540, -15}},
       "Rest  5+ Late or Night Duty preceded by Early Duty without LNR 05+",
       ""},
      {"25 hours of duty in 48 on the 70/7 form",
       kCaptains,
       TwentyFiveHoursIn48,
       "cars.",
       {{"cars.70in7.24in48", kExc, 8, 6, 8, 1500, 1440, -60}},
       "Rest  8+ 60h/7d 2LNR Rules 9+",
       " Con Days On 7+"},
      {"four WOCL intrusions without key in hand",
       kCaptains,
       [](ScheduleBuilder& b, int e) {
         // Reports at 03:00 on four days make four WOCL intrusions against a limit of three.
         for (int d = 0; d < 4; ++d)
           b.Code(e, d,
                  {.code = "SIM", .start = 180, .duration = 300, .containsDuty = true, .carsDuty = true});
       },
       "wocl.",
       {{"wocl.key-in-hand", kExc, 3, 0, 3, 4, 3, -1}},
       " Key In Hand < 3 Hrs for 3-5 or > 5 WOCL Intrusions 04+",
       ""},
      {"cabin rest one minute short",
       kFlightAttendants,
       [](ScheduleBuilder& b, int e) {
         // A 05:59 report gives 719 minutes against the cabin limit of 720.
         b.Hold(e, b.AddPairing({.onTime = 480, .tafb = 600, .days = {3}}), 3);
         b.Hold(e, b.AddPairing({.number = 2, .onTime = 359, .days = {4}}), 4);
       },
       "rest.",
       {{"rest.cabin", kExc, 4, 3, 4, 719, 720, -1}},
       " Rest  5+",
       ""},
      {"cabin seventh day on",
       kFlightAttendants,
       [](ScheduleBuilder& b, int e) {
         int p = b.AddPairing({.days = {0, 1, 2, 3, 4, 5, 6}});
         for (int d = 0; d < 7; ++d) b.Hold(e, p, d);
       },
       "days-",
       {{"days-on.cabin", kWarn, 6, 0, 6, 7, 6, -1}},
       "",
       "Con Days On/Off 7+"},
      {"cabin single day off below the line",
       kFlightAttendants,
       [](ScheduleBuilder& b, int e) {
         // Days 0 and 2 held leave a single day off on day 1; the warning marks day 2.
         b.doc().employees[e].belowLine = 1;
         int p = b.AddPairing({.days = {0, 2}});
         b.Hold(e, p, 0);
         b.Hold(e, p, 2);
       },
       "days-",
       {{"days-off.cabin-single", kWarn, 2, 1, 2, 1, 2, -1}},
       "",
       "Con Days On/Off 3+"},
      {"fam pairing",
       kFlightAttendants,
       [](ScheduleBuilder& b, int e) {
         b.doc().employees[e].specialQual = 2;
         b.Hold(e, b.AddPairing({.days = {3}, .listing = "EXTRA FA ON"}), 3);
       },
       "fam.",
       {{"fam.pairing", kWarn, 3, 3, 3, 0, 0, 0}},
       "",
       "Fam Pairing in Block on 4+"},
      {"reduced block RB alone",
       kFlightAttendants,
       [](ScheduleBuilder& b, int e) {
         b.doc().employees[e].maxBlockOverride = 3000;
         // A lone RB on day 3 under a reduced block marks day 4, the day after, while the window
         // covers day 3 only.
         b.Code(e, 3,
                {.code = "RB",
                 .companyCode = "RB",
                 .start = 720,
                 .duration = 840,
                 .reserve = true,
                 .containsDuty = true});
       },
       "reserve.",
       {{"reserve.rb-pairs", kExc, 4, 3, 3, 1, 2, -1}},
       " RB Days Must be Grouped in 2s for Reduced Block on  5+",
       ""},
      {"RB one day off after work",
       kFlightAttendants,
       [](ScheduleBuilder& b, int e) {
         // Work on day 8 and RB on day 10 leave one day off before the RB against the two
         // required.
         b.Hold(e, b.AddPairing({.onTime = 480, .tafb = 600, .days = {8}}), 8);
         b.Code(e, 10,
                {.code = "RB",
                 .companyCode = "RB",
                 .start = 720,
                 .duration = 840,
                 .reserve = true,
                 .containsDuty = true});
       },
       "reserve.",
       {{"reserve.rb-days-off", kExc, 10, 8, 10, 1, 2, -1}},
       " Must Have 2 Days Off before and after RB periods on 11+",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new builder per case keeps each breach alone; the catalogue check then covers every
    // finding, not only those of the prefix.
    ScheduleBuilder b(c.crew);
    int e = b.AddEmployee("ALPHA");
    c.setUp(b, e);
    const Result r = CheckWithFindings(b.doc(), e);
    ExpectFindings(OfRule(r.findings, c.prefix), c.want);
    EXPECT_EQ(r.illegalities, c.illegalities);
    EXPECT_EQ(r.warnings, c.warnings);
    // Every finding names a rule of the catalogue.
    for (const Finding& f : r.findings) EXPECT_NE(FindRule(f.rule), nullptr) << f.rule;
  }
}

TEST(Findings, RestSentenceAndShortForm) {
  ScheduleBuilder b;
  // With this group code the sentence names YYZ as the place of release.
  b.doc().groupCode = "YYZ320CAY";
  int e = b.AddEmployee("ALPHA");
  b.Hold(e, b.AddPairing({.onTime = 480, .tafb = 600, .days = {3}}), 3);
  // A 03:45 report gives 1440 - 1080 + 225 = 585 minutes (9:45), 75 (1:15) short of 660.
  b.Hold(e, b.AddPairing({.number = 2, .onTime = 225, .days = {4}}), 4);
  const Result r = CheckWithFindings(b.doc(), e);
  const Findings rest = OfRule(r.findings, "rest.");
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(
      FindingSentence(b.doc(), e, rest[0]),
      "Rest before Sun 05 Apr: 9:45 after the duty released Sat 04 Apr 18:00 at YYZ; the limit is 11:00; "
      "1:15 short.");
  EXPECT_EQ(FindingShort(rest[0]), "Rest 1:15 short");
}

// Each sentence holds what a scheduler needs to check it from the grid: the moments, the figure, the limit
// (with any allowance taken off) and the margin. Base YYZ; 1 April 2026 is a Wednesday.
TEST(Findings, SentencesCarryFiguresToCheckByHand) {
  const struct {
    void (*setUp)(ScheduleBuilder& b, int e);
    const char* rule;
    const char* sentence;
    const char* shortForm;
  } cases[] = {
      {ReserveReportsEarly, "rest.pilot",
       "Rest before Sun 05 Apr: 5:01 after the duty released Sat 04 Apr 23:59 at YYZ; the limit is 8:59, "
       "less "
       "the 2:01 a reserve may report before its rest has run out: 6:58; 1:57 short.",
       "Rest 1:57 short"},
      {EarlyAfterLate, "fatigue.early-after-late",
       "Early duty on Sun 05 Apr reporting Sun 05 Apr 06:00, 5:30 after a late or night duty released Sun 05 "
       "Apr 00:30 at YYZ: no local night rest (a report at 07:30 or later, 9:00 or more after the duty "
       "before, a report after 09:30 counting as 09:30); the limit is 07:30; 1:30 early.",
       "Early after late 1:30 early"},
      {LateAfterEarly, "fatigue.late-after-early",
       "Late or night duty on Sun 05 Apr reporting Sun 05 Apr 10:00, 9:15 after an early duty released Sun "
       "05 Apr 00:45 at YYZ: no local night rest (a report at 07:30 or later, 9:00 or more after the duty "
       "before, a report after 09:30 counting as 09:30); the limit is 9:00; 0:15 short.",
       "Late after early 0:15 short"},
      {TwentyFiveHoursIn48, "cars.70in7.24in48",
       "Duty in the 48 hours Tue 07 Apr 10:00 to Thu 09 Apr 10:00: 25:00 (reserve time counts one minute "
       "in three); the limit is 24:00; 1:00 over.",
       "70/7 24h/48h 1:00 over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    ScheduleBuilder b;
    b.doc().groupCode = "YYZ320CAY";
    int e = b.AddEmployee("ALPHA");
    c.setUp(b, e);
    // Exactly one finding of the named rule is expected from each setup.
    const Findings found = OfRule(CheckWithFindings(b.doc(), e).findings, c.rule);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(FindingSentence(b.doc(), e, found[0]), c.sentence);
    EXPECT_EQ(FindingShort(found[0]), c.shortForm);
  }
}

TEST(Findings, EngineRefusalsCarryTheirFinding) {
  ScheduleBuilder b;
  int e = b.AddEmployee("ALPHA");
  int first = b.AddPairing({.onTime = 480, .tafb = 600, .days = {3}});
  int early = b.AddPairing({.number = 2, .onTime = 299, .days = {4}});
  int late = b.AddPairing({.number = 3, .onTime = 480, .days = {4}});
  b.Hold(e, first, 3);
  FakeUi ui;
  Finding why;
  // 10:59 after the release of day 3 (18:00): refused for the rest before.
  EXPECT_EQ(AssignPairing(b.doc(), ui, e, early, 4, false, &why), kAssignDayTaken);
  EXPECT_EQ(why.rule, "rest.minimum-before");
  EXPECT_EQ(why.kind, FindingKind::kRefusal);
  // from and to are minutes from the start of day 0: 3 * 1440 + 1080 is the release, 4 * 1440 +
  // 299 the report, 659 apart.
  EXPECT_EQ(why.from, 3 * 1440 + 1080);
  EXPECT_EQ(why.to, 4 * 1440 + 299);
  EXPECT_EQ(why.actual, 659);
  EXPECT_EQ(why.margin, -1);
  // The day already taken names the pairing it holds; a day the pairing does not operate names that.
  EXPECT_EQ(AssignPairing(b.doc(), ui, e, late, 3, false, &why), kAssignDayTaken);
  EXPECT_EQ(why.rule, "engine.day-taken");
  EXPECT_EQ(why.pairing, first);
  EXPECT_EQ(AssignPairing(b.doc(), ui, e, late, 5, false, &why), kAssignNotOperating);
  EXPECT_EQ(why.rule, "engine.not-operating");
  // Answering No to the short-rest question: 14:00 of rest is fine, 11:30 asks.
  b.doc().employees[e].empNumber = 1234;
  // The pairing's report moves to 05:30, 690 minutes after the release, below 720, so the engine
  // asks. With No answered the assignment is refused and the finding's kind is kQuestion.
  b.doc().pairings[late].onTime = 330;
  ui.Answer(Ui::Answer::No);
  EXPECT_EQ(AssignPairing(b.doc(), ui, e, late, 4, false, &why), kAssignDayTaken);
  EXPECT_EQ(why.rule, "rest.short-before");
  EXPECT_EQ(why.kind, FindingKind::kQuestion);
  EXPECT_EQ(why.actual, 690);
  EXPECT_EQ(why.limit, 720);
  // The dry run lists the same question and changes nothing.
  const Findings dry = AssignmentFindings(b.doc(), e, late, 4, false);
  ASSERT_EQ(dry.size(), 1u);
  EXPECT_EQ(dry[0].rule, "rest.short-before");
  // Day 4 is still empty after the refused attempts and the dry run.
  EXPECT_EQ(b.doc().employees[e].dayAssign[4], kDayEmpty);
}

TEST(Findings, WhoIsLegalExplainsRestAndNewExceptions) {
  ScheduleBuilder b;
  int e = b.AddEmployee("ALPHA");
  b.Hold(e, b.AddPairing({.onTime = 480, .tafb = 600, .days = {3}}), 3);
  int tooEarly = b.AddPairing({.number = 2, .onTime = 299, .days = {4}});
  int usa = b.AddPairing({.number = 3, .onTime = 480, .days = {8}, .listing = "USA SEGMENT"});
  // ageMedFlags 1 with a pairing listing "USA SEGMENT" yields the qual.usa-65 exception rather
  // than a refusal.
  b.doc().employees[e].ageMedFlags = 1;
  FakeUi ui;
  // The block is checked first so kept holds its lists; neither explanation may change them or
  // assign the day.
  CheckBlock(b.doc(), ui, e, DutyRuleSet::kCurrent);
  const std::string kept = b.doc().employees[e].illegalities;

  const LegalityExplanation rest = ExplainLegality(b.doc(), e, tooEarly, 4);
  EXPECT_EQ(rest.legality, kNotLegal);
  ASSERT_EQ(rest.why.size(), 1u);
  EXPECT_EQ(rest.why[0].rule, "rest.legal");
  EXPECT_EQ(rest.why[0].actual, 659);  // released day 3 at 18:00, reporting day 4 at 04:59
  EXPECT_EQ(rest.why[0].limit, 660);

  const LegalityExplanation withUsa = ExplainLegality(b.doc(), e, usa, 8);
  // ExplainLegality must reach the same legality as LegalityFor for the same pairing and day.
  EXPECT_EQ(withUsa.legality, LegalityFor(b.doc(), e, usa, 8));
  EXPECT_EQ(withUsa.legality, kLegalWithException);
  ASSERT_EQ(withUsa.why.size(), 1u);
  EXPECT_EQ(withUsa.why[0].rule, "qual.usa-65");
  EXPECT_EQ(withUsa.why[0].day, 8);
  EXPECT_EQ(b.doc().employees[e].illegalities, kept);
  EXPECT_EQ(b.doc().employees[e].dayAssign[8], kDayEmpty);
}

// On full blocks (pairings, codes, history), under both rule sets: asking for the findings changes none of
// the lists, and the days the findings mark are exactly the days the lists mark.
TEST(Findings, MarkExactlyTheDaysOfTheListsOfFullBlocks) {
  std::unique_ptr<Schedule> doc = bench::FullSchedule();
  FakeUi ui;
  int withFindings = 0;
  for (DutyRuleSet rules : {DutyRuleSet::kCurrent, DutyRuleSet::kOld}) {
    // Reads employees 0 to 119 of the full schedule, once per rule set.
    for (int e = 0; e < 120; ++e) {
      SCOPED_TRACE(e);
      // The plain check runs first and its outputs are kept; the second run with findings must
      // reproduce them.
      CheckBlock(*doc, ui, e, rules);
      CheckResults plain;  // a copy of the record would leave its warnings out
      plain.illegalities = doc->employees[e].illegalities;
      plain.warnings = doc->employees[e].warnings;
      plain.carsResults = doc->employees[e].carsResults;
      plain.dayIllegal = doc->employees[e].dayIllegal;
      plain.dayWarn = doc->employees[e].dayWarn;
      Findings findings;
      CheckBlock(*doc, ui, e, rules, findings);
      const TPilot& emp = doc->employees[e];
      EXPECT_EQ(emp.illegalities, plain.illegalities);
      EXPECT_EQ(emp.warnings, plain.warnings);
      EXPECT_EQ(emp.carsResults, plain.carsResults);
      // Reduces the findings to per-day flags. Days outside 0 to kDaySlots - 1, such as last
      // month's days or kNoFindingDay, mark nothing, and any kind but a warning counts as illegal.
      std::array<uint8_t, kDaySlots> illegal{}, warn{};
      for (const Finding& f : findings) {
        if (f.day < 0 || f.day >= kDaySlots) continue;
        (f.kind == FindingKind::kWarning ? warn : illegal)[f.day] = 1;
      }
      EXPECT_EQ(illegal, plain.dayIllegal);
      EXPECT_EQ(warn, plain.dayWarn);
      withFindings += !findings.empty();
    }
  }
  // More than 20 of the 240 checks must have produced findings, so the equalities above are not
  // met only by empty lists.
  EXPECT_GT(withFindings, 20);  // the blocks do break rules
}

TEST(Findings, CatalogueHasOneEntryPerRuleWithItsLimit) {
  std::set<std::string_view> ids;
  for (const FindingRule& r : FindingRules()) {
    // insert returns false in second for an identifier already seen, which flags a duplicate rule.
    EXPECT_TRUE(ids.insert(r.id).second) << r.id;
    EXPECT_FALSE(r.sentence.empty()) << r.id;
    EXPECT_EQ(r.sentence.find('{'), std::string::npos) << r.id;
    EXPECT_FALSE(r.limit.empty()) << r.id;
  }
  // FindRule returns a pointer that is dereferenced here without a check, so the test crashes
  // rather than fails if the id is absent.
  EXPECT_EQ(FindRule("hard.28d")->limit, "112:00 in 28 days");
  EXPECT_EQ(FindRule("rest.pilot")->sentence.rfind("A pilot reports no earlier than 11:00 after", 0), 0u);
}

// The help manual lists every rule: its identifier, its sentence and its limit, as the checks have them.
TEST(Findings, HelpManualListsEveryRuleWithItsSentenceAndLimit) {
  // The manual is found relative to the QM_SAMPLES directory; ASSERT stops the test if the file
  // cannot be opened.
  std::ifstream in(std::string(QM_SAMPLES) + "/../resources/help/index.html");
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  const std::string page = text.str();
  // Escapes only <, > and &, so the catalogue text must match the page after exactly these three
  // replacements.
  auto html = [](std::string_view s) {
    std::string out;
    for (char c : s) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return out;
  };
  std::string missing;
  for (const FindingRule& r : FindingRules()) {
    // The whole table row must match, tags and trailing newline included.
    const std::string row = "<tr><td><code>" + std::string(r.id) + "</code></td><td>" + html(r.sentence) +
                            "</td><td>" + html(r.limit) + "</td></tr>\n";
    // Missing rows are collected rather than asserted one by one, so a failure shows every absent
    // rule at once.
    if (page.find(row) == std::string::npos) missing += row;
  }
  EXPECT_EQ(missing, "");
}

}  // namespace
}  // namespace qm
