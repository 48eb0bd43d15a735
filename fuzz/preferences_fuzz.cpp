// Reads arbitrary bytes as the preferences file: every reader the program uses at start-up (the live
// settings, the colour table, the grid font, the recent-files list) must cope, and a write of one key must
// leave every other line of the file byte for byte as it was and read back as written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "files/preferences.h"
#include "files/profile_file.h"
#include "files/recent_files.h"
#include "import_fuzz_support.h"

namespace {

// Keys of other sections and of the same one, which a write of another key must leave as they read.
constexpr std::string_view kKept[][2] = {{"QM", "Grid"},   {"QM", "CustomColors"},
                                         {"QM", "Font"},   {"QM", "LastBlkPath"},
                                         {"MRU", "File0"}, {"CLIPBOARD", "Tabs"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Readers: from memory.
  const qm::ProfileFile prefs(qm::fuzz::WriteInput("prefs", data, size));
  (void)qm::ReadLiveSettings(prefs);
  (void)qm::ReadColorTable(prefs);
  (void)qm::MakeGridFonts(qm::ReadFontDescription(prefs));
  (void)qm::RecentFiles(prefs.Path()).Entries();
  (void)prefs.ReadStruct("QM", "Font", 60);

  // One write, in a real file (a write replaces the file whole, synced to the disk): in memory under
  // /dev/shm where there is one, where syncing costs nothing, so the target runs thousands of inputs a
  // second.
  static const std::string path = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                  "/qm_fuzz_prefs_" + std::to_string(getpid()) + ".ini";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  qm::ProfileFile file(path);
  std::optional<std::string> before[std::size(kKept)];
  for (std::size_t i = 0; i < std::size(kKept); ++i) before[i] = file.Find(kKept[i][0], kKept[i][1]);
  if (!file.WriteString("QM", "FuzzKey", "a, \"b\" c")) return 0;
  if (file.ReadString("QM", "FuzzKey", "<absent>") != "a, \"b\" c") std::abort();
  for (std::size_t i = 0; i < std::size(kKept); ++i) {
    if (file.Find(kKept[i][0], kKept[i][1]) != before[i]) {
      std::fprintf(stderr, "writing FuzzKey changed %s\n", std::string(kKept[i][1]).c_str());
      std::abort();
    }
  }
  return 0;
}
