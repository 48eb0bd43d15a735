// The binary stream encoding of schedule files: bytes, 32-bit words, counted strings and framed objects.
//
// All integers are little-endian. A stream written by this program starts with the header 3A 01 01 00 00
// (":" and the stream version 257). A stream without the header has version 0 and is read with the narrow
// forms of older files: 16-bit unsigned words and 8-bit string lengths.
//
// A record goes on a stream inside an object frame: "[", its class name, its class version, its body, "]".
// The frame is the stream's business; what a body holds is the record's encoding (files/record_stream).
//
// A stream is good until something goes wrong (a file that cannot be opened, a read past the end, a short
// write, a damaged object frame); from then on it stays bad, every read returns 0 or leaves its target
// unchanged and every write does nothing. A damaged file therefore reads as zeros from the point of damage.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The version every stream written by this program carries in its header.
constexpr int32_t kStreamVersion = 257;
// The longest class name an object frame may carry.
constexpr std::size_t kMaxClassNameLength = 127;

// Every stream written starts with the header; a memory stream carries the same bytes a file would.
class OutStream {
 public:
  // A stream into memory; Data() returns what was written, header included. `capacity` is the size the
  // buffer is given at once (the exact size of what will be written, when the caller knows it).
  explicit OutStream(std::size_t capacity = 256);
  // A stream that keeps nothing and only counts the bytes written (Size()), so that a memory stream can
  // then be given its exact size.
  static OutStream Counter();
  // A stream onto a file opened for binary writing (truncated). The header goes out first. A file that
  // cannot be opened gives a bad stream. Written bytes are buffered and go to the file on Flush(), when
  // the buffer grows large, and when the stream is destroyed.
  explicit OutStream(const std::string& path);
  // Flushes what is still buffered and closes the file.
  ~OutStream();
  OutStream(const OutStream&) = delete;
  OutStream& operator=(const OutStream&) = delete;

  void WriteByte(uint8_t b);
  void WriteWord(int32_t w);
  void WriteFlagWord(bool flag) { WriteWord(flag ? 1 : 0); }
  void WriteRawInt32(int32_t v);
  // n words, as n WriteWord calls would write them, in one piece.
  void WriteWords(const int32_t* words, std::size_t n);
  // The text up to its first zero byte, after a 32-bit length.
  void WriteString(std::string_view s);
  // The length FF FF FF FF: a missing string.
  void WriteMissingString();
  // An object frame: "[", the class name, the class version, then what writeBody(*this) writes, then "]".
  // Nothing is written on a bad stream.
  template <typename WriteBody>
  void WriteFrame(std::string_view className, int32_t classVersion, WriteBody&& writeBody) {
    if (!good_) return;
    WriteFrameHead(className, classVersion);
    writeBody(*this);
    WriteFrameEnd();
  }
  // Writes what is buffered to the file; a short write or a failing file makes the stream bad. A memory
  // stream keeps its bytes in Data() and has nothing to write.
  void Flush();
  bool Good() const { return good_; }
  // A memory stream: everything written. A file stream: the bytes not yet flushed. A counter: nothing.
  const std::vector<uint8_t>& Data() const { return buffer_; }
  // Bytes written so far (header included).
  std::size_t Size() const { return counting_ ? counted_ : buffer_.size(); }
  // The memory stream's bytes, handed over; the stream is left empty.
  std::vector<uint8_t> TakeData() { return std::move(buffer_); }

 private:
  struct CountOnly {};
  explicit OutStream(CountOnly);
  void Put(const uint8_t* bytes, std::size_t n);
  void PutInt32(int32_t v);
  void WriteFrameHead(std::string_view className, int32_t classVersion);
  void WriteFrameEnd();

  std::vector<uint8_t> buffer_;
  std::FILE* file_ = nullptr;
  std::size_t counted_ = 0;
  bool counting_ = false;
  bool good_ = true;
};

class InStream {
 public:
  // A stream over bytes in memory (copied).
  explicit InStream(std::vector<uint8_t> data);
  explicit InStream(std::string_view data);
  // A stream over a whole file, read in one piece at the size the system reports (and on to its real end
  // should it have grown); a file that cannot be opened or read gives a bad stream.
  static InStream FromFile(const std::string& path);

  // 257 for a stream with the header (or whatever version its header names), 0 for one without it.
  int32_t Version() const { return version_; }
  uint8_t ReadByte();
  // 4 bytes, signed; 2 bytes, unsigned, on a stream of version 0.
  int32_t ReadWord() {
    if (version_ != 0 && good_ && data_.size() - pos_ >= 4) {
      const uint8_t* b = Bytes() + pos_;
      pos_ += 4;
      return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 |
                                  uint32_t{b[3]} << 24);
    }
    return ReadWordSlowly();
  }
  // n words, as n ReadWord calls would read them: past the end of the data the stream turns bad and the
  // remaining words are 0.
  void ReadWords(int32_t* words, std::size_t n);
  // A word turned into 0 or 1.
  int32_t ReadFlagWord();
  // Always 4 bytes, whatever the version.
  int32_t ReadRawInt32();
  // The stored text up to its first zero byte; a missing string reads as empty. The length is 4 bytes
  // (FF FF FF FF missing); on a stream of version 256 or lower it is 1 byte (255 missing). A length that
  // runs past the end makes the stream bad. Leaves `s` unchanged in the bad state.
  void ReadString(std::string& s);
  std::string ReadString();
  // Reads an object frame of class `className`: readBody(*this, classVersion) reads the body between the
  // frame's head and its closing bracket. A frame error (no "[", a class name longer than
  // kMaxClassNameLength, a name other than `className`, a missing class version, no "]") makes the
  // stream bad; when it happens before the body, readBody is not called. The class version is 0 on a
  // stream of version 0. Returns Good().
  template <typename ReadBody>
  bool ReadFrame(std::string_view className, ReadBody&& readBody) {
    int32_t classVersion = 0;
    if (!ReadFrameHead(className, &classVersion)) return false;
    readBody(*this, classVersion);
    return ReadFrameEnd();
  }
  bool Good() const { return good_; }
  bool AtEnd() const { return pos_ >= data_.size(); }
  // Bytes not yet read.
  std::size_t Remaining() const { return good_ ? data_.size() - pos_ : 0; }

 private:
  InStream() = default;
  void ReadHeader();
  // "[", the class name (which must be `className`) and the class version; false on a bad stream.
  bool ReadFrameHead(std::string_view className, int32_t* classVersion);
  // The closing "]"; returns Good().
  bool ReadFrameEnd();
  // ReadWord for the narrow words of version 0, the end of the data and the bad state.
  int32_t ReadWordSlowly();
  // Takes n bytes, or makes the stream bad when fewer are left.
  bool Take(std::size_t n, const uint8_t** bytes);
  // A counted text (a view into the data, cut at its first zero byte; empty when missing). A length
  // above maxLength or past the end makes the stream bad.
  bool ReadText(std::size_t maxLength, std::string_view* text);

  // Bytes that need no zeroing when the buffer is made: a file's contents are read straight over them.
  struct UninitializedByte {
    uint8_t value;
    UninitializedByte() {}                      // NOLINT: deliberately leaves the byte as it is
    UninitializedByte(uint8_t v) : value(v) {}  // NOLINT: converts like the byte it holds
    operator uint8_t() const { return value; }
  };
  static_assert(sizeof(UninitializedByte) == 1);
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(data_.data()); }

  std::vector<UninitializedByte> data_;
  std::size_t pos_ = 0;
  int32_t version_ = 0;
  bool good_ = true;
};

}  // namespace qm
