// The board of the pairing window: the month's pairings that can still be assigned, laid out on the grid's
// day columns. Pairings are grouped by adjusted length (one-day pairings first, long and overnight ones
// last), sorted by duty start inside a group and packed into rows first-fit, one blank row between groups.
// The board lives in the document (openBoard); the pairing window only draws it.
#pragma once

#include <cstdint>
#include <vector>

#include "model/schedule.h"

namespace qm {

// The group (1..8) of a pairing in the board's display order: 1..6 for that adjusted length without an
// overnight spill, 7 for length 7 without a spill or any length that spills overnight, 8 for 8 days or more.
int BoardGroupOf(const TPair& pair);

// The display order: every pairing in use, group by group, each group sorted by onTime (stable, so equal
// start times keep index order).
std::vector<int32_t> BoardDisplayOrder(const Schedule& doc);

// Recomputes every pairing's credit class, the display order and openBoard: an occurrence is placed when the
// pairing operates that day, is open or held pairings are shown (showHeld), and is selected by the pairing
// filters when they are on (pairFilterOn). Then looks the picked pairing's row up again (selRow: the first
// row holding selPair in column selDay, -1 when it is no longer on the board). Rows past the board's 6000
// are never used: an occurrence that finds no row there is left off.
void FillOpenTimeBoard(Schedule& doc);

// Brings openBoard up to date after occurrences of pairing p alone turned held or open since the last fill:
// p's run of the display order is packed again and the runs after it move with its new height, which gives
// the board a whole fill would give. Returns false, and the caller fills the board whole, when the board is
// not current (FillOpenTimeBoard not run since the pairings, the month or the board settings changed) or
// the rows would reach the board's end.
bool RepairOpenTimeBoard(Schedule& doc, int32_t p);

// The first board row holding pairing p in column d, or -1.
int32_t BoardRowOf(const Schedule& doc, int32_t p, int d);

}  // namespace qm
