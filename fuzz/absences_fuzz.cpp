// Imports arbitrary bytes as a crew absences extract (the first byte chooses the crew type, the month or
// the next month, definitions or the default table, and the answers) into a schedule whose first employee
// holds a pairing; held pairings must stay and the document consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "import_fuzz_support.h"
#include "imports/absences_import.h"
#include "model/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  qm::Schedule& doc = qm::fuzz::Document(choice % 3);
  qm::fuzz::SmallRoster(doc);
  if (choice & 0x40) {
    doc.absenceCount = 2;
    doc.absences[0] = qm::TAbsence{"RTB", "RA", "Return", 0, 0, 100, 0, 1, 1, 0, 1};
    doc.absences[1] = qm::TAbsence{"VAC", "VC", "Vacation", 0, 0, 170, 0, 0, 0, 1, 1};
  }
  doc.freshSchedule = choice & 0x20 ? 1 : 0;
  qm::AbsenceImportOptions options;
  options.nextMonth = (choice & 0x10) != 0;
  qm::SilentUi ui(choice & 0x80 ? qm::Ui::Answer::Yes : qm::Ui::Answer::No);
  qm::ImportAbsences(doc, qm::fuzz::WriteInput("absences", data + 1, size - 1), options, ui);
  if (doc.employees[0].dayAssign[2] != 0) std::abort();  // a held pairing is never replaced
  qm::fuzz::CheckDocument(doc);
  return 0;
}
