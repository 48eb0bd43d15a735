#include "files/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

namespace qm {

namespace {

constexpr uint8_t kHeaderMark = ':';
constexpr uint8_t kOpenBracket = '[';
constexpr uint8_t kCloseBracket = ']';
constexpr uint32_t kMissingLength = 0xFFFFFFFFu;
constexpr uint8_t kMissingNarrowLength = 255;
// Streams of this version or lower carry 1-byte string lengths.
constexpr int32_t kLastNarrowStringVersion = 256;
// A file stream hands its buffer to the file once it holds this many bytes.
constexpr std::size_t kFileBufferLimit = 64 * 1024;

uint32_t LittleEndian32(const uint8_t* b) {
  return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

// Words go on the stream little-endian. On a little-endian machine (x86-64, arm64: every machine this
// program is built for) that is their layout in memory, so runs of words are copied as they stand;
// elsewhere they are put together byte by byte.
constexpr bool kWordsAsInMemory = std::endian::native == std::endian::little;

void StoreWords(const int32_t* words, std::size_t n, uint8_t* bytes) {
  if constexpr (kWordsAsInMemory) {
    std::memcpy(bytes, words, n * 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      const auto u = static_cast<uint32_t>(words[i]);
      for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<uint8_t>(u >> (8 * k));
    }
  }
}

void LoadWords(const uint8_t* bytes, std::size_t n, int32_t* words) {
  if constexpr (kWordsAsInMemory) {
    std::memcpy(words, bytes, n * 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) words[i] = static_cast<int32_t>(LittleEndian32(bytes + i * 4));
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// OutStream

OutStream::OutStream(std::size_t capacity) {
  buffer_.reserve(capacity);
  WriteByte(kHeaderMark);
  WriteWord(kStreamVersion);
}

OutStream::OutStream(CountOnly) : counting_(true) {
  WriteByte(kHeaderMark);
  WriteWord(kStreamVersion);
}

OutStream OutStream::Counter() {
  return OutStream(CountOnly{});
}

OutStream::OutStream(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    good_ = false;
    return;
  }
  buffer_.reserve(kFileBufferLimit);
  WriteByte(kHeaderMark);
  WriteWord(kStreamVersion);
}

OutStream::~OutStream() {
  if (file_ != nullptr) {
    Flush();
    std::fclose(file_);
  }
}

void OutStream::Put(const uint8_t* bytes, std::size_t n) {
  if (!good_) return;
  if (counting_) {
    counted_ += n;
    return;
  }
  buffer_.insert(buffer_.end(), bytes, bytes + n);
  if (file_ != nullptr && buffer_.size() >= kFileBufferLimit) Flush();
}

void OutStream::PutInt32(int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                        static_cast<uint8_t>(u >> 24)};
  Put(b, 4);
}

void OutStream::WriteByte(uint8_t b) {
  Put(&b, 1);
}

void OutStream::WriteWord(int32_t w) {
  PutInt32(w);
}

void OutStream::WriteRawInt32(int32_t v) {
  PutInt32(v);
}

void OutStream::WriteWords(const int32_t* words, std::size_t n) {
  if (!good_) return;
  if (counting_) {
    counted_ += n * 4;
    return;
  }
  const std::size_t at = buffer_.size();
  buffer_.resize(at + n * 4);
  StoreWords(words, n, buffer_.data() + at);
  if (file_ != nullptr && buffer_.size() >= kFileBufferLimit) Flush();
}

void OutStream::WriteString(std::string_view s) {
  if (!good_) return;
  if (s.empty()) {  // most texts of a schedule are empty: just the length
    PutInt32(0);
    return;
  }
  const std::size_t zero = s.find('\0');
  if (zero != std::string_view::npos) s = s.substr(0, zero);
  // The all-ones length means "missing"; a text that long cannot be told from it.
  if (s.size() >= kMissingLength) {
    good_ = false;
    return;
  }
  PutInt32(static_cast<int32_t>(static_cast<uint32_t>(s.size())));
  Put(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

void OutStream::WriteMissingString() {
  PutInt32(static_cast<int32_t>(kMissingLength));
}

void OutStream::WriteFrameHead(std::string_view className, int32_t classVersion) {
  WriteByte(kOpenBracket);
  WriteString(className);
  WriteWord(classVersion);
}

void OutStream::WriteFrameEnd() {
  WriteByte(kCloseBracket);
}

void OutStream::Flush() {
  if (file_ == nullptr || !good_) return;
  if (!buffer_.empty()) {
    const std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    if (written != buffer_.size()) good_ = false;
    buffer_.clear();
  }
  if (std::fflush(file_) != 0 || std::ferror(file_) != 0) good_ = false;
}

// ---------------------------------------------------------------------------------------------------------
// InStream

InStream::InStream(std::vector<uint8_t> data) : data_(data.begin(), data.end()) {
  ReadHeader();
}

InStream::InStream(std::string_view data) : data_(data.begin(), data.end()) {
  ReadHeader();
}

InStream InStream::FromFile(const std::string& path) {
  InStream in;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    in.good_ = false;
    return in;
  }
  // One read at the size the system reports; the loop goes on past it should the file have grown (or
  // report no size, as some special files do) and stops at its real end.
  struct stat st {};
  const std::size_t expected =
      ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  std::size_t size = 0;
  bool failed = false;
  for (;;) {
    if (size == in.data_.size())  // full: room for the reported size and one byte (to see the end)
      in.data_.resize(std::max<std::size_t>(expected + 1, in.data_.size() * 2 + 4096));
    const ssize_t n = ::read(fd, reinterpret_cast<uint8_t*>(in.data_.data()) + size, in.data_.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed = true;
      break;
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  const int readError = errno;
  ::close(fd);
  if (failed) {
    errno = readError;
    in.data_.clear();
    in.good_ = false;
    return in;
  }
  in.data_.resize(size);
  in.ReadHeader();
  return in;
}

void InStream::ReadHeader() {
  // A stream without the header is an old one: version 0, nothing consumed.
  if (data_.empty() || data_[0] != kHeaderMark) {
    version_ = 0;
    return;
  }
  pos_ = 1;
  const uint8_t* b = nullptr;
  version_ = Take(4, &b) ? static_cast<int32_t>(LittleEndian32(b)) : 0;
}

bool InStream::Take(std::size_t n, const uint8_t** bytes) {
  if (!good_ || n > data_.size() - pos_) {
    good_ = false;
    return false;
  }
  *bytes = Bytes() + pos_;
  pos_ += n;
  return true;
}

uint8_t InStream::ReadByte() {
  const uint8_t* b = nullptr;
  return Take(1, &b) ? b[0] : 0;
}

int32_t InStream::ReadWordSlowly() {
  const uint8_t* b = nullptr;
  if (version_ == 0) return Take(2, &b) ? int32_t{b[0]} | int32_t{b[1]} << 8 : 0;
  return Take(4, &b) ? static_cast<int32_t>(LittleEndian32(b)) : 0;
}

void InStream::ReadWords(int32_t* words, std::size_t n) {
  if (version_ == 0) {  // narrow words, one at a time
    for (std::size_t i = 0; i < n; ++i) words[i] = ReadWord();
    return;
  }
  // Whole words up to the end of the data; past it (or in the bad state) zeros, as single reads give.
  const std::size_t whole = good_ ? std::min(n, (data_.size() - pos_) / 4) : 0;
  if (whole > 0) LoadWords(Bytes() + pos_, whole, words);
  pos_ += whole * 4;
  if (whole < n) {
    good_ = false;
    std::fill(words + whole, words + n, 0);
  }
}

int32_t InStream::ReadFlagWord() {
  return ReadWord() != 0 ? 1 : 0;
}

int32_t InStream::ReadRawInt32() {
  const uint8_t* b = nullptr;
  return Take(4, &b) ? static_cast<int32_t>(LittleEndian32(b)) : 0;
}

bool InStream::ReadText(std::size_t maxLength, std::string_view* text) {
  const uint8_t* b = nullptr;
  std::size_t length = 0;
  if (version_ <= kLastNarrowStringVersion) {
    if (!Take(1, &b)) return false;
    if (b[0] == kMissingNarrowLength) {
      *text = {};
      return true;
    }
    length = b[0];
  } else {
    if (!Take(4, &b)) return false;
    const uint32_t stored = LittleEndian32(b);
    if (stored == kMissingLength) {
      *text = {};
      return true;
    }
    length = stored;
  }
  // The length is checked (here and in Take, against what is left) before its bytes are used.
  if (length > maxLength || !Take(length, &b)) {
    good_ = false;
    return false;
  }
  const void* zero = std::memchr(b, 0, length);
  if (zero != nullptr) length = static_cast<std::size_t>(static_cast<const uint8_t*>(zero) - b);
  *text = std::string_view(reinterpret_cast<const char*>(b), length);
  return true;
}

void InStream::ReadString(std::string& s) {
  // Most texts of a schedule are empty: a zero length is taken at once.
  if (version_ > kLastNarrowStringVersion && good_ && data_.size() - pos_ >= 4 &&
      LittleEndian32(Bytes() + pos_) == 0) {
    pos_ += 4;
    s.clear();
    return;
  }
  std::string_view text;
  if (ReadText(std::numeric_limits<std::size_t>::max(), &text)) s.assign(text);
}

std::string InStream::ReadString() {
  std::string s;
  ReadString(s);
  return s;
}

bool InStream::ReadFrameHead(std::string_view className, int32_t* classVersion) {
  if (!good_) return false;
  if (ReadByte() != kOpenBracket) {
    good_ = false;
    return false;
  }

  std::string_view name;
  if (!ReadText(kMaxClassNameLength, &name)) return false;
  if (name != className) {
    good_ = false;
    return false;
  }

  *classVersion = version_ != 0 ? ReadWord() : 0;
  return good_;
}

bool InStream::ReadFrameEnd() {
  if (ReadByte() != kCloseBracket) good_ = false;
  return good_;
}

}  // namespace qm
