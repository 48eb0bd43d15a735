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

namespace qm {

constexpr std::size_t kMaxUndo = 201;

// Inserts a transaction at the front; the oldest beyond 201 is dropped.
void RecordTransaction(Schedule& doc, int employee, int pairing, int day, bool assign);

// Undoes the newest transaction: an assignment is removed (RemovePairing), a removal is assigned again
// (AssignPairing, not forced, so it may ask its questions). On success the record the call made and the
// undone one are dropped; when the call refuses, "Unable to UNDO that Transaction" (caption "Quillmarshal")
// is shown and the transaction is dropped all the same. An empty list only beeps and returns -1; otherwise
// returns the call's result. (The Undo menu command writes its "Undo" trace line before calling this.)
int UndoLast(Schedule& doc, Ui& ui);

// The stored form: "%04d" count, then per transaction from the newest "%02d%04d%04d%04d" (assign, day,
// employee, pairing): 4 + 14n characters.
std::string UndoString(const Schedule& doc);

// Reads the stored form: text shorter than 2 characters is ignored and leaves the list as it was; otherwise
// the list is emptied and the records are read in stored order (newest first). Records missing from a
// short text and records beyond 201 are not read; an unreadable number reads as 0. Returns the number of
// transactions read. (The schedule file reader writes its "LoadUndoRedoString" trace line itself.)
std::size_t LoadUndoString(Schedule& doc, std::string_view text);

// The history dialog's text: per transaction from the newest "%s\t%d\t%02d/%02d/%04d\t%s+" ("Assign" or
// "Remove", pairing number, day, month and year of the day, employee name).
std::string HistoryText(const Schedule& doc);

// Empties the list.
void ClearUndo(Schedule& doc);

}  // namespace qm
