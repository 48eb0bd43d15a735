#include "rules/block_edits.h"

#include <cstdio>

#include "model/trace_log.h"
#include "rules/assignment_engine.h"
#include "rules/block_access.h"
#include "rules/block_checks.h"
#include "rules/block_totals.h"
#include "rules/undo_list.h"

namespace qm {

bool ToggleDayLock(Schedule& doc, int e, int d) {
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= doc.dayCount || d >= kDaySlots) return false;
  TPilot& emp = doc.employees[e];
  if (PairingIndexOn(doc, emp, d) < 0) return false;
  uint8_t& lock = emp.dayLocked[static_cast<std::size_t>(d)];
  lock = lock ? 0 : 1;
  // The lock is stored with the schedule: closing without saving must ask.
  doc.modified = 1;
  return true;
}

void UnlockDay(Schedule& doc, int e, int d) {
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= kDaySlots) return;
  doc.employees[e].dayLocked[static_cast<std::size_t>(d)] = 0;
}

bool RemovePairingByRightClick(Schedule& doc, Ui& ui, int e, int d) {
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= kDaySlots) return false;
  TPilot& emp = doc.employees[e];
  const int32_t p = emp.dayAssign[static_cast<std::size_t>(d)];
  if (!doc.IsPairingIndex(p)) return false;
  TPair& pair = doc.pairings[p];
  if (Trace().IsOpen()) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "RemovePair %d %s %d RC", pair.number, emp.name.c_str(),
                  doc.dayDate[static_cast<std::size_t>(d)].day);
    TraceLine(buf);
  }
  if (d < TPair::kDays) {
    int32_t& status = pair.daysOfOp[static_cast<std::size_t>(d)];
    const bool wasHeld = status == kPairHeld || status == -kPairHeld;
    if (status == kPairHeld)
      status = kPairOpen;
    else if (status == -kPairHeld)
      status = -kPairOpen;
    if (wasHeld) NoteOccurrenceChange(doc, p, d, false);
  }
  emp.dayAssign[static_cast<std::size_t>(d)] = kDayEmpty;
  RefreshFigureRow(doc, e);
  RecordTransaction(doc, e, p, d, false);
  CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
  if (IsCabinCrew(doc)) {
    CheckFrenchComplement(doc, e, p, d);
    RecheckFrench(doc, ui);
  }
  doc.modified = 1;
  if (!(doc.pairWindowOpen && doc.showHeld)) RebuildOpenTimeBoard(doc, ui);
  return true;
}

void RecheckEmployee(Schedule& doc, Ui& ui, int e) {
  if (!doc.IsEmployeeRow(e)) return;
  ComputeCredit(doc, ui, e, false);
  CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
  if (doc.crewType == kCaptains) CheckTwoCaptains(doc, ui);
  doc.modified = 1;
}

}  // namespace qm
