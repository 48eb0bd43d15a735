// Trades between crew members after the month is out: a set of moves of pairing occurrences between two
// employees (X gives A to Y and Y gives B to X), or one side only (a give-away to another employee or to
// open time, a pick-up from open time).
//
// A trade is checked as a whole through the assignment engine: every removal first, then every
// assignment, each with the engine's refusals and its questions (answered by the caller's Ui), and the
// blocks checked after every move. It is applied as one step of the undo list, so that one undo takes the
// whole trade back; when one move is refused nothing of the trade stays. A dry run ("Try") checks it the
// same way and puts everything back: the document is as it was, undo list and modified flag included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// One pairing occurrence changing hands: the occurrence of `pairing` that starts on `day` goes from
// employee `from` to employee `to`; -1 on either side is open time.
struct TradeMove {
  int32_t pairing = -1;
  int32_t day = -1;
  int32_t from = -1;
  int32_t to = -1;
};

// What a trade does to one employee's block.
struct TradeSide {
  int32_t employee = -1;
  bool refused = false;  // a move of this side was refused (refusal says why)
  std::string refusal;
  int32_t creditBefore = 0;  // block credit, minutes
  int32_t creditAfter = 0;
  std::vector<std::string> exceptionsAdded;  // exception texts the trade adds to the block
  std::vector<std::string> exceptionsRemoved;
  std::vector<std::string> warningsAdded;
  // Legal: no move refused and no exception added.
  bool Legal() const { return !refused && exceptionsAdded.empty(); }
};

struct TradeResult {
  bool accepted = false;         // every move went through (and, unless a dry run, the trade stays)
  bool applied = false;          // the document now holds the trade
  std::string refusal;           // why it was refused, when a move was refused or the moves are not a trade
  std::vector<TradeSide> sides;  // the employees of the trade in the order they first appear
};

// The moves of a trade between `from` and `to` (-1: open time): `from` gives the occurrence of `pairing`
// on `day`; when `backPairing` is not -1, `to` gives the occurrence of `backPairing` on `backDay` back.
std::vector<TradeMove> TwoWayTrade(int32_t from, int32_t to, int32_t pairing, int32_t day,
                                   int32_t backPairing, int32_t backDay);

// Checks the trade and, when `apply` is set and every move goes through, keeps it as one undo step.
// Refused before any move, with the document untouched: no moves ("Nothing to trade"), a pairing that is
// not in use or a day outside the month ("No such pairing occurrence: ..."), an occurrence the giver does
// not hold or, from open time, that is not open ("... does not hold ..." / "... is not open"), a row out of
// range ("No such employee row"), a move to the giver himself ("A move must change hands"). A move the
// engine refuses names the employee and the engine's reason; the moves already made are then taken back.
// After a dry run or a refusal the document is as it was: blocks, computed figures, undo list, modified,
// selections; a Everything change note is sent when anything was put back.
TradeResult CheckTrade(Schedule& doc, Ui& ui, const std::vector<TradeMove>& moves, bool apply);

}  // namespace qm
