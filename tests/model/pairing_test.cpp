/*
 * Checks the TPair record: Clear, copy, the credit class and the name. Validate is the central
 * pass. It rewrites validationMsg from scratch in a fixed order of checks and sets valid only when
 * the message is empty. It also adjusts adjLength and offTime and raises spillsOvernight and
 * usaSegments. Then it walks the duty lines of detailText, filling startTimeAtBase and onDutyBreak
 * with the transit times of the airport table it is given. AirportTransitTime reads the third
 * field of that table.
 */
#include "model/pairing.h"

#include <gtest/gtest.h>

#include <string>

#include "support/record_samples.h"

namespace qm {
namespace {

// The sample's created date and the set creditClass survive Clear. Everything else returns to the
// default, where restAfter is 660 and a new record's created date is today.
TEST(PairRecord, ClearResetsEverythingButCreditClassAndCreated) {
  TPair p = test::StoredPairSample();
  p.adjLength = 2;
  p.startTimeAtBase.fill(5);
  p.onDutyBreak.fill(6);
  p.spillsOvernight = p.usaSegments = p.filterMark = 1;
  p.validationMsg = "Never Operates ";
  p.creditClass = 3;
  p.Clear();

  TPair expected;
  expected.creditClass = 3;
  expected.created = Date::Make(2, 3, 2009);
  EXPECT_TRUE(p == expected);
  EXPECT_EQ(p.restAfter, 660);
  EXPECT_EQ(TPair().created, Date::Today());
}

// Unlike TPilot, a TPair copy takes every field, the message text and day arrays included.
TEST(PairRecord, CopyTakesEveryField) {
  TPair p = test::StoredPairSample();
  p.validationMsg = "x";
  p.startTimeAtBase[3] = 77;
  TPair q;
  q = p;
  EXPECT_TRUE(q == p);
}

// A valid one-day pairing of the month, operating on day 0.
TPair OneDay() {
  // The numbers agree, so no check fires: tafb 520 is 1000 - 480, and the total credit equals the
  // one day's credit of 300.
  TPair p;
  p.onTime = 480;
  p.offTime = 1000;
  p.length = 1;
  p.tafb = 520;
  p.credit = 300;
  p.dayCredit[0] = 300;
  p.startTime[0] = 480;
  p.daysOfOp[0] = 1;
  return p;
}

// Each case starts from OneDay with a stale message, which Validate must replace. valid must be 1
// exactly when the message is empty. A duty start of 1440 is accepted, while -1 and 1441 are not.
TEST(PairValidation, MessagesInTheirOrderAndExactText) {
  struct Case {
    const char* what;
    void (*change)(TPair&);
    const char* message;
  };
  const Case cases[] = {
      {"valid", [](TPair&) {}, ""},
      {"credit sum one minute off", [](TPair& p) { p.credit = 301; },
       "Credit for each Day does not add up to Total Credit\n"},
      {"start after 24:00", [](TPair& p) { p.onTime = 1441; }, "Duty Start Time < 00:01 or > 24:00. "},
      {"start before midnight", [](TPair& p) { p.onTime = -1; }, "Duty Start Time < 00:01 or > 24:00. "},
      {"start exactly 24:00", [](TPair& p) { p.onTime = 1440; }, ""},
      {"length 0",
       [](TPair& p) {
         // Credit drops to 0 with the length, so the sum over no days still matches and only the
         // length message remains.
         p.length = 0;
         p.credit = 0;
       },
       "Pairing Length < 1 day or > 31 days. "},
      {"never operates",
       [](TPair& p) {
         // Validate was given 20, and day index 20 lies outside the days it checks, so the pairing
         // never operates. Day 30 in the next case is outside for the same reason.
         p.daysOfOp[0] = 0;
         p.daysOfOp[20] = 1;
       },
       "Never Operates "},
      {"operates only past the month's days",
       [](TPair& p) {
         p.daysOfOp[0] = 0;
         p.daysOfOp[30] = 2;
       },
       "Never Operates "},
      {"held and marked days operate", [](TPair& p) { p.daysOfOp[0] = -2; }, ""},
      {"per-day errors",
       [](TPair& p) {
         // Day numbers in the messages count from 1. The day credits -5 and 305 still sum to 300,
         // so the total check stays silent. A day's start must lie within 0..1439.
         p.length = 2;
         p.offTime = 600;
         p.dayCredit = {-5, 305};
         p.hardTime[0] = -1;
         p.startTime[1] = 1440;
         p.dutyTime[1] = -1;
       },
       "Daily Credit < 00:00 on Day 1. Daily HardTime < 00:00 on Day 1. "
       "Daily Start Time < 00:00 or > 23:59 on Day 2. Daily Duty Time < 00:00 on Day 2. "},
      {"all at once, in step order",
       [](TPair& p) {
         // The expected order is the credit sum, the duty start, Never Operates, then the per-day
         // errors. Never Operates ends in a blank, not in ". ".
         p.credit = 1;
         p.onTime = 2000;
         p.daysOfOp[0] = 0;
         p.startTime[0] = -1;
       },
       "Credit for each Day does not add up to Total Credit\nDuty Start Time < 00:01 or > 24:00. "
       "Never Operates Daily Start Time < 00:00 or > 23:59 on Day 1. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPair p = OneDay();
    c.change(p);
    p.validationMsg = "left from last time";
    p.Validate(20, "");
    EXPECT_EQ(p.validationMsg, c.message);
    EXPECT_EQ(p.valid, std::string(c.message).empty() ? 1 : 0);
  }
}

// A length of 40 is past the 31 days, and only the length message may appear.
TEST(PairValidation, LengthAboveThirtyOneIsReportedWithoutReadingPastTheDays) {
  TPair p = OneDay();
  p.length = 40;
  p.credit = 300;
  p.Validate(20, "");
  EXPECT_EQ(p.validationMsg, "Pairing Length < 1 day or > 31 days. ");
}

// A multi-day pairing released before 02:00 does not occupy its last calendar day, so adjLength is
// one less. An offTime of 0 counts as before 02:00 and is then rewritten to 1440.
TEST(PairValidation, AdjustedLengthAndOffTime) {
  struct Case {
    int length;
    int offTime;
    int adjLength;
    int offAfter;
  };
  const Case cases[] = {
      {2, 90, 1, 90},    // released 01:30: the last calendar day is not occupied
      {1, 90, 1, 90},    // a one-day pairing keeps its day
      {2, 120, 2, 120},  // released 02:00: occupies its last day
      {3, 0, 2, 1440},   // 0 is read before it becomes 24:00
      {1, 0, 1, 1440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length * 10000 + c.offTime);
    TPair p = OneDay();
    p.length = static_cast<uint8_t>(c.length);
    p.offTime = c.offTime;
    p.credit = 300;
    p.Validate(20, "");
    EXPECT_EQ(p.adjLength, c.adjLength);
    EXPECT_EQ(p.offTime, c.offAfter);
  }
}

// With no detail, the times decide: on at 22:00 and off at 03:00 with tafb 800 spills; off at
// 01:00 or tafb 900 does not. A detail line of 114 characters or more carries a Y or N at position
// 112 that overrides the times. The flag is only ever raised, never cleared.
TEST(PairValidation, SpillsOvernight) {
  std::string overnightY(114, ' ');
  overnightY[112] = 'Y';
  std::string overnightN(114, ' ');
  overnightN[112] = 'N';
  struct Case {
    const char* what;
    int onTime, offTime, tafb;
    std::string detail;
    uint8_t before;
    uint8_t after;
  };
  const Case cases[] = {
      {"22:00 to 03:00, tafb 800", 1320, 180, 800, "", 0, 1},
      {"22:00 to 01:00", 1320, 60, 800, "", 0, 0},
      {"tafb 900 is too long", 1320, 180, 900, "", 0, 0},
      {"released after the start", 600, 1000, 400, "", 0, 0},
      {"first line flag Y", 600, 1000, 400, overnightY, 0, 1},
      {"first line flag N wins over the times", 1320, 180, 800, overnightN, 0, 0},
      {"never set back to 0", 600, 1000, 400, overnightN, 1, 1},
      {"113 characters use the times", 1320, 180, 800, overnightY.substr(0, 113), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPair p = OneDay();
    p.onTime = c.onTime;
    p.offTime = c.offTime;
    p.tafb = c.tafb;
    p.detailText = c.detail;
    p.spillsOvernight = c.before;
    p.Validate(20, "");
    EXPECT_EQ(p.spillsOvernight, c.after);
  }
}

TEST(PairValidation, UsaSegmentsFromEitherMarker) {
  struct Case {
    const char* listing;
    uint8_t expected;
  };
  const Case cases[] = {
      {"V8101 YYZ-LAX USA SEGMENTS", 1},
      {"V8101 YYZ-LAX   USA SEGMENT ", 1},  // appended by the listing's USA-segment scan
      {"V8101 YYZ-YVR", 0},
      {"usa segments", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listing);
    TPair p = OneDay();
    p.listingText = c.listing;
    // Presetting the opposite value proves Validate writes the flag either way. Lower-case markers
    // do not match.
    p.usaSegments = 1 - c.expected;
    p.Validate(20, "");
    EXPECT_EQ(p.usaSegments, c.expected);
  }
}

// A duty record line: "3" then blanks up to the duty minutes (47-50), break (51-55) and station (56-58).
std::string DutyLine(int duty, int brk, const std::string& station) {
  // "3" is left-justified to 47 characters, then come the duty minutes in 4 columns and the break
  // in 5. Even 9999 and 99999 with a station need 59 characters, within the 80-character buffer.
  char buf[80];
  std::snprintf(buf, sizeof buf, "%-47s%4d%5d%s", "3", duty, brk, station.c_str());
  return buf;
}

// Lines not starting with "3" are skipped. Each duty adds its duty and break to the time elapsed
// since onTime. The total sets the day, counted in units of 1440, and the start time at base
// within it: 600 + 480 + 720 = 1800 gives day 1 at 360. A break line with no duty stores its break
// minus 60 minus twice its station's transit time on the current day.
TEST(PairValidation, StartTimesAtBaseAndBreaksFromDutyLines) {
  TPair p = OneDay();
  p.onTime = 600;
  p.tafb = 3000;
  p.onDutyBreak[5] = 11;  // the pass leaves breaks of other days alone
  p.detailText = "1 pairing line\n" + DutyLine(480, 720, "") + "\n" +  // 10:00 + 20:00 -> day 1 06:00
                 "2 a leg line that is not read\n" + DutyLine(0, 240, "YYZ") + "\n" +  // transit 45 -> 90
                 DutyLine(0, 200, "XXX") + "\n" +  // unknown station: transit 30 -> 80 (replaces)
                 DutyLine(600, 900, "") + "\n" +   // elapsed 2700 -> day 2 07:00
                 DutyLine(300, 0, "") + "\n" +     // elapsed 3000 reaches tafb: the walk stops
                 DutyLine(0, 500, "YYZ") + "\n";   // not reached
  p.Validate(20, "YYZ,05:00,00:45,Y,YUL,05:00,01:00,Y,");
  EXPECT_EQ(p.startTimeAtBase[0], 600);
  EXPECT_EQ(p.startTimeAtBase[1], 360);
  EXPECT_EQ(p.startTimeAtBase[2], 420);
  EXPECT_EQ(p.startTimeAtBase[3], -1);
  EXPECT_EQ(p.onDutyBreak[0], 0);
  EXPECT_EQ(p.onDutyBreak[1], 80);
  EXPECT_EQ(p.onDutyBreak[2], 0);
  EXPECT_EQ(p.onDutyBreak[5], 11);
  EXPECT_EQ(p.validationMsg, "");
}

TEST(PairValidation, BreakBeforeAnyDutyUsesTheTransitOfItsStation) {
  TPair p = OneDay();
  p.onTime = 300;
  p.tafb = 2000;
  // "YU" is not a three-letter code, so the default transit of 30 applies, and its result replaces
  // the 120 from YUL.
  p.detailText = "1\n" + DutyLine(0, 300, "YUL") + "\n" + DutyLine(0, 300, "YU") + "\n";
  p.Validate(20, "YYZ,05:00,00:45,Y,YUL,05:00,01:00,Y,");
  // YUL: 300 - 60 - 2 x 60 = 120, then the short station uses 30: 300 - 60 - 60 = 180.
  EXPECT_EQ(p.onDutyBreak[0], 180);
}

TEST(PairValidation, DutyLinesPastDayThirtyStopTheWalk) {
  TPair p = OneDay();
  p.onTime = 0;
  p.tafb = 200000;  // the first duty ends on day 76
  // The first duty ends at minute 109998, past the last day slot, so nothing is stored and the
  // walk ends before the break line.
  p.detailText = "1\n" + DutyLine(9999, 99999, "") + "\n" + DutyLine(0, 100, "YYZ") + "\n";
  p.Validate(20, "");
  for (int d = 1; d < TPair::kDays; ++d) EXPECT_EQ(p.startTimeAtBase[d], -1);
  for (int d = 0; d < TPair::kDays; ++d) EXPECT_EQ(p.onDutyBreak[d], 0);
}

TEST(AirportTable, TransitTimeLookups) {
  const std::string table = "YYZ,05:00,00:45,Y,YUL,05:00,01:00,N,YVR,08:00,99:99,Y,";
  // The third field is the transit time. The default of 30 applies to a missing station, a code
  // that is not exactly three letters, and an entry cut short.
  EXPECT_EQ(AirportTransitTime(table, "YYZ"), 45);
  EXPECT_EQ(AirportTransitTime(table, "YUL"), 60);
  EXPECT_EQ(AirportTransitTime(table, "YVR"), 30);  // no valid time of day there
  EXPECT_EQ(AirportTransitTime(table, "LAX"), 30);
  EXPECT_EQ(AirportTransitTime(table, "YY"), 30);
  EXPECT_EQ(AirportTransitTime(table, "YYZZ"), 30);
  EXPECT_EQ(AirportTransitTime("YYZ,05:00,00", "YYZ"), 30);  // cut short
}

TEST(PairRecord, CreditClassAndName) {
  struct Case {
    int credit, adjLength, spills, creditClass;
  };
  // Per adjusted day, credit below 300 gives class 0, 300 gives 1, 360 gives 2 and 420 gives 3. So
  // 840 over 2 days gives 3, while 839 gives 2, and an adjLength of 0 gives 0. With
  // spillsOvernight set, 420 over 3 days still lands in class 3.
  const Case cases[] = {
      {299, 1, 0, 0}, {300, 1, 0, 1}, {359, 1, 0, 1}, {360, 1, 0, 2}, {419, 1, 0, 2},
      {420, 1, 0, 3}, {840, 2, 0, 3}, {839, 2, 0, 2}, {900, 0, 0, 0}, {420, 3, 1, 3},
  };
  for (const Case& c : cases) {
    TPair p;
    p.credit = c.credit;
    p.adjLength = static_cast<uint8_t>(c.adjLength);
    p.spillsOvernight = static_cast<uint8_t>(c.spills);
    p.ComputeCreditClass();
    EXPECT_EQ(p.creditClass, c.creditClass) << c.credit << "/" << c.adjLength;
  }
  // Here the name takes only the prefix's first letter and pads the number to four digits.
  TPair p;
  p.prefix = "V8";
  p.number = 42;
  EXPECT_EQ(p.Name(), "V0042");
}

}  // namespace
}  // namespace qm
