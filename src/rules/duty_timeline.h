// The duty timeline of one pilot and the CARs 60/7 and 70/7 day checks that run on it.
//
// The timeline has one position per calendar day: t = 0..30 are the 31 days before the month (30 is the
// day before day 0), t = 31 + d is day index d of the month and the days after it, up to t = 92. Minutes on
// the timeline are t x 1440 + minutes after that day's midnight.
//
// Two rule sets share this machinery:
// - the old duty-period rule checking (CheckDutyPeriods, duty_periods.h), which reads the month's pairing
//   duty minutes from the pairing's header record and local duty start times;
// - the current rules (CheckFatigue, fatigue_rules.h), which measure every duty in times at the home base,
//   honour the daylight-saving change for the month's pairings too, mark split duties, and test the 2LNR
//   condition across the autumn change.
//
// A run is: BuildDutyTimeline, FillDutyRecords, MarkLocalNightRests, MarkSingleDaysFree, MarkFiveRestDays,
// then RunCarsDayChecks (which appends the per-day trace to carsResults), AppendCarsSummary (exceptions list
// and dayIllegal) and AppendDataArraysDump (carsResults).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/employee.h"
#include "model/schedule.h"
#include "model/time_values.h"
#include "rules/findings.h"

namespace qm {

constexpr int kTimelinePositions = 93;     // positions 0..92
constexpr int kTimelineMonthStart = 31;    // position of day index 0
constexpr int kOver48MapMinutes = 108000;  // positions 0..74 of the 48-hour map

enum class DutyRuleSet {
  kOld,      // duty-period rule checking: local start times, pairing duty minutes from the header record
  kCurrent,  // fatigue rules: times at the home base, daylight saving for the month's pairings
};

// Which form of the CARs day checks is in force.
enum class CarsForm { k60in7, k70in7 };

// The working arrays of one run, one entry per timeline position (two spare entries so that a duty
// crossing the last midnight has somewhere to go; they are never read).
struct DutyTimeline {
  static constexpr int kSize = kTimelinePositions + 2;
  template <typename T>
  using Row = std::array<T, kSize>;

  // A duty period starting that day: report time (minutes after midnight) and length; -1, -1 for none.
  Row<int32_t> periodStart{};
  Row<int32_t> periodLength{};
  // That calendar day's duty: start and length; -1, -1 for none.
  Row<int32_t> dayStart{};
  Row<int32_t> dayLength{};
  // Minutes of duty falling on that calendar day (reserve counts a third).
  Row<int32_t> dutyMinutes{};
  Row<uint8_t> duty{};     // any qualifying duty that day
  Row<uint8_t> reserve{};  // the duty starting that day is reserve
  Row<uint8_t> lnr{};      // a local night rest before the day
  Row<uint8_t> sdfd{};     // a single day free of duty with a local night rest on each side
  Row<uint8_t> fiveLnr{};  // the fifth or later consecutive SDFD
  Row<uint8_t> over48{};   // more than 24 hours of duty in the 48 hours ending in that day
  Row<uint8_t> failed{};   // the day's check failed
  Row<uint8_t> split{};    // the day's duty has an on-duty break of 180 minutes or more (current rules)
  // The day's duty values repeat those of a history duty period that started on an earlier day (a duty
  // code running past midnight gives every day of its span its own start and length): not a duty of its own.
  Row<uint8_t> spanCopy{};

  // How many times this run built the 48-hour map (0 or 1: it is built only when a 70/7 day first needs
  // it, and kept for the rest of the run).
  int over48Builds = 0;

  // Whether the run writes its texts into carsResults (the per-day trace and the data arrays table). A
  // caller that reads only the marks and the lists (who-is-legal) turns them off: the checks and their
  // results are the same, carsResults is left as it was.
  bool carsText = true;

  // Where the day checks put their findings (one per failed test of a failed day), or null.
  std::vector<Finding>* findings = nullptr;

  // Every position empty: no period, no day duty, no minutes, no marks.
  void Reset();
};

// The (day, month, year) of timeline position t: prevDate for t <= 30, dayDate[t - 31] after; zeros
// outside 0..92.
DayDate PositionDate(const MonthCalendar& cal, int t);

// The month's dayCount kept to 0..31, so that positions computed from it stay inside the timeline
// whatever a damaged file holds.
int MonthDays(const MonthCalendar& cal);

// "%02d/%02d/%04d" of a date.
std::string FormatDayDate(const DayDate& date);
// Appends FormatDayDate(date) to `out` without a temporary text (the checks write many dates per block).
void AppendDayDate(std::string& out, const DayDate& date);
// Appends `value` as printf's "%0*d" with the given width (no padding when width is 0 or 1): digits written
// directly, without the cost of a format string.
void AppendNumber(std::string& out, int64_t value, int width = 0);

// Fills the timeline from the history slots 0..59 and the month's pairings and duty codes (day indexes
// 0..dayCount-1; their pairings may run past the month), as the rule set reads them. Pairing indexes that
// are not in use are ignored.
void BuildDutyTimeline(const Schedule& doc, const TPilot& pilot, DutyRuleSet rules, DutyTimeline& tl);

// dutyRecords of every position: [0] the day's duty minutes, [1] the sum over positions t-6..t (t above 6,
// else 0), [2] the sum over t-27..t (t above 28, else 0).
void FillDutyRecords(const DutyTimeline& tl, TPilot& pilot);

// Local night rests: a period reporting at 07:30 or later (report times after 09:30 count as 09:30) at
// least nine hours after the previous period's end gives its day an LNR; every whole day between the
// previous end (plus 30 minutes) and the report gives one more preceding day an LNR.
void MarkLocalNightRests(DutyTimeline& tl);

// Single days free of duty: a day between two LNR days inside a gap of more than 1409 minutes between
// periods. Position 76 is always examined, alone.
void MarkSingleDaysFree(DutyTimeline& tl);

// The fifth and every further consecutive SDFD position, for positions 0..dayCount+36.
void MarkFiveRestDays(DutyTimeline& tl, int dayCount);

// Builds the 48-hour map (108000 minutes over positions 0..74; the day duties of positions 0..69 set
// their minutes, a reserve duty only every third one) and marks over48 on the position of every set minute
// from 2880 on with more than 1440 set minutes among the 2880 ending at it. Counts itself in over48Builds.
void MarkOver48(DutyTimeline& tl);

// The day checks for positions 27..dayCount+37 that have duty: appends one "Checking " line per day
// examined to carsResults, tries the change of form from the last run of five rest days when a day fails,
// and marks the failed days in tl.failed. The current rule set also tests the 2LNR condition on an exempt
// day when the autumn daylight-saving change falls in the seven days before the end of the previous duty.
void RunCarsDayChecks(const Schedule& doc, TPilot& pilot, DutyTimeline& tl, DutyRuleSet rules);

// When any position failed: " 60h/7d 2LNR Rules" and the failed days of positions 17..68 into the
// exceptions list (days of the month and after it set dayIllegal; the first after the carry-out range ends
// the list with " C/Out"), then "+".
void AppendCarsSummary(const Schedule& doc, TPilot& pilot, const DutyTimeline& tl);

// The table of the run's arrays for positions 0..92, appended to carsResults. `earlyAfterLate`, when
// given, marks the positions that show the "ELN" column (the current rules' reason 1).
void AppendDataArraysDump(const Schedule& doc, TPilot& pilot, const DutyTimeline& tl,
                          const std::array<uint8_t, DutyTimeline::kSize>* earlyAfterLate);

}  // namespace qm
