#include "rules/undo_list.h"

#include <cstdio>

#include "rules/assignment_engine.h"

namespace qm {

namespace {

// The decimal number in text[pos, pos + len): leading blanks and a sign allowed, reading stops at the
// first other character; nothing readable is 0.
int32_t ReadNumber(std::string_view text, std::size_t pos, std::size_t len) {
  std::string_view field = text.substr(pos, len);
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  int32_t value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10 + (field[i] - '0');
  return negative ? -value : value;
}

}  // namespace

void RecordTransaction(Schedule& doc, int employee, int pairing, int day, bool assign) {
  TAction a;
  a.assign = assign ? 1 : 0;
  a.day = day;
  a.employee = employee;
  a.pairing = pairing;
  doc.undo.insert(doc.undo.begin(), a);
  while (doc.undo.size() > kMaxUndo) doc.undo.pop_back();
}

int UndoLast(Schedule& doc, Ui& ui) {
  if (doc.undo.empty()) {
    ui.Beep();
    return -1;
  }
  TAction a = doc.undo.front();
  int result = a.assign ? RemovePairing(doc, ui, a.employee, a.pairing, a.day)
                        : AssignPairing(doc, ui, a.employee, a.pairing, a.day, false);
  if (result <= 0) {
    doc.undo.erase(doc.undo.begin());  // the record the call just made
  } else {
    ui.Message("Unable to UNDO that Transaction", "Quillmarshal", Ui::Icon::None);
  }
  if (!doc.undo.empty()) doc.undo.erase(doc.undo.begin());
  return result;
}

std::string UndoString(const Schedule& doc) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d", static_cast<int>(doc.undo.size()));
  std::string text = buf;
  for (const TAction& a : doc.undo) {
    std::snprintf(buf, sizeof buf, "%02d%04d%04d%04d", a.assign, a.day, a.employee, a.pairing);
    text += buf;
  }
  return text;
}

std::size_t LoadUndoString(Schedule& doc, std::string_view text) {
  if (text.size() < 2) return 0;
  doc.undo.clear();
  int32_t n = ReadNumber(text, 0, 4);
  for (int32_t i = 0; i < n && doc.undo.size() < kMaxUndo; ++i) {
    std::size_t p = 4 + 14 * static_cast<std::size_t>(i);
    if (p + 14 > text.size()) break;
    TAction a;
    a.assign = ReadNumber(text, p, 2) != 0 ? 1 : 0;
    a.day = ReadNumber(text, p + 2, 4);
    a.employee = ReadNumber(text, p + 6, 4);
    a.pairing = ReadNumber(text, p + 10, 4);
    doc.undo.push_back(a);
  }
  return doc.undo.size();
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
