// The undo list: every assignment and removal of a pairing occurrence, newest first, at most 201
// transactions, kept in the schedule document (Schedule::undo) and saved in the schedule file as text.
// Codes and request marks are not recorded. Transactions hold indexes, so the list is emptied whenever the
// roster order or the pairing table changes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/schedule.h"
#include "model/ui.h"
#include "model/undo_text.h"
#include "rules/assignment_engine.h"

namespace qm {

// Inserts a transaction at the front; the oldest beyond 201 is dropped.
void RecordTransaction(Schedule& doc, int employee, int pairing, int day, bool assign);

// Undoes the newest transaction: an assignment is removed (RemovePairing), a removal is assigned again
// (AssignPairing, not forced, so it may ask its questions). On success the record the call made and the
// undone one are dropped; when the call refuses, "Unable to UNDO that Transaction" (caption "Quillmarshal")
// is shown and the transaction is dropped all the same. An empty list only beeps (call kNone); otherwise
// the result names the call and its result. (The Undo menu command writes its "Undo" trace line before
// calling this.)
struct UndoResult {
  enum class Call { kNone, kRemove, kAssign };
  Call call = Call::kNone;
  RemoveResult removed = kRemoved;    // call kRemove
  AssignResult assigned = kAssigned;  // call kAssign
  // The transaction was undone.
  bool Undone() const {
    return call == Call::kRemove ? removed == kRemoved : call == Call::kAssign && assigned == kAssigned;
  }
  // The numeric code the command-line tool prints: -1 for an empty list, otherwise the call's result.
  int Code() const {
    return call == Call::kRemove ? ResultCode(removed) : call == Call::kAssign ? ResultCode(assigned) : -1;
  }
  bool operator==(RemoveResult r) const { return call == Call::kRemove && removed == r; }
  bool operator==(AssignResult r) const { return call == Call::kAssign && assigned == r; }
};
//
// Transactions joined into one step (a trade's moves, JoinNewest) are undone together, newest first; the
// result is that of the first call, or of the call that could not be done. When one of them cannot be undone,
// those already undone are made again, "Unable to UNDO that Transaction" is shown and the whole step is
// dropped.
UndoResult UndoLast(Schedule& doc, Ui& ui);

// Joins the newest `count` transactions into one step that one undo takes back whole (count 2 and more;
// fewer transactions on the list join what there is).
void JoinNewest(Schedule& doc, std::size_t count);

// Makes a transaction again (reverse false) or takes it back (reverse true) through the engine without
// asking: the rest checks are skipped and the questions answered Yes, as when a change that was there a
// moment ago is put back. The record the engine makes is not kept. Returns whether the engine did it.
bool ReplayTransaction(Schedule& doc, const TAction& action, bool reverse);

// The history dialog's text: per transaction from the newest "%s\t%d\t%02d/%02d/%04d\t%s+" ("Assign" or
// "Remove", pairing number, day, month and year of the day, employee name).
std::string HistoryText(const Schedule& doc);

// Empties the list.
void ClearUndo(Schedule& doc);

}  // namespace qm
