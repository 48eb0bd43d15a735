// Imports arbitrary bytes as a crew activity extract and its prior-period pairings extract (the first byte
// chooses the crew type, the answers and the airport table; the rest is cut into the two files at its
// first 0xFF byte) into a schedule with a small roster; the document must stay consistent.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "import_fuzz_support.h"
#include "imports/activity_import.h"
#include "model/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  qm::Schedule& doc = qm::fuzz::Document(choice % 3);
  qm::fuzz::SmallRoster(doc);
  doc.airportTable = choice & 0x20 ? "YYZ,05:00,00:30,Y,YVR,08:00,00:45,Y,YQR,06:00,00:40,N," : "";
  doc.absenceCount = 0;
  if (choice & 0x40) {
    doc.absenceCount = 2;
    doc.absences[0] = qm::TAbsence{"RSV", "RA", "Reserve", 0, 0, 100, 0, 1, 1, 1, 1};
    doc.absences[1] = qm::TAbsence{"VAC", "VC", "Vacation", 0, 0, 170, 0, 0, 0, 1, 1};
  }
  const uint8_t* rest = data + 1;
  const std::size_t restSize = size - 1;
  std::size_t cut = 0;
  while (cut < restSize && rest[cut] != 0xFF) ++cut;
  const std::string activity = qm::fuzz::WriteInput("activity", rest, cut);
  // The prior pairings go into an in-memory file of their own: nothing can be created beside an
  // in-memory file's /proc/self/fd path.
  const std::size_t from = std::min(cut + 1, restSize);
  const std::string prior = qm::fuzz::WriteInput("prior", rest + from, restSize - from);
  qm::ActivityImportOptions options;
  options.choosePriorPairings = [&prior] { return std::optional<std::string>(prior); };
  qm::SilentUi ui(choice & 0x80 ? qm::Ui::Answer::Yes : qm::Ui::Answer::No);
  qm::ImportLastMonthsData(doc, activity, options, ui);
  if (doc.employees[0].dayAssign[2] != 0) std::abort();  // the month's assignments are not touched
  qm::fuzz::CheckDocument(doc);
  return 0;
}
