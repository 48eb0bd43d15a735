/*
 * Builds the toolbox's buttons and the selection each one carries. The request marks come from a
 * fixed table indexed by mark number; code buttons are made from the schedule's definitions or,
 * when it holds none, from the default rows of its crew kind. Each code button is made by one of
 * two converters, which differ in how they pick the label, which reserve rule they use and the
 * hard time. FindToolboxButton rebuilds the whole list on every call and searches it by label.
 */
#include "rules/toolbox_selection.h"

#include <array>

#include "model/schedule.h"

namespace qm {

namespace {

struct RequestMark {
  const char* label;
  const char* description;
};

// Entry n - 1 is request mark n, so the order fixes each mark's number: "XA" is mark 10 and gets
// value -10.
constexpr std::array<RequestMark, kRequestMarks> kRequestMarkTable{{
    {"X1", "X1 First Request"},
    {"X2", "X2 Second Request"},
    {"X3", "X3 Third Request"},
    {"X4", "X4 Forth Request"},
    {"X5", "X5 Fifth Request"},
    {"X6", "X6 Sixth Request"},
    {"X7", "X7 Seventh Request"},
    {"X8", "X8 Eighth Request"},
    {"X9", "X9 Nineth Request"},
    {"XA", "XA Off in the AM"},
    {"XP", "XP Off in the PM"},
    {"XM", "XM Off in the Middle of Day"},
}};

}  // namespace

ToolboxSelection RequestMarkSelection(int n) {
  ToolboxSelection s;
  // An out-of-range n falls back to mark 1, so n = 0 or n = 13 both give "X1" with value -1.
  if (n < 1 || n > kRequestMarks) n = 1;
  s.code = kRequestMarkTable[n - 1].label;
  s.description = kRequestMarkTable[n - 1].description;
  // A negative value is what IsRequestMark tests; mark 12 holds -12, and code credits of 0 or more
  // never collide with it.
  s.value = -n;
  return s;
}

// Exact, case-sensitive match. The cabin list is a subset of the pilot list, so "RA" labels a
// button on any crew type while "AT" does so only off cabin-crew schedules.
bool IsLabelCode(std::string_view companyCode, int crewType) {
  static constexpr std::array<std::string_view, 4> kCabin{"RA", "RB", "RC", "RE"};
  static constexpr std::array<std::string_view, 11> kPilots{"RA", "RB", "RC", "RE", "RK", "AT",
                                                            "ET", "CF", "FB", "FE", "OR"};
  if (crewType == kFlightAttendants) {
    for (std::string_view c : kCabin)
      if (c == companyCode) return true;
    return false;
  }
  for (std::string_view c : kPilots)
    if (c == companyCode) return true;
  return false;
}

ToolboxSelection SelectionFromDefinition(const TAbsence& definition, int crewType) {
  ToolboxSelection s;
  s.code = IsLabelCode(definition.companyCode, crewType) ? definition.companyCode : definition.code;
  s.description = definition.caption;
  s.companyCode = definition.companyCode;
  s.value = definition.credit;
  s.startTime = definition.startTime;
  s.hoursAtWork = definition.WorkDuration();
  s.hardTime = definition.hardTime;
  s.reserve =
      IsReserveCode(definition.code, definition.companyCode, crewType, ReserveRule::Definition) ? 1 : 0;
  s.containsDuty = definition.containsDuty ? 1 : 0;
  // Inverted flag: includeCredit 0 gives 1, and any other value gives 0.
  s.excludeCredit = definition.includeCredit == 0 ? 1 : 0;
  s.carsDuty = definition.carsDuty ? 1 : 0;
  return s;
}

ToolboxSelection SelectionFromDefaultRow(const DefaultCodeRow& row, int crewType) {
  const TAbsence& a = row.absence;
  ToolboxSelection s;
  s.code = a.code;
  s.description = a.caption;
  s.companyCode = a.companyCode;
  s.value = a.credit;
  s.startTime = a.startTime;
  s.hoursAtWork = a.WorkDuration();
  // Default rows always carry hard time 0, whatever the row holds, unlike a loaded definition.
  s.hardTime = 0;
  s.reserve = IsReserveCode(a.code, a.companyCode, crewType, ReserveRule::ToolboxDefaultRow) ? 1 : 0;
  s.containsDuty = a.containsDuty ? 1 : 0;
  s.excludeCredit = a.includeCredit == 0 ? 1 : 0;
  s.carsDuty = a.carsDuty ? 1 : 0;
  return s;
}

std::vector<ToolboxSelection> ToolboxButtons(const Schedule& doc) {
  std::vector<ToolboxSelection> buttons;
  for (int n = 1; n <= kRequestMarks; ++n) buttons.push_back(RequestMarkSelection(n));
  // Once the schedule holds any definition, no default row is added, even when none is shown; then
  // the toolbox offers only the twelve marks.
  if (doc.absenceCount > 0) {
    // Bounded by both the count and the array's capacity, so a count above kMaxAbsences stops at
    // the last slot.
    for (int i = 0; i < doc.absenceCount && i < Schedule::kMaxAbsences; ++i)
      if (doc.absences[i].showInToolbox)
        buttons.push_back(SelectionFromDefinition(doc.absences[i], doc.crewType));
    return buttons;
  }
  char kind = CrewKindOf(doc.crewType);
  for (int i = 0; i < kDefaultToolboxRows; ++i) {
    DefaultCodeRow row = DefaultRow(i);
    if (row.crewKind == kind && row.hasToolboxButton)
      buttons.push_back(SelectionFromDefaultRow(row, doc.crewType));
  }
  return buttons;
}

std::optional<ToolboxSelection> FindToolboxButton(const Schedule& doc, std::string_view label) {
  // The first match wins, so a definition labelled like a request mark ("X1") is found as the
  // mark, which comes first.
  for (ToolboxSelection& s : ToolboxButtons(doc))
    if (s.code == label) return std::move(s);
  return std::nullopt;
}

}  // namespace qm
