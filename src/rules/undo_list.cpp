/*
 * Keeps the schedule's undo list in doc.undo, newest first, with RecordTransaction adding each
 * change at the front. UndoLast lifts one step (the newest record plus each older one its
 * predecessor marks joined) and reverses it through the assignment engine. The engine records each
 * call it makes, so that fresh record is dropped after every success. When a reversal fails,
 * ReplayTransaction redoes what was already reversed, forced and answered Yes, so the blocks end
 * as they were.
 */
#include "rules/undo_list.h"

#include <cstdio>
#include <vector>

#include "rules/assignment_engine.h"

namespace qm {

void RecordTransaction(Schedule& doc, int employee, int pairing, int day, bool assign) {
  TAction a;
  a.assign = assign ? 1 : 0;
  a.day = day;
  a.employee = employee;
  a.pairing = pairing;
  doc.undo.insert(doc.undo.begin(), a);
  while (doc.undo.size() > kMaxUndo) doc.undo.pop_back();
}

namespace {

// Undoes one transaction through the engine, as the undo command does (not forced, questions asked).
UndoResult UndoOne(Schedule& doc, Ui& ui, const TAction& a) {
  UndoResult result;
  if (a.assign) {
    result.call = UndoResult::Call::kRemove;
    result.removed = RemovePairing(doc, ui, a.employee, a.pairing, a.day);
  } else {
    result.call = UndoResult::Call::kAssign;
    result.assigned = AssignPairing(doc, ui, a.employee, a.pairing, a.day, false);
  }
  return result;
}

}  // namespace

bool ReplayTransaction(Schedule& doc, const TAction& action, bool reverse) {
  SilentUi yes(Ui::Answer::Yes);
  // This is an XOR: an assignment record assigns again unless reverse is set, and a removal record
  // removes again unless reverse is set.
  const bool assign = (action.assign != 0) != reverse;
  const bool done =
      assign ? AssignPairing(doc, yes, action.employee, action.pairing, action.day, true) == kAssigned
             : RemovePairing(doc, yes, action.employee, action.pairing, action.day) == kRemoved;
  // The front record is the one the engine just made; when the engine refuses, the list is left
  // alone.
  if (done && !doc.undo.empty()) doc.undo.erase(doc.undo.begin());
  return done;
}

void JoinNewest(Schedule& doc, std::size_t count) {
  // Example: count 3 marks undo[0] and undo[1] joined and clears undo[2], so UndoLast's scan stops
  // at three records.
  for (std::size_t i = 0; i + 1 < count && i + 1 < doc.undo.size(); ++i) doc.undo[i].joined = 1;
  if (count > 0 && count <= doc.undo.size()) doc.undo[count - 1].joined = 0;
}

UndoResult UndoLast(Schedule& doc, Ui& ui) {
  UndoResult result;
  if (doc.undo.empty()) {
    ui.Beep();
    return result;
  }
  // The step: the newest transaction and those joined to it.
  std::size_t count = 1;
  while (count < doc.undo.size() && doc.undo[count - 1].joined) ++count;
  const std::vector<TAction> step(doc.undo.begin(), doc.undo.begin() + static_cast<std::ptrdiff_t>(count));
  doc.undo.erase(doc.undo.begin(), doc.undo.begin() + static_cast<std::ptrdiff_t>(count));
  std::size_t undone = 0;
  for (; undone < step.size(); ++undone) {
    UndoResult one = UndoOne(doc, ui, step[undone]);
    // The first call's result is kept unless a later call fails, and then the failing one replaces
    // it.
    if (undone == 0 || !one.Undone()) result = one;
    if (!one.Undone()) break;
    doc.undo.erase(doc.undo.begin());  // the record the call just made
  }
  if (undone < step.size()) {
    // Put back what this step had already undone, newest undone last, so the blocks are as they were.
    bool putBack = false;
    // Redoes in the reverse of undo order, so the last transaction undone is made again first.
    while (undone > 0) {
      --undone;
      ReplayTransaction(doc, step[undone], false);
      putBack = true;
    }
    if (putBack) ui.Changed({});
    ui.Message("Unable to UNDO that Transaction", "Quillmarshal", Ui::Icon::None);
  }
  return result;
}

std::string HistoryText(const Schedule& doc) {
  std::string text;
  char buf[96];
  for (const TAction& a : doc.undo) {
    int32_t number =
        a.pairing >= 0 && a.pairing < Schedule::kPairingSlots ? doc.pairings[a.pairing].number : 0;
    DayDate date = a.day >= 0 && a.day < kDaySlots ? doc.dayDate[a.day] : DayDate{};
    std::snprintf(buf, sizeof buf, "%s\t%d\t%02d/%02d/%04d\t", a.assign ? "Assign" : "Remove", number,
                  date.day, date.month, date.year);
    text += buf;
    if (a.employee >= 0 && a.employee < Schedule::kMaxEmployees) text += doc.employees[a.employee].name;
    text += "+";
  }
  return text;
}

void ClearUndo(Schedule& doc) {
  doc.undo.clear();
}

}  // namespace qm
