// Scans arbitrary bytes as a LIS file (the first byte chooses the crew type, the answers and whether the
// bytes are framed by filler text long enough to be read) against a few pairings with listing texts; the
// document must stay consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "import_fuzz_support.h"
#include "imports/lis_scan.h"
#include "model/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  qm::Schedule& doc = qm::fuzz::Document(choice % 3);
  qm::fuzz::SmallRoster(doc);
  doc.lastPairIndex = 2;
  const char* listings[3] = {"Z1001 APR\n1001 YYZ 0800 YUL 0915 01:15 DH8    \n1002 YUL\n",
                             "Z1002 CABIN LISTING TEXT FRENCH PAIRING *** CRA>0% ***\n   MEALS US: 1", ""};
  for (int p = 0; p < 3; ++p) {
    doc.pairings[p].prefix = "Z1";
    doc.pairings[p].number = 1001 + p;
    doc.pairings[p].listingText = listings[p];
  }
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (choice & 0x40) bytes = std::string(2600, '-') + bytes + std::string(5000, '-');
  const std::string path =
      qm::fuzz::WriteInput("apr.lis", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  qm::SilentUi ui(choice & 0x80 ? qm::Ui::Answer::Yes : qm::Ui::Answer::No);
  qm::ScanLisFiles(doc, {path}, ui);
  qm::fuzz::CheckDocument(doc);
  return 0;
}
