// Reads arbitrary bytes as a schedule file into a document. Counts are checked against the capacities, so
// nothing may be written past the record arrays whatever the bytes say. A file that loaded without damage
// is written again and must read back without damage, giving the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "files/schedule_file.h"
#include "model/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static std::unique_ptr<qm::Schedule> doc = std::make_unique<qm::Schedule>();
  qm::SilentUi ui;
  // The document is not reset between inputs (resetting 1000 employees and 3001 pairings each time would
  // make the target too slow to explore): a load only reads, and writes, records inside the counts.
  qm::InStream in(std::vector<uint8_t>(data, data + size));
  const qm::LoadResult result = qm::ReadSchedule(*doc, in, "fuzz", ui);
  if (!result.loaded || result.damaged) return 0;
  if (doc->dayCount > qm::kMaxMonthDays || doc->employeeCount > qm::Schedule::kMaxEmployees ||
      doc->lastPairIndex >= qm::Schedule::kMaxPairings || doc->absenceCount > qm::Schedule::kMaxAbsences) {
    std::abort();
  }
  qm::ExtendCalendar(*doc);
  const std::vector<uint8_t> bytes = qm::EncodeSchedule(*doc, result.kind);
  qm::InStream again(bytes);
  const qm::LoadResult second = qm::ReadSchedule(*doc, again, "fuzz", ui);
  if (!second.loaded || second.damaged) std::abort();
  if (qm::EncodeSchedule(*doc, result.kind) != bytes) std::abort();
  return 0;
}
