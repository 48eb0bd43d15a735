/*
 * Implements the minute, text and calendar helpers: integer and time parsing over string views,
 * printf-like decimal output, Gregorian dates held as Julian Day Numbers, and the month calendar.
 * BuildMonthCalendar fills the month's own days and history slots, then calls SetUpDaylightSaving.
 * ExtendCalendar is a separate, later call that fills the slots after the month and carries on the
 * weekday cycle. Date::Make and DayDateOf are inverse conversions, and Day, Month and Year each
 * recompute the triple from the stored day number.
 */
#include "model/time_values.h"

#include <cstdio>
#include <ctime>
#include <limits>

#include "model/trace_log.h"

namespace qm {

namespace {

constexpr const char* kMonthCodes[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
// Indexed by weekday 0 = Sunday .. 6 = Saturday, the numbering SetDayName and
// MonthCalendar::firstWeekday use, not Date::Weekday's 1..7.
constexpr const char* kDayNames[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal integer read the way atoi reads it: leading blanks, an optional sign, digits up to the first
// other character. `pos` moves past what was read; `negative` tells whether a minus sign was read (so that
// "-0" is told from "0"). Accumulation stops once the value is far beyond the int32 range.
int64_t ReadInteger(std::string_view text, std::size_t& pos, bool& negative) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // Once the value reaches 2^40, further digits are consumed but not added. The int64 arithmetic
  // cannot overflow, and the result stays beyond the int32 range for ClampToInt32 to clamp.
  constexpr int64_t kCap = int64_t{1} << 40;
  int64_t value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    if (value < kCap) value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  return negative ? -value : value;
}

int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

bool IsLeapYear(int year) {
  // Gregorian rule: 1900 is not a leap year, 2000 is.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1..12; Make checks that before it calls this.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The n-th (1-based) Sunday of a month.
Date NthSunday(int n, int month, int year) {
  Date first = Date::Make(1, month, year);
  if (!first.IsValid()) return Date();
  // Weekday is 1..7 with Sunday 7, so a Sunday first gives 0 and a Friday (5) gives 2. The second
  // Sunday is then the 1st + 2 + 7, the 10th.
  int toSunday = (7 - first.Weekday()) % 7;
  return first + (toSunday + 7 * (n - 1));
}

void SetDayName(MonthCalendar& cal, int d, int weekday) {
  cal.dayName[d] = kDayNames[weekday];
  cal.weekend[d] = weekday == 0 || weekday == 6 ? 1 : 0;
}

}  // namespace

void AppendDecimal(std::string& out, int64_t value, int width, bool zeroPad) {
  // The digits of the magnitude, last first; the magnitude of INT64_MIN fits in an unsigned 64-bit.
  char digits[20];
  int count = 0;
  uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  // The sign counts toward the width. Spaces go before the sign and zeros after it, so -5 in width
  // 3 gives " -5" or "-05".
  const int length = count + (value < 0 ? 1 : 0);
  const std::size_t fill = width > length ? static_cast<std::size_t>(width - length) : 0;
  if (!zeroPad) out.append(fill, ' ');
  if (value < 0) out.push_back('-');
  if (zeroPad) out.append(fill, '0');
  while (count > 0) out.push_back(digits[--count]);
}

std::string FormatTime(int32_t minutes, bool padHour, bool withColon) {
  const int32_t hours = minutes / 60;
  const int32_t rest = minutes % 60;
  std::string text;
  // Hours are zero-padded except in the colon form with padHour, where they get a leading space:
  // 65 minutes gives " 1:05" there and "01:05" otherwise.
  AppendDecimal(text, hours, 2, !(withColon && padHour));
  if (withColon) text.push_back(':');
  AppendDecimal(text, rest, 2, true);
  return text;
}

int32_t ParseTime(std::string_view text, bool limitHours) {
  std::size_t pos = 0;
  bool negativeHours = false;
  const int64_t hours = ReadInteger(text, pos, negativeHours);
  int64_t minutes = 0;
  if (pos < text.size()) {
    // Whatever character follows the hours is taken as the separator, so "7.05" reads like "7:05".
    // Text after the minutes' digits is ignored.
    ++pos;  // the separator
    bool negativeMinutes = false;
    minutes = ReadInteger(text, pos, negativeMinutes);
    if (minutes < 0) minutes = 0;
  }
  // A minus sign before the hours makes the time negative even when they read 0 ("-0:30").
  if (negativeHours || minutes > 59 || (limitHours && hours > 23)) return -1;
  // hours is non-negative here and far inside int64, so the product cannot overflow before the
  // int32 check.
  const int64_t total = hours * 60 + minutes;
  if (total > std::numeric_limits<int32_t>::max()) return -1;
  return static_cast<int32_t>(total);
}

int32_t ParseDecimalHours(std::string_view text) {
  const bool hasPoint = text.find('.') != std::string_view::npos;
  const bool hasColon = text.find(':') != std::string_view::npos;
  // A colon without a point means hours and minutes. Text with both a point and a colon falls into
  // the loop below, where the colon is rejected.
  if (hasColon && !hasPoint) return ParseTime(text, false);
  // Whole or decimal hours: digits with at most one point, computed exactly so that a fraction such as
  // 4.35 hours gives 261 minutes rather than a rounding error below it.
  int64_t whole = 0;
  int64_t fraction = 0;
  int64_t scale = 1;
  bool afterPoint = false;
  for (char c : text) {
    if (c == '.') {
      if (afterPoint) return -1;
      afterPoint = true;
    } else if (!IsDigit(c)) {
      return -1;
    } else if (!afterPoint) {
      whole = whole * 10 + (c - '0');
      // Checked after each digit so that whole x 60 fits an int32.
      if (whole > std::numeric_limits<int32_t>::max() / 60) return -1;
    } else if (scale < 1000000000) {
      fraction = fraction * 10 + (c - '0');
      scale *= 10;
    }
  }
  // "4.35" gives whole 4, fraction 35 and scale 100, so 240 + 2100 / 100 = 261. An empty text
  // gives 0.
  return static_cast<int32_t>(whole * 60 + fraction * 60 / scale);
}

int32_t GetInt(std::string_view line, std::size_t position, std::size_t length) {
  // Two comparisons rather than position + length, so the sum cannot wrap around size_t.
  if (position > line.size() || length > line.size() - position) {
    TraceLine("Cannot GetInt. String too Short");
    return 0;
  }
  std::size_t pos = 0;
  bool negative = false;
  return ClampToInt32(ReadInteger(line.substr(position, length), pos, negative));
}

std::string MonthCode(int month) {
  return month >= 1 && month <= 12 ? kMonthCodes[month - 1] : "";
}

std::string MonthName(int month) {
  return month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
}

// ---- Date ----------------------------------------------------------------------------------------------

Date Date::Make(int day, int month, int year) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year)) {
    return Date();
  }
  // January and February count as months 13 and 14 of the year before.
  const int64_t a = (14 - month) / 12;
  const int64_t y = year + 4800 - a;
  const int64_t m = month + 12 * a - 3;
  const int64_t jdn = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
  return Date(static_cast<uint32_t>(jdn));
}

Date Date::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r is the POSIX form that writes into the caller's tm. tm_mon counts from 0 and
  // tm_year from 1900.
  localtime_r(&now, &local);
  return Make(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

DayDate DayDateOf(Date date) {
  if (!date.IsValid()) return DayDate{};
  // Inverse of Make's formula: 2451545 gives b = 67, d = 99, e = 306 and m = 10, hence day 1,
  // month 1, year 2000.
  const int64_t a = int64_t{date.Jdn()} + 32044;
  const int64_t b = (4 * a + 3) / 146097;
  const int64_t c = a - 146097 * b / 4;
  const int64_t d = (4 * c + 3) / 1461;
  const int64_t e = c - 1461 * d / 4;
  const int64_t m = (5 * e + 2) / 153;
  DayDate result;
  result.day = static_cast<int32_t>(e - (153 * m + 2) / 5 + 1);
  result.month = static_cast<int32_t>(m + 3 - 12 * (m / 10));
  result.year = static_cast<int32_t>(100 * b + d - 4800 + m / 10);
  return result;
}

Date DateOf(const DayDate& dayDate) {
  return Date::Make(dayDate.day, dayDate.month, dayDate.year);
}

int Date::Day() const {
  return DayDateOf(*this).day;
}
int Date::Month() const {
  return DayDateOf(*this).month;
}
int Date::Year() const {
  return DayDateOf(*this).year;
}

int Date::Weekday() const {
  if (!IsValid()) return 0;
  // For 2451545 (1 January 2000), (2451546 % 7 + 6) % 7 + 1 = 6, which is Saturday.
  return static_cast<int>(((jdn_ + 1) % 7 + 6) % 7 + 1);
}

std::string Date::MonthName() const {
  return qm::MonthName(Month());
}

std::string Date::Text() const {
  if (!IsValid()) return "";
  const DayDate dd = DayDateOf(*this);
  return qm::MonthName(dd.month) + " " + std::to_string(dd.day) + ", " + std::to_string(dd.year);
}

// ---- Month calendar ------------------------------------------------------------------------------------

bool BuildMonthCalendar(MonthCalendar& cal, Date firstDate, Date lastDate) {
  if (!firstDate.IsValid() || !lastDate.IsValid()) return false;
  // The span is inclusive, and a last date before the first gives a count below 1. Every check
  // comes before any field is written, which is why a false result leaves the calendar as it was.
  const int32_t count = lastDate - firstDate + 1;
  if (count < 1 || count > kMaxMonthDays) return false;

  cal.dayCount = count;
  cal.firstWeekday = firstDate.Weekday() % 7;  // 7 (Sunday) becomes 0
  // Day 0 + 15 lies inside the intended month even when the span starts late in the month before.
  const Date mid = firstDate + 15;
  cal.monthNumber = mid.Month();
  cal.yearNumber = mid.Year();
  cal.monthShort = mid.MonthName().substr(0, 3);
  cal.yearText = std::to_string(cal.yearNumber);

  for (int d = 0; d < kDaySlots; ++d) {
    cal.dayDate[d] = d < count ? DayDateOf(firstDate + d) : DayDate{};
    cal.dayName[d].clear();
    cal.weekend[d] = 0;
  }
  // Slot s holds the date 31 - s days before day 0: slot 30 is the day before and slot 0 is
  // thirty-one days before.
  for (int s = kHistoryDays - 1; s >= 0; --s) cal.prevDate[s] = DayDateOf(firstDate - (kHistoryDays - s));
  int w = cal.firstWeekday;
  for (int d = 0; d < count; ++d) {
    SetDayName(cal, d, w);
    w = (w + 1) % 7;
  }
  SetUpDaylightSaving(cal);
  return true;
}

bool SetUpDaylightSaving(MonthCalendar& cal) {
  cal.dstChangeMinute = 0;
  cal.dstShift = 0;
  // Day 14 names the month the schedule belongs to. It is computed from day 0 rather than read from the
  // table, which holds only the month's own days until ExtendCalendar runs (a month may be shorter).
  const Date first = DateOfDay(cal, 0);
  const Date reference = DateOfDay(cal, 14);
  if (!reference.IsValid()) {
    cal.dstSpringDate = Date();
    cal.dstFallDate = Date();
    return true;
  }
  const int year = reference.Year();
  cal.dstSpringDate = NthSunday(2, 3, year);
  cal.dstFallDate = NthSunday(1, 11, year);

  Date change;
  int32_t shift = 0;
  if (reference.Month() == 3) {
    change = cal.dstSpringDate;
    shift = 60;
  } else if (reference.Month() == 11) {
    change = cal.dstFallDate;
    shift = -60;
  } else {
    return true;
  }
  // Day index of the change. A month starting on Sunday 1 March has its change on the 8th, so d =
  // 7 and dstChangeMinute = 7 x 1440 + 120 = 10200.
  const int32_t d = change - first;
  if (d < 0) return true;  // the month started after this year's change: none inside it
  const int32_t dayCount = cal.dayCount < kMaxMonthDays ? cal.dayCount : kMaxMonthDays;
  if (d >= dayCount) return false;  // the month ends before the change its reference month holds
  cal.dstChangeMinute = d * kMinutesPerDay + 120;
  cal.dstShift = shift;
  return true;
}

void ExtendCalendar(MonthCalendar& cal) {
  // At 62 or more days there are no slots left to fill. The guard also keeps dayCount - 1 a valid
  // index into dayDate.
  if (cal.dayCount < 1 || cal.dayCount >= kDaySlots) return;
  Date date = DateOf(cal.dayDate[cal.dayCount - 1]);
  if (!date.IsValid()) return;
  ++date;
  // The weekday of day index dayCount, continuing from firstWeekday: a 31-day month starting on
  // Sunday (0) continues with Wednesday (3).
  int w = ((cal.firstWeekday + cal.dayCount) % 7 + 7) % 7;
  for (int d = cal.dayCount; d < kDaySlots; ++d) {
    cal.dayDate[d] = DayDateOf(date);
    SetDayName(cal, d, w);
    ++date;
    w = (w + 1) % 7;
  }
}

// Reads only dayDate[0], so it gives later dates before ExtendCalendar has filled their slots.
Date DateOfDay(const MonthCalendar& cal, int d) {
  if (cal.dayCount < 1) return Date();
  const Date first = DateOf(cal.dayDate[0]);
  if (!first.IsValid()) return Date();
  return first + d;
}

}  // namespace qm
