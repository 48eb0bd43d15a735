// Writing a report or export file whole: every output of the reports goes through the same
// temporary-file-and-rename path as the schedule file, so a failure never leaves half a file behind (the
// previous file, if any, stays as it was).
#pragma once

#include <string>
#include <string_view>

namespace qm {

enum class WriteFailure {
  None,
  Create,  // the file could not be created (folder missing or not writable, a read-only file)
  Write,   // a write failed part way (disk full)
  Close,   // syncing, closing or renaming into place failed
};

// Writes `bytes` as the whole content of `path` through FileReplacer.
WriteFailure WriteWholeFile(const std::string& path, std::string_view bytes);

// printf into a std::string (the reports' formats are the system's printf formats).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The folder part of a path (up to, not including, its last '/'); empty when there is none.
std::string FolderOf(const std::string& path);

}  // namespace qm
