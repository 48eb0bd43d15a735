// Changes the block window makes by hand on one employee's day: the lock toggle, the right-click removal of
// a pairing or a code, and the re-check after the employee information was edited. The window asks its
// questions first and repaints afterwards; these functions make the change to the document.
#pragma once

#include <optional>

#include "model/schedule.h"
#include "model/ui.h"
#include "rules/assignment_engine.h"

namespace qm {

// Ctrl-click: turns the lock of day d of employee e on or off when a pairing starts on it inside the
// month. The lock is stored with the schedule, so modified is set. Returns false, changing nothing,
// otherwise.
bool ToggleDayLock(Schedule& doc, int e, int d);

// Clears the lock of day d of employee e (after Yes to "This Pairing is Locked In"); modified is left as
// it was, as the removal that follows sets it.
void UnlockDay(Schedule& doc, int e, int d);

// The right-click removal of the pairing starting on day d of employee e, after its questions: the trace
// line "RemovePair N NAME DAY RC", a held occurrence back to open, the day emptied, the undo record, the
// employee's checks (cabin crew: the French complement and RecheckFrench), modified, and the board rebuilt
// unless the pairing window shows held pairings (the window then only repaints). Returns false, changing
// nothing, when the day holds no pairing.
bool RemovePairingByRightClick(Schedule& doc, Ui& ui, int e, int d);

// A pairing dragged from the day d of employee `from` and dropped on employee `to` (any day of the row):
// RemovePairing from `from`, then AssignPairing to `to` on day d, not forced (its refusals and questions
// apply). Returns nullopt, changing nothing, when day d of `from` holds no pairing or removing it is
// refused. When the assignment fails, the pairing goes back to `from` as it was held, without the
// assignment's checks or questions, and the undo list, the pairing selection and modified are as before the
// drag: a failed drop is no change. Returns the assignment's result.
std::optional<AssignResult> DragPairing(Schedule& doc, Ui& ui, int from, int to, int d);

// After the employee information of e was edited: credit, the employee's checks and (captain schedules)
// the two-captain check; modified is set.
void RecheckEmployee(Schedule& doc, Ui& ui, int e);

}  // namespace qm
