// A preferences (INI) file read and written one key at a time, with the semantics of the Windows profile
// service the program's preferences files were written by.
//
// The file is text: "[section]" lines open sections, "key=value" lines hold values, lines starting with ';'
// are comments. Section and key names are compared without regard to ASCII case; the first section of a
// name and the first key of a name in it count. A value is the text after the first '=' with the blanks at
// both ends removed; everything else in it (commas, quotes, inner blanks) is kept as it stands.
//
// Nothing is cached: every read reads the file, and every write changes the file on disk at once. A write
// replaces (or adds, or removes) exactly one line; every other line of the file stays byte for byte as it
// was, its line ends included. A file that does not exist reads as empty; a write creates it (and its
// folder).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class ProfileFile {
 public:
  explicit ProfileFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }

  // The value of the key, or nullopt when the key (or the file) is absent.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  // The value, or `whenAbsent` when the key is absent; at most `maxChars` characters of it.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view whenAbsent,
                         std::size_t maxChars = 65535) const;

  // The value read as a leading decimal integer (blanks, an optional sign, digits; no digits reads 0),
  // or `whenAbsent` when the key is absent.
  int32_t ReadInt(std::string_view section, std::string_view key, int32_t whenAbsent) const;

  // Writes `key=value` into the section (added at the end of the file when missing). Returns false when
  // the file could not be written.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInt(std::string_view section, std::string_view key, int32_t value);
  // Removes the key's line; an absent key is no error.
  bool DeleteKey(std::string_view section, std::string_view key);

  // A binary block stored as two upper-case hexadecimal digits per byte followed by the checksum byte
  // (the low byte of the sum of the data bytes) in the same form. Reading gives nullopt when the key is
  // absent, the value does not hold exactly `size` bytes plus the checksum, a digit is not hexadecimal or
  // the checksum does not match.
  std::optional<std::vector<uint8_t>> ReadStruct(std::string_view section, std::string_view key,
                                                 std::size_t size) const;
  bool WriteStruct(std::string_view section, std::string_view key, const std::vector<uint8_t>& bytes);

 private:
  bool Store(std::string_view section, std::string_view key, const std::string* value);

  std::string path_;
};

// The text form of a binary block and back (exposed for the preferences fuzz target and tests).
std::string EncodeProfileStruct(const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> DecodeProfileStruct(std::string_view text, std::size_t size);

}  // namespace qm
