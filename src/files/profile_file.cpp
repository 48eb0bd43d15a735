/*
 * Reads and writes a text file of "[section]" headers and "key=value" lines, matching section and
 * key names without regard to ASCII case. Nothing is cached: every read re-reads and splits the
 * whole file through Find. Every write goes through Store, which edits the split lines and
 * rewrites the whole file through a temporary file renamed over it. Lines that Store does not
 * change, including comments and line ends, are written back byte for byte. Binary blocks are kept
 * as upper-case hex with a one-byte checksum by EncodeProfileStruct and DecodeProfileStruct.
 */
#include "files/profile_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qm {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Only ASCII letters are folded; all other bytes must match exactly.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// One line of the file as it stands: its text and its line end ("\n", "\r\n" or "" for a last line
// without one).
struct RawLine {
  std::string text;
  std::string end;
};

// Lines are split at '\n', and a '\r' just before it moves into the line end: "a\r\nb" gives
// {"a","\r\n"} and {"b",""}. An empty file gives no lines.
std::vector<RawLine> SplitLines(const std::string& bytes) {
  std::vector<RawLine> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t nl = bytes.find('\n', start);
    RawLine line;
    if (nl == std::string::npos) {
      line.text = bytes.substr(start);
      start = bytes.size();
    } else {
      std::size_t textEnd = nl;
      // The textEnd > start test keeps an empty first line from reading the byte before the start
      // of the text.
      if (textEnd > start && bytes[textEnd - 1] == '\r') --textEnd;
      line.text = bytes.substr(start, textEnd - start);
      line.end = bytes.substr(textEnd, nl + 1 - textEnd);
      start = nl + 1;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view text) {
  std::string_view t = Trim(text);
  if (t.empty() || t.front() != '[') return std::nullopt;
  t.remove_prefix(1);
  std::size_t close = t.find(']');
  // Without a closing ']' the rest of the line is the name, and text after ']' is ignored, so "[
  // QM ] x" names QM.
  if (close != std::string_view::npos) t = t.substr(0, close);
  return Trim(t);
}

// The key and value of a "key=value" line, or nullopt for any other line.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view text) {
  std::string_view t = Trim(text);
  // Lines starting with ';' are comments. Key and value are trimmed and split at the first '=', so
  // "A = b=c" gives key A and value "b=c".
  if (t.empty() || t.front() == ';') return std::nullopt;
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::make_pair(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)));
}

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file reads as empty, so every read gives its value when absent.
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  return true;
}

// Where a section's lines are: the header line and one past its last line.
struct SectionSpan {
  std::size_t header = 0;
  std::size_t end = 0;
};

// Only the first header with the name counts, and the section ends at the next header or at the
// end of the file; a repeated section later in the file is never read or written.
std::optional<SectionSpan> FindSection(const std::vector<RawLine>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto name = SectionName(lines[i].text);
    if (!name || !SameName(*name, section)) continue;
    SectionSpan span{i, lines.size()};
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (SectionName(lines[j].text)) {
        span.end = j;
        break;
      }
    }
    return span;
  }
  return std::nullopt;
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> ProfileFile::Find(std::string_view section, std::string_view key) const {
  std::string bytes;
  if (!ReadFile(path_, bytes)) return std::nullopt;
  std::vector<RawLine> lines = SplitLines(bytes);
  auto span = FindSection(lines, section);
  if (!span) return std::nullopt;
  for (std::size_t i = span->header + 1; i < span->end; ++i) {
    auto kv = KeyValue(lines[i].text);
    // The first matching key in the section wins.
    if (kv && SameName(kv->first, key)) return std::string(kv->second);
  }
  return std::nullopt;
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view whenAbsent, std::size_t maxChars) const {
  std::optional<std::string> value = Find(section, key);
  std::string text = value ? *value : std::string(whenAbsent);
  // The limit applies to the value when absent as well.
  if (text.size() > maxChars) text.resize(maxChars);
  return text;
}

int32_t ProfileFile::ReadInt(std::string_view section, std::string_view key, int32_t whenAbsent) const {
  std::optional<std::string> value = Find(section, key);
  if (!value) return whenAbsent;
  std::string_view t = Trim(*value);
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  int64_t n = 0;
  // Digits end at the first other character: "12abc" gives 12, and "abc", "" or "- 5" give 0;
  // whenAbsent is used only when the key is missing.
  for (char c : t) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > INT32_MAX) n = INT32_MAX;  // an over-long number stops at the largest value
  }
  return static_cast<int32_t>(negative ? -n : n);
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::string v(value);
  return Store(section, key, &v);
}

bool ProfileFile::WriteInt(std::string_view section, std::string_view key, int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
  return Store(section, key, nullptr);
}

std::optional<std::vector<uint8_t>> ProfileFile::ReadStruct(std::string_view section, std::string_view key,
                                                            std::size_t size) const {
  std::optional<std::string> value = Find(section, key);
  if (!value) return std::nullopt;
  return DecodeProfileStruct(*value, size);
}

bool ProfileFile::WriteStruct(std::string_view section, std::string_view key,
                              const std::vector<uint8_t>& bytes) {
  return WriteString(section, key, EncodeProfileStruct(bytes));
}

bool ProfileFile::Store(std::string_view section, std::string_view key, const std::string* value) {
  // A line break in a name or value would split the line and damage the file; '=' in a key or ']' in a
  // section name would make it read back as something else.
  if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
      Trim(key).size() != key.size() || (value != nullptr && HasLineBreak(*value))) {
    // Keys with leading or trailing blanks are refused too, since reads trim keys and could never
    // find them again.
    return false;
  }
  std::string bytes;
  // A missing file gives no lines, so the write creates a file holding just this section and key.
  bool exists = ReadFile(path_, bytes);
  std::vector<RawLine> lines = SplitLines(bytes);

  // New lines take the line end the file already uses.
  std::string eol = "\n";
  // The first line end found decides; a file with none gets "\n".
  for (const RawLine& line : lines) {
    if (!line.end.empty()) {
      eol = line.end;
      break;
    }
  }
  auto newLine = [&](std::string text) { return RawLine{std::move(text), eol}; };
  auto entry = [&]() { return std::string(key) + "=" + *value; };
  // Inserting after a last line that has no line end gives that line one.
  auto endLineBefore = [&](std::size_t pos) {
    // E.g. when the last line is "A=1" with no line end, appending "[QM]" would otherwise give
    // "A=1[QM]".
    if (pos > 0 && lines[pos - 1].end.empty()) lines[pos - 1].end = eol;
  };

  auto span = FindSection(lines, section);
  if (!span) {
    // Deleting from a missing section changes nothing, and the file is not rewritten.
    if (value == nullptr) return true;
    endLineBefore(lines.size());
    std::string header = "[";
    header.append(section).append("]");
    lines.push_back(newLine(header));
    lines.push_back(newLine(entry()));
  } else {
    bool found = false;
    // lastUsed is the last non-blank line in the section, comments included. A new key goes after
    // it, so blank lines between sections stay in place: in "[QM]","A=1","","[MRU]" the new key
    // goes to index 2, before the blank line.
    std::size_t lastUsed = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
      if (!Trim(lines[i].text).empty()) lastUsed = i;
      auto kv = KeyValue(lines[i].text);
      if (!kv || !SameName(kv->first, key)) continue;
      found = true;
      if (value == nullptr) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        // The line keeps its own line end, and the key is written as the caller spelt it, so its
        // case can change, as with LastPrgPath. Only the first matching line is changed.
        lines[i].text = entry();
      }
      break;
    }
    if (!found) {
      if (value == nullptr) return true;
      std::size_t pos = lastUsed + 1;
      endLineBefore(pos);
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pos), newLine(entry()));
    }
  }

  std::string out;
  for (const RawLine& line : lines) out += line.text + line.end;

  // Written beside the file and renamed over it, so that a failed write never leaves half a file.
  std::error_code ec;
  std::filesystem::path target(path_);
  // Folders are created only when the file could not be read; an error here is ignored and shows
  // up as a failure to open the temporary file.
  if (!exists && target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // A temporary file left over from an earlier write is truncated by the next one.
  std::string temp = path_ + ".new~";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    f.flush();
    if (!f) {
      f.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  // The rename replaces the existing file; when it fails, the temporary file is removed and the
  // old file stays as it was.
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::string EncodeProfileStruct(const std::vector<uint8_t>& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2 + 2);
  uint8_t sum = 0;
  auto put = [&](uint8_t b) {
    text += kHex[b >> 4];
    text += kHex[b & 15];
  };
  // Each byte becomes two upper-case hex digits, and the sum of the bytes modulo 256 follows them:
  // {0x01,0xFF} gives "01FF00", since 1 + 255 wraps to 0.
  for (uint8_t b : bytes) {
    put(b);
    sum = static_cast<uint8_t>(sum + b);
  }
  put(sum);
  return text;
}

std::optional<std::vector<uint8_t>> DecodeProfileStruct(std::string_view text, std::size_t size) {
  // The text must hold size bytes plus the checksum, e.g. 122 characters for the 60-byte font; the
  // even length keeps text[i + 1] in range.
  if (text.size() != size * 2 + 2) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(size + 1);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    // Lower-case hex digits are accepted too.
    int hi = HexDigit(text[i]);
    int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  uint8_t sum = 0;
  for (std::size_t i = 0; i < size; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
  // A wrong checksum or a non-hex digit makes the value count as absent; the checksum byte is
  // dropped before the bytes are returned.
  if (sum != bytes[size]) return std::nullopt;
  bytes.pop_back();
  return bytes;
}

}  // namespace qm
