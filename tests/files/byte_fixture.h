// Hand-made stream bytes for the record encoding tests: items appended one by one in the encoding of schedule
// files (little-endian words, strings with a 32-bit length, object frames), independent of the stream
// classes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::test {

struct ByteFixture {
  std::vector<uint8_t> bytes;

  // The stream header of version 257.
  ByteFixture& Header() { return B(0x3A).W(257); }
  ByteFixture& B(uint8_t b) {
    bytes.push_back(b);
    return *this;
  }
  ByteFixture& W(int32_t w) {
    const auto u = static_cast<uint32_t>(w);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
    return *this;
  }
  ByteFixture& S(std::string_view s) {
    W(static_cast<int32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // "[", the class name, the class version.
  ByteFixture& Open(std::string_view className, int32_t version) { return B('[').S(className).W(version); }
  ByteFixture& Close() { return B(']'); }
};

}  // namespace qm::test
