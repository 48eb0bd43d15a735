// The preferences file "qmarsh.ini": where it is, every key the program reads or writes with its value
// when absent, the live settings read from it at start-up, the colour table and the grid font.
//
// Keys are read one at a time when needed and written at the moment a setting changes (ProfileFile). The
// section "QM" holds all keys but the two of "CLIPBOARD"; the recent-files list has the section "MRU".
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/profile_file.h"
#include "model/block_view_setup.h"

namespace qm {

// The folder of the preferences file: $QUILLMARSHAL_HOME when set, otherwise $XDG_CONFIG_HOME/quillmarshal
// (~/.config/quillmarshal when XDG_CONFIG_HOME is not set).
std::filesystem::path PreferencesFolder();
// PreferencesFolder()/qmarsh.ini.
std::filesystem::path PreferencesPath();
// The folder of the trace log: $QUILLMARSHAL_HOME/QMDebug when set, otherwise
// $XDG_DATA_HOME/quillmarshal/QMDebug (~/.local/share/quillmarshal/QMDebug).
std::filesystem::path TraceFolder();

// A key with an integer (or on/off) value and its value when absent.
struct IntKey {
  std::string_view section;
  std::string_view name;
  int32_t whenAbsent;
};

// A key with a text value and its value when absent.
struct TextKey {
  std::string_view section;
  std::string_view name;
  std::string_view whenAbsent;
};

// Every key of the preferences file.
namespace pref {
inline constexpr std::string_view kQM = "QM";
inline constexpr std::string_view kClipboard = "CLIPBOARD";

// Live settings (read at start-up, written by the Preferences dialog).
inline constexpr IntKey kGrid{kQM, "Grid", 0};
inline constexpr IntKey kLayovers{kQM, "Layovers", 1};
inline constexpr IntKey kAutoSave{kQM, "AutoSave", 1};
inline constexpr IntKey kShowFullPair{kQM, "ShowFullPair", 0};
inline constexpr IntKey kShowFullLayOver{kQM, "ShowFullLayOver", 0};
inline constexpr IntKey kHoldCtrlKey{kQM, "HoldCtrlKey", 1};
inline constexpr IntKey kAllowIllegal{kQM, "AllowIllegal", 1};
inline constexpr IntKey kDebugFile{kQM, "DebugFile", 0};
inline constexpr IntKey kRemindBackup{kQM, "RemindBackup", 1};
// "PrintXes" is shown checked by the Preferences dialog when absent, but read as off by the printout.
inline constexpr IntKey kPrintXesShown{kQM, "PrintXes", 1};
inline constexpr IntKey kPrintXesPrintout{kQM, "PrintXes", 0};
inline constexpr std::string_view kFont = "Font";
// Steps by which the grid font is shown larger (positive) or smaller (negative) than the "Font" one.
inline constexpr IntKey kGridZoom{kQM, "GridZoom", 0};
// Up to two digits; the values when absent are those of start-up (the Preferences dialog shows "10"/"07").
inline constexpr TextKey kXPadding{kQM, "XPadding", "09"};
inline constexpr TextKey kYPadding{kQM, "YPadding", "05"};
inline constexpr std::string_view kCustomColors = "CustomColors";

// Block-filter toggles and search scope, written when a built schedule is closed.
inline constexpr IntKey kHideLeaveBlocks{kQM, "HideLeaveBlocks", 0};
inline constexpr IntKey kHideCompleted{kQM, "HideCompleted", 0};
inline constexpr IntKey kHideCheckPilots{kQM, "HideCheckPilots", 0};
inline constexpr IntKey kHideBlockHolders{kQM, "HideBlockHolders", 0};
inline constexpr IntKey kShowBlockHolders{kQM, "ShowBlockHolders", 0};
inline constexpr IntKey kShowCCP{kQM, "ShowCCP", 0};
inline constexpr IntKey kShowLTC{kQM, "ShowLTC", 0};
inline constexpr IntKey kFilterSearch{kQM, "FilterSearch", 0};
// These four are on only when their value is 1.
inline constexpr IntKey kNameCheck{kQM, "NameCheck", 1};
inline constexpr IntKey kEmpNumCheck{kQM, "EmpNumCheck", 1};
inline constexpr IntKey kPairCheck{kQM, "PairCheck", 1};
inline constexpr IntKey kBidCheck{kQM, "BidCheck", 1};

// Bids window position and size.
inline constexpr IntKey kBidWinX{kQM, "BidWinX", 200};
inline constexpr IntKey kBidWinY{kQM, "BidWinY", 300};
inline constexpr IntKey kBidWinW{kQM, "BidWinW", 300};
inline constexpr IntKey kBidWinH{kQM, "BidWinH", 200};

// The new-file wizard's last choices.
inline constexpr IntKey kBuildingBase{kQM, "BuildingBase", 4};
inline constexpr IntKey kBuildingEqp{kQM, "BuildingEqp", 1};
inline constexpr IntKey kBuildingStatus{kQM, "BuildingStatus", 0};

// Folders of the last files chosen.
inline constexpr TextKey kLastBlkPath{kQM, "LastBlkPath", "c:\\"};
inline constexpr IntKey kLastBlkDrive{kQM, "LastBlkDrive", 30};
inline constexpr TextKey kLastBackupPath{kQM, "LastBackupPath", "C:\\"};
inline constexpr IntKey kLastBackupDateTimeOpt{kQM, "LastBackupDateTimeOpt", 1};
// Written with the key text "LastPrgPath"; keys are compared without case, so both name the same line.
inline constexpr TextKey kLastPRGPath{kQM, "LastPRGPath", "C:\\"};
inline constexpr std::string_view kLastPrgPathWritten = "LastPrgPath";
inline constexpr TextKey kLastRosterPath{kQM, "LastRosterPath", ""};
inline constexpr TextKey kLastCrewAbsPath{kQM, "LastCrewAbsPath", ""};
inline constexpr TextKey kLastOverlapDataPath{kQM, "LastOverlapDataPath", ""};
inline constexpr TextKey kLastFrenchPath{kQM, "LastFrenchPath", ""};
inline constexpr TextKey kLastBoxPath{kQM, "LastBoxPath", ""};

// Copying blocks as text (on only when 1).
inline constexpr IntKey kClipPairs{kClipboard, "ClipPairs", 0};
inline constexpr IntKey kClipXes{kClipboard, "ClipXes", 0};
}  // namespace pref

// Reading and writing keys of the table above with their values when absent.
int32_t ReadInt(const ProfileFile& file, const IntKey& key);
// On when the value parses to a non-zero integer.
bool ReadOn(const ProfileFile& file, const IntKey& key);
// On only when the value is 1 (the search-scope and clipboard keys).
bool ReadOnWhen1(const ProfileFile& file, const IntKey& key);
std::string ReadText(const ProfileFile& file, const TextKey& key, std::size_t maxChars = 65535);
// Writes "1" or "0".
bool WriteOn(ProfileFile& file, const IntKey& key, bool on);

// The settings the block window holds while the program runs.
struct LiveSettings {
  bool grid = false;
  bool layovers = true;
  bool autoSave = true;
  bool showFullPair = false;
  bool showFullLayOver = false;
  bool allowIllegal = true;
  bool holdCtrlKey = true;
  bool debugFile = false;
  int32_t xPadding = 9;
  int32_t yPadding = 5;
};

// The on/off settings and the paddings (at most 2 characters each, read as leading integers).
LiveSettings ReadLiveSettings(const ProfileFile& file);

// The colour table: 13 colours, index = position in "CustomColors" and in the Colors dialog's list.
struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};
inline constexpr int kColorCount = 13;
using ColorTable = std::array<Rgb, kColorCount>;
enum ColorIndex {
  kLowCreditColor = 0,
  kMediumCreditColor = 1,
  kHighCreditColor = 2,
  kVeryHighCreditColor = 3,
  kDutyTimeColor = 4,
  kRestTimeColor = 5,
  kPairOverDayOffColor = 6,
  kBlockHolderColor = 7,
  kReserveColor = 8,
  kTotalInRangeColor = 9,
  kTotalOutOfRangeColor = 10,
  kBlockWindowBackground = 11,
  kPairingWindowBackground = 12,
};
// The Colors dialog's list texts, in index order.
extern const std::array<const char*, kColorCount> kColorNames;
// The value used when "CustomColors" is absent (155 characters, no comma after the last number).
extern const char kDefaultCustomColors[];

// Builds the colour table from a "CustomColors" value: a value shorter than 155 characters (the 11-colour
// form, 131 or 132 characters) gets two greys appended, after a comma when it does not end with one; colour
// i's red, green and blue are the leading integers at offsets 12i, 12i+4 and 12i+8 (0 where nothing readable
// is; only the low byte of a larger number counts).
ColorTable ParseCustomColors(std::string_view value);
// 13 x "%03d,%03d,%03d," (156 characters).
std::string FormatCustomColors(const ColorTable& colors);
// "CustomColors" read (at most 499 characters) and parsed; the defaults when absent.
ColorTable ReadColorTable(const ProfileFile& file);

// The 60-byte system font description stored under "Font": five little-endian 32-bit numbers, eight bytes
// and a 32-byte face name ended by a zero byte.
struct FontDescription {
  static constexpr std::size_t kSize = 60;
  int32_t height = 0;
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 400;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  std::string faceName;  // at most 31 characters

  std::vector<uint8_t> Encode() const;
  // nullopt unless `bytes` holds exactly kSize bytes.
  static std::optional<FontDescription> Decode(const std::vector<uint8_t>& bytes);
  bool operator==(const FontDescription&) const = default;
};

inline constexpr uint8_t kClearTypeQuality = 5;

// The grid font and its bold form. With a stored description: that description with quality 5, and the
// same with weight 700. Without one: Arial 16/7 weight 400 quality 5, and Arial 14/5 weight 700.
struct GridFonts {
  FontDescription normal;
  FontDescription bold;
  bool fromPreferences = false;
};
GridFonts MakeGridFonts(const std::optional<FontDescription>& stored);
// The description stored under "Font", when it is a valid 60-byte block.
std::optional<FontDescription> ReadFontDescription(const ProfileFile& file);
bool WriteFontDescription(ProfileFile& file, const FontDescription& font);

// The block-view settings a build applies, read from section "QM"; `pilots` false leaves bidCheck false.
BlockViewSetup ReadBlockViewSetup(const ProfileFile& prefs, bool pilots);

}  // namespace qm
