// The stored undo text read from random bytes: loading never reads past the text, keeps at most 201
// transactions, writes back a text that loads to the same list, and undoing damaged transactions on a
// small schedule refuses them without touching anything outside the arrays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "model/schedule.h"
#include "rules/undo_list.h"

namespace {

qm::Schedule& Doc() {
  static std::unique_ptr<qm::Schedule> doc = [] {
    auto d = std::make_unique<qm::Schedule>();
    qm::BuildMonthCalendar(*d, qm::Date::Make(1, 4, 2026), qm::Date::Make(30, 4, 2026));
    qm::ExtendCalendar(*d);
    d->employeeCount = 2;
    d->lastPairIndex = 1;
    d->pairings[0].daysOfOp[3] = 1;
    d->pairings[1].daysOfOp[4] = 2;
    d->employees[1].dayAssign[4] = 1;
    return d;
  }();
  return *doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  qm::Schedule& doc = Doc();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  qm::ClearUndo(doc);
  std::size_t n = qm::LoadUndoString(doc, text);
  if (n > qm::kMaxUndo || doc.undo.size() != n) std::abort();
  std::vector<qm::TAction> loaded = doc.undo;
  std::string stored = qm::UndoString(doc);
  qm::LoadUndoString(doc, stored);
  if (doc.undo != loaded) std::abort();
  (void)qm::HistoryText(doc);
  qm::SilentUi ui(qm::Ui::Answer::Yes);
  for (int i = 0; i < 3 && !doc.undo.empty(); ++i) qm::UndoLast(doc, ui);
  // Put the small schedule back as it was for the next input.
  for (int e = 0; e < 2; ++e) doc.employees[e].dayAssign.fill(qm::kDayEmpty);
  doc.pairings[0].daysOfOp = {};
  doc.pairings[1].daysOfOp = {};
  doc.pairings[0].daysOfOp[3] = 1;
  doc.pairings[1].daysOfOp[4] = 2;
  doc.employees[1].dayAssign[4] = 1;
  return 0;
}
