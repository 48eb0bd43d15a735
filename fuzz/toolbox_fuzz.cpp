// Loads arbitrary bytes as a toolbox definition file (the first byte chooses the crew type); at most 300
// definitions may be kept and the document must stay consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "import_fuzz_support.h"
#include "imports/toolbox_import.h"
#include "model/airport_table.h"
#include "model/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  qm::Schedule& doc = qm::fuzz::Document(data[0] % 3);
  qm::fuzz::SmallRoster(doc);
  qm::SilentUi ui;
  qm::LoadToolbox(doc, qm::fuzz::WriteInput("toolbox", data + 1, size - 1), ui);
  if (doc.absenceCount < 0 || doc.absenceCount > qm::Schedule::kMaxAbsences) std::abort();
  qm::AirportTransitTime(doc.airportTable, "YYZ");
  qm::BaseObservesDaylightSaving(doc.airportTable, doc.groupCode);
  qm::fuzz::CheckDocument(doc);
  return 0;
}
