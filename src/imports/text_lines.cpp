#include "imports/text_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qm {

TextLineReader::TextLineReader(const std::string& path, std::size_t limit) : limit_(limit) {
  errno = 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) {
    openError_ = errno;
    return;
  }
  if (std::fseek(file_, 0, SEEK_END) == 0) {
    long size = std::ftell(file_);
    if (size > 0) size_ = size;
  }
  std::rewind(file_);
}

std::string TextLineReader::CannotOpenText(const std::string& path) const {
  return openError_ != 0 ? path + ": " + std::strerror(openError_) : path;
}

TextLineReader::~TextLineReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool TextLineReader::Fill() {
  if (file_ == nullptr) return false;
  begin_ = 0;
  end_ = std::fread(buffer_, 1, sizeof buffer_, file_);
  if (end_ == 0) {
    if (std::ferror(file_)) failed_ = true;
    return false;
  }
  return true;
}

bool TextLineReader::Next(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (begin_ == end_ && !Fill()) break;
    if (afterCr_) {
      // The line feed of a CR LF pair belongs to the line end already taken.
      afterCr_ = false;
      if (buffer_[begin_] == '\n') {
        ++begin_;
        ++position_;
        continue;
      }
    }
    any = true;
    const char* start = buffer_ + begin_;
    const std::size_t available = end_ - begin_;
    // The line ends at the first line feed or carriage return: the line feed is found first, then a
    // carriage return before it (both searches run over whole words at a time).
    const void* lf = std::memchr(start, '\n', available);
    std::size_t take =
        lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : available;
    const void* cr = std::memchr(start, '\r', take);
    if (cr != nullptr) take = static_cast<std::size_t>(static_cast<const char*>(cr) - start);
    if (line.size() < limit_) line.append(start, std::min(take, limit_ - line.size()));
    begin_ += take;
    position_ += static_cast<int64_t>(take);
    if (take < available) {
      afterCr_ = start[take] == '\r';
      ++begin_;
      ++position_;
      break;
    }
  }
  return any;
}

void TextLineReader::Rewind() {
  if (file_ == nullptr) return;
  std::rewind(file_);
  begin_ = end_ = 0;
  position_ = 0;
  failed_ = false;
  afterCr_ = false;
}

std::string_view Field(std::string_view line, std::size_t position, std::size_t length) {
  if (position >= line.size()) return {};
  return line.substr(position, length);
}

bool FieldIsBlank(std::string_view line, std::size_t position, std::size_t length) {
  for (char c : Field(line, position, length))
    if (c != ' ') return false;
  return true;
}

}  // namespace qm
