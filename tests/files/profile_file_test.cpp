#include "files/profile_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace qm {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

TEST(ProfileFile, ReadsSectionsAndKeysWithoutCaseAndValuesVerbatim) {
  TempDir dir;
  const std::string path = dir.File("qmarsh.ini");
  WriteAll(path,
           "; a comment=not a key\r\n"
           "[Other]\r\n"
           "Grid=7\r\n"
           "[qm]\r\n"
           "  grid = 1  \r\n"
           "LastBlkPath=c:\\blocks, \"quoted\" part\r\n"
           "Grid=2\r\n"
           "XPadding=12abc\r\n"
           "Negative=-40\r\n"
           "NoValue=\r\n");
  ProfileFile ini(path);
  EXPECT_EQ(ini.ReadInt("QM", "GRID", 5), 1);  // the first key of that name in the first [QM]
  EXPECT_EQ(ini.ReadInt("other", "Grid", 5), 7);
  EXPECT_EQ(ini.ReadString("QM", "lastblkpath", ""), "c:\\blocks, \"quoted\" part");
  EXPECT_EQ(ini.ReadString("QM", "LastBlkPath", "", 4), "c:\\b");
  EXPECT_EQ(ini.ReadInt("QM", "XPadding", 9), 12);
  EXPECT_EQ(ini.ReadInt("QM", "Negative", 0), -40);
  EXPECT_EQ(ini.ReadInt("QM", "NoValue", 9), 0);
  EXPECT_EQ(ini.ReadString("QM", "NoValue", "absent"), "");
  EXPECT_EQ(ini.ReadString("QM", "Missing", "absent"), "absent");
  EXPECT_EQ(ini.ReadInt("Nowhere", "Grid", 5), 5);
  EXPECT_EQ(ProfileFile(dir.File("none.ini")).ReadInt("QM", "Grid", 3), 3);
}

TEST(ProfileFile, WritingAKeyKeepsEveryOtherLineByteForByte) {
  TempDir dir;
  const std::string path = dir.File("qmarsh.ini");
  const std::string before =
      "; kept comment \r\n"
      "[QM]\r\n"
      "Grid=0\r\n"
      "  Layovers = 1 ; odd spacing\r\n"
      "CustomColors=000,000,000,\r\n"
      "\r\n"
      "[CLIPBOARD]\n"  // a file with mixed line ends stays mixed
      "ClipPairs=1";   // and a last line without a line end
  WriteAll(path, before);
  ProfileFile ini(path);

  ASSERT_TRUE(ini.WriteString("qm", "GRID", "1"));
  std::string expected = before;
  expected.replace(expected.find("Grid=0"), 6, "GRID=1");
  EXPECT_EQ(ReadAll(path), expected);

  // A new key goes after the last non-blank line of its section, with the file's line end.
  ASSERT_TRUE(ini.WriteString("QM", "AutoSave", "0"));
  expected.insert(expected.find("\r\n\r\n[CLIPBOARD]") + 2, "AutoSave=0\r\n");
  EXPECT_EQ(ReadAll(path), expected);

  // A key added after a last line without a line end gives that line one.
  ASSERT_TRUE(ini.WriteString("Clipboard", "ClipXes", "0"));
  expected += "\r\nClipXes=0\r\n";
  EXPECT_EQ(ReadAll(path), expected);

  // A new section goes at the end.
  ASSERT_TRUE(ini.WriteInt("MRU", "Count", 4));
  expected += "[MRU]\r\nCount=4\r\n";
  EXPECT_EQ(ReadAll(path), expected);

  ASSERT_TRUE(ini.DeleteKey("QM", "autosave"));
  expected.erase(expected.find("AutoSave=0\r\n"), 12);
  EXPECT_EQ(ReadAll(path), expected);
  EXPECT_EQ(ini.ReadInt("QM", "Layovers", 0), 1);
}

TEST(ProfileFile, CreatesFileAndFolderAndRefusesLineBreaks) {
  TempDir dir;
  const std::string path = dir.File("sub/qmarsh.ini");
  ProfileFile ini(path);
  ASSERT_TRUE(ini.WriteString("QM", "LastBlkPath", "/home/a b,c"));
  EXPECT_EQ(ReadAll(path), "[QM]\nLastBlkPath=/home/a b,c\n");
  EXPECT_FALSE(ini.WriteString("QM", "Bad", "two\nlines"));
  EXPECT_FALSE(ini.WriteString("QM", "a=b", "1"));
  EXPECT_EQ(ReadAll(path), "[QM]\nLastBlkPath=/home/a b,c\n");
}

TEST(ProfileFile, StructsAreHexBytesWithAChecksumByte) {
  EXPECT_EQ(EncodeProfileStruct({0x01, 0xFF, 0x10}), "01FF1010");  // 0x01 + 0xFF + 0x10 = 0x110 -> 10
  EXPECT_EQ(EncodeProfileStruct({}), "00");
  EXPECT_EQ(DecodeProfileStruct("01ff1010", 3), (std::vector<uint8_t>{0x01, 0xFF, 0x10}));
  EXPECT_FALSE(DecodeProfileStruct("01FF1011", 3));  // wrong checksum
  EXPECT_FALSE(DecodeProfileStruct("01FF10", 3));    // too short
  EXPECT_FALSE(DecodeProfileStruct("01FG1010", 3));  // not hexadecimal

  TempDir dir;
  ProfileFile ini(dir.File("qmarsh.ini"));
  std::vector<uint8_t> bytes(60);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  ASSERT_TRUE(ini.WriteStruct("QM", "Font", bytes));
  EXPECT_EQ(ini.ReadStruct("QM", "Font", 60), bytes);
  EXPECT_FALSE(ini.ReadStruct("QM", "Font", 59));
  EXPECT_FALSE(ini.ReadStruct("QM", "Missing", 60));
}

}  // namespace
}  // namespace qm
