// The recent-files list: the last 4 schedule files opened, newest first, kept in the preferences file in
// section "MRU" ("Count" = the list's capacity, "File0".."File3" = the entries).
#pragma once

#include <string>
#include <vector>

#include "files/profile_file.h"

namespace qm {

class RecentFiles {
 public:
  static constexpr int kCapacity = 4;

  explicit RecentFiles(std::string iniPath) : file_(std::move(iniPath)) {}

  // The entries, newest first (empty entries skipped, at most kCapacity).
  std::vector<std::string> Entries() const;
  // Puts `path` first (removing an older entry of the same name) and writes the list.
  void Add(const std::string& path);
  // Removes `path` from the list (a file that could not be opened) and writes the list.
  void Remove(const std::string& path);

 private:
  void Write(const std::vector<std::string>& entries);

  ProfileFile file_;
};

}  // namespace qm
