// What follows a change made by the pairing and roster editors when the blocks are built: the pairing's
// validation, the checks and credits of the employees concerned, the line, the open time, the pairing
// board and the coverage.
#pragma once

#include <cstdint>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// After pairing p was stored by the pairing editor: runs the pairing's validation; when blocks are built,
// reruns CheckBlock and ComputeCredit of every employee who holds p and of those in `removedFrom` (whose
// block just lost it), CheckTwoCaptains on captain schedules, ComputeLine, the pairing board, the open
// time and the net coverage, and sends an Everything note.
void PairingEdited(Schedule& doc, Ui& ui, int32_t p, const std::vector<int32_t>& removedFrom);

// The grid's small move dialog: moves row `row` to the row at list position `listPosition` (from 0) of the
// roster list (RosterListRows). The undo list is kept, its transactions renumbered so that each still
// names its employee. Sets modified; when blocks are built recomputes the line and the net coverage. Sends
// an Everything note. Returns false, changing nothing, when the position is the row's own or not in the
// list, or the row is not a listed row.
bool MoveEmployee(Schedule& doc, Ui& ui, int32_t row, int32_t listPosition);

}  // namespace qm
