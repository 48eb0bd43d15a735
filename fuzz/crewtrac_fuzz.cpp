// Reads arbitrary bytes back as a CrewTrac BAW and LIN pair (split at the first zero byte; the first byte
// chooses the crew type and whether a LIN header of the schedule's month is put first) into a schedule
// with open pairings; the document must stay consistent and held pairings stay held.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "import_fuzz_support.h"
#include "model/ui.h"
#include "reports/crewtrac_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  qm::Schedule& doc = qm::fuzz::Document(choice % 3);
  qm::fuzz::SmallRoster(doc);
  doc.lastPairIndex = 1;
  qm::TPair& open = doc.pairings[1];
  open.Clear();
  open.number = 8101;
  open.prefix = "Z8";
  open.position = (choice & 0x40) ? "FA" : "CA";
  open.length = 2;
  open.adjLength = 2;
  open.credit = 600;
  for (int d : {0, 5, 29}) open.daysOfOp[d] = 1;

  const uint8_t* begin = data + 1;
  const uint8_t* end = data + size;
  const uint8_t* split = std::find(begin, end, 0);
  const std::string baw(begin, split);
  std::string lin = (choice & 0x80) ? std::string("0QK 2604PZ8\r\n") : std::string();
  if (split != end) lin.append(split + 1, end);
  const std::string bawPath =
      qm::fuzz::WriteInput("baw", reinterpret_cast<const uint8_t*>(baw.data()), baw.size());
  const std::string linPath =
      qm::fuzz::WriteInput("lin", reinterpret_cast<const uint8_t*>(lin.data()), lin.size());
  qm::SilentUi ui(qm::Ui::Answer::Yes);
  qm::ImportCrewTrac(doc, bawPath, linPath, ui);
  if (doc.employees[0].dayAssign[2] != 0) std::abort();  // a held pairing is never replaced
  qm::fuzz::CheckDocument(doc);
  return 0;
}
