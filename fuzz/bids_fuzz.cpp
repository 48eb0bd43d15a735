// Imports arbitrary bytes as a pilot bids file (the first byte chooses the crew type, existing bids and
// the answers) into a schedule with a small roster; the document must stay consistent and the day-off
// marks within their two values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "import_fuzz_support.h"
#include "imports/bids_import.h"
#include "model/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  qm::Schedule& doc = qm::fuzz::Document(choice % 3);
  qm::ExtendCalendar(doc);
  qm::fuzz::SmallRoster(doc);
  if (choice & 0x40) doc.employees[1].bidSummary = "OLD";
  qm::SilentUi ui(choice & 0x80 ? qm::Ui::Answer::Yes : qm::Ui::Answer::No);
  qm::ImportPilotBids(doc, qm::fuzz::WriteInput("bids", data + 1, size - 1), {}, ui);
  for (int e = 0; e < doc.employeeCount; ++e)
    for (int8_t mark : doc.employees[e].dayOffRequest)
      if (mark != 0 && mark != 13 && mark != 14) std::abort();
  if (doc.employees[0].dayAssign[2] != 0) std::abort();
  qm::fuzz::CheckDocument(doc);
  return 0;
}
