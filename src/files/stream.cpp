#include "files/stream.h"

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

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// OutStream

OutStream::OutStream() {
  buffer_.reserve(256);
  WriteByte(kHeaderMark);
  WriteWord(kStreamVersion);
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

void OutStream::WriteString(std::string_view s) {
  if (!good_) return;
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

void OutStream::WriteObject(const Persistent& obj) {
  if (!good_) return;
  WriteByte(kOpenBracket);
  WriteString(obj.StreamClassName());
  WriteWord(obj.StreamClassVersion());
  obj.WriteBody(*this);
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

InStream::InStream(std::vector<uint8_t> data) : data_(std::move(data)) {
  ReadHeader();
}

InStream::InStream(std::string_view data) : data_(data.begin(), data.end()) {
  ReadHeader();
}

InStream InStream::FromFile(const std::string& path) {
  InStream in;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    in.good_ = false;
    return in;
  }
  // Read in chunks rather than trusting a size reported up front.
  uint8_t chunk[64 * 1024];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
    in.data_.insert(in.data_.end(), chunk, chunk + n);
    if (n < sizeof chunk) break;
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    in.data_.clear();
    in.good_ = false;
    return in;
  }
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
  *bytes = data_.data() + pos_;
  pos_ += n;
  return true;
}

uint8_t InStream::ReadByte() {
  const uint8_t* b = nullptr;
  return Take(1, &b) ? b[0] : 0;
}

int32_t InStream::ReadWord() {
  const uint8_t* b = nullptr;
  if (version_ == 0) return Take(2, &b) ? int32_t{b[0]} | int32_t{b[1]} << 8 : 0;
  return Take(4, &b) ? static_cast<int32_t>(LittleEndian32(b)) : 0;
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
  std::string_view text;
  if (ReadText(std::numeric_limits<std::size_t>::max(), &text)) s.assign(text);
}

std::string InStream::ReadString() {
  std::string s;
  ReadString(s);
  return s;
}

bool InStream::ReadObjectInto(Persistent& obj) {
  if (!good_) return false;
  if (ReadByte() != kOpenBracket) {
    good_ = false;
    return false;
  }

  std::string_view name;
  if (!ReadText(kMaxClassNameLength, &name)) return false;
  if (name != obj.StreamClassName()) {
    good_ = false;
    return false;
  }

  const int32_t classVersion = version_ != 0 ? ReadWord() : 0;
  if (!good_) return false;

  obj.ReadBody(*this, classVersion);

  if (ReadByte() != kCloseBracket) good_ = false;
  return good_;
}

}  // namespace qm
