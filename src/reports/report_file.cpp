/*
 * Helpers shared by the report writers: writing a whole file through FileReplacer with a failure
 * code per stage, printf-style formatting into a std::string, and the folder part of a path.
 */
#include "reports/report_file.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "files/file_replace.h"

namespace qm {

// Commit runs only after a complete write, and each failing stage returns its own WriteFailure, so
// callers can show a message per stage.
WriteFailure WriteWholeFile(const std::string& path, std::string_view bytes) {
  FileReplacer file(path);
  if (!file.Open()) return WriteFailure::Create;
  if (!file.Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) return WriteFailure::Write;
  if (!file.Commit()) return WriteFailure::Close;
  return WriteFailure::None;
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf only measures and uses up args, so the copy feeds the second pass. A
  // negative count (format error) or zero gives an empty string.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (n > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    text.assign(buffer.data(), static_cast<std::size_t>(n));
  }
  va_end(again);
  return text;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace qm
