/*
 * Tests the time and date helpers: minute values formatted and parsed in hours-and-minutes and
 * decimal forms, integers read from fixed columns, month names, Date arithmetic and validity, and
 * MonthCalendar with its daylight-saving setup and its extension past the month end. Weekdays run
 * from 1 for Monday to 7 for Sunday, with 0 for the zero date. A MonthCalendar is filled by
 * BuildMonthCalendar first, and SetUpDaylightSaving and ExtendCalendar work on what it wrote. The
 * GetInt trace test opens the global Trace() log and closes it before reading the file.
 */
#include "model/time_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "model/trace_log.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

TEST(FormatTime, AllThreeFormsAndLongDurations) {
  struct Case {
    int32_t minutes;
    bool padHour;
    bool withColon;
    const char* text;
  };
  // 425 minutes are 7 hours 5 minutes. padHour swaps the hour's leading zero for a space only in
  // the colon form, hours are not capped at 24, and a negative value carries its sign into both
  // parts, so -65 gives -1 and -5.
  const std::vector<Case> cases = {
      {425, false, true, "07:05"},  {425, true, true, " 7:05"},    {425, false, false, "0705"},
      {425, true, false, "0705"},   {9000, false, true, "150:00"}, {9000, true, true, "150:00"},
      {0, false, true, "00:00"},    {1440, false, true, "24:00"},  {59, true, true, " 0:59"},
      {1439, false, false, "2359"}, {-65, false, true, "-1:-5"},   {-65, true, true, "-1:-5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTime(c.minutes, c.padHour, c.withColon), c.text)
        << c.minutes << " pad " << c.padHour << " colon " << c.withColon;
  }
}

TEST(AppendDecimal, WritesWhatPrintfWrites) {
  const std::vector<int64_t> values = {0, 7, -7, 42, -42, 999, 1000, -1000, INT32_MAX, INT32_MIN, INT64_MIN};
  for (const int64_t value : values) {
    for (const int width : {0, 2, 4, 12}) {
      for (const bool zeroPad : {false, true}) {
        char expected[64];
        // The expected text comes from snprintf with the same width and pad flag, including
        // INT64_MIN, whose magnitude does not fit a signed 64-bit value.
        std::snprintf(expected, sizeof expected, zeroPad ? "%0*lld" : "%*lld", width,
                      static_cast<long long>(value));
        // Starting from "x" shows that AppendDecimal appends to the text rather than replacing it.
        std::string text = "x";
        AppendDecimal(text, value, width, zeroPad);
        EXPECT_EQ(text, std::string("x") + expected) << value << " width " << width << " zeros " << zeroPad;
      }
    }
  }
}

TEST(ParseTime, LimitsAndSeparators) {
  struct Case {
    const char* text;
    bool limitHours;
    int32_t minutes;
  };
  // -1 means refused. With limitHours the hour must be below 24, and either way a minutes part of
  // 60 or more or a negative hour is refused. 35791394 hours are 2147483640 minutes, so adding 7
  // reaches exactly INT32_MAX.
  const std::vector<Case> cases = {
      {"7:05", true, 425},
      {"23:59", true, 1439},
      {"24:00", true, -1},
      {"24:00", false, 1440},
      {"144:59", false, 144 * 60 + 59},
      {"7:60", false, -1},
      {"7:59", true, 479},
      {"07.30", true, 450},  // any character separates hours from minutes
      {" 7:05", true, 425},  // the space-padded form FormatTime writes reads back
      {"-1:00", false, -1},
      {"-0:30", false, -1},
      {"7:-5", true, 420},  // a negative minutes part counts as 0
      {"12", false, 720},   // no separator: no minutes part
      {"24", true, -1},
      {"  :  ", true, 0},  // a blank "##:##" edit
      {"99999999999:00", false, -1},
      {"35791394:08", false, -1},  // one minute past the int32 range
      {"35791394:07", true, -1},
      {"35791394:07", false, 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseTime(c.text, c.limitHours), c.minutes) << '"' << c.text << "\" limit " << c.limitHours;
  }
}

TEST(ParseDecimalHours, DecimalWholeAndHoursMinutes) {
  struct Case {
    const char* text;
    int32_t minutes;
  };
  // Decimal hours are truncated to whole minutes, so 0.01 hours, 0.6 minutes, gives 0. A colon
  // selects the hours-and-minutes form; a second point, mixed separators, letters, minutes of 60
  // or more or a value too large give -1, and empty text gives 0.
  const std::vector<Case> cases = {
      {"37.5", 2250}, {"40", 2400},       {"37:30", 2250}, {"30:00", 1800}, {"4.35", 261},  // exact, not 260
      {".5", 30},     {"0.01", 0},        {"", 0},         {"1.2.3", -1},   {"1.5:", -1},  {"abc", -1},
      {"37:60", -1},  {"9999999999", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDecimalHours(c.text), c.minutes) << '"' << c.text << '"';
}

TEST(GetInt, ReadsFixedColumnsAndRefusesShortLines) {
  struct Case {
    const char* line;
    std::size_t position;
    std::size_t length;
    int32_t value;
  };
  // GetInt reads only when the line holds all length characters from position, else 0. Leading
  // spaces and a sign are accepted, reading stops at the first non-digit, no digits give 0, and a
  // value too large for int32 is clamped to 2147483647, where ParseTime refuses.
  const std::vector<Case> cases = {
      {"AB  123CD", 2, 5, 123},
      {"xx 42", 2, 3, 42},  // exactly position + length characters
      {"xx 4", 2, 3, 0},    // one character short
      {"  -7", 0, 4, -7},
      {"12ab", 0, 4, 12},
      {"abcd", 0, 4, 0},
      {"1234", 1, 2, 23},
      {"12", 5, 0, 0},
      {"12", 1, std::string::npos, 0},
      {"99999999999", 0, 11, 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetInt(c.line, c.position, c.length), c.value)
        << '"' << c.line << "\" at " << c.position << " length " << c.length;
  }
}

TEST(GetInt, ShortLineWritesOneTraceEntry) {
  test::TempDir dir;
  ASSERT_TRUE(Trace().Open(dir.File("QMDebug.txt")));
  // A full read leaves no trace; only the short line writes the entry.
  EXPECT_EQ(GetInt("xx 42", 2, 3), 42);
  EXPECT_EQ(GetInt("xx 4", 2, 3), 0);
  Trace().Close();
  EXPECT_EQ(test::ReadAll(dir.File("QMDebug.txt")), "Cannot GetInt. String too Short\n");
}

TEST(MonthTexts, CodesAndNames) {
  // Months are numbered from 1; numbers outside 1..12 give empty text.
  EXPECT_EQ(MonthCode(1), "JAN");
  EXPECT_EQ(MonthCode(9), "SEP");
  EXPECT_EQ(MonthCode(12), "DEC");
  EXPECT_EQ(MonthCode(0), "");
  EXPECT_EQ(MonthCode(13), "");
  EXPECT_EQ(MonthName(2), "February");
  EXPECT_EQ(MonthName(12), "December");
  EXPECT_EQ(MonthName(-1), "");
}

TEST(Date, JulianDayNumberWeekdayAndText) {
  const Date y2k = Date::Make(1, 1, 2000);
  EXPECT_EQ(y2k.Jdn(), 2451545u);
  EXPECT_EQ(y2k.Weekday(), 6);  // Saturday
  EXPECT_EQ(y2k.Text(), "January 1, 2000");

  const Date d = Date::Make(2, 3, 2009);
  EXPECT_EQ(d.Text(), "March 2, 2009");
  // Monday is 1, and the day before, a Sunday, is 7 rather than 0.
  EXPECT_EQ(d.Weekday(), 1);        // Monday
  EXPECT_EQ((d - 1).Weekday(), 7);  // Sunday 1 March 2009
  EXPECT_EQ(d.MonthName(), "March");
  // 2008 is a leap year, so 29 February lies between and the difference is 2.
  EXPECT_EQ(Date::Make(1, 3, 2008) - Date::Make(28, 2, 2008), 2);
  EXPECT_EQ(Date::Make(31, 12, 1999) + 1, y2k);
  Date walk = Date::Make(28, 2, 2009);
  ++walk;
  EXPECT_EQ(walk, Date::Make(1, 3, 2009));
  --walk;
  --walk;
  EXPECT_EQ(walk.Text(), "February 27, 2009");
}

TEST(Date, ImpossibleDatesAreTheZeroDate) {
  struct Case {
    int day, month, year;
    bool valid;
  };
  // 29 February exists in years divisible by 4 except centuries not divisible by 400, so 2000
  // passes and 2100 fails; day 0, month 0 or 13, a negative day and year 0 are invalid.
  const std::vector<Case> cases = {
      {29, 2, 2009, false}, {29, 2, 2008, true},  {29, 2, 2000, true}, {29, 2, 2100, false},
      {0, 3, 2009, false},  {31, 4, 2009, false}, {30, 4, 2009, true}, {1, 13, 2009, false},
      {1, 0, 2009, false},  {31, 12, 2009, true}, {1, 1, 0, false},    {-1, 1, 2009, false},
  };
  for (const Case& c : cases) {
    const Date date = Date::Make(c.day, c.month, c.year);
    EXPECT_EQ(date.IsValid(), c.valid) << c.day << "/" << c.month << "/" << c.year;
  }
  // A default Date is the zero date: day 0, weekday 0 and empty text.
  const Date none;
  EXPECT_EQ(none.Day(), 0);
  EXPECT_EQ(none.Weekday(), 0);
  EXPECT_EQ(none.Text(), "");
}

// Walks every real day from 1900 to 2100; impossible day numbers are skipped through IsValid, so
// Make must reject exactly the days that do not exist or the one-day steps break. ASSERT stops at
// the first mismatch instead of reporting thousands.
TEST(Date, EveryDayOfTwoCenturiesFollowsTheOneBefore) {
  Date previous = Date::Make(31, 12, 1899);
  int weekday = previous.Weekday();
  for (int year = 1900; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        const Date date = Date::Make(day, month, year);
        if (!date.IsValid()) continue;
        ASSERT_EQ(date, previous + 1) << day << "/" << month << "/" << year;
        ASSERT_EQ(DayDateOf(date), (DayDate{day, month, year}));
        // Cycles through 1..7: after 7 comes 7 % 7 + 1 = 1.
        weekday = weekday % 7 + 1;
        ASSERT_EQ(date.Weekday(), weekday);
        previous = date;
      }
    }
  }
}

// For this 31-day span, dayDate holds days 0..30 and each prevDate entry is the date dayCount days
// earlier, so 1 March less 31 days is 30 January. The year's daylight-saving dates are filled
// here, but dstShift stays 0 until SetUpDaylightSaving.
TEST(MonthCalendar, LeapYearMonthFromLastOfJanuary) {
  MonthCalendar cal;
  ASSERT_TRUE(BuildMonthCalendar(cal, Date::Make(31, 1, 2008), Date::Make(1, 3, 2008)));
  EXPECT_EQ(cal.dayCount, 31);
  EXPECT_EQ(cal.firstWeekday, 4);  // Thursday
  EXPECT_EQ(cal.monthNumber, 2);
  EXPECT_EQ(cal.yearNumber, 2008);
  EXPECT_EQ(cal.monthShort, "Feb");
  EXPECT_EQ(cal.yearText, "2008");
  EXPECT_EQ(cal.dayDate[0], (DayDate{31, 1, 2008}));
  EXPECT_EQ(cal.dayDate[29], (DayDate{29, 2, 2008}));
  EXPECT_EQ(cal.dayDate[30], (DayDate{1, 3, 2008}));
  EXPECT_EQ(cal.dayDate[31], DayDate{});  // filled by ExtendCalendar only
  EXPECT_EQ(cal.prevDate[30], (DayDate{30, 1, 2008}));
  EXPECT_EQ(cal.prevDate[0], (DayDate{31, 12, 2007}));
  EXPECT_EQ(cal.dayName[0], "TH");
  EXPECT_EQ(cal.dayName[2], "SA");
  EXPECT_EQ(cal.dayName[3], "SU");
  EXPECT_EQ(cal.dayName[4], "MO");
  EXPECT_EQ(cal.weekend[1], 0);
  EXPECT_EQ(cal.weekend[2], 1);
  EXPECT_EQ(cal.weekend[3], 1);
  EXPECT_EQ(cal.weekend[4], 0);
  EXPECT_EQ(cal.dstShift, 0);
  EXPECT_EQ(cal.dstSpringDate, Date::Make(9, 3, 2008));
  EXPECT_EQ(cal.dstFallDate, Date::Make(2, 11, 2008));
}

// A refused span leaves the tables as they were, and an accepted one-day span clears everything
// past its single day.
TEST(MonthCalendar, RefusesSpansThatAreNotAMonth) {
  MonthCalendar cal;
  ASSERT_TRUE(BuildMonthCalendar(cal, Date::Make(1, 6, 2009), Date::Make(30, 6, 2009)));
  EXPECT_FALSE(BuildMonthCalendar(cal, Date::Make(1, 1, 2009), Date::Make(1, 2, 2009)));  // 32 days
  EXPECT_FALSE(BuildMonthCalendar(cal, Date::Make(2, 1, 2009), Date::Make(1, 1, 2009)));
  EXPECT_FALSE(BuildMonthCalendar(cal, Date(), Date::Make(1, 1, 2009)));
  EXPECT_EQ(cal.dayCount, 30);  // unchanged
  EXPECT_EQ(cal.monthShort, "Jun");
  ASSERT_TRUE(BuildMonthCalendar(cal, Date::Make(1, 1, 2009), Date::Make(31, 1, 2009)));
  ASSERT_TRUE(BuildMonthCalendar(cal, Date::Make(5, 1, 2009), Date::Make(5, 1, 2009)));
  EXPECT_EQ(cal.dayCount, 1);
  EXPECT_EQ(cal.dayDate[1], DayDate{});  // nothing left of the longer month before
}

// The change minute counts from the start of day 0 to 02:00 on the change day, so day 6 gives 6 *
// 1440 + 120 = 8760; the shift is +60 in spring, -60 in autumn and 0 with no change. Of these
// cases only the March span ending before the change returns false.
TEST(MonthCalendar, DaylightSavingChange) {
  struct Case {
    Date first, last;
    bool found;
    int32_t changeMinute;
    int32_t shift;
  };
  const std::vector<Case> cases = {
      // 1 March 2009 is a Sunday and lies before the month: the change is Sunday 8 March, day 6.
      {Date::Make(2, 3, 2009), Date::Make(31, 3, 2009), true, 6 * 1440 + 120, 60},
      {Date::Make(1, 3, 2009), Date::Make(31, 3, 2009), true, 7 * 1440 + 120, 60},
      // Starting on 5 March, the second Sunday is still 8 March (day 3), not the second Sunday seen.
      {Date::Make(5, 3, 2009), Date::Make(3, 4, 2009), true, 3 * 1440 + 120, 60},
      // A month that starts after the change holds none.
      {Date::Make(16, 3, 2009), Date::Make(15, 4, 2009), true, 0, 0},
      // A March month that ends before the change.
      {Date::Make(16, 2, 2009), Date::Make(5, 3, 2009), false, 0, 0},
      {Date::Make(1, 11, 2010), Date::Make(30, 11, 2010), true, 6 * 1440 + 120, -60},
      {Date::Make(1, 11, 2009), Date::Make(30, 11, 2009), true, 120, -60},
      {Date::Make(30, 10, 2009), Date::Make(29, 11, 2009), true, 2 * 1440 + 120, -60},
      {Date::Make(10, 11, 2009), Date::Make(9, 12, 2009), true, 0, 0},
      // Day 14 in October: the November change just after the start of November is not this month's.
      {Date::Make(17, 10, 2009), Date::Make(16, 11, 2009), true, 0, 0},
      {Date::Make(1, 6, 2009), Date::Make(30, 6, 2009), true, 0, 0},
      // A short month: day 14 lies after it, in March.
      {Date::Make(1, 3, 2009), Date::Make(10, 3, 2009), true, 7 * 1440 + 120, 60},
  };
  for (const Case& c : cases) {
    MonthCalendar cal;
    // Leftover values are set so the test shows they are overwritten even when no change is found.
    cal.dstChangeMinute = 999;  // left over from another month
    cal.dstShift = 60;
    ASSERT_TRUE(BuildMonthCalendar(cal, c.first, c.last));
    EXPECT_EQ(SetUpDaylightSaving(cal), c.found) << c.first.Text();
    EXPECT_EQ(cal.dstChangeMinute, c.changeMinute) << c.first.Text();
    EXPECT_EQ(cal.dstShift, c.shift) << c.first.Text();
    const bool in2009 = c.first.Year() == 2009;
    // The spring and autumn dates depend only on the year of the first day.
    EXPECT_EQ(cal.dstSpringDate, in2009 ? Date::Make(8, 3, 2009) : Date::Make(14, 3, 2010)) << c.first.Text();
    EXPECT_EQ(cal.dstFallDate, in2009 ? Date::Make(1, 11, 2009) : Date::Make(7, 11, 2010)) << c.first.Text();
  }
}

// ExtendCalendar continues dayDate, dayName and weekend past dayCount; for a January month, index
// 59 is 31 + 28 days on, the first of March.
TEST(MonthCalendar, ExtendCalendarRunsOnPastMonthEnds) {
  struct Case {
    Date first, last;
    int d;
    DayDate date;
    const char* name;
  };
  const std::vector<Case> cases = {
      {Date::Make(1, 1, 2009), Date::Make(31, 1, 2009), 31, {1, 2, 2009}, "SU"},
      {Date::Make(1, 1, 2009), Date::Make(31, 1, 2009), 59, {1, 3, 2009}, "SU"},
      {Date::Make(1, 1, 2009), Date::Make(31, 1, 2009), 61, {3, 3, 2009}, "TU"},
      {Date::Make(1, 2, 2009), Date::Make(28, 2, 2009), 28, {1, 3, 2009}, "SU"},
      {Date::Make(31, 1, 2008), Date::Make(1, 3, 2008), 31, {2, 3, 2008}, "SU"},
      {Date::Make(15, 12, 2008), Date::Make(14, 1, 2009), 31, {15, 1, 2009}, "TH"},
      {Date::Make(15, 12, 2008), Date::Make(14, 1, 2009), 48, {1, 2, 2009}, "SU"},
      {Date::Make(5, 1, 2009), Date::Make(5, 1, 2009), 1, {6, 1, 2009}, "TU"},
  };
  for (const Case& c : cases) {
    MonthCalendar cal;
    ASSERT_TRUE(BuildMonthCalendar(cal, c.first, c.last));
    ExtendCalendar(cal);
    EXPECT_EQ(cal.dayDate[c.d], c.date) << c.first.Text() << " day " << c.d;
    EXPECT_EQ(cal.dayName[c.d], c.name) << c.first.Text() << " day " << c.d;
    EXPECT_EQ(cal.weekend[c.d], std::string(c.name) == "SU" || std::string(c.name) == "SA" ? 1 : 0);
    EXPECT_EQ(DateOfDay(cal, c.d), DateOf(c.date));
  }
}

// With no valid last day nothing is extended and DateOfDay gives an invalid date; once
// dayDate[dayCount - 1] holds a date, the following days continue from it, named from firstWeekday
// modulo 7.
TEST(MonthCalendar, ExtendCalendarLeavesAnUnsetOrDamagedMonthAlone) {
  MonthCalendar cal;
  ExtendCalendar(cal);
  EXPECT_EQ(cal.dayDate[0], DayDate{});
  EXPECT_EQ(cal.dayName[0], "");
  EXPECT_FALSE(DateOfDay(cal, 0).IsValid());

  cal.dayCount = 5;  // as read from a damaged file: dates of zeros, a weekday out of range
  cal.firstWeekday = -3;
  ExtendCalendar(cal);
  EXPECT_EQ(cal.dayName[5], "");

  cal.dayDate[4] = DayDate{5, 1, 2009};
  ExtendCalendar(cal);
  EXPECT_EQ(cal.dayDate[5], (DayDate{6, 1, 2009}));
  EXPECT_EQ(cal.dayName[5], "TU");  // (-3 + 5) mod 7 = 2
  cal.dayCount = 100;
  ExtendCalendar(cal);  // must not write past the tables
}

}  // namespace
}  // namespace qm
