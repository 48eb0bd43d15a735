// Reading the company system's fixed-column text files line by line.
//
// A record is one line ended by a line feed, a carriage return and line feed, or a lone carriage return
// (old Macintosh files). Every import reads its lines with a length limit: the characters of a longer line
// beyond the limit are dropped (the next line starts after the line end), so an oversized record can neither
// overrun a buffer nor be mistaken for further records.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace qm {

class TextLineReader {
 public:
  // Opens `path` for reading; IsOpen() tells whether that worked. `limit` is the longest line kept.
  TextLineReader(const std::string& path, std::size_t limit);
  ~TextLineReader();
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // The text of the message for a file that did not open: the path and the system's reason
  // ("PATH: No such file or directory").
  std::string CannotOpenText(const std::string& path) const;
  // Size of the file in bytes (0 when it is not open or cannot be measured).
  int64_t Size() const { return size_; }
  // Bytes consumed so far.
  int64_t Position() const { return position_; }

  // The next line, without its line end, cut to the limit. False at the end of the file or when the file
  // cannot be read any further (Failed() then tells which).
  bool Next(std::string& line);
  // True when a read error (not the end of the file) stopped the reading.
  bool Failed() const { return failed_; }
  // Back to the first line.
  void Rewind();

 private:
  bool Fill();

  std::FILE* file_ = nullptr;
  std::size_t limit_;
  int64_t size_ = 0;
  int64_t position_ = 0;
  bool failed_ = false;
  char buffer_[65536];
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool afterCr_ = false;
  int openError_ = 0;  // the last line ended with a carriage return: a line feed next is part of it
};

// The characters of `line` from `position` on, at most `length` of them; empty past the end. The safe
// counterpart of cutting a text field out of a record.
std::string_view Field(std::string_view line, std::size_t position, std::size_t length);

// True when every character of the field is a blank; characters past the end of the line count as
// blanks.
bool FieldIsBlank(std::string_view line, std::size_t position, std::size_t length);

// The character at `position`, or '\0' past the end of the line.
inline char CharAt(std::string_view line, std::size_t position) {
  return position < line.size() ? line[position] : '\0';
}

}  // namespace qm
