#include "rules/undo_list.h"

#include <cstdio>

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

UndoResult UndoLast(Schedule& doc, Ui& ui) {
  UndoResult result;
  if (doc.undo.empty()) {
    ui.Beep();
    return result;
  }
  TAction a = doc.undo.front();
  if (a.assign) {
    result.call = UndoResult::Call::kRemove;
    result.removed = RemovePairing(doc, ui, a.employee, a.pairing, a.day);
  } else {
    result.call = UndoResult::Call::kAssign;
    result.assigned = AssignPairing(doc, ui, a.employee, a.pairing, a.day, false);
  }
  if (result.Undone()) {
    doc.undo.erase(doc.undo.begin());  // the record the call just made
  } else {
    ui.Message("Unable to UNDO that Transaction", "Quillmarshal", Ui::Icon::None);
  }
  if (!doc.undo.empty()) doc.undo.erase(doc.undo.begin());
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
