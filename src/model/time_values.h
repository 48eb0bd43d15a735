// Minute values, the fixed-column integer reader, calendar dates and the calendar of the schedule month.
//
// Every time, duration and credit is an int32 count of minutes; a moment inside the schedule is
// day index x 1440 + minutes after midnight. Day index 0 is the first date of the schedule month, which need
// not be the 1st. History slot s: 0..30 are the 31 days before day 0 (30 is the day before it), 31 + d is
// day index d.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

constexpr int32_t kMinutesPerDay = 1440;
constexpr int kMaxMonthDays = 31;  // a schedule month holds at most this many days
constexpr int kDaySlots = 62;      // per-employee day arrays: the month and 30 days after it
constexpr int kHistoryDays = 31;   // history slots before day 0

// "%02d:%02d" (withColon, !padHour), "%2d:%02d" (withColon, padHour) or "%02d%02d" (!withColon).
// Hours and minutes come from truncating division, so 9000 gives "150:00".
std::string FormatTime(int32_t minutes, bool padHour, bool withColon);

// Appends `value` as printf writes it with "%0<width>d" (zeroPad) or "%<width>d": a minus sign for a
// negative value, zeros after the sign or spaces before it up to `width` characters. For the listing and
// report texts built in bulk, where formatting through printf costs more than the rest of the work.
void AppendDecimal(std::string& out, int64_t value, int width = 0, bool zeroPad = false);

// Hours, a separator, minutes: H x 60 + M, or -1 when H is negative (or "-0"), M > 59, limitHours and H > 23,
// or the result does not fit in an int32. H is the integer at the start (leading blanks skipped, a sign
// allowed, no digits reads as 0); the separator is the character right after it; M is the integer right after
// the separator (a negative M counts as 0). Text without a separator has no minutes part (M = 0). "7:05" ->
// 425; "24:00" -> -1 with limitHours, 1440 without; "7:60" -> -1.
int32_t ParseTime(std::string_view text, bool limitHours);

// A credit typed as decimal hours ("37.5" -> 2250, the fraction of a minute dropped), whole hours
// ("40" -> 2400, "" -> 0) or hours and minutes ("37:30", ParseTime without the 23-hour limit).
// Returns -1 when the text is not a valid amount (other characters, two points, a point and a colon).
int32_t ParseDecimalHours(std::string_view text);

// The integer in the `length` characters of `line` from 0-based `position`: leading blanks and a sign
// allowed, reading stops at the first other character; no digits reads as 0; values beyond the int32
// range are clamped to it. A line shorter than position + length yields 0 and the trace entry
// "Cannot GetInt. String too Short".
int32_t GetInt(std::string_view line, std::size_t position, std::size_t length);

// "JAN".."DEC" for 1..12, empty otherwise.
std::string MonthCode(int month);

// The full English month name, "January".."December" for 1..12, empty otherwise.
std::string MonthName(int month);

// A calendar date as an unsigned Julian Day Number (1 January 2000 is 2451545); 0 is no date.
class Date {
 public:
  constexpr Date() = default;
  constexpr explicit Date(uint32_t jdn) : jdn_(jdn) {}

  // The date of (day, month, year) in the Gregorian calendar, or the zero date when it does not exist
  // (day 0, a day beyond the month's length, month outside 1..12, year outside 1..9999).
  static Date Make(int day, int month, int year);
  // Today by the local clock.
  static Date Today();

  uint32_t Jdn() const { return jdn_; }
  bool IsValid() const { return jdn_ != 0; }
  // Day of month, month and year; 0 for the zero date.
  int Day() const;
  int Month() const;
  int Year() const;
  // 1 = Monday .. 7 = Sunday; 0 for the zero date.
  int Weekday() const;
  // "January".."December"; empty for the zero date.
  std::string MonthName() const;
  // "March 2, 2009": how every date is shown in dialogs. Empty for the zero date.
  std::string Text() const;

  Date operator+(int32_t days) const { return Date(jdn_ + static_cast<uint32_t>(days)); }
  Date operator-(int32_t days) const { return Date(jdn_ - static_cast<uint32_t>(days)); }
  int32_t operator-(Date other) const { return static_cast<int32_t>(jdn_ - other.jdn_); }
  Date& operator++() {
    ++jdn_;
    return *this;
  }
  Date& operator--() {
    --jdn_;
    return *this;
  }
  auto operator<=>(const Date&) const = default;

 private:
  uint32_t jdn_ = 0;
};

// Day of month, month and year of one day of the calendar.
struct DayDate {
  int32_t day = 0;
  int32_t month = 0;
  int32_t year = 0;
  bool operator==(const DayDate&) const = default;
};

// The (day, month, year) of a date, and back (the zero date when the triple is not a date).
DayDate DayDateOf(Date date);
Date DateOf(const DayDate& dayDate);

// The calendar of the schedule month: fields of the schedule document.
struct MonthCalendar {
  int32_t dayCount = 0;      // days of the schedule month, 1..31 (0: no month set)
  int32_t firstWeekday = 0;  // weekday of day 0: 0 = Sunday .. 6 = Saturday
  int32_t monthNumber = 0;   // month and year of day 0 + 15 days
  int32_t yearNumber = 0;
  std::string monthShort;  // "Jan".."Dec"
  std::string yearText;    // "%d" of yearNumber
  std::array<DayDate, kDaySlots> dayDate{};
  std::array<DayDate, kHistoryDays> prevDate{};
  std::array<std::string, kDaySlots> dayName{};  // "SU", "MO", "TU", "WE", "TH", "FR", "SA"
  std::array<uint8_t, kDaySlots> weekend{};      // 1 for "SA" and "SU"
  int32_t dstChangeMinute = 0;  // moment of a daylight-saving change inside the month; 0 = none
  int32_t dstShift = 0;         // +60 spring, -60 autumn, 0 none
  Date dstSpringDate;           // second Sunday of March of the year of dayDate[14]
  Date dstFallDate;             // first Sunday of November of that year
};

// Fills the calendar from the month's first and last dates (1..31 days, inclusive), then runs
// SetUpDaylightSaving (its result is not reported here). Days dayCount..61 of dayDate, dayName and weekend
// are cleared; ExtendCalendar fills them. Returns false, leaving the calendar unchanged, when a date is
// the zero date or the span is not 1..31 days.
bool BuildMonthCalendar(MonthCalendar& cal, Date firstDate, Date lastDate);

// Finds the daylight-saving change inside the month (North American rule: second Sunday of March and
// first Sunday of November, 02:00) by the month of day 14: sets dstChangeMinute = d x 1440 + 120 and
// dstShift +60 / -60 when that Sunday is day index d of the month, and dstSpringDate / dstFallDate for the
// year of day 14. Returns false only when day 14 is in March or November and the month ends before the
// change; a month that started after the change, or any other month, has no change and returns true.
bool SetUpDaylightSaving(MonthCalendar& cal);

// Fills dayDate, dayName and weekend for the day indexes dayCount..61. Does nothing while dayCount is 0,
// or when dayCount or the last day's date is out of range (a damaged file).
void ExtendCalendar(MonthCalendar& cal);

// The date of day index d counted from dayDate[0] (negative d: days before the month); the zero date
// while no month is set.
Date DateOfDay(const MonthCalendar& cal, int d);

}  // namespace qm
