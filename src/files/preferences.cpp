/*
 * Locates the preferences and trace folders from environment variables and turns the raw key
 * values of a ProfileFile into typed settings. Every read goes through the IntKey and TextKey
 * tables of the header, so each key's section, name and value when absent are kept in one place.
 * Colours are stored as fixed-width text of 12 characters per colour, which ParseCustomColors and
 * FormatCustomColors parse and write. The grid font is a 60-byte block that FontDescription
 * encodes and decodes and that ProfileFile stores as checked hex.
 */
#include "files/preferences.h"

#include <cstdio>
#include <cstdlib>

namespace qm {

namespace {

// A variable that is set but empty counts as unset, so an empty QUILLMARSHAL_HOME falls through to
// the XDG folders.
std::filesystem::path EnvFolder(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  return std::filesystem::path(value);
}

std::filesystem::path HomeFolder() {
  std::filesystem::path home = EnvFolder("HOME");
  // Without HOME the paths become relative to the working folder, e.g. ./.config/quillmarshal.
  return home.empty() ? std::filesystem::path(".") : home;
}

// The leading integer of `text` from `offset` (blanks, an optional sign, digits), 0 when there is none.
int32_t LeadingInt(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return 0;
  std::string_view t = text.substr(offset);
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negative = false;
  // A sign is taken only directly before the digits: "-7" gives -7, while "- 7" stops at the blank
  // after the sign and gives 0.
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  int64_t n = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    n = n * 10 + (t[i] - '0');
    // Clamping inside the loop keeps n from overflowing on long digit runs; "99999999999" gives
    // 2147483647, and with a minus sign -2147483647.
    if (n > INT32_MAX) n = INT32_MAX;
  }
  return static_cast<int32_t>(negative ? -n : n);
}

// Writes v's four bytes least significant first: 0x01020304 gives 04 03 02 01, and -1 gives FF FF
// FF FF.
void PutInt32(std::vector<uint8_t>& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// Rebuilds the number PutInt32 wrote; at + 3 must lie inside `in`, which Decode ensures by
// checking the size first.
int32_t GetInt32(const std::vector<uint8_t>& in, std::size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in[at + i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// Every default grid font gets ClearType quality, the same quality MakeGridFonts sets on a stored
// font.
FontDescription Arial(int32_t height, int32_t width, int32_t weight) {
  FontDescription f;
  f.height = height;
  f.width = width;
  f.weight = weight;
  f.quality = kClearTypeQuality;
  f.faceName = "Arial";
  return f;
}

}  // namespace

std::filesystem::path PreferencesFolder() {
  std::filesystem::path home = EnvFolder("QUILLMARSHAL_HOME");
  if (!home.empty()) return home;
  std::filesystem::path config = EnvFolder("XDG_CONFIG_HOME");
  if (config.empty()) config = HomeFolder() / ".config";
  return config / "quillmarshal";
}

std::filesystem::path PreferencesPath() {
  return PreferencesFolder() / "qmarsh.ini";
}

std::filesystem::path TraceFolder() {
  std::filesystem::path home = EnvFolder("QUILLMARSHAL_HOME");
  if (!home.empty()) return home / "QMDebug";
  std::filesystem::path data = EnvFolder("XDG_DATA_HOME");
  if (data.empty()) data = HomeFolder() / ".local" / "share";
  return data / "quillmarshal" / "QMDebug";
}

int32_t ReadInt(const ProfileFile& file, const IntKey& key) {
  return file.ReadInt(key.section, key.name, key.whenAbsent);
}

bool ReadOn(const ProfileFile& file, const IntKey& key) {
  // Any non-zero number is on, so "2" or "-1" is on; text without leading digits reads as 0 and so
  // is off, rather than taking the key's value when absent.
  return ReadInt(file, key) != 0;
}

bool ReadOnWhen1(const ProfileFile& file, const IntKey& key) {
  // Here "2" is off; only a value that parses to exactly 1, such as "1", "+1" or "01", is on.
  return ReadInt(file, key) == 1;
}

std::string ReadText(const ProfileFile& file, const TextKey& key, std::size_t maxChars) {
  return file.ReadString(key.section, key.name, key.whenAbsent, maxChars);
}

bool WriteOn(ProfileFile& file, const IntKey& key, bool on) {
  return file.WriteString(key.section, key.name, on ? "1" : "0");
}

LiveSettings ReadLiveSettings(const ProfileFile& file) {
  LiveSettings s;
  s.grid = ReadOn(file, pref::kGrid);
  s.layovers = ReadOn(file, pref::kLayovers);
  s.autoSave = ReadOn(file, pref::kAutoSave);
  s.showFullPair = ReadOn(file, pref::kShowFullPair);
  s.showFullLayOver = ReadOn(file, pref::kShowFullLayOver);
  s.allowIllegal = ReadOn(file, pref::kAllowIllegal);
  s.holdCtrlKey = ReadOn(file, pref::kHoldCtrlKey);
  s.debugFile = ReadOn(file, pref::kDebugFile);
  // Only the first two characters are parsed, so "123" reads as 12; absent keys give "09" and
  // "05", i.e. 9 and 5, the same as the LiveSettings defaults.
  s.xPadding = LeadingInt(ReadText(file, pref::kXPadding, 2), 0);
  s.yPadding = LeadingInt(ReadText(file, pref::kYPadding, 2), 0);
  return s;
}

const std::array<const char*, kColorCount> kColorNames = {
    "Low Credit Pairings",
    "Medium Credit Pairings",
    "High Credit Pairings",
    "Very High Credit Pairings",
    "Duty Time",
    "Rest Time",
    "Pair Over Requested Day Off",
    "Block Holder",
    "Reserve",
    "Blk Total in Specified Range",
    "Blk Total outside Specified Range",
    "Block Window Background",
    "Pairing Window Background",
};

const char kDefaultCustomColors[] =
    "000,000,000,000,000,255,255,000,000,128,000,128,000,255,000,255,255,000,128,255,255,000,000,000,000,000,"
    "255,000,000,000,255,000,000,192,192,192,192,192,192";

ColorTable ParseCustomColors(std::string_view value) {
  std::string text(value);
  if (text.size() < 155) {
    // The 11-colour form may lack the comma after its last number; without it the appended greys would
    // run into that number and shift by one character.
    if (!text.empty() && text.back() != ',') text += ',';
    // A 131-character value becomes 132 with the comma and 155 with these 23 characters, so
    // colours 11 and 12 become grey 192,192,192 and colour 12's blue is read at offset 152.
    text += "192,192,192,192,192,192";
  }
  ColorTable table;
  // Colour i takes characters 12i to 12i+11 as "RRR,GGG,BBB,"; e.g. colour 2 is read at offsets
  // 24, 28 and 32. Offsets past the end of the text give 0, so a cut-off value leaves the later
  // colours black.
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Only the low byte of each number makes the colour, as the platform's colour value does.
    table[i].red = static_cast<uint8_t>(LeadingInt(text, 12 * i));
    table[i].green = static_cast<uint8_t>(LeadingInt(text, 12 * i + 4));
    table[i].blue = static_cast<uint8_t>(LeadingInt(text, 12 * i + 8));
  }
  return table;
}

std::string FormatCustomColors(const ColorTable& colors) {
  std::string text;
  char part[16];
  for (const Rgb& c : colors) {
    // Each number is at most 255, so %03d always writes three digits and every colour takes
    // exactly 12 characters, the width ParseCustomColors expects; part holds those 12 characters
    // and the terminator.
    std::snprintf(part, sizeof part, "%03d,%03d,%03d,", c.red, c.green, c.blue);
    text += part;
  }
  return text;
}

ColorTable ReadColorTable(const ProfileFile& file) {
  return ParseCustomColors(file.ReadString(pref::kQM, pref::kCustomColors, kDefaultCustomColors, 499));
}

std::vector<uint8_t> FontDescription::Encode() const {
  std::vector<uint8_t> out;
  out.reserve(kSize);
  // Layout: the five numbers fill bytes 0 to 19, the eight single bytes fill 20 to 27 and the face
  // name fills 28 to 59, which makes the 60 bytes that Decode checks.
  for (int32_t v : {height, width, escapement, orientation, weight}) PutInt32(out, v);
  for (uint8_t b :
       {italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily})
    out.push_back(b);
  for (std::size_t i = 0; i < 32; ++i) {
    // At most 31 name characters are copied and the rest is zero-filled, so byte 59 is always 0
    // and the stored name always ends in a zero byte.
    out.push_back(i < faceName.size() && i < 31 ? static_cast<uint8_t>(faceName[i]) : 0);
  }
  return out;
}

std::optional<FontDescription> FontDescription::Decode(const std::vector<uint8_t>& bytes) {
  // Any other length is refused here as well, so a vector of a different size never reaches the
  // fixed offsets below.
  if (bytes.size() != kSize) return std::nullopt;
  FontDescription f;
  f.height = GetInt32(bytes, 0);
  f.width = GetInt32(bytes, 4);
  f.escapement = GetInt32(bytes, 8);
  f.orientation = GetInt32(bytes, 12);
  f.weight = GetInt32(bytes, 16);
  f.italic = bytes[20];
  f.underline = bytes[21];
  f.strikeOut = bytes[22];
  f.charSet = bytes[23];
  f.outPrecision = bytes[24];
  f.clipPrecision = bytes[25];
  f.quality = bytes[26];
  f.pitchAndFamily = bytes[27];
  // The face name ends at its first zero byte, or after 32 bytes when a damaged file has none.
  for (std::size_t i = 28; i < kSize && bytes[i] != 0; ++i) f.faceName += static_cast<char>(bytes[i]);
  // A name that fills all 32 bytes is cut to 31 characters, the most Encode writes back.
  if (f.faceName.size() > 31) f.faceName.resize(31);
  return f;
}

GridFonts MakeGridFonts(const std::optional<FontDescription>& stored) {
  GridFonts fonts;
  if (stored) {
    fonts.normal = *stored;
    // The stored quality is replaced, so the grid is always drawn with quality 5; the bold form
    // differs only by weight 700.
    fonts.normal.quality = kClearTypeQuality;
    fonts.bold = fonts.normal;
    fonts.bold.weight = 700;
    fonts.fromPreferences = true;
  } else {
    fonts.normal = Arial(16, 7, 400);
    fonts.bold = Arial(14, 5, 700);
  }
  return fonts;
}

std::optional<FontDescription> ReadFontDescription(const ProfileFile& file) {
  auto bytes = file.ReadStruct(pref::kQM, pref::kFont, FontDescription::kSize);
  if (!bytes) return std::nullopt;
  return FontDescription::Decode(*bytes);
}

bool WriteFontDescription(ProfileFile& file, const FontDescription& font) {
  return file.WriteStruct(pref::kQM, pref::kFont, font.Encode());
}

BlockViewSetup ReadBlockViewSetup(const ProfileFile& prefs, bool pilots) {
  BlockViewSetup v;
  v.hideLeaveBlocks = ReadOn(prefs, pref::kHideLeaveBlocks);
  v.hideBlockHolders = ReadOn(prefs, pref::kHideBlockHolders);
  v.hideCompleted = ReadOn(prefs, pref::kHideCompleted);
  v.hideCheckPilots = ReadOn(prefs, pref::kHideCheckPilots);
  v.showBlockHolders = ReadOn(prefs, pref::kShowBlockHolders);
  v.showCCP = ReadOn(prefs, pref::kShowCCP);
  v.showLTC = ReadOn(prefs, pref::kShowLTC);
  v.filterSearch = ReadOn(prefs, pref::kFilterSearch);
  v.nameCheck = ReadOnWhen1(prefs, pref::kNameCheck);
  v.empNumCheck = ReadOnWhen1(prefs, pref::kEmpNumCheck);
  v.pairCheck = ReadOnWhen1(prefs, pref::kPairCheck);
  // With pilots false, && stops before ReadOnWhen1, so BidCheck is not looked up at all.
  v.bidCheck = pilots && ReadOnWhen1(prefs, pref::kBidCheck);
  return v;
}

}  // namespace qm
