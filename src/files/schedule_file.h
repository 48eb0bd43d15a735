// The schedule file: one schedule document stored with the stream encoding, as an ordinary schedule file
// (".qm2"), a reduced viewer file (".qmv") or a reduced company file. All share one layout; they differ in
// the magic text at the start and in which personal fields were blanked before writing.
//
// The first string of a file is the magic (twelve characters) followed by the layout version; this program
// writes version "29". Older versions are read by their gates: an item is present when the file's version
// text is greater than the gate's text, compared character by character ("29" > "28", "21" > "2"). Files
// of version "25" end with a repeat of their first string, later ones with "EndOfFile"; a damaged or
// truncated file reads as zeros from the point of damage and is recognised by the missing end marker.
//
// Saving never truncates the target: the file is written to a temporary file beside it, synced and renamed
// over it, so a failed or interrupted save leaves the previous file as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/stream.h"
#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// The kind of a file, from its magic; the value is the document's viewKind.
enum class ScheduleFileKind : int32_t {
  Schedule = 0,        // "Quillmarshal"
  ViewerPreBuild = 1,  // "QMViewPrRost"
  ViewerPreSked = 2,   // "QMViewPrSked"
  ViewerFinal = 3,     // "QMView_Final"
};

inline constexpr std::string_view kScheduleFileVersion = "29";
inline constexpr std::size_t kMagicLength = 12;
inline constexpr std::string_view kEndOfFileMarker = "EndOfFile";

// The twelve-character magic of a kind.
std::string_view MagicOf(ScheduleFileKind kind);
// The kind whose magic starts `firstString`, or nothing for a foreign file.
std::optional<ScheduleFileKind> KindOfMagic(std::string_view firstString);
// Whether the gate "version > gate" holds, comparing the texts character by character.
bool VersionAfter(std::string_view version, std::string_view gate);

// Messages (caption first).
inline constexpr std::string_view kFileErrorCaption = "File Error";
inline constexpr std::string_view kCannotCreateText =
    "Unable to create file. File may be Read Only or In use by Another Application. Use Save As to Save as a "
    "new name";
inline constexpr std::string_view kSaveFailedText =
    "Error Saving File. Disk may be Full. Try Saving to Another Location ";
inline constexpr std::string_view kCannotOpenCaption = "Quillmarshal - Cannot Open File";
inline constexpr std::string_view kNotValidCaption = "This is Not a Valid Quillmarshal 2 File.";
inline constexpr std::string_view kQuillmarshalCaption = "Quillmarshal";
inline constexpr std::string_view kNoEndOfFileText =
    "This file may be currupt. No End Of File found. Consider loading Backup File";
// Shown (caption "Quillmarshal") for a file that declares more records than the document holds, with the
// kind of record and the capacity: "...more employees than Quillmarshal can hold (1000)...".
std::string OverCapacityText(std::string_view what, int capacity);

// Writes the document to `path` as a file of `kind` (items 1-31 of the layout, version "29"). Before
// writing, every pairing's creditClass is recomputed and the screen is told to repaint (ui.Changed).
// Traces "SaveBlksBegin" and "SaveBlksEnd".
//   - The target (or its folder) cannot be written: "Unable to create file..." (caption "File Error",
//     error icon); returns false. A read-only target is refused also where the system would let the user
//     write it (root).
//   - Writing, syncing or renaming fails: "Error Saving File. Disk may be Full..." (same caption and
//     icon); returns false.
//   Both texts are followed by the system's reason when it is known: " (Is a directory)".
// The saved file keeps the replaced file's mode, its owner where the user may, and its hard links; a
// symbolic link is saved through to its target.
// Either way the previous file and the document (modified included) are unchanged. On success
// modified = 0 and the result is true; the caller adds doc.fileName (the document's own name, which
// differs from `path` for backups, automatic copies and reduced files) to the recent-files list.
// The pairing window's display order, which the desktop program refreshes before a save, is not the
// file's business: the caller rebuilds its board.
bool SaveSchedule(Schedule& doc, const std::string& path, ScheduleFileKind kind, Ui& ui);

// The bytes SaveSchedule writes (stream header included), encoded into one buffer of their exact size;
// empty when the document cannot be encoded (a text of 4 GiB or more). For tests and tools.
std::vector<uint8_t> EncodeSchedule(const Schedule& doc, ScheduleFileKind kind);

// What a load found, and what the caller does next.
struct LoadResult {
  // True when the file was opened and its magic recognised (the data is in the document, possibly
  // damaged). False: nothing was read, the document is as the caller reset it, a message was shown.
  bool loaded = false;
  ScheduleFileKind kind = ScheduleFileKind::Schedule;
  std::string version;  // the layout version text ("29", "22", ...)
  // The end marker was missing or wrong, the file ended early, or it declared more records than the
  // document holds; the damage message was shown and the data read up to the damage is kept.
  bool damaged = false;
  // The file was saved with its blocks built: the caller runs Build Blocks with the three window flags,
  // which reopens the pairing, toolbox and bids windows as they were. The document's blocksBuilt stays 0
  // until then.
  bool wasBuilt = false;
  bool pairWindowOpen = false;
  bool toolboxWindowOpen = false;
  bool bidsWindowOpen = false;
};

// Reads the file named by doc.fileName into the document, which the caller has reset (DeleteAll).
//   - The file cannot be opened: message with the file name as text, followed by the system's reason
//     ("FILE: No such file or directory"), caption "Quillmarshal - Cannot Open File".
//   - Its first string does not start with a known magic: message with the file name as text, caption
//     "This is Not a Valid Quillmarshal 2 File."; the document stays as the caller left it.
//   - Counts beyond the capacities (31 days, 1000 employees, 3000 pairings, 300 definitions): the records
//     up to the capacity are kept, the others are read past and dropped, and OverCapacityText is shown.
//   - Values no record holds (a pairing number beyond 0..9999, a day status beyond -2..2, a day slot below
//     -2 or past the pairing table) are clamped or cleared and count as damage, with the message below.
//   - A missing end marker, or a file that ends early: "This file may be currupt. No End Of File found.
//     Consider loading Backup File" (caption "Quillmarshal"); what was read is kept.
// After a load that found the magic: viewKind from the magic, modified = 0, neverSaved = 0,
// docState = 1, filterView = 0, checkPilotMax 0 read as 5400; items absent from an older version take
// their reset values (no definitions, empty toolbox date, route summary, shared notes and airport table).
// The undo list is rebuilt from its stored text when that is longer than one character. Calendar days past
// the month are not filled: the caller runs ExtendCalendar (OpenSchedule does). Traces "LoadBlksBegin" ...
// "LoadBlksEnd".
LoadResult LoadSchedule(Schedule& doc, Ui& ui);

// The reading part of LoadSchedule, from a stream; `fileName` is the text of the not-valid message.
LoadResult ReadSchedule(Schedule& doc, InStream& in, std::string_view fileName, Ui& ui);

// A successful open removes the hidden temporary files a killed save of the file left beside it.

// Opening a schedule by name (File Open, a recent file, the command line), the part without a screen:
// DeleteAll; docState = 3; fileName = path; LoadSchedule; ExtendCalendar. The caller then adds the file
// to the recent-files list, closes the pairing detail window, runs the crew-complement pass and, when
// the result says wasBuilt, Build Blocks with the window flags.
LoadResult OpenSchedule(Schedule& doc, const std::string& path, Ui& ui);

}  // namespace qm
