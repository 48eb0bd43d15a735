/*
 * Converts the undo list to and from fixed-width decimal text. UndoString writes a four-digit
 * count and one fourteen-character record per transaction, plus a J and one flag per transaction
 * only when some transaction is joined. LoadUndoString reads the same layout by column offsets
 * through ReadNumber.
 */
#include "model/undo_text.h"

#include <cstdio>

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

std::string UndoString(const Schedule& doc) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d", static_cast<int>(doc.undo.size()));
  std::string text = buf;
  for (const TAction& a : doc.undo) {
    // assign is written as two digits, and the loader turns any nonzero value back into 1.
    std::snprintf(buf, sizeof buf, "%02d%04d%04d%04d", a.assign, a.day, a.employee, a.pairing);
    text += buf;
  }
  bool anyJoined = false;
  for (const TAction& a : doc.undo) anyJoined = anyJoined || a.joined;
  if (anyJoined) {
    text += 'J';
    for (const TAction& a : doc.undo) text += a.joined ? '1' : '0';
  }
  return text;
}

std::size_t LoadUndoString(Schedule& doc, std::string_view text) {
  // Returns before clearing, so a text this short keeps the current list.
  if (text.size() < 2) return 0;
  doc.undo.clear();
  int32_t n = ReadNumber(text, 0, 4);
  // Stops at kMaxUndo records or at the first record that the text is too short to hold whole.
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
  // The marks position comes from the stored count, not from the records read, because the writer
  // put the J after all n records.
  const std::size_t marks = 4 + 14 * static_cast<std::size_t>(n > 0 ? n : 0);
  // For n = 2 the J sits at index 32 and the text must be at least 35 characters long; otherwise
  // every transaction stays a separate step.
  if (n > 0 && marks < text.size() && text[marks] == 'J' &&
      text.size() - marks - 1 >= static_cast<std::size_t>(n)) {
    for (std::size_t i = 0; i < doc.undo.size(); ++i) doc.undo[i].joined = text[marks + 1 + i] == '1' ? 1 : 0;
  }
  return doc.undo.size();
}

}  // namespace qm
