// Findings: what a check found, as data. Every exception and warning of the block checks, and every
// refusal or question of the assignment engine, can be described by one finding: the rule (a stable
// identifier), its kind, the day it marks, the window of days it looked at, the actual figure, the limit and
// the margin, with their unit. The message lists keep their own text forms; the findings say, for each day
// they mark, which duty, which window and by how much.
//
// The checks produce findings only when a caller asks for them (a non-null sink): the ordinary checks after
// every change cost nothing more than before.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"

namespace qm {

enum class FindingKind : uint8_t {
  kException,  // an exception of the block checks (dayIllegal)
  kWarning,    // a warning of the block checks (dayWarn)
  kRefusal,    // the assignment engine refuses the assignment
  kQuestion,   // the assignment engine asks before assigning
};

enum class FindingUnit : uint8_t {
  kNone,     // no figures (a qualification, a refused index)
  kMinutes,  // a duration, shown h:mm
  kDays,     // a number of days
  kUnits,    // fatigue units, held in sixtieths of a unit (100 units = 6000)
  kCount,    // a number of duties, intrusions or members
  kClock,    // a time of day, minutes after the day's midnight (1440 and on: the next day), shown hh:mm;
             // the margin is a duration, early or late
};

// A day index with no day: findings that mark no day (check-pilot credit, two captains).
constexpr int kNoFindingDay = -1000;
// A moment that is not given.
constexpr int32_t kNoMoment = INT32_MIN;

struct Finding {
  std::string_view rule;  // identifier, one of FindingRules() (static text)
  FindingKind kind = FindingKind::kException;
  FindingUnit unit = FindingUnit::kNone;
  // The day index the finding marks (negative: a day before the month, -1 the day before day 0), or
  // kNoFindingDay.
  int day = kNoFindingDay;
  // The window of days the rule looked at, first and last day index (the same numbering).
  int first = kNoFindingDay;
  int last = kNoFindingDay;
  // Actual figure, limit and margin. The margin is negative when the rule is broken and counts how far:
  // limit - actual for a maximum, actual - limit for a minimum.
  int64_t actual = 0;
  int64_t limit = 0;
  int64_t margin = 0;
  // How far below a minimum the rule lets this case pass (a reserve may report 2:01 before its rest has
  // run out): the margin counts from limit - allowance.
  int64_t allowance = 0;
  // The two moments a rest lies between (minutes after day 0's midnight): the end of the duty before and
  // the start of the duty after; kNoMoment when the finding is not about a rest.
  int32_t from = kNoMoment;
  int32_t to = kNoMoment;
  // The pairing index the finding is about, or -1.
  int32_t pairing = -1;
};

using Findings = std::vector<Finding>;

// One rule: its identifier, the sentence that says what it asks, and its limit in words.
struct FindingRule {
  std::string_view id;
  std::string sentence;
  std::string limit;
};
// Every rule a finding can name, in the order the checks run.
std::span<const FindingRule> FindingRules();
// The rule of that identifier, or null.
const FindingRule* FindRule(std::string_view id);

// A plain sentence for one finding, about employee e's block: the day, the window and its duties, the
// actual figure, the limit and the margin. For example "Rest before Sat 05 Apr: 9:45 after the duty
// released Fri 04 Apr 23:15 at YYZ; the limit is 11:00; 1:15 short."
std::string FindingSentence(const Schedule& doc, int e, const Finding& f);
// A short form for a list column: "Rest 1:15 short".
std::string FindingShort(const Finding& f);
// A figure in the finding's unit: "9:45", "3 days", "101.5 units", "4", "06:30".
std::string FormatFigure(int64_t value, FindingUnit unit);
// "Sat 05 Apr" for a day index (a day before the month from the history dates).
std::string FindingDayLabel(const Schedule& doc, int day);

// The findings of day d in sentences, "; " between them, each after "Exception: " or "Warning: "; empty when
// the day has none. What the status bar and the employee info show.
std::string DayFindingsText(const Schedule& doc, int e, const Findings& findings, int d);

// The text of a kind: "exception", "warning", "refusal", "question"; of a unit: "none", "minutes", "days",
// "units", "count", "clock".
std::string_view KindName(FindingKind kind);
std::string_view UnitName(FindingUnit unit);

}  // namespace qm
