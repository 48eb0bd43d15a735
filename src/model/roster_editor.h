// The roster editor: inserting an employee at a position, deleting one and moving one to another position.
//
// The roster is the ordered list of employee rows of the schedule; its order is the grid's row order
// (seniority). Placeholder rows (empNumber -1, the captain pairing lines) are never listed, moved or
// deleted here; they are expected at the end of the roster. List positions count the listed rows only: list
// position i is the i-th row whose empNumber is 0 or more.
//
// A row keeps its whole block (every per-day item, its messages and marks) when it moves. Every change
// here marks the schedule modified, and every change except MoveRow itself empties the undo list, whose
// transactions name rows by index; the caller that moves a row without emptying the list (the grid's small
// move dialog) renumbers the transactions instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// The longest name the Name edit takes and the most digits of the Index and employee-number edits.
inline constexpr std::size_t kRosterNameLimit = 19;
inline constexpr std::size_t kRosterIndexDigits = 3;
inline constexpr std::size_t kRosterNumberDigits = 9;

// The caption of the roster editor's refusals.
inline constexpr std::string_view kRosterOopsCaption = "Oops";

// The rows the editor lists (empNumber >= 0), in roster order.
std::vector<int32_t> RosterListRows(const Schedule& doc);

// The roster editor's list line of a row: "%03d   %s   %ld" (row number from 1, name, employee number).
std::string RosterListLine(const Schedule& doc, int32_t row);
// The move dialog's list line of a row: "%03d %s" (row number from 1, name).
std::string MoveListLine(const Schedule& doc, int32_t row);
// The move dialog's text: "Select Position to Move %s to." with the row's name.
std::string MoveDialogText(const Schedule& doc, int32_t row);

// The edit a refused insert puts the focus on.
enum class RosterField { None, Index, Name, Number };

// Insert Employee. `index` is the Index edit's value (list position from 1), `number` the employee
// number. Refusals, in this order, caption "Oops": a position below 1 or past the end of the list plus one
// "Invalid Roster Number!" (Index); an empty name "Name must be 1 + letters!" (Name); a negative number
// "Invalid Employee Number!" (Number); a number other than 0 that a row already has "Duplicate Employee
// Number with %s" (that row's name; Number); a full roster (1000 rows) kRosterFullText (Index). Otherwise
// the rows from the position on move one place down, the new row starts reset with the name and number,
// the undo list is emptied and the result is None. A refusal changes nothing and names the edit to focus.
inline constexpr std::string_view kRosterFullText = "The Roster is Full! 1000 Employees Maximum";
RosterField InsertEmployee(Schedule& doc, Ui& ui, int64_t index, std::string_view name, int64_t number);

// Delete Selected Employee: `row` is the roster row, -1 for no selection. No selection: "I Don't know who
// to Delete!" (caption "Oops"); a placeholder row: "Cannot delete Capt Pairings Lines. Use Edit.. Setup
// Crew Types" (caption "Quillmarshal"); both return false and change nothing. Otherwise every pairing
// occurrence the row holds becomes open again (daysOfOp -1 when it was marked, else 1), the rows after it
// move one place up, the freed last row is reset, employeeCount drops by one and the undo list is emptied.
bool DeleteEmployee(Schedule& doc, Ui& ui, int32_t row);

// Moves the record of row `from` to row `to`, the rows between moving one place towards `from`. Nothing
// else changes (the undo list neither). False, without change, when either is not a row in use or is a
// placeholder, or they are equal.
bool MoveRow(Schedule& doc, int32_t from, int32_t to);

// The drag of the roster editor's list: the line at list position `from` dropped at list position `to`
// (both from 0). Moves the row (MoveRow) and empties the undo list; returns the status text "%s MOVED TO
// POSITION %03d" (name, target position from 1), or an empty text when nothing moved.
std::string DragEmployee(Schedule& doc, int32_t from, int32_t to);
// The status text while dragging the line at list position `from` over list position `to`: "MOVE %s TO
// POSITION %03d".
std::string DragStatusText(const Schedule& doc, int32_t from, int32_t to);

// The row numbers of the undo transactions after MoveRow(from, to), so that each still names the same
// employee.
void RenumberUndoAfterMove(Schedule& doc, int32_t from, int32_t to);

}  // namespace qm
