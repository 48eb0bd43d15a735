/*
 * Tries a set of pairing-occurrence moves between employee rows or open time through the
 * assignment engine, and reports each employee's credit and message changes. CheckTrade checks
 * every move first, then makes all removals, then all assignments, and records each engine call
 * that goes through. After a refusal or a dry run it replays those calls newest first and restores
 * the undo list, the modified flag and the selection. An accepted, applied trade instead joins the
 * recorded calls into one undo step. TwoWayTrade builds the one- or two-move list that CheckTrade
 * takes.
 */
#include "rules/trade.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "rules/assignment_engine.h"
#include "rules/message_list.h"
#include "rules/undo_list.h"

namespace qm {

namespace {

// std::set_difference needs both lists sorted; an item that appears in a more often than in b is
// kept that many extra times.
std::vector<std::string> Minus(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

std::string Occurrence(const Schedule& doc, int32_t p, int32_t d) {
  std::string text = doc.IsPairingIndex(p) ? doc.pairings[p].Name() : "pairing " + std::to_string(p);
  // The date is appended only for a valid day slot; otherwise the text is the name alone.
  if (d >= 0 && d < kDaySlots) {
    const DayDate& date = doc.dayDate[d];
    char buf[32];
    std::snprintf(buf, sizeof buf, " on %04d-%02d-%02d", date.year, date.month, date.day);
    text += buf;
  }
  return text;
}

// Why a move is not a move of this document, or empty.
std::string MoveProblem(const Schedule& doc, const TradeMove& m) {
  // The occurrence is checked first, because the later checks index pairings and dayAssign with
  // m.pairing and m.day.
  if (!doc.IsPairingIndex(m.pairing) || m.day < 0 || m.day >= doc.dayCount ||
      !doc.pairings[m.pairing].Operates(m.day))
    return "No such pairing occurrence: " + Occurrence(doc, m.pairing, m.day);
  // -1 on either side stands for open time.
  if ((m.from != -1 && !doc.IsEmployeeRow(m.from)) || (m.to != -1 && !doc.IsEmployeeRow(m.to)))
    return "No such employee row";
  // This also refuses a move from open time to open time (both -1).
  if (m.from == m.to) return "A move must change hands: " + Occurrence(doc, m.pairing, m.day);
  if (m.from == -1) {
    if (doc.pairings[m.pairing].HeldOn(m.day)) return Occurrence(doc, m.pairing, m.day) + " is not open";
  } else if (doc.employees[m.from].dayAssign[m.day] != m.pairing) {
    return doc.employees[m.from].name + " does not hold " + Occurrence(doc, m.pairing, m.day);
  }
  return "";
}

std::string AssignRefusal(const Schedule& doc, AssignResult r, int32_t e, int32_t d) {
  if (r == kAssignReserveRefused) return "Not assigned: the employee bids reserve";
  // A day-taken result while the employee's day is still empty gets the rest-or-question text
  // instead of the engine's own.
  if (r == kAssignDayTaken && doc.employees[e].dayAssign[d] == kDayEmpty)
    return "Can't Assign. The rest before or after would be too short, or a question was answered No";
  return AssignResultText(r);
}

}  // namespace

std::vector<TradeMove> TwoWayTrade(int32_t from, int32_t to, int32_t pairing, int32_t day,
                                   int32_t backPairing, int32_t backDay) {
  // The first move hands pairing from -> to; backPairing -1 makes it one-way, and otherwise the
  // back move goes to -> from.
  std::vector<TradeMove> moves{{pairing, day, from, to}};
  if (backPairing != -1) moves.push_back({backPairing, backDay, to, from});
  return moves;
}

TradeResult CheckTrade(Schedule& doc, Ui& ui, const std::vector<TradeMove>& moves, bool apply) {
  TradeResult result;
  if (moves.empty()) {
    result.refusal = "Nothing to trade";
    return result;
  }
  // Every move is checked before any engine call, so a bad move leaves the document untouched.
  for (const TradeMove& m : moves) {
    result.refusal = MoveProblem(doc, m);
    if (!result.refusal.empty()) return result;
  }
  // The returned pointer points into result.sides; it is kept only after the sides loop below,
  // once the vector no longer grows.
  auto sideOf = [&result](int32_t e) -> TradeSide* {
    for (TradeSide& s : result.sides)
      if (s.employee == e) return &s;
    return nullptr;
  };
  for (const TradeMove& m : moves) {
    for (int32_t e : {m.from, m.to}) {
      if (e == -1 || sideOf(e)) continue;
      TradeSide& s = result.sides.emplace_back();
      s.employee = e;
      // creditAfter starts equal to creditBefore, so a refused trade reports no change.
      s.creditBefore = s.creditAfter = doc.employees[e].BlockCredit();
    }
  }
  // These lists run parallel to result.sides, index for index.
  std::vector<std::vector<std::string>> exceptionsBefore, warningsBefore;
  for (const TradeSide& s : result.sides) {
    exceptionsBefore.push_back(MessageItems(doc.employees[s.employee].illegalities));
    warningsBefore.push_back(MessageItems(doc.employees[s.employee].warnings));
  }

  // What the engine is about to change besides the blocks, put back after a dry run or a refusal.
  const std::vector<TAction> undoBefore = doc.undo;
  const bool modifiedBefore = doc.modified;
  const int32_t sel[6] = {doc.selPair, doc.selDay, doc.selRow, doc.lastPair, doc.lastDay, doc.lastRow};

  // The first field of each entry is 0 for a removal and 1 for an assignment, as ReplayTransaction
  // receives it.
  std::vector<TAction> made;  // the engine calls that went through, in order
  // Removals first, so that two occurrences on overlapping days can change hands.
  for (const TradeMove& m : moves) {
    if (m.from == -1) continue;
    const RemoveResult r = RemovePairing(doc, ui, m.from, m.pairing, m.day);
    if (r != kRemoved) {
      // This is never null: every non-open m.from got a side above.
      TradeSide* s = sideOf(m.from);
      s->refused = true;
      s->refusal = "Can't remove " + Occurrence(doc, m.pairing, m.day);
      result.refusal = doc.employees[m.from].name + ": " + s->refusal;
      break;
    }
    made.push_back({0, m.day, m.from, m.pairing});
  }
  // Assignments run only when every removal went through.
  if (result.refusal.empty()) {
    for (const TradeMove& m : moves) {
      if (m.to == -1) continue;
      const AssignResult r = AssignPairing(doc, ui, m.to, m.pairing, m.day, false);
      if (r != kAssigned) {
        TradeSide* s = sideOf(m.to);
        s->refused = true;
        s->refusal = AssignRefusal(doc, r, m.to, m.day) + " (" + Occurrence(doc, m.pairing, m.day) + ")";
        result.refusal = doc.employees[m.to].name + ": " + s->refusal;
        break;
      }
      made.push_back({1, m.day, m.to, m.pairing});
    }
  }
  result.accepted = result.refusal.empty();

  // A refused trade changes nobody's block: its sides keep their figures, the refusal says why.
  for (std::size_t i = 0; result.accepted && i < result.sides.size(); ++i) {
    // The after figures are filled only for an accepted trade; i matches the before lists.
    TradeSide& s = result.sides[i];
    const TPilot& pilot = doc.employees[s.employee];
    s.creditAfter = pilot.BlockCredit();
    const std::vector<std::string> exceptions = MessageItems(pilot.illegalities);
    s.exceptionsAdded = Minus(exceptions, exceptionsBefore[i]);
    s.exceptionsRemoved = Minus(exceptionsBefore[i], exceptions);
    s.warningsAdded = Minus(MessageItems(pilot.warnings), warningsBefore[i]);
  }

  if (result.accepted && apply) {
    // made.size() is the count of engine calls that went through, joined as one step.
    JoinNewest(doc, made.size());
    result.applied = true;
    return result;
  }
  // Newest first, so each call is reversed on the state it left.
  for (auto it = made.rbegin(); it != made.rend(); ++it) ReplayTransaction(doc, *it, true);
  // The saved values are restored after the replays, so they override anything the replays changed
  // in these fields.
  doc.undo = undoBefore;
  doc.modified = modifiedBefore;
  doc.selPair = sel[0];
  doc.selDay = sel[1];
  doc.selRow = sel[2];
  doc.lastPair = sel[3];
  doc.lastDay = sel[4];
  doc.lastRow = sel[5];
  // The UI is told only when some engine call actually changed the document.
  if (!made.empty()) ui.Changed({});
  return result;
}

}  // namespace qm
