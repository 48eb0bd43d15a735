// The assignment engine: putting work on an employee's block and taking it off again, and keeping every
// figure derived from the blocks current afterwards.
//
// Work is a pairing occurrence (a pairing index and the day it starts) or an other-assignment code put on
// one day from the toolbox selection. Refusals return a code and change nothing; questions go through the
// Ui (Yes/No, No leaves the schedule unchanged); repaints are Ui change notes. After a change of a pairing
// the engine runs, in order: the undo record, a repaint of the changed cells, CheckBlock of the employee,
// the two-captain check (captain schedules) or RecheckFrench (cabin crew), the pairing window refresh,
// ComputeCredit, ComputeLine, ComputeNetCoverage, modified, ComputeOpenTime. Codes and request marks also
// bring the coverage up to date, so netCoverage is current after every operation here.
#pragma once

#include <cstdint>
#include <string>

#include "model/schedule.h"
#include "model/ui.h"
#include "rules/findings.h"
#include "rules/toolbox_selection.h"

namespace qm {

// Results of AssignPairing.
enum class AssignResult : int {
  kAssigned = 0,
  kAssignDayTaken = 1,  // day not empty, rest below the minimum, or No to the French / short-rest question
  kAssignNotOperating = 2,  // the pairing doesn't operate that day (or the day is outside the month)
  kAssignHeld = 3,          // the occurrence is already held
  kAssignBadEmployee = 4,
  kAssignBadPairing = 5,
  kAssignReserveRefused = 6,  // No to the bidding-reserve question
};
using enum AssignResult;

// Results of RemovePairing.
enum class RemoveResult : int {
  kRemoved = 0,
  kRemoveNoPairing = 1,  // the day holds no pairing, or not this one
  kRemoveNotOperating = 2,
  kRemoveOpen = 3,  // the occurrence is not held
  kRemoveBadEmployee = 4,
  kRemoveBadPairing = 5,
};
using enum RemoveResult;

// The numeric result code the command-line tool prints.
constexpr int ResultCode(AssignResult r) {
  return static_cast<int>(r);
}
constexpr int ResultCode(RemoveResult r) {
  return static_cast<int>(r);
}

// The text the who-is-legal dialog shows for an AssignPairing result; empty for 0 and 6.
std::string AssignResultText(AssignResult result);

// Assigns the occurrence of pairing p starting on day d to employee e. Refuses (in this order) a row out
// of range (4), a pairing out of range (5), a day outside the month or a day the pairing doesn't operate
// (2), an occupied day (1), a held occurrence (3). Asks "Employee Bidding Reserve. Do you want to assign
// this pairing anyways" (empty caption) of a bidding-reserve employee even when forced; No returns 6.
// Unless forced: refuses (1, no message) a rest below 660 minutes (pilots) or 600 (cabin crew) before or
// after the duty, taking the daylight-saving change into account; for cabin crew asks about a missing
// French-speaking member (CheckFrenchComplement); for an employee with a number above 0 asks about a rest
// below 720 minutes. Then commits, records the transaction for undo and runs the follow-ups.
// `why`, when given, receives the finding of a refusal (codes 1-6): the rule, and for a rest the rest
// before or after with its two moments; it is left alone when the pairing is assigned.
AssignResult AssignPairing(Schedule& doc, Ui& ui, int e, int p, int d, bool forced, Finding* why = nullptr);

// A dry run of AssignPairing: the refusal it would make without asking (its finding alone), or the
// questions it would ask (bidding reserve; unless forced the refusals of a rest below the minimum, the
// French complement and the short rests), each as a finding. Nothing is asked and nothing changes. Empty
// when the assignment would go through without a question.
Findings AssignmentFindings(Schedule& doc, int e, int p, int d, bool forced);

// Removes the occurrence of pairing p starting on day d from employee e: refuses a row out of range (4),
// a pairing out of range (5), a day outside the month or not operated (2), a day that does not hold p (1),
// an occurrence that is not held (3). Then commits, records the transaction and runs the follow-ups.
RemoveResult RemovePairing(Schedule& doc, Ui& ui, int e, int p, int d);

// Puts the toolbox selection on day d of employee e. Does nothing on a day inside a pairing (before the
// pairing's last day). A code goes only on an empty day of an employee who is not a pairing line: the day
// gets the code's details, then the credit, the line, wholeMonthLeave, modified and the employee's checks
// are brought up to date (codes are not recorded for undo). A request mark goes through ToggleRequestMark.
// Returns true when the block changed.
bool PutCode(Schedule& doc, Ui& ui, int e, int d, const ToolboxSelection& selection);

// Takes the code off day d of employee e, as the right button on a code day does after its question:
// the day's details, code and company code are cleared and the day emptied; then wholeMonthLeave, the
// credit, the line, the coverage, the employee's checks (and the captains' pairing check) and the open time
// are brought up to date, and modified is set. Code removals are not recorded for undo. Returns false,
// changing nothing, when the day holds no code.
bool RemoveCode(Schedule& doc, Ui& ui, int e, int d);

// Sets or clears the requested-day-off mark of an empty day of an employee who is not a pairing line: a
// mark already there is cleared, otherwise dayOffRequest[d] = |mark| (1..51; other values are ignored).
// Sets modified. Returns true when the block changed.
bool ToggleRequestMark(Schedule& doc, Ui& ui, int e, int d, int32_t mark);

// Cabin crew: whether the French complement of pairing p on day d holds if employee e takes it. Passes
// when the pairing's listing lacks "FRENCH PAIRING" or e is French qualified. Otherwise the other cabin
// positions (up to 10 pairings with the same number and prefix) are looked up in the roster; each holder
// found gets frenchUpToDate cleared. Passes when fewer non-French members were found than positions exist.
// `other` is the more junior of e and the holder of the last position (e when there is none).
struct FrenchComplement {
  bool holds = true;
  int other = -1;
};
FrenchComplement CheckFrenchComplement(Schedule& doc, int e, int p, int d);

// Reruns CheckBlock of every employee whose frenchUpToDate is clear, then sets it again.
void RecheckFrench(Schedule& doc, Ui& ui);

// The pairing window's Rebuild: credit classes, display order and board (FillOpenTimeBoard), then the
// window's own layout through the hook its owner installs (engine_hooks.h), then a Board note while the
// window is open.
void RebuildOpenTimeBoard(Schedule& doc, Ui& ui);

}  // namespace qm
