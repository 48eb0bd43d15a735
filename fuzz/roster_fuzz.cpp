// Imports arbitrary bytes as an employee record extract (the first byte chooses the crew type and the
// answer to the validity question); the roster must stay within its capacity and the document consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "import_fuzz_support.h"
#include "imports/roster_import.h"
#include "model/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  qm::Schedule& doc = qm::fuzz::Document(choice % 3);
  qm::fuzz::SmallRoster(doc);
  doc.employees[0].dayAssign[2] = qm::kDayEmpty;
  qm::SilentUi ui(choice & 0x10 ? qm::Ui::Answer::Yes : qm::Ui::Answer::No);
  qm::ImportRoster(doc, qm::fuzz::WriteInput("roster", data + 1, size - 1), ui);
  if (doc.employeeCount < 0 || doc.employeeCount > qm::Schedule::kMaxEmployees) std::abort();
  qm::fuzz::CheckDocument(doc);
  return 0;
}
