/*
 * Passes a pairing edit or a roster row move on to the schedule's derived results. Each employee's
 * checks and credits are redone first, then the schedule-wide line, open time and coverage that
 * read them. Each path ends with a change note.
 */
#include "rules/editor_effects.h"

#include <algorithm>

#include "model/roster_editor.h"
#include "rules/assignment_engine.h"
#include "rules/block_checks.h"
#include "rules/block_totals.h"

namespace qm {

void PairingEdited(Schedule& doc, Ui& ui, int32_t p, const std::vector<int32_t>& removedFrom) {
  if (!doc.IsPairingIndex(p)) return;
  doc.pairings[p].Validate(doc.dayCount, doc.airportTable);
  if (doc.blocksBuilt != 0) {
    // Employees in removedFrom no longer hold p, so the scan below cannot find them. Merged,
    // sorted and deduplicated, each concerned employee is rechecked once.
    std::vector<int32_t> concerned = removedFrom;
    for (int32_t e = 0; e < doc.employeeCount; ++e) {
      const auto& days = doc.employees[e].dayAssign;
      if (std::find(days.begin(), days.end(), p) != days.end()) concerned.push_back(e);
    }
    std::sort(concerned.begin(), concerned.end());
    concerned.erase(std::unique(concerned.begin(), concerned.end()), concerned.end());
    for (int32_t e : concerned) {
      if (!doc.IsEmployeeRow(e)) continue;
      CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
      ComputeCredit(doc, ui, e, false);
    }
    CheckTwoCaptains(doc, ui);
    ComputeLine(doc, ui);
    RebuildOpenTimeBoard(doc, ui);
    ComputeOpenTime(doc, ui);
    ComputeNetCoverage(doc, ui);
  }
  ui.Changed({});
}

bool MoveEmployee(Schedule& doc, Ui& ui, int32_t row, int32_t listPosition) {
  const std::vector<int32_t> rows = RosterListRows(doc);
  if (listPosition < 0 || listPosition >= static_cast<int32_t>(rows.size())) return false;
  const int32_t target = rows[static_cast<std::size_t>(listPosition)];
  // A failed move returns before the undo list is renumbered or modified is set, so nothing
  // changes.
  if (!MoveRow(doc, row, target)) return false;
  RenumberUndoAfterMove(doc, row, target);
  doc.modified = 1;
  if (doc.blocksBuilt != 0) {
    ComputeLine(doc, ui);
    ComputeNetCoverage(doc, ui);
  }
  ui.Changed({});
  return true;
}

}  // namespace qm
