// Block legality checks: each employee's block checked against the contract and regulatory rules. Nothing
// is refused here; the results are written into the employee record: the exceptions list (illegalities),
// the warnings list (warnings), the duty-period rule text (carsResults), and the day marks dayIllegal and
// dayWarn. Each message is a title followed by items (usually " %d", a day of month) and ends with "+".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/schedule.h"
#include "model/ui.h"
#include "rules/duty_timeline.h"
#include "rules/findings.h"

namespace qm {

// Rechecks employee e: empties the three lists and the two mark arrays and refills them. Pilots: rest,
// fatigue units, 112 hours hard in 28 days, 300 hours hard in 90 days, long duties, the duty-period rules
// (CheckDutyPeriods, when oldRules) or the fatigue rules (CheckFatigue, otherwise), 192 hours of duty in 28
// days, consecutive days on, reserve mix, then check-pilot credit (Checker), YTZ and YCG qualification and
// USA pairings (65+) where they apply. Cabin crew: rest, days on and off, French pair, fam pairing, reduced-
// block reserve grouping. A pairing line (empNumber -1) and a row out of range are left untouched.
// With the current rules it also recomputes the block's predicted sleepiness (UpdateSleepiness).
// Sends a Rows note for e.
void CheckBlock(Schedule& doc, Ui& ui, int e, DutyRuleSet rules);
// CheckBlock that also appends to `findings` one finding per day each exception and warning marks (and one
// for the check-pilot credit, which marks no day), check by check in the order they run. The lists and
// marks written are the same as CheckBlock's.
void CheckBlock(Schedule& doc, Ui& ui, int e, DutyRuleSet rules, Findings& findings);

// CheckBlock with the same lists, marks and duty records, but carsResults left empty: for callers that read
// only those (who-is-legal, the old-rules pass of the warnings report), the per-day trace and the data
// arrays table are not written, and the kept sleepiness figures are left as they are.
void CheckBlockWithoutCarsText(Schedule& doc, Ui& ui, int e, DutyRuleSet rules);

// Everything CheckBlock writes into an employee record: the three lists, the two mark arrays and the duty
// records. Callers that check a block for a moment (who-is-legal) or keep one pass's results (the warnings
// report) swap them out and back instead of copying the whole record.
struct CheckResults {
  std::string illegalities, carsResults, warnings;
  std::array<uint8_t, kDaySlots> dayIllegal{};
  std::array<uint8_t, kDaySlots> dayWarn{};
  std::array<std::array<int32_t, 3>, kPilotDutyRecords> dutyRecords{};
};
// Exchanges the results held by `emp` with those in `results`.
void SwapCheckResults(TPilot& emp, CheckResults& results);

// The findings of employee e's block under the current rules (and, in captain schedules, its two-captain
// finding), without touching the record: its lists, marks and duty records are as they were, and nothing is
// repainted. Empty for a pairing line or a row out of range.
Findings BlockFindings(Schedule& doc, int e);
// The findings of day d of employee e's block in sentences (DayFindingsText of BlockFindings), for the
// status bar: empty when the day has none.
std::string DayFindingsStatus(Schedule& doc, int e, int d);

// Captain schedules: for every employee with an age or medical flag holding a second-captain copy (a
// pairing index above lastBasePairIndex), when the first captain of the same pairing number that day shares
// the flag, appends " Both 60 on 2 Capt Pair+" or " Both MED on 2 Capt Pair+" (Med wins, the last day
// decides). An employee whose list already holds such a message is rechecked first. Does nothing on other
// schedules.
void CheckTwoCaptains(Schedule& doc, Ui& ui);
// CheckTwoCaptains that also appends employee e's two-captain finding (the deciding day) to `findings`.
void CheckTwoCaptains(Schedule& doc, Ui& ui, int e, Findings& findings);

// The consistency repair run at build: every held occurrence is set open, then every day slot of every
// employee (the month's days in order, then the days after it, where no pairing can start) is checked: a
// value that is not a code, empty or a pairing in use becomes empty ("Error 100 Emp %s "); a pairing whose
// occurrence is not open that day (not operated, or already taken by an earlier employee) becomes empty
// ("Error 101 Emp %s Day %d"); the others are held again. When anything was mended the texts, followed by "
// Errors Corrected OK to proceed", are shown (caption "Quillmarshal"). Returns the number of days mended.
int RepairAssignments(Schedule& doc, Ui& ui);

// The day hard time of employee e, day indexes 0..61: each pairing's hardTime of pairing day k on its start
// day + k, each code day's hard time.
std::array<int32_t, kDaySlots> DayHardTime(const Schedule& doc, const TPilot& emp);

}  // namespace qm
