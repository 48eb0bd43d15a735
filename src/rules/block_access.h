// Small read helpers shared by the assignment engine and the checks: what an employee's day holds, read
// with every index checked, so that a damaged dayAssign value never reads outside the pairing array.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/schedule.h"

namespace qm {

// Crew of the schedule.
inline bool IsCabinCrew(const Schedule& doc) {
  return doc.crewType == kFlightAttendants;
}

// The pairing index held on day d of employee e's block, or -1 when the day holds no pairing (empty,
// a code, a damaged value, a day outside the day arrays).
inline int32_t PairingIndexOn(const Schedule& doc, const TPilot& emp, int d) {
  if (d < 0 || d >= kDaySlots) return -1;
  int32_t v = emp.dayAssign[d];
  return doc.IsPairingIndex(v) ? v : -1;
}

// The pairing record held on day d, or null.
inline const TPair* PairingOn(const Schedule& doc, const TPilot& emp, int d) {
  int32_t p = PairingIndexOn(doc, emp, d);
  return p < 0 ? nullptr : &doc.pairings[p];
}

// Whether day d holds an other-assignment code.
inline bool IsCodeDay(const TPilot& emp, int d) {
  return d >= 0 && d < kDaySlots && emp.dayAssign[d] == kDayCode;
}

// Whether the text holds the given piece.
inline bool Contains(std::string_view text, std::string_view piece) {
  return text.find(piece) != std::string_view::npos;
}

// The last day index the checks and the rest computation walk: dayCount + 30, within the day arrays.
inline int LastWalkDay(const Schedule& doc) {
  int last = doc.dayCount + 30;
  return last < kDaySlots - 1 ? last : kDaySlots - 1;
}

// Days of the month that a pairing's per-day tables can address (daysOfOp has 31 entries).
inline int MonthDays(const Schedule& doc) {
  int n = doc.dayCount;
  if (n < 0) return 0;
  return n < TPair::kDays ? n : TPair::kDays;
}

}  // namespace qm
