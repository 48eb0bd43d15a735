// The undo list: every assignment and removal of a pairing occurrence, newest first, at most 201
// transactions, kept in the schedule document (Schedule::undo) and saved in the schedule file as text.
// Codes and request marks are not recorded. Transactions hold indexes, so the list is emptied whenever the
// roster order or the pairing table changes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/schedule.h"
#include "model/undo_text.h"
#include "model/ui.h"

namespace qm {

// Inserts a transaction at the front; the oldest beyond 201 is dropped.
void RecordTransaction(Schedule& doc, int employee, int pairing, int day, bool assign);

// Undoes the newest transaction: an assignment is removed (RemovePairing), a removal is assigned again
// (AssignPairing, not forced, so it may ask its questions). On success the record the call made and the
// undone one are dropped; when the call refuses, "Unable to UNDO that Transaction" (caption "Quillmarshal")
// is shown and the transaction is dropped all the same. An empty list only beeps and returns -1; otherwise
// returns the call's result. (The Undo menu command writes its "Undo" trace line before calling this.)
int UndoLast(Schedule& doc, Ui& ui);

// The history dialog's text: per transaction from the newest "%s\t%d\t%02d/%02d/%04d\t%s+" ("Assign" or
// "Remove", pairing number, day, month and year of the day, employee name).
std::string HistoryText(const Schedule& doc);

// Empties the list.
void ClearUndo(Schedule& doc);

}  // namespace qm
