// The predicted-sleepiness report: every duty of the month with its KSS figures, the duties at or above a
// limit worst first, and the whole timeline of duties and inferred sleep as JSON. Reads the figures each
// block keeps (TPilot::sleepiness, recomputed by the checks); changes nothing.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/schedule.h"

namespace qm {

// A timeline minute as a date and time in the base's local time: "2027-04-03T08:00" with separator 'T',
// "2027-04-03 08:00" with ' '. Empty when the month has no calendar.
std::string TimelineMinuteText(const MonthCalendar& cal, int32_t m, char separator);

// One duty of the month as the report lists it: "001 NAME (1001) 2027-04-03 08:00 to 2027-04-03 16:00:
// KSS 4.30 at report, largest 4.30 at 2027-04-03 08:00, 3.42 at release", with " *" added when the largest
// is at or above the limit.
std::string FatigueDutyLine(const Schedule& doc, int row, const DutySleepiness& duty, double limit);

// Every duty of the month of row `row` (or of every employee when row is negative), in roster and time
// order, one line each.
std::vector<std::string> FatigueDutyLines(const Schedule& doc, int row, double limit);

// The duties of the month at or above the limit, worst first (ties in roster and time order), under the
// title "Duties at or above KSS 7.0, worst first"; "None" when there is none. Row negative: every employee.
std::vector<std::string> FatigueReportLines(const Schedule& doc, int row, double limit);

// The limit as written in the report and the JSON: two decimals at most, one at least ("7.0", "7.25").
std::string LimitText(double limit);

// {"limit": 7.0, "employees": [...]} with one employee per line: row, empNumber, name (Latin-1 bytes as
// UTF-8), every duty of the timeline (last month's marked "month": false) and every sleep piece. Row
// negative: every employee but pairing lines.
void WriteFatigueJson(std::ostream& out, const Schedule& doc, int row, double limit);

}  // namespace qm
