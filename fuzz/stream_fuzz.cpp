// Reads arbitrary bytes as a stream: the header, every kind of item and an object frame. Whatever was
// read from a good stream is written again and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/stream.h"

namespace {

// A small framed record: class "TFuzz" version 2, a word, then (from class version 1) a string.
struct TFuzz {
  int32_t number = 0;
  std::string text;
};

void WriteFuzz(qm::OutStream& out, const TFuzz& t) {
  out.WriteFrame("TFuzz", 2, [&t](qm::OutStream& o) {
    o.WriteWord(t.number);
    o.WriteString(t.text);
  });
}

bool ReadFuzz(qm::InStream& in, TFuzz& t) {
  return in.ReadFrame("TFuzz", [&t](qm::InStream& i, int32_t version) {
    t.number = i.ReadWord();
    if (version >= 1) i.ReadString(t.text);
  });
}

struct Items {
  uint8_t byte = 0;
  int32_t word = 0;
  int32_t flag = 0;
  int32_t raw = 0;
  std::string first;
  std::string second;
  TFuzz object;
  bool objectRead = false;
};

Items ReadItems(qm::InStream& in) {
  Items items;
  items.byte = in.ReadByte();
  items.word = in.ReadWord();
  items.flag = in.ReadFlagWord();
  items.raw = in.ReadRawInt32();
  items.first = in.ReadString();
  in.ReadString(items.second);
  items.objectRead = ReadFuzz(in, items.object);
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  qm::InStream in(std::vector<uint8_t>(data, data + size));
  const Items items = ReadItems(in);
  if (!in.Good() && (in.ReadByte() != 0 || in.ReadWord() != 0 || in.Remaining() != 0)) std::abort();
  if (in.Version() != qm::kStreamVersion || !in.Good()) return 0;

  // A good wide stream re-encodes to what it held: write the items again and read them back.
  qm::OutStream out;
  out.WriteByte(items.byte);
  out.WriteWord(items.word);
  out.WriteFlagWord(items.flag != 0);
  out.WriteRawInt32(items.raw);
  out.WriteString(items.first);
  out.WriteString(items.second);
  WriteFuzz(out, items.object);
  qm::InStream again(out.Data());
  const Items back = ReadItems(again);
  if (!again.Good() || !again.AtEnd() || back.byte != items.byte || back.word != items.word ||
      back.flag != items.flag || back.raw != items.raw || back.first != items.first ||
      back.second != items.second || back.object.number != items.object.number ||
      back.object.text != items.object.text) {
    std::abort();
  }
  return 0;
}
