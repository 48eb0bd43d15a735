// The binary stream encoding of schedule files: bytes, 32-bit words, counted strings and framed objects.
//
// All integers are little-endian. A stream written by this program starts with the header 3A 01 01 00 00
// (":" and the stream version 257). A stream without the header has version 0 and is read with the narrow
// forms of older files: 16-bit unsigned words and 8-bit string lengths.
//
// A stream is good until something goes wrong (a file that cannot be opened, a read past the end, a short
// write, a damaged object frame); from then on it stays bad, every read returns 0 or leaves its target
// unchanged and every write does nothing. A damaged file therefore reads as zeros from the point of damage.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class OutStream;
class InStream;

constexpr int32_t kStreamVersion = 257;

// A record that is written on a stream inside an object frame: "[", its class name, its class version,
// its body, "]". Only classes that implement this interface can be read from a frame; a frame naming any
// other class is damage.
class Persistent {
 public:
  virtual ~Persistent() = default;
  virtual std::string_view StreamClassName() const = 0;
  virtual int32_t StreamClassVersion() const = 0;
  virtual void WriteBody(OutStream& out) const = 0;
  // Reads the body written by `version` of the class (0 for a stream of version 0).
  virtual void ReadBody(InStream& in, int32_t version) = 0;
};

class OutStream {
 public:
  // A stream into memory; Data() returns what was written, header included.
  OutStream();
  // A stream onto a file opened for binary writing (truncated). The header goes out first.
  explicit OutStream(const std::string& path);
  ~OutStream();
  OutStream(const OutStream&) = delete;
  OutStream& operator=(const OutStream&) = delete;

  void WriteByte(uint8_t b);
  void WriteWord(int32_t w);
  void WriteFlagWord(bool flag) { WriteWord(flag ? 1 : 0); }
  void WriteRawInt32(int32_t v);
  // The text up to its first zero byte, after a 32-bit length.
  void WriteString(std::string_view s);
  // The length FF FF FF FF: a missing string.
  void WriteMissingString();
  void WriteObject(const Persistent& obj);
  // Writes what is buffered to the file; a short write makes the stream bad.
  void Flush();
  bool Good() const { return good_; }
  const std::vector<uint8_t>& Data() const { return buffer_; }

 private:
  std::vector<uint8_t> buffer_;
  std::string path_;
  bool toFile_ = false;
  bool good_ = true;
};

class InStream {
 public:
  // A stream over bytes in memory (copied).
  explicit InStream(std::vector<uint8_t> data);
  explicit InStream(std::string_view data);
  // A stream over a file opened for binary reading; a file that cannot be opened gives a bad stream.
  static InStream FromFile(const std::string& path);

  int32_t Version() const { return version_; }
  uint8_t ReadByte();
  int32_t ReadWord();
  // A word turned into 0 or 1.
  int32_t ReadFlagWord();
  int32_t ReadRawInt32();
  // The stored text up to its first zero byte; a missing string reads as empty. Leaves `s` unchanged
  // in the bad state.
  void ReadString(std::string& s);
  std::string ReadString();
  // Reads an object frame into an existing object. A frame error (no "[", an over-long class name, a name
  // that is not the object's class, no "]") makes the stream bad; when it happens before the body the
  // object is left unchanged. Returns Good().
  bool ReadObjectInto(Persistent& obj);
  bool Good() const { return good_; }
  bool AtEnd() const { return pos_ >= data_.size(); }
  // Bytes not yet read.
  std::size_t Remaining() const { return good_ ? data_.size() - pos_ : 0; }

 private:
  InStream() = default;
  void ReadHeader();
  bool Take(std::size_t n, const uint8_t** bytes);

  std::vector<uint8_t> data_;
  std::size_t pos_ = 0;
  int32_t version_ = 0;
  bool good_ = true;
};

}  // namespace qm
