/*
 * Checks how the preferences file is read and written: the live settings and their defaults,
 * leading-integer parsing of values, the custom colour table in its comma-separated text form, and
 * the 60-byte font description that drives the grid fonts. It also checks the environment-chosen
 * locations of the preferences file and trace folder, and the four-entry recent-files list. Each
 * check opens the file through ProfileFile and passes it to the pref-key readers.
 */
#include "files/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "files/recent_files.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// The file has other sections but no [QM], so every setting, colour, font and path falls back to
// its default. With no stored font, MakeGridFonts gives Arial in a normal and a smaller bold size.
TEST(Preferences, FileWithoutQMKeysGivesEveryDefault) {
  TempDir dir;
  WriteAll(dir.File("qmarsh.ini"), "[MRU]\nCount=4\n[CLIPBOARD]\nClipPairs=1\n");
  ProfileFile ini(dir.File("qmarsh.ini"));
  LiveSettings s = ReadLiveSettings(ini);
  EXPECT_FALSE(s.grid);
  EXPECT_TRUE(s.layovers);
  EXPECT_TRUE(s.autoSave);
  EXPECT_FALSE(s.showFullPair);
  EXPECT_FALSE(s.showFullLayOver);
  EXPECT_TRUE(s.allowIllegal);
  EXPECT_TRUE(s.holdCtrlKey);
  EXPECT_FALSE(s.debugFile);
  EXPECT_EQ(s.xPadding, 9);
  EXPECT_EQ(s.yPadding, 5);
  EXPECT_EQ(ReadColorTable(ini), ParseCustomColors(kDefaultCustomColors));
  EXPECT_FALSE(ReadFontDescription(ini));
  GridFonts fonts = MakeGridFonts(ReadFontDescription(ini));
  EXPECT_EQ(fonts.normal.faceName, "Arial");
  EXPECT_EQ(fonts.normal.height, 16);
  EXPECT_EQ(fonts.normal.width, 7);
  EXPECT_EQ(fonts.normal.weight, 400);
  EXPECT_EQ(fonts.bold.height, 14);
  EXPECT_EQ(fonts.bold.width, 5);
  EXPECT_EQ(fonts.bold.weight, 700);
  EXPECT_EQ(ReadText(ini, pref::kLastBlkPath), "c:\\");
  EXPECT_EQ(ReadInt(ini, pref::kBidWinW), 300);
  EXPECT_TRUE(ReadOnWhen1(ini, pref::kNameCheck));
  EXPECT_FALSE(ReadOnWhen1(ini, pref::kClipXes));
}

// Values are read as leading integers: "7z" gives 7, "x" gives 0, and XPadding takes at most two
// characters, so "123" gives 12. NameCheck is on only for exactly 1, so 2 reads as off. By
// contrast, Grid counts any non-zero value as on.
TEST(Preferences, OnOffValuesAndPaddingsAreReadAsLeadingIntegers) {
  TempDir dir;
  WriteAll(dir.File("qmarsh.ini"),
           "[QM]\nGrid=2\nLayovers=0\nAutoSave=x\nXPadding=123\nYPadding=7z\nNameCheck=2\n");
  ProfileFile ini(dir.File("qmarsh.ini"));
  LiveSettings s = ReadLiveSettings(ini);
  EXPECT_TRUE(s.grid);  // any non-zero number is on
  EXPECT_FALSE(s.layovers);
  EXPECT_FALSE(s.autoSave);   // no number reads 0
  EXPECT_EQ(s.xPadding, 12);  // at most two characters
  EXPECT_EQ(s.yPadding, 7);
  EXPECT_FALSE(ReadOnWhen1(ini, pref::kNameCheck));
}

// The default text is 155 characters, one short of the 156 that FormatCustomColors writes for the
// thirteen colours. It still parses into all thirteen defaults.
TEST(Preferences, CustomColorsDefaultsElevenColourFormAndDamage) {
  ColorTable defaults = ParseCustomColors(kDefaultCustomColors);
  EXPECT_EQ(std::string(kDefaultCustomColors).size(), 155u);
  const Rgb expected[kColorCount] = {
      {0, 0, 0}, {0, 0, 255}, {255, 0, 0}, {128, 0, 128}, {0, 255, 0},     {255, 255, 0},  {128, 255, 255},
      {0, 0, 0}, {0, 0, 255}, {0, 0, 0},   {255, 0, 0},   {192, 192, 192}, {192, 192, 192}};
  for (int i = 0; i < kColorCount; ++i) EXPECT_EQ(defaults[i], expected[i]) << i;

  // A file written when the table had 11 colours: 11 x "%03d,%03d,%03d," = 132 characters.
  std::string eleven;
  // Each colour is a 12-character "RRR,GGG,BBB," group. For example, "010,020,100," is colour 0.
  for (int i = 0; i < 11; ++i) eleven += "010,020," + std::to_string(100 + i) + ",";
  ASSERT_EQ(eleven.size(), 132u);
  // Both the full 132-character form and one missing its final comma yield the eleven stored
  // colours. The two window background colours, which the old form lacks, keep their gray default
  // of 192,192,192.
  for (const std::string& value : {eleven, eleven.substr(0, 131)}) {
    ColorTable t = ParseCustomColors(value);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(t[i], (Rgb{10, 20, static_cast<uint8_t>(100 + i)})) << i;
    EXPECT_EQ(t[kBlockWindowBackground], (Rgb{192, 192, 192}));
    EXPECT_EQ(t[kPairingWindowBackground], (Rgb{192, 192, 192}));
  }

  // Written form round trip; unreadable parts read as 0.
  ColorTable t = defaults;
  t[4] = {1, 2, 3};
  std::string written = FormatCustomColors(t);
  EXPECT_EQ(written.size(), 156u);
  // Colour 4 starts at 4 × 12 = 48 in the written text.
  EXPECT_EQ(written.substr(48, 12), "001,002,003,");
  EXPECT_EQ(ParseCustomColors(written), t);
  // Each part is read as a leading integer: "abc" and "0x9" give 0, and "7  " gives 7. Colours
  // entirely missing from a short string read as black, not as their defaults.
  ColorTable damaged = ParseCustomColors("abc,7  ,0x9,");
  EXPECT_EQ(damaged[0], (Rgb{0, 7, 0}));
  EXPECT_EQ(damaged[5], (Rgb{0, 0, 0}));
}

// The encoding is little-endian, so -13 becomes F3 in byte 0 and FF in byte 3. The face name
// starts at byte 28, and the 11 characters of "Courier New" end just before byte 39, which is
// zero.
TEST(Preferences, FontDescriptionIsStoredAsSixtyBytesAndMakesTheGridFonts) {
  FontDescription f;
  f.height = -13;
  f.width = 6;
  f.weight = 400;
  f.italic = 1;
  f.charSet = 0;
  f.quality = 2;
  f.pitchAndFamily = 34;
  f.faceName = "Courier New";
  std::vector<uint8_t> bytes = f.Encode();
  ASSERT_EQ(bytes.size(), 60u);
  EXPECT_EQ(bytes[0], 0xF3);  // -13, little-endian
  EXPECT_EQ(bytes[3], 0xFF);
  EXPECT_EQ(bytes[28], 'C');
  EXPECT_EQ(bytes[39], 0);
  EXPECT_EQ(FontDescription::Decode(bytes), f);

  // A font stored in the preferences sets fromPreferences and keeps its face name, but its quality
  // is replaced by ClearType. The bold font is the same font at weight 700, keeping its height of
  // -13.
  TempDir dir;
  ProfileFile ini(dir.File("qmarsh.ini"));
  ASSERT_TRUE(WriteFontDescription(ini, f));
  GridFonts fonts = MakeGridFonts(ReadFontDescription(ini));
  EXPECT_TRUE(fonts.fromPreferences);
  EXPECT_EQ(fonts.normal.faceName, "Courier New");
  EXPECT_EQ(fonts.normal.quality, kClearTypeQuality);
  EXPECT_EQ(fonts.normal.weight, 400);
  EXPECT_EQ(fonts.bold.weight, 700);
  EXPECT_EQ(fonts.bold.height, -13);
}

// When QUILLMARSHAL_HOME is unset, the preferences file goes under XDG_CONFIG_HOME/quillmarshal
// and the trace folder under XDG_DATA_HOME/quillmarshal. When it is set, both go directly inside
// it. The three variables are restored at the end so that later tests see the original
// environment.
TEST(Preferences, LocationsFollowTheEnvironment) {
  const char* saved[3] = {std::getenv("QUILLMARSHAL_HOME"), std::getenv("XDG_CONFIG_HOME"),
                          std::getenv("XDG_DATA_HOME")};
  std::string keep[3];
  for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";
  unsetenv("QUILLMARSHAL_HOME");
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(PreferencesPath(), std::filesystem::path("/cfg/quillmarshal/qmarsh.ini"));
  EXPECT_EQ(TraceFolder(), std::filesystem::path("/data/quillmarshal/QMDebug"));
  setenv("QUILLMARSHAL_HOME", "/qm", 1);
  EXPECT_EQ(PreferencesPath(), std::filesystem::path("/qm/qmarsh.ini"));
  EXPECT_EQ(TraceFolder(), std::filesystem::path("/qm/QMDebug"));
  const char* names[3] = {"QUILLMARSHAL_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
  for (int i = 0; i < 3; ++i) {
    if (saved[i])
      setenv(names[i], keep[i].c_str(), 1);
    else
      unsetenv(names[i]);
  }
}

// Add puts the newest name first, and re-adding "/c.qm2" moves it to the front without duplicating
// it. Only four entries are kept, so "/a.qm2" drops out. The count is written under [MRU], and
// Remove takes out one entry while keeping the order of the rest.
TEST(RecentFiles, KeepsFourNewestFirstInSectionMRU) {
  TempDir dir;
  RecentFiles mru(dir.File("qmarsh.ini"));
  for (const char* f : {"/a.qm2", "/b.qm2", "/c.qm2", "/d.qm2", "/e.qm2", "/c.qm2"}) mru.Add(f);
  EXPECT_EQ(mru.Entries(), (std::vector<std::string>{"/c.qm2", "/e.qm2", "/d.qm2", "/b.qm2"}));
  ProfileFile ini(dir.File("qmarsh.ini"));
  EXPECT_EQ(ini.ReadInt("MRU", "Count", 0), 4);
  mru.Remove("/e.qm2");
  EXPECT_EQ(mru.Entries(), (std::vector<std::string>{"/c.qm2", "/d.qm2", "/b.qm2"}));
}

}  // namespace
}  // namespace qm
