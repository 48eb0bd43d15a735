// The difference between two versions of one crew group's month: what a scheduler, a crew member or a
// publishing run asks after the month is out ("what changed?").
//
// Employees are matched by employee number (when above 0), then by name; pairings by their name, crew
// position and, among copies with the same name and position, their order in the pairing table. For each
// matched employee the diff lists every day (0..dayCount+30) whose assignment (pairing or code, with the
// code's details), request mark or lock changed, the block credit, and the exception and warning texts
// added and removed; then the employees added and removed, the pairings added, removed and changed (times,
// credit, days of operation) and the month's open time. The computed fields (credit, message lists) are
// read as they stand: build or check both documents first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"

namespace qm {

enum class ChangeKind {
  kEmployeeAdded,
  kEmployeeRemoved,
  kAssignment,  // the pairing or code of a day
  kRequest,     // the requested-day-off mark of a day
  kLock,        // the lock of a day
  kCredit,
  kExceptionAdded,
  kExceptionRemoved,
  kWarningAdded,
  kWarningRemoved,
  kPairingAdded,
  kPairingRemoved,
  kPairingTimes,  // report, release or time away from base
  kPairingCredit,
  kPairingDays,  // days of operation
  kOpenTime,
};

// The word a change kind is written with: "employee added", "assignment", "request", "lock", "credit",
// "exception added", "exception removed", "warning added", "warning removed", "pairing added", "pairing
// removed", "times", "pairing credit", "days", "open time".
std::string_view ChangeKindName(ChangeKind kind);

struct ScheduleChange {
  ChangeKind kind = ChangeKind::kAssignment;
  int32_t oldRow = -1;  // the employee's row in the old and the new document (-1: not there)
  int32_t newRow = -1;
  int32_t oldPairing = -1;  // the pairing's index in the old and the new document (-1: not there)
  int32_t newPairing = -1;
  int32_t day = -1;     // day index of a day change, -1 otherwise
  std::string subject;  // "NAME (NUMBER)", "V8101 CA" or empty for the month
  std::string date;     // "YYYY-MM-DD" of a day change
  std::string before;   // "-" for nothing
  std::string after;
};

struct ScheduleDiff {
  bool refused = false;
  std::string refusal;  // why the two documents cannot be compared
  std::vector<ScheduleChange> changes;
  bool Same() const { return !refused && changes.empty(); }
};

// Compares `before` with `after`. Documents of different crew types, crew groups or months are refused:
// "Not the same crew group and month: GROUP MONTH YEAR and GROUP MONTH YEAR". Changes come grouped by
// employee (in the new roster order, removed employees after them in the old order; per employee: added or
// removed, the days in order, the credit, the exceptions, the warnings), then the pairings in the new
// table's order (removed ones last) and the open time.
ScheduleDiff DiffSchedules(const Schedule& before, const Schedule& after);

// One line for a change: "SUBJECT DATE: KIND BEFORE -> AFTER", "SUBJECT: exception added: TEXT",
// "SUBJECT: employee added", "open time BEFORE -> AFTER" and the like.
std::string ChangeText(const ScheduleChange& change);

// The summary line: "No changes" or "N changes: E employees changed, A added, R removed; P pairings
// changed, PA added, PR removed; open time BEFORE -> AFTER" (the open time part only when it changed).
std::string DiffSummary(const ScheduleDiff& diff);

// The changes of one employee of the new document (row), or of the old document's row for a removed
// employee when `newRow` is false.
std::vector<const ScheduleChange*> ChangesOfEmployee(const ScheduleDiff& diff, int32_t row,
                                                     bool newRow = true);

}  // namespace qm
