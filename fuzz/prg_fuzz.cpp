// Imports arbitrary bytes as a PRG pairing file (the first byte chooses the crew type and whether manual
// settings are used) into a schedule whose employees hold assignments; the document must stay consistent.
#include <cstddef>
#include <cstdint>

#include "import_fuzz_support.h"
#include "imports/prg_import.h"
#include "model/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  qm::Schedule& doc = qm::fuzz::Document(choice % 3);
  qm::fuzz::SmallRoster(doc);
  doc.lastPairIndex = 3;
  doc.pairings[3].daysOfOp[5] = 2;
  doc.employees[1].dayAssign[5] = 3;
  qm::PrgLoadOptions options;
  if (choice & 0x10) {
    options.useManualSettings = true;
    options.baseCode = "Z";
    if (choice & 0x20) options.eqpCode = "8";
  }
  qm::SilentUi ui(qm::Ui::Answer::Yes);
  qm::LoadPrgPairings(doc, qm::fuzz::WriteInput("prg", data + 1, size - 1), options, ui);
  qm::fuzz::CheckDocument(doc);
  return 0;
}
