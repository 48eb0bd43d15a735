/*
 * Keeps the recent-files list in the preferences file's "MRU" section. Entries reads slots
 * File0..File3 in order; Add and Remove each read the list, change it in memory and hand the whole
 * list to Write, which rewrites the count and every slot. Each ProfileFile call reads or writes
 * the file on disk, so one change costs five writes.
 */
#include "files/recent_files.h"

#include <algorithm>

namespace qm {

namespace {
constexpr std::string_view kSection = "MRU";
std::string EntryKey(int i) {
  return "File" + std::to_string(i);
}
}  // namespace

std::vector<std::string> RecentFiles::Entries() const {
  std::vector<std::string> entries;
  for (int i = 0; i < kCapacity; ++i) {
    std::string path = file_.ReadString(kSection, EntryKey(i), "");
    // Empty slots and repeats of an earlier slot are skipped, so a file with File1 equal to File0
    // still gives one entry.
    if (!path.empty() && std::find(entries.begin(), entries.end(), path) == entries.end()) {
      entries.push_back(path);
    }
  }
  return entries;
}

void RecentFiles::Add(const std::string& path) {
  if (path.empty()) return;
  std::vector<std::string> entries = Entries();
  entries.erase(std::remove(entries.begin(), entries.end(), path), entries.end());
  entries.insert(entries.begin(), path);
  // At most one entry is dropped: Entries gave at most kCapacity, the erase left that many or
  // fewer, and the insert added one.
  if (entries.size() > kCapacity) entries.resize(kCapacity);
  Write(entries);
}

void RecentFiles::Remove(const std::string& path) {
  std::vector<std::string> entries = Entries();
  entries.erase(std::remove(entries.begin(), entries.end(), path), entries.end());
  Write(entries);
}

void RecentFiles::Write(const std::vector<std::string>& entries) {
  // Count holds the capacity, not the number of entries.
  file_.WriteInt(kSection, "Count", kCapacity);
  for (int i = 0; i < kCapacity; ++i) {
    if (static_cast<std::size_t>(i) < entries.size()) {
      file_.WriteString(kSection, EntryKey(i), entries[static_cast<std::size_t>(i)]);
    } else {
      // Slots past the list are deleted so that a removed entry cannot come back on the next read.
      file_.DeleteKey(kSection, EntryKey(i));
    }
  }
}

}  // namespace qm
