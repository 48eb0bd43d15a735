/*
 * Tests the binary stream pair. OutStream writes a header and then little-endian words, counted
 * strings and class-framed objects, and InStream reads them back, taking the width of words and
 * string lengths from the version in that header. Bytes, Concat, Repeat and Hex build expected
 * byte sequences and print them readably, and TTest with WriteTest and ReadTest drives one small
 * frame through both sides. The tests also pin down that a stream turned bad stays bad, so every
 * later read gives zero or leaves its target unchanged. Streams backed by a file must hold the
 * same bytes as memory streams.
 */
#include "files/stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace qm {
namespace {

// Bytes from a readable form: hex pairs separated by spaces, and 'text' in single quotes for ASCII runs.
std::vector<uint8_t> Bytes(std::string_view form) {
  // Items are appended in order; spaces only separate them and add no byte.
  std::vector<uint8_t> out;
  std::size_t i = 0;
  while (i < form.size()) {
    if (form[i] == ' ') {
      ++i;
    } else if (form[i] == '\'') {
      // A quoted run ends at the next quote, and each character between the quotes goes in as its
      // own character code.
      const std::size_t close = form.find('\'', i + 1);
      for (std::size_t k = i + 1; k < close; ++k) out.push_back(static_cast<uint8_t>(form[k]));
      i = close + 1;
    } else {
      // Anything else is taken as exactly two hex digits, so "FE" gives 254.
      out.push_back(static_cast<uint8_t>(std::stoi(std::string(form.substr(i, 2)), nullptr, 16)));
      i += 2;
    }
  }
  return out;
}

// a is taken by value, so the caller's vector is left as it was; the result is a followed by b.
std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<uint8_t> Repeat(uint8_t b, std::size_t n) {
  return std::vector<uint8_t>(n, b);
}

// Expected and actual bytes are compared as these strings so that a failure prints readable bytes
// and not raw vectors.
std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string out;
  char buf[4];
  for (uint8_t b : bytes) {
    // The space goes in front of every pair but the first, so {0xAB, 0x01} gives "AB 01"; four
    // chars fit a space, two digits and the terminator.
    std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", b);
    out += buf;
  }
  return out;
}

// This is the header every OutStream starts with; InStream reads 01 01 00 00 as a little-endian
// version of 257, which selects 4-byte words and 4-byte string lengths.
const std::vector<uint8_t> kHeader = {0x3A, 0x01, 0x01, 0x00, 0x00};

// A small framed record, class version 2: a word, then (from class version 1) a string.
struct TTest {
  // The name written into the frame and checked on reading; one test sets it to 127 or 128
  // characters.
  std::string className = "TTest";
  // -7 and "untouched" are sentinels: if they are still there after a read, the frame body did not
  // set them.
  int32_t count = -7;
  std::string label = "untouched";
  // Counts how many times ReadFrame called the body, so a test can show that the body never ran.
  int bodyReads = 0;
  // Stays -1 until a body is handed a class version.
  int32_t readVersion = -1;
};

void WriteTest(OutStream& out, const TTest& t) {
  // Class version 2 goes into the frame; the "object frame" case below shows the layout: 5B, the
  // counted name, the version word, the body, then 5D.
  out.WriteFrame(t.className, 2, [&t](OutStream& o) {
    o.WriteWord(t.count);
    o.WriteString(t.label);
  });
}

bool ReadTest(InStream& in, TTest& t) {
  // The body runs only once the frame head has been read and checked. The label is read only from
  // class version 1 on, so a frame from an old stream, seen as version 0, leaves it untouched.
  return in.ReadFrame(t.className, [&t](InStream& i, int32_t version) {
    ++t.bodyReads;
    t.readVersion = version;
    t.count = i.ReadWord();
    if (version >= 1) i.ReadString(t.label);
  });
}

// ---------------------------------------------------------------------------------------------------------
// Writing

struct WriteCase {
  const char* name;
  std::function<void(OutStream&)> write;
  // Bytes expected after the header; Concat puts kHeader in front before the comparison.
  std::vector<uint8_t> expected;  // after the header
};

TEST(OutStreamTest, WritesEachItemByteForByte) {
  const std::string text300(300, 'x');
  // The 300-char case captures text300 by reference; it expects the length 300 as 2C 01 00 00,
  // since 300 is 0x12C and is written little-endian.
  const std::vector<WriteCase> cases = {
      {"nothing", [](OutStream&) {}, {}},
      {"byte", [](OutStream& o) { o.WriteByte(0xAB); }, Bytes("AB")},
      {"negative word", [](OutStream& o) { o.WriteWord(-2); }, Bytes("FE FF FF FF")},
      {"flag word", [](OutStream& o) { o.WriteFlagWord(true); }, Bytes("01 00 00 00")},
      {"raw int32", [](OutStream& o) { o.WriteRawInt32(0x12345678); }, Bytes("78 56 34 12")},
      {"empty string", [](OutStream& o) { o.WriteString(""); }, Bytes("00 00 00 00")},
      {"string with line feed", [](OutStream& o) { o.WriteString("a\nb"); }, Bytes("03 00 00 00 'a' 0A 'b'")},
      {"string cut at zero byte", [](OutStream& o) { o.WriteString(std::string_view("AB\0CD", 5)); },
       Bytes("02 00 00 00 'AB'")},
      {"missing string", [](OutStream& o) { o.WriteMissingString(); }, Bytes("FF FF FF FF")},
      {"words in one piece",
       [](OutStream& o) {
         // The three words come out as consecutive 4-byte little-endian words, the same bytes
         // three WriteWord calls would give.
         const int32_t words[] = {-2, 0x12345678, 7};
         o.WriteWords(words, 3);
       },
       Bytes("FE FF FF FF 78 56 34 12 07 00 00 00")},
      {"300-char string", [&](OutStream& o) { o.WriteString(text300); },
       Concat(Bytes("2C 01 00 00"), Repeat('x', 300))},
      {"object frame",
       [](OutStream& o) {
         TTest t;
         // count 3 and label "ab" give the body 03 00 00 00 followed by 02 00 00 00 'ab'.
         t.count = 3;
         t.label = "ab";
         WriteTest(o, t);
       },
       Bytes("5B 05 00 00 00 'TTest' 02 00 00 00 03 00 00 00 02 00 00 00 'ab' 5D")},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stream for each case, so the output is the header plus only what this case wrote.
    OutStream out;
    c.write(out);
    EXPECT_TRUE(out.Good());
    EXPECT_EQ(Hex(out.Data()), Hex(Concat(kHeader, c.expected)));
  }
}

// ---------------------------------------------------------------------------------------------------------
// Reading bytes and words

struct NumberCase {
  const char* name;
  std::vector<uint8_t> bytes;
  // One expected value per letter, except '3', which adds three.
  std::string ops;  // B byte, W word, F flag word, R raw int32, 3 three words in one piece
  std::vector<int32_t> expected;
  // The version Version() must report: 257 for kHeader, 100 for 3A 64 00 00 00, and 0 when the
  // stream has no header.
  int32_t version;
  bool good;
};

TEST(InStreamTest, ReadsNumbersInTheFormOfTheStreamVersion) {
  // Without a header a word takes 2 bytes and is unsigned, so FE FF reads as 65534, not -2. A flag
  // word reads 1 for any nonzero value, as 07 00 shows. In the truncated cases, once a read runs
  // short every later read gives 0, even a byte read while bytes remain.
  const std::vector<NumberCase> cases = {
      {"header and wide forms",
       Bytes("3A 01 01 00 00 FE FF FF FF 07 00 00 00 78 56 34 12 41"),
       "WFRB",
       {-2, 1, 0x12345678, 0x41},
       257,
       true},
      {"no header: 2-byte unsigned words, 4-byte raw int32",
       Bytes("FE FF 00 00 07 00 78 56 34 12"),
       "WWFR",
       {65534, 0, 1, 0x12345678},
       0,
       true},
      {"other header version keeps 4-byte words", Bytes("3A 64 00 00 00 01 00 00 00"), "W", {1}, 100, true},
      {"truncated word: zeros from there on",
       Bytes("3A 01 01 00 00 05 00 00 00 01 02 03"),
       "WWBW",
       {5, 0, 0, 0},
       257,
       false},
      {"truncated narrow word", Bytes("01"), "WB", {0, 0}, 0, false},
      {"words in one piece",
       Bytes("3A 01 01 00 00 FE FF FF FF 01 00 00 00 02 00 00 00 41"),
       "3B",
       {-2, 1, 2, 0x41},
       257,
       true},
      {"words in one piece cut short: zeros from there on",
       Bytes("3A 01 01 00 00 05 00 00 00 01 02 03"),
       "3B",
       {5, 0, 0, 0},
       257,
       false},
      {"words in one piece of an old stream are narrow",
       Bytes("FE FF 01 00 02 00 41"),
       "3B",
       {65534, 1, 2, 0x41},
       0,
       true},
      {"header cut short", Bytes("3A 01 01"), "B", {0}, 0, false},
      {"empty stream", {}, "B", {0}, 0, false},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The header is read in the constructor, so Version() is known before the first item is read.
    InStream in(c.bytes);
    EXPECT_EQ(in.Version(), c.version);
    std::vector<int32_t> got;
    for (char op : c.ops) {
      switch (op) {
        case 'B':
          got.push_back(in.ReadByte());
          break;
        case 'W':
          got.push_back(in.ReadWord());
          break;
        case 'F':
          got.push_back(in.ReadFlagWord());
          break;
        case 'R':
          got.push_back(in.ReadRawInt32());
          break;
        case '3': {
          // Filled with -1 so the test shows ReadWords wrote every slot, zeros included when the
          // stream runs short.
          int32_t words[3] = {-1, -1, -1};
          in.ReadWords(words, 3);
          got.insert(got.end(), words, words + 3);
          break;
        }
      }
    }
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(in.Good(), c.good);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Reading strings

struct StringCase {
  const char* name;
  std::vector<uint8_t> bytes;
  std::string expected;  // "keep" when the target must stay unchanged
  bool good;
};

TEST(InStreamTest, ReadsCountedStrings) {
  // An empty prefix means the stream has no header, so string lengths take a single byte.
  const std::vector<uint8_t> narrow = {};
  // Version 100 keeps 4-byte words but, as the cases below show, still reads 1-byte string
  // lengths.
  const std::vector<uint8_t> v100 = Bytes("3A 64 00 00 00");
  // Only FF FF FF FF means a missing string; FE FF FF FF is treated as a bad length. A length of 4
  // over 'a' 00 'bc' takes all four bytes but keeps only "a", so the next byte read is 'Z'.
  const std::vector<StringCase> cases = {
      {"empty", Concat(kHeader, Bytes("00 00 00 00 'Z'")), "", true},
      {"missing reads as empty", Concat(kHeader, Bytes("FF FF FF FF 'Z'")), "", true},
      {"kept up to the first zero byte", Concat(kHeader, Bytes("04 00 00 00 'a' 00 'bc' 'Z'")), "a", true},
      {"300 characters read whole",
       Concat(Concat(kHeader, Bytes("2C 01 00 00")), Concat(Repeat('y', 300), {'Z'})), std::string(300, 'y'),
       true},
      {"length past the end", Concat(kHeader, Bytes("05 00 00 00 'ab'")), "keep", false},
      {"huge length", Concat(kHeader, Bytes("FF FF FF 7F 'ab'")), "keep", false},
      {"all-ones but one", Concat(kHeader, Bytes("FE FF FF FF 'ab'")), "keep", false},
      {"length cut short", Concat(kHeader, Bytes("01 00")), "keep", false},
      {"no header: 1-byte length", Concat(narrow, Bytes("02 'ab' 'Z'")), "ab", true},
      {"no header: 255 is missing", Concat(narrow, Bytes("FF 'Z'")), "", true},
      {"no header: length past the end", Concat(narrow, Bytes("05 'ab'")), "keep", false},
      {"version 100: 1-byte length", Concat(v100, Bytes("02 'ab' 'Z'")), "ab", true},
      {"version 100: 255 is missing", Concat(v100, Bytes("FF 'Z'")), "", true},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.name);
    InStream in(c.bytes);
    // Starting from "keep" shows whether a failed read left its target unchanged.
    std::string s = "keep";
    in.ReadString(s);
    EXPECT_EQ(s, c.expected);
    EXPECT_EQ(in.Good(), c.good);
    // A good read leaves the stream just after the string; a bad one reads zeros from there on.
    EXPECT_EQ(in.ReadByte(), c.good ? 'Z' : 0);
    // Both after the final 'Z' of a good stream and on a bad stream, reading one more string gives
    // "".
    EXPECT_EQ(in.ReadString(), "");
  }
}

// ---------------------------------------------------------------------------------------------------------
// Object frames

TEST(InStreamTest, ReadsAnObjectFrameWrittenByTheOutStream) {
  OutStream out;
  TTest written;
  written.count = 41;
  written.label = "V8101";
  WriteTest(out, written);
  // The 'Z' after the frame shows that reading the frame took exactly its own bytes, up to and
  // including the closing 5D.
  out.WriteByte('Z');

  InStream in(out.Data());
  TTest read;
  EXPECT_TRUE(ReadTest(in, read));
  EXPECT_EQ(read.readVersion, 2);
  EXPECT_EQ(read.count, 41);
  EXPECT_EQ(read.label, "V8101");
  EXPECT_EQ(in.ReadByte(), 'Z');
  EXPECT_TRUE(in.AtEnd());
}

TEST(InStreamTest, ReadsAnObjectFrameWithoutClassVersionFromAnOldStream) {
  // No header: no class version in the frame, the body sees version 0 and reads a 2-byte word.
  InStream in(Bytes("5B 05 'TTest' 2A 00 5D"));
  TTest read;
  EXPECT_TRUE(ReadTest(in, read));
  EXPECT_EQ(read.readVersion, 0);
  EXPECT_EQ(read.count, 42);
  EXPECT_EQ(read.label, "untouched");
}

struct FrameErrorCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

TEST(InStreamTest, FrameErrorsBeforeTheBodyLeaveTheObjectUnchanged) {
  // A version-2 TTest body (count 3, empty label) plus the closing 5D, shared so that only the
  // frame head differs between the cases.
  const std::vector<uint8_t> body = Bytes("03 00 00 00 00 00 00 00 5D");
  // A name of 128 characters fails on its length alone, while 127 passes that check and then fails
  // because the name is not TTest.
  const std::vector<FrameErrorCase> cases = {
      {"wrong first byte",
       Concat(kHeader, Bytes("5C 05 00 00 00 'TTest' 02 00 00 00 03 00 00 00 00 00 00 00 5D"))},
      {"nothing to read", kHeader},
      {"another class", Concat(kHeader, Concat(Bytes("5B 05 00 00 00 'TPair' 02 00 00 00"), body))},
      {"missing class name", Concat(kHeader, Concat(Bytes("5B FF FF FF FF 02 00 00 00"), body))},
      {"class name of 128 characters",
       Concat(kHeader, Concat(Concat(Bytes("5B 80 00 00 00"), Repeat('A', 128)), Bytes("02 00 00 00 5D")))},
      {"class name of 127 characters, not known",
       Concat(kHeader, Concat(Concat(Bytes("5B 7F 00 00 00"), Repeat('A', 127)), Bytes("02 00 00 00 5D")))},
      {"class name length past the end", Concat(kHeader, Bytes("5B 05 00 00 00 'TTe'"))},
      {"huge class name length", Concat(kHeader, Bytes("5B FF FF FF 7F 'TTest'"))},
      {"class version cut short", Concat(kHeader, Bytes("5B 05 00 00 00 'TTest' 02 00"))},
      {"no header: class name of 128 characters",
       Concat(Concat(Bytes("5B 80"), Repeat('A', 128)), Bytes("5D"))},
  };
  // Each case must fail before the body: bodyReads stays 0, the sentinels hold, and the stream
  // stays bad, so the next word reads 0.
  for (const FrameErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    InStream in(c.bytes);
    TTest t;
    EXPECT_FALSE(ReadTest(in, t));
    EXPECT_FALSE(in.Good());
    EXPECT_EQ(t.bodyReads, 0);
    EXPECT_EQ(t.count, -7);
    EXPECT_EQ(t.label, "untouched");
    EXPECT_EQ(in.ReadWord(), 0);
  }
}

TEST(InStreamTest, ClassNamesAreLimitedTo127Characters) {
  for (std::size_t length : {127u, 128u}) {
    SCOPED_TRACE(length);
    TTest written;
    written.className = std::string(length, 'A');
    OutStream out;
    // OutStream writes either length; only the reader turns down the 128-character name.
    WriteTest(out, written);
    InStream in(out.Data());
    TTest read;
    // The reader expects the same long name, so the 127-character frame matches and its body runs
    // once.
    read.className = written.className;
    EXPECT_EQ(ReadTest(in, read), length == 127);
    EXPECT_EQ(read.bodyReads, length == 127 ? 1 : 0);
  }
}

TEST(InStreamTest, MissingClosingBracketMakesTheStreamBad) {
  // The body is complete, but 'X' stands where the closing 5D should be.
  InStream in(Concat(kHeader, Bytes("5B 05 00 00 00 'TTest' 02 00 00 00 03 00 00 00 00 00 00 00 'X' 01")));
  TTest t;
  EXPECT_FALSE(ReadTest(in, t));
  EXPECT_FALSE(in.Good());
  EXPECT_EQ(in.ReadByte(), 0);
}

TEST(InStreamTest, BadStreamNeverReturnsToGood) {
  // A damaged frame, then a sound one: the sound frame is not read, nor anything after it.
  OutStream out;
  // The leading 'X' makes the first frame fail on its first byte, and from then on the sound frame
  // after it is never read.
  out.WriteByte('X');
  TTest written;
  written.count = 5;
  WriteTest(out, written);
  out.WriteWord(77);

  InStream in(out.Data());
  TTest first;
  EXPECT_FALSE(ReadTest(in, first));
  TTest second;
  EXPECT_FALSE(ReadTest(in, second));
  EXPECT_EQ(second.bodyReads, 0);
  EXPECT_EQ(second.count, -7);
  EXPECT_EQ(in.ReadWord(), 0);
  EXPECT_EQ(in.ReadRawInt32(), 0);
  EXPECT_EQ(in.ReadFlagWord(), 0);
  // A bad stream reports nothing remaining, even though unread bytes are still there.
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_FALSE(in.Good());
}

// ---------------------------------------------------------------------------------------------------------
// Files

void WriteSample(OutStream& out, const std::string& big) {
  // Uses every kind of item, so the file and memory outputs can be compared byte for byte.
  out.WriteWord(123456);
  out.WriteString("line\none");
  out.WriteString(big);
  TTest t;
  t.count = 9;
  t.label = "T0001";
  WriteTest(out, t);
  out.WriteByte('E');
}

TEST(StreamFileTest, FileHoldsTheSameBytesAsMemoryAndReadsBack) {
  test::TempDir dir;
  const std::string path = dir.File("round.qm2");
  // 70000 characters, so the writes have to pass through the file buffer more than once.
  const std::string big(70000, 'b');  // more than the output buffer holds at once
  {
    OutStream file(path);
    WriteSample(file, big);
    // Flush before checking Good: the test with /dev/full shows that a failed write only comes to
    // light at Flush.
    file.Flush();
    EXPECT_TRUE(file.Good());
  }
  OutStream memory;
  WriteSample(memory, big);
  const std::string onDisk = test::ReadAll(path);
  EXPECT_EQ(std::vector<uint8_t>(onDisk.begin(), onDisk.end()), memory.Data());

  // The whole file is read, header included, so the version of 257 is known at once.
  InStream in = InStream::FromFile(path);
  EXPECT_EQ(in.Version(), 257);
  EXPECT_EQ(in.ReadWord(), 123456);
  EXPECT_EQ(in.ReadString(), "line\none");
  EXPECT_EQ(in.ReadString(), big);
  TTest t;
  EXPECT_TRUE(ReadTest(in, t));
  EXPECT_EQ(t.count, 9);
  EXPECT_EQ(t.label, "T0001");
  EXPECT_EQ(in.ReadByte(), 'E');
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(in.Good());
}

TEST(StreamFileTest, FilesThatCannotBeOpenedGiveBadStreams) {
  test::TempDir dir;
  // A path under a missing folder and the path of a directory itself both fail to open for
  // writing.
  const std::vector<std::string> paths = {dir.File("no/such/folder/x.qm2"), dir.Path().string()};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    OutStream out(path);
    EXPECT_FALSE(out.Good());
    // Writes and Flush on a stream that failed to open leave it bad, and Data stays empty.
    out.WriteWord(1);
    out.WriteString("abc");
    out.Flush();
    EXPECT_FALSE(out.Good());
    EXPECT_TRUE(out.Data().empty());
  }
  // When reading, a missing file or a directory gives a bad stream with version 0, a word of 0 and
  // an untouched string.
  for (const std::string& path : {dir.File("missing.qm2"), dir.Path().string()}) {
    SCOPED_TRACE(path);
    InStream in = InStream::FromFile(path);
    EXPECT_FALSE(in.Good());
    EXPECT_EQ(in.Version(), 0);
    EXPECT_EQ(in.ReadWord(), 0);
    std::string s = "keep";
    in.ReadString(s);
    EXPECT_EQ(s, "keep");
  }
}

TEST(StreamFileTest, FilesThatReportNoSizeAreReadToTheirEnd) {
  // Files of the proc file system report a size of 0 and still hold text.
  const std::string path = "/proc/self/status";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path << " on this system";
  InStream in = InStream::FromFile(path);
  EXPECT_TRUE(in.Good());
  // More than 100 bytes are read from a file whose reported size is 0, so reading must go on to
  // the true end.
  EXPECT_GT(in.Remaining(), 100u);
}

TEST(StreamFileTest, FlushDetectsAFailedWrite) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  // /dev/full opens for writing, but any write to it fails for lack of space; here the failure
  // only shows after Flush.
  OutStream out("/dev/full");
  ASSERT_TRUE(out.Good());
  out.WriteString("does not fit");
  out.Flush();
  EXPECT_FALSE(out.Good());
}

}  // namespace
}  // namespace qm
