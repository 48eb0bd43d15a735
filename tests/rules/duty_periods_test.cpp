#include "rules/duty_periods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "rules/duty_fixture.h"
#include "rules/duty_timeline.h"
#include "rules/fatigue_rules.h"

namespace qm {
namespace {

using testing::DumpHeader;
using testing::DutyMonth;
using testing::TraceBeforeDump;

using CheckFn = void (*)(Schedule&, int);

std::string DateText(Date date) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", date.Day(), date.Month(), date.Year());
  return buf;
}

TEST(DutyPeriods, PilotWithoutDutyGetsOnlyTheDump) {
  std::string expected = DumpHeader();
  for (int t = 0; t < 93; ++t) expected += DateText(Date::Make(1, 3, 2024) + t) + "  +";
  for (CheckFn check : {&CheckDutyPeriods, &CheckFatigue}) {
    DutyMonth m = DutyMonth::April2024();
    m.Pilot().dutyRecords[40] = {1, 2, 3};  // stale values are overwritten
    check(m.Doc(), 0);
    EXPECT_EQ(m.Pilot().carsResults, expected);
    EXPECT_EQ(m.Pilot().illegalities, "");
    EXPECT_EQ(m.Pilot().warnings, "");
    for (const auto& rec : m.Pilot().dutyRecords) EXPECT_EQ(rec, (std::array<int32_t, 3>{0, 0, 0}));
  }
}

TEST(DutyPeriods, RowNotInUseIsLeftAlone) {
  DutyMonth m = DutyMonth::April2024();
  CheckDutyPeriods(m.Doc(), 1);
  CheckDutyPeriods(m.Doc(), -1);
  EXPECT_EQ(m.Doc().employees[1].carsResults, "");
}

// A duty on position 36 after an optional duty on 35 that starts at 20:00 and lasts `previousLength`.
TEST(DutyPeriods, LocalNightRestNeedsReportFromSevenThirtyAndNineHoursRest) {
  struct Case {
    int previousLength;  // 0: no previous duty
    int start;
    bool lnr;
  } cases[] = {
      {0, 449, false},    // 07:29
      {0, 450, true},     // 07:30
      {270, 570, true},   // previous end 00:30, report 09:30: exactly nine hours
      {270, 569, false},  // one minute short
      {340, 660, false},  // previous end 01:40: 11:00 counts as 09:30, 7:50 of rest
      {270, 660, true},
  };
  for (const Case& c : cases) {
    DutyMonth m = DutyMonth::April2024();
    if (c.previousLength > 0) m.Duty(35, 1200, c.previousLength);
    m.Duty(36, c.start, 480);
    const DutyTimeline tl = m.Timeline(DutyRuleSet::kOld);
    EXPECT_EQ(tl.lnr[36] != 0, c.lnr) << c.previousLength << " " << c.start;
  }
}

TEST(DutyPeriods, SingleDayFreeNeedsLocalNightRestOnBothSides) {
  struct Case {
    int nextStart;
    bool sdfd;
  } cases[] = {{480, true}, {420, false}};  // the day after the free day reports 08:00 / 07:00
  for (const Case& c : cases) {
    DutyMonth m = DutyMonth::April2024();
    m.Duty(30, 480, 480);
    m.Duty(40, 480, 480);
    m.Duty(42, c.nextStart, 480);
    const DutyTimeline tl = m.Timeline(DutyRuleSet::kOld);
    EXPECT_EQ(tl.sdfd[41] != 0, c.sdfd) << c.nextStart;
    EXPECT_EQ(tl.sdfd[40], 0);
    // Days 31..39 between the two duties: eight rest days, the fifth on marked 5LNR.
    for (int t = 31; t <= 39; ++t) EXPECT_EQ(tl.sdfd[t], t >= 31 && t <= 39 && t != 30) << t;
    EXPECT_EQ(tl.fiveLnr[34], 0);
    EXPECT_EQ(tl.fiveLnr[35], 1);
    EXPECT_EQ(tl.fiveLnr[39], 1);
  }
}

TEST(DutyPeriods, ReserveCountsAThirdOfItsMinutes) {
  struct Case {
    bool reserve;
    int start, length;
    int32_t day, next;
  } cases[] = {
      {false, 480, 600, 600, 0},
      {true, 480, 600, 200, 0},
      {false, 1200, 600, 240, 360},  // split at midnight
      {true, 1200, 600, 80, 120},
  };
  for (const Case& c : cases) {
    for (int t : {20, 40}) {  // a history slot and a day of the month
      DutyMonth m = DutyMonth::April2024();
      m.Duty(t, c.start, c.length, c.reserve);
      m.Timeline(DutyRuleSet::kOld);
      EXPECT_EQ(m.Pilot().dutyRecords[t][0], c.day) << t << " " << c.reserve << " " << c.start;
      EXPECT_EQ(m.Pilot().dutyRecords[t + 1][0], c.next) << t << " " << c.reserve << " " << c.start;
    }
  }
}

TEST(DutyPeriods, DutyRecordsSumSevenAndTwentyEightDays) {
  DutyMonth m = DutyMonth::April2024();
  for (int t = 33; t <= 60; ++t) m.Duty(t, 480, 412);
  m.Timeline(DutyRuleSet::kCurrent);
  const auto& rec = m.Pilot().dutyRecords;
  EXPECT_EQ(rec[60][2], 28 * 412);  // 11536: above the 192 hours (11520)
  EXPECT_EQ(rec[59][2], 27 * 412);
  EXPECT_EQ(rec[60][1], 7 * 412);
  EXPECT_EQ(rec[34][1], 2 * 412);
  EXPECT_EQ(rec[61][2], 27 * 412);  // the month's duty runs on in the sums after it
  // Sums start only above positions 6 and 28.
  DutyMonth early = DutyMonth::April2024();
  for (int t = 0; t <= 30; ++t) early.Duty(t, 480, 100);
  early.Timeline(DutyRuleSet::kOld);
  EXPECT_EQ(early.Pilot().dutyRecords[6][1], 0);
  EXPECT_EQ(early.Pilot().dutyRecords[7][1], 700);
  EXPECT_EQ(early.Pilot().dutyRecords[28][2], 0);
  EXPECT_EQ(early.Pilot().dutyRecords[29][2], 2800);
}

TEST(DutyPeriods, OldRulesReadPairingDutyMinutesFromTheHeaderRecord) {
  const std::string header = std::string(343, ' ') + "0600" + "0500" + "0030";
  struct Case {
    DutyRuleSet rules;
    std::string header;
    int32_t first, second;
  } cases[] = {
      {DutyRuleSet::kOld, header, 600, 530},  // the last day adds the extra value
      {DutyRuleSet::kOld, header.substr(0, 349), 600, 0},
      {DutyRuleSet::kOld, "", 0, 0},
      {DutyRuleSet::kCurrent, header, 700, 500},  // duty times at base, split at midnight
  };
  for (const Case& c : cases) {
    DutyMonth m = DutyMonth::April2024();
    m.Assign(40, m.Pairing(600, 1800, {{600, 700}, {480, 500}}, c.header));
    m.Timeline(c.rules);
    EXPECT_EQ(m.Pilot().dutyRecords[40][0], c.first) << c.header.size();
    EXPECT_EQ(m.Pilot().dutyRecords[41][0], c.second) << c.header.size();
  }
}

TEST(DutyPeriods, MoreThanTwentyFourHoursInFortyEight) {
  struct Case {
    bool reserve;
    int secondLength;  // duty on position 41 from 00:00; 0 none
    bool over48;
  } cases[] = {
      {false, 0, false},  // exactly 1440 minutes
      {false, 1, true},   // 1441
      {true, 1440, false},
  };
  for (const Case& c : cases) {
    DutyMonth m = DutyMonth::April2024();
    m.Duty(40, 0, 1440, c.reserve);
    if (c.secondLength > 0) m.Duty(41, 0, c.secondLength, c.reserve);
    DutyTimeline tl = m.Timeline(DutyRuleSet::kOld);
    MarkOver48(tl);
    EXPECT_EQ(tl.over48[41] != 0, c.over48) << c.reserve << " " << c.secondLength;
    EXPECT_EQ(tl.over48[40], 0);
    EXPECT_EQ(tl.over48Builds, 1);
  }
}

// The 48-hour map against a minute-by-minute count, on timelines of long duties, short rests and reserve.
TEST(DutyPeriods, FortyEightHourMarksMatchAMinuteByMinuteCount) {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % n);
  };
  int marked = 0;
  for (int round = 0; round < 40; ++round) {
    DutyTimeline tl;
    tl.Reset();
    for (int pos = 0; pos <= 74; ++pos) {
      if (next(4) == 0) continue;
      tl.dayStart[pos] = next(1440);
      tl.dayLength[pos] = next(5) == 0 ? next(3000) : next(1000);
      tl.reserve[pos] = next(5) == 0;
    }
    std::vector<uint8_t> map(108000, 0);
    for (int pos = 0; pos <= 69; ++pos) {
      for (int i = 0; i < tl.dayLength[pos]; ++i) {
        const int m = pos * 1440 + tl.dayStart[pos] + i;
        if (m < 108000 && (!tl.reserve[pos] || i % 3 == 0)) map[m] = 1;
      }
    }
    std::vector<int> before(108001, 0);  // set minutes before minute m
    for (int m = 0; m < 108000; ++m) before[m + 1] = before[m] + map[m];
    std::array<uint8_t, DutyTimeline::kSize> expected{};
    for (int m = 2880; m < 100800; ++m) {
      if (map[m] && before[m + 1] - before[m - 2879] > 1440) expected[m / 1440] = 1;
    }
    MarkOver48(tl);
    EXPECT_EQ(tl.over48, expected) << round;
    marked += static_cast<int>(std::count(expected.begin(), expected.end(), 1));
  }
  EXPECT_GT(marked, 40);
}

// Duty 08:00 on positions 39-41 and 43-45 (9-15 April, 12 April free) after a month of rest: the 60/7
// form passes until day 45 when its seven-day sum exceeds 60 hours; the check then switches to 70/7 from
// the day after the last run of five rest days and rechecks the days in between.
TEST(DutyPeriods, SixtyHoursInSevenDaysAndChangeToSeventyInSeven) {
  const std::string passed60 =
      "Checking 09/04/2024 PASSED 2LNR 60/7 4SDFD+Checking 10/04/2024 PASSED 2LNR 60/7 4SDFD+"
      "Checking 11/04/2024 PASSED 2LNR 60/7 4SDFD+Checking 13/04/2024 PASSED 2LNR 60/7 4SDFD+"
      "Checking 14/04/2024 PASSED 2LNR 60/7 4SDFD+";
  struct Case {
    int lastLength;
    std::string trace;
  } cases[] = {
      {600, passed60 + "Checking 15/04/2024 PASSED 2LNR 60/7 4SDFD+"},
      {601, passed60 + "Checking 15/04/2024 FAIL 60HR/7D+ATTEMPT LOGIC CHANGE to 70/7 on 8/4/2024.+"
                       "Checking 09/04/2024 PASSED 70/7.+Checking 10/04/2024 PASSED 70/7.+"
                       "Checking 11/04/2024 PASSED 70/7.+Checking 13/04/2024 PASSED 70/7.+"
                       "Checking 14/04/2024 PASSED 70/7.+Checking 15/04/2024 PASSED 70/7.+"},
  };
  for (const Case& c : cases) {
    for (CheckFn check : {&CheckDutyPeriods, &CheckFatigue}) {
      DutyMonth m = DutyMonth::April2024();
      for (int t : {39, 40, 41, 43, 44}) m.Duty(t, 480, 600);
      m.Duty(45, 480, c.lastLength);
      check(m.Doc(), 0);
      const std::string& cars = m.Pilot().carsResults;
      EXPECT_EQ(TraceBeforeDump(cars), c.trace) << c.lastLength;
      EXPECT_NE(cars.find("+08/04/2024  LNR   2LNSDFD  5LNR   +09/04/2024  DUTY   LNR   +"),
                std::string::npos);
      EXPECT_NE(cars.find("+12/04/2024  LNR   2LNSDFD  +"), std::string::npos);
      EXPECT_EQ(m.Pilot().illegalities, "");
      EXPECT_EQ(m.Pilot().dutyRecords[45][1], 3000 + c.lastLength);
    }
  }
}

TEST(DutyPeriods, FortyEightHourMapIsBuiltOnceForAllSeventyInSevenDays) {
  DutyMonth m = DutyMonth::April2024();
  for (int t : {39, 40, 41, 43, 44}) m.Duty(t, 480, 600);
  m.Duty(45, 480, 601);
  DutyTimeline tl = m.Timeline(DutyRuleSet::kOld);
  RunCarsDayChecks(m.Doc(), m.Pilot(), tl, DutyRuleSet::kOld);
  EXPECT_EQ(tl.over48Builds, 1);  // six days reached the 24-in-48 test
}

// As above, but the first duty starts 06:00: the 70/7 form fails on the first day rechecked, so the day
// that failed first is marked and the 60/7 form returns.
TEST(DutyPeriods, FailedChangeOfFormMarksTheFirstFailure) {
  for (CheckFn check : {&CheckDutyPeriods, &CheckFatigue}) {
    DutyMonth m = DutyMonth::April2024();
    m.Duty(39, 360, 600);
    for (int t : {40, 41, 43, 44}) m.Duty(t, 480, 600);
    m.Duty(45, 480, 601);
    check(m.Doc(), 0);
    EXPECT_EQ(TraceBeforeDump(m.Pilot().carsResults),
              "Checking 09/04/2024 PASSED 2LNR 60/7 4SDFD+Checking 10/04/2024 PASSED 2LNR 60/7 4SDFD+"
              "Checking 11/04/2024 PASSED 2LNR 60/7 4SDFD+Checking 13/04/2024 PASSED 2LNR 60/7 4SDFD+"
              "Checking 14/04/2024 PASSED 2LNR 60/7 4SDFD+Checking 15/04/2024 FAIL 60HR/7D+"
              "ATTEMPT LOGIC CHANGE to 70/7 on 7/4/2024.+"
              "Checking 09/04/2024 FAIL EARLY/LATE DUTY FAILED 70/7.+ATTEMPT LOGIC CHANGE FAIL. +");
    EXPECT_EQ(m.Pilot().illegalities, " 60h/7d 2LNR Rules 15+");
    for (int d = 0; d < 62; ++d) EXPECT_EQ(m.Pilot().dayIllegal[d], d == 14 ? 1 : 0) << d;
  }
}

// Duty every day with no rest day: every day fails 2LNR and 4SDFD; there is no run of five rest days to
// change form from, so every day is marked, and days after the month end the summary with " C/Out".
TEST(DutyPeriods, SummaryListsFailedDaysAndEndsAtCarryOut) {
  DutyMonth m = DutyMonth::April2024();
  for (int t = 0; t <= 60; ++t) m.Duty(t, 360, 480);  // 06:00: never a local night rest
  // The month's last day starts a pairing that runs six days past the month's end.
  const std::string header(400, '0');
  std::vector<DutyMonth::PairDay> days(7, DutyMonth::PairDay{360, 480});
  m.Assign(60, m.Pairing(360, 6 * 1440 + 840, days, header));
  CheckDutyPeriods(m.Doc(), 0);
  std::string expected = " 60h/7d 2LNR Rules28/03/2024.29/03/2024.30/03/2024.31/03/2024.";
  for (int day = 1; day <= 30; ++day) expected += " " + std::to_string(day);
  expected += " C/Out+";
  EXPECT_EQ(m.Pilot().illegalities, expected);
  EXPECT_EQ(m.Pilot().dayIllegal[30], 1);  // the first day after the month
  EXPECT_EQ(m.Pilot().dayIllegal[31], 0);
  EXPECT_NE(m.Pilot().carsResults.find("Checking 28/03/2024 FAIL 2LNR FAIL 4SDFD+"), std::string::npos);
}

// Code days after the month (next month's absences) are not duty of the month's timeline: a reserve code
// with CARS duty on 3 June after a May month adds nothing and gets no check of its own.
TEST(DutyPeriods, CodeDaysAfterTheMonthAreNotDuty) {
  for (CheckFn check : {&CheckDutyPeriods, &CheckFatigue}) {
    DutyMonth m(Date::Make(1, 5, 2024), Date::Make(31, 5, 2024));
    m.Doc().crewType = kFirstOfficers;
    m.Duty(31 + 10, 480, 480);        // 11 May 08:00-16:00
    m.Duty(31 + 33, 600, 600, true);  // 3 June 10:00-20:00, reserve
    check(m.Doc(), 0);
    const TPilot& p = m.Pilot();
    EXPECT_EQ(p.dutyRecords[31 + 33], (std::array<int32_t, 3>{0, 0, 480}));
    EXPECT_EQ(p.carsResults.find("Checking 03/06/2024"), std::string::npos);
    EXPECT_NE(p.carsResults.find("Checking 11/05/2024"), std::string::npos);
    EXPECT_NE(p.carsResults.find("03/06/2024  +"), std::string::npos);  // no DUTY mark in the dump
    EXPECT_EQ(p.illegalities, "");
  }
}

// Values from a damaged file: extreme times and durations, pairing indexes out of range, a day count out
// of range. The checks stay inside their arrays and still write the dump.
TEST(DutyPeriods, ExtremeValuesStayInsideTheTimeline) {
  const int32_t extremes[] = {INT32_MIN, -1441, -1, 0, 1439, 1440, 100000, INT32_MAX};
  for (int32_t v : extremes) {
    for (CheckFn check : {&CheckDutyPeriods, &CheckFatigue}) {
      DutyMonth m = DutyMonth::April2024();
      TPilot& p = m.Pilot();
      for (int s = 0; s < 62; ++s) {
        p.prevDay[s] = {v, s % 3 == 0 ? v : 0, v, v, v, v, s % 2 == 0 ? 2 : 1, 0, 1, v};
        p.prevDayCode[s] = "SIM";
      }
      const int pairing = m.Pairing(v, v, {{v, v, v}, {v, v, v}}, std::string(400, '9'));
      for (int d = 0; d < 62; ++d) {
        if (d % 3 == 0) {
          p.dayAssign[d] = d < 31 ? pairing : 3000 + d;
        } else {
          p.dayAssign[d] = kDayCode;
          p.dayDetail[d] = {v, v, v, v, d % 2, 1, 0, 1, 0, 0};
        }
      }
      m.Doc().dayCount = v;
      check(m.Doc(), 0);
      EXPECT_NE(p.carsResults.find("RULE CHECKING DATA ARRAYS+"), std::string::npos) << v;
    }
  }
}

// The dates and numbers of the check texts are written digit by digit: the same text as printf's, also for
// the values a damaged calendar may hold.
TEST(CheckTexts, DatesAndNumbersReadAsPrintfWritesThem) {
  const DayDate dates[] = {{1, 4, 2026},
                           {31, 12, 999},
                           {0, 0, 0},
                           {-3, 4, 2026},
                           {7, -1, -5},
                           {123, 45, 123456},
                           {INT32_MIN, INT32_MAX, -1}};
  for (const DayDate& date : dates) {
    char expected[96];
    std::snprintf(expected, sizeof expected, "%02d/%02d/%04d", date.day, date.month, date.year);
    EXPECT_EQ(FormatDayDate(date), expected);
  }
  for (const int64_t value :
       {int64_t{0}, int64_t{7}, int64_t{-7}, int64_t{42}, int64_t{-1234}, int64_t{INT64_MIN}}) {
    for (const int width : {0, 2, 4}) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%0*lld", width, static_cast<long long>(value));
      std::string text = "x";
      AppendNumber(text, value, width);
      EXPECT_EQ(text, std::string("x") + expected) << value << " " << width;
    }
  }
}

}  // namespace
}  // namespace qm
