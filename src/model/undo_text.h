// The stored text form of the undo list (Schedule::undo), as the schedule file holds it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/schedule.h"

namespace qm {

// The undo list never holds more transactions than this.
constexpr std::size_t kMaxUndo = 201;

// "%04d" count, then per transaction from the newest "%02d%04d%04d%04d" (assign, day, employee, pairing):
// 4 + 14n characters. When transactions are joined into one step (a trade), "J" and one character per
// transaction follow ('1' joined to the next older one, '0' not); a reader that stops after the records
// still reads every transaction, only as separate steps.
std::string UndoString(const Schedule& doc);

// Reads the stored form: text shorter than 2 characters is ignored and leaves the list as it was; otherwise
// the list is emptied and the records are read in stored order (newest first). Records missing from a
// short text and records beyond 201 are not read; an unreadable number reads as 0. The joined marks after
// the records are read when they are there and complete. Returns the number of
// transactions read. The indexes are not checked here: whoever undoes a transaction checks them.
std::size_t LoadUndoString(Schedule& doc, std::string_view text);

}  // namespace qm
