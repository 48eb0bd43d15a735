#include "rules/fatigue_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/duty_fixture.h"
#include "rules/duty_periods.h"

namespace qm {
namespace {

using testing::DutyMonth;
using testing::TraceBeforeDump;

TEST(FatigueRules, WoclMarks) {
  struct Case {
    int start, length;
    bool reserve;
    bool day, next;
  } cases[] = {
      {359, 60, false, true, false},                                     // reports 05:59
      {360, 60, false, false, false},                                    // reports 06:00
      {120, 60, false, true, false},                                     // 02:00
      {119, 120, false, false, false},                                   // reports before the window
      {1200, 360, false, false, true},                                   // ends 02:00 the next day
      {1200, 359, false, false, false}, {300, 480, true, false, false},  // reserve never intrudes
      {1200, 480, true, false, false},
  };
  for (const Case& c : cases) {
    DutyMonth m = DutyMonth::April2024();
    m.Duty(40, c.start, c.length, c.reserve);
    const DutyTimeline tl = m.Timeline(DutyRuleSet::kCurrent);
    FatigueMarks marks;
    MarkFatigue(m.Doc(), m.Pilot(), tl, marks);
    EXPECT_EQ(marks.wocl[40] != 0, c.day) << c.start << " " << c.length << " " << c.reserve;
    EXPECT_EQ(marks.wocl[41] != 0, c.next) << c.start << " " << c.length << " " << c.reserve;
  }
}

// Night duties 20:00-03:00 on consecutive days from 10 April (position 40): each intrudes into the next
// day's WOCL. A key-in-hand day is a duty with an on-duty break of three hours.
TEST(FatigueRules, WoclRuns) {
  const std::string keyInHand = " Key In Hand < 3 Hrs for 3-5 or > 5 WOCL Intrusions";
  const std::string need56 = " Need 56 Hr Off after more than 3 to 5 WOCL Intrusions";
  const std::string plus3 = " 3 Plus WOCL Intrusions. Check for Key In Hand > 3 Hours";
  struct Case {
    const char* name;
    int nights;
    bool split;
    int extraNight;  // another night duty on this position after the run; 0 none
    std::string illegalities, warnings;
  } cases[] = {
      {"three", 3, false, 0, "", ""},
      {"four without key in hand", 4, false, 0, keyInHand + " 14+", ""},
      {"four with key in hand", 4, true, 0, "", plus3 + " 14+"},
      {"five with key in hand", 5, true, 0, "", plus3 + " 14+" + plus3 + " 15+"},
      {"six with key in hand", 6, true, 0, keyInHand + " 16+" + need56 + " 17+ 60h/7d 2LNR Rules 16+",
       plus3 + " 14+" + plus3 + " 15+"},
      {"four, then less than 56 hours off", 4, true, 45, need56 + " 15+ 60h/7d 2LNR Rules 16+",
       plus3 + " 14+"},
      {"four, then 65 hours off", 4, true, 46, "", plus3 + " 14+"},
  };
  for (const Case& c : cases) {
    DutyMonth m = DutyMonth::April2024();
    const int night = m.Pairing(1200, 420, {{1200, 420, c.split ? 180 : 0}});
    for (int i = 0; i < c.nights; ++i) m.Assign(40 + i, night);
    if (c.extraNight > 0) m.Assign(c.extraNight, m.Pairing(1200, 420, {{1200, 420}}));
    CheckFatigue(m.Doc(), 0);
    EXPECT_EQ(m.Pilot().illegalities, c.illegalities) << c.name;
    EXPECT_EQ(m.Pilot().warnings, c.warnings) << c.name;
    const bool warned = !c.warnings.empty();
    EXPECT_EQ(m.Pilot().dayWarn[13], warned ? 1 : 0) << c.name;
    if (c.nights == 4 && !c.split) {
      EXPECT_EQ(m.Pilot().dayIllegal[13], 1) << c.name;
    }
  }
}

TEST(FatigueRules, EarlyAndLateDutiesWithoutLocalNightRest) {
  struct Case {
    const char* name;
    int firstStart, firstLength, secondStart, secondLength;
    std::string illegalities;
    std::string dumpLine;  // the dump's line for 11 April
  } cases[] = {
      {"early 06:59 after late", 900, 570, 419, 480,
       " Early Duty preceded by Late or Night Duty to without LNR 11+", "+11/04/2024  DUTY   ELN   +"},
      {"07:00 after late", 900, 570, 420, 480, "", "+11/04/2024  DUTY   +"},
      {"night after early", 360, 480, 60, 300, " Late or Night Duty preceded by Early Duty without LNR 11+",
       "+11/04/2024  DUTY   +"},
  };
  for (const Case& c : cases) {
    DutyMonth m = DutyMonth::April2024();
    m.Duty(40, c.firstStart, c.firstLength);
    m.Duty(41, c.secondStart, c.secondLength);
    CheckFatigue(m.Doc(), 0);
    EXPECT_EQ(m.Pilot().illegalities, c.illegalities) << c.name;
    EXPECT_EQ(m.Pilot().dayIllegal[10], c.illegalities.empty() ? 0 : 1) << c.name;
    EXPECT_NE(m.Pilot().carsResults.find(c.dumpLine), std::string::npos) << c.name;
    EXPECT_EQ(m.Pilot().warnings, "") << c.name;
  }
}

TEST(FatigueRules, ReasonsBeforeAndInTheMonthButNotFromCodesAfterIt) {
  DutyMonth m = DutyMonth::April2024();
  // Late then early on 30-31 March, 10-11 April, and as code days (next month's absences) on the second
  // to fifth days after the month, which are no duty periods of this month.
  for (int t : {29, 40, 61}) {
    m.Duty(t, 900, 570);
    m.Duty(t + 1, 400, 480);
  }
  m.Duty(63, 900, 570);
  m.Duty(64, 400, 480);
  CheckFatigue(m.Doc(), 0);
  const std::string early = " Early Duty preceded by Late or Night Duty to without LNR";
  EXPECT_EQ(m.Pilot().illegalities, early + " 31/03/2024.+" + early + " 11+");
  EXPECT_EQ(m.Pilot().dayIllegal[31], 0);
  EXPECT_EQ(m.Pilot().dayIllegal[33], 0);
}

// November 2024: the clocks go back on the 3rd. A pairing 20:00-00:15 on the 5th leaves the 6th exempt
// from the rest-day tests in the old rules; the current rules still look for a rest day in the six days
// before when the change lies within the seven days before the pairing's end and the base observes it.
TEST(FatigueRules, AutumnChangeKeepsTheTwoLnrTest) {
  struct Case {
    bool current;
    std::string airports;
    bool fails;
  } cases[] = {
      {true, "YYZ,05:00,00:30,Y,", true},
      {true, "YYZ,05:00,00:30,N,", false},  // the base does not observe daylight saving
      {true, "", true},                     // a base missing from the table observes it
      {false, "YYZ,05:00,00:30,Y,", false},
  };
  for (const Case& c : cases) {
    DutyMonth m(Date::Make(1, 11, 2024), Date::Make(30, 11, 2024));
    ASSERT_EQ(m.Doc().dstShift, -60);
    m.Doc().airportTable = c.airports;
    for (int t = 0; t <= 34; ++t) {
      if (t != 1 && t != 8 && t != 15 && t != 22 && t != 29) m.Duty(t, 480, 480);
    }
    m.Assign(35, m.Pairing(1200, 255, {{1200, 255}}));
    (c.current ? CheckFatigue : CheckDutyPeriods)(m.Doc(), 0);
    const std::string trace = TraceBeforeDump(m.Pilot().carsResults);
    const std::string sixth =
        c.fails ? "Checking 06/11/2024 FAIL 2LNR+" : "Checking 06/11/2024 PASSED 2LNR 60/7 4SDFD+";
    EXPECT_NE(trace.find(sixth), std::string::npos) << c.current << " " << c.airports;
    EXPECT_EQ(trace.find("FAIL", 0), c.fails ? trace.find(sixth) + 20 : std::string::npos)
        << c.current << " " << c.airports;
    EXPECT_EQ(m.Pilot().illegalities, c.fails ? " 60h/7d 2LNR Rules 6+" : "")
        << c.current << " " << c.airports;
  }
}

}  // namespace
}  // namespace qm
