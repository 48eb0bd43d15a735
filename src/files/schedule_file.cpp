/*
 * Saves a schedule document as a stream of items numbered 1-31 and reads it back in the same
 * order, with each later item gated by the file's version text. On save, SaveSchedule recomputes
 * credit classes and EncodeSchedule runs WriteItems twice: once to count the bytes, once to fill
 * an exact buffer. FileReplacer then writes and commits that buffer. On load, OpenSchedule resets
 * the document and LoadSchedule opens the stream. ReadSchedule checks the magic, then calls
 * ReadCalendarHeader, ReadRecords, ReadMonthData and ReadVersionedTail in write order, all sharing
 * one Limits. After the end marker check, ClearValuesOutOfRange runs and at most one damage
 * message is shown.
 */
#include "files/schedule_file.h"

#include "model/undo_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include "files/file_replace.h"
#include "files/record_stream.h"
#include "model/trace_log.h"

namespace qm {

namespace {

// Indexed by the ScheduleFileKind value, so the order here must match the enum. MagicOf and
// KindOfMagic both depend on that order.
constexpr std::array<std::string_view, 4> kMagics = {"Quillmarshal", "QMViewPrRost", "QMViewPrSked",
                                                     "QMView_Final"};
// Item 9: six characters of each of four texts, interleaved; each keeps at most five.
constexpr int kShortTextBytes = 6;
constexpr int kReservedTailWords = 4;  // reservedWords[1..4], stored with the reduced-block defaults

// Counts read from a file, checked against the capacities.
struct Limits {
  // Set only once, so `what` and `capacity` keep the first over-capacity count found across all
  // the readers that share this Limits.
  bool exceeded = false;
  std::string what;
  int capacity = 0;

  // Clamps `count` into 0..limit; a count outside it is damage, remembered for the message (the first
  // one found is named).
  int32_t Check(int64_t count, int limit, std::string_view name) {
    // Example: 40 days against a limit of 31 returns 31 and records "days"; a count of -3 returns
    // 0. In both cases the caller still reads the stored number of records.
    if (count >= 0 && count <= limit) return static_cast<int32_t>(count);
    if (!exceeded) {
      exceeded = true;
      what = name;
      capacity = limit;
    }
    return count < 0 ? 0 : limit;
  }
};

// Past the end of `s` this yields a zero byte, so a short text is padded with zeros in its
// fixed-width field and a long one is cut at the width.
char ByteAt(const std::string& s, int j) {
  return j < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(j)] : '\0';
}

// Stops at the first zero byte or after `n` bytes, so a field with no zero keeps all `n` bytes.
std::string UpToZero(const char* bytes, std::size_t n) {
  std::size_t len = 0;
  while (len < n && bytes[len] != '\0') ++len;
  return std::string(bytes, len);
}

// Day, month, year as three words; ReadDayDate reads them back in the same order.
void WriteDayDate(OutStream& out, const DayDate& d) {
  out.WriteWord(d.day);
  out.WriteWord(d.month);
  out.WriteWord(d.year);
}

DayDate ReadDayDate(InStream& in) {
  DayDate d;
  d.day = in.ReadWord();
  d.month = in.ReadWord();
  d.year = in.ReadWord();
  return d;
}

// Runs twice per save (count, then write), so it must produce identical output both times. Counts
// are clamped so that each loop bound stays inside its array and each stored count equals the
// number of records that follow. With no pairings, lastPairIndex is -1 and item 7 writes none.
void WriteItems(const Schedule& doc, ScheduleFileKind kind, const std::string& undoText, OutStream& out) {
  const std::string first = std::string(MagicOf(kind)) + std::string(kScheduleFileVersion);
  const int32_t dayCount = std::clamp<int32_t>(doc.dayCount, 0, kMaxMonthDays);
  const int32_t employeeCount = std::clamp<int32_t>(doc.employeeCount, 0, Schedule::kMaxEmployees);
  const int32_t lastPairIndex = std::clamp<int32_t>(doc.lastPairIndex, -1, Schedule::kMaxPairings - 1);
  const int32_t absenceCount = std::clamp<int32_t>(doc.absenceCount, 0, Schedule::kMaxAbsences);

  out.WriteString(first);               // 1
  out.WriteString(doc.groupCode);       // 2
  out.WriteWord(doc.reservedWords[0]);  // 3
  out.WriteWord(doc.firstWeekday);
  out.WriteWord(dayCount);
  out.WriteWord(doc.blockAvg);
  out.WriteWord(doc.blockMax);
  out.WriteWord(doc.blockMin);
  out.WriteWord(doc.daysOffBlockHolder);
  out.WriteWord(doc.daysOffReserve);
  for (int d = 0; d < dayCount; ++d) {  // 4
    WriteDayDate(out, doc.dayDate[d]);
    // Two name characters then a zero byte: three bytes per day, which the reader takes as
    // DayRecord::name.
    out.WriteByte(static_cast<uint8_t>(ByteAt(doc.dayName[d], 0)));
    out.WriteByte(static_cast<uint8_t>(ByteAt(doc.dayName[d], 1)));
    out.WriteByte(0);
    out.WriteFlagWord(doc.weekend[d] != 0);
  }
  out.WriteWord(employeeCount);                                                   // 5
  out.WriteWord(lastPairIndex);                                                   // 6
  for (int32_t p = 0; p <= lastPairIndex; ++p) WritePair(out, doc.pairings[p]);   // 7
  for (int32_t e = 0; e < employeeCount; ++e) WritePilot(out, doc.employees[e]);  // 8
  // Byte j of each of the four texts in turn; ReadMonthData fills texts[k][j] in this same order.
  for (int j = 0; j < kShortTextBytes; ++j) {                                     // 9
    out.WriteByte(static_cast<uint8_t>(ByteAt(doc.monthShort, j)));
    out.WriteByte(static_cast<uint8_t>(ByteAt(doc.yearText, j)));
    out.WriteByte(static_cast<uint8_t>(ByteAt(doc.reservedText1, j)));
    out.WriteByte(static_cast<uint8_t>(ByteAt(doc.reservedText2, j)));
  }
  for (const DayDate& d : doc.prevDate) WriteDayDate(out, d);           // 10
  out.WriteWord(doc.monthNumber);                                       // 11
  // Stored as 1 or 0. On load it sets LoadResult::wasBuilt, not doc.blocksBuilt.
  out.WriteWord(doc.blocksBuilt != 0 ? 1 : 0);                          // 12
  out.WriteFlagWord(doc.showHeld != 0);                                 // 13
  out.WriteWord(doc.reservedWord);                                      // 14
  out.WriteFlagWord(doc.pairWindowOpen != 0);                           // 15
  out.WriteFlagWord(doc.toolboxWindowOpen != 0);                        // 16
  out.WriteByte(static_cast<uint8_t>(doc.crewType));                    // 17
  out.WriteString(undoText);                                            // 18
  out.WriteWord(doc.lastBasePairIndex);                                 // 19
  for (uint8_t flag : doc.reservedFlags) out.WriteFlagWord(flag != 0);  // 20
  for (const std::string& s : doc.reservedStrings) out.WriteString(s);  // 21
  out.WriteFlagWord(doc.filterView != 0);                               // 22
  for (const std::string& s : doc.pairFilters) out.WriteString(s);      // 23
  out.WriteFlagWord(doc.bidsWindowOpen != 0);                           // 24
  out.WriteWord(absenceCount);                                          // 25
  for (int32_t a = 0; a < absenceCount; ++a) WriteAbsence(out, doc.absences[a]);
  out.WriteString(doc.toolboxDate);  // 26
  out.WriteWord(doc.reducedMax);     // 27
  out.WriteWord(doc.reducedMin);
  out.WriteWord(doc.reducedMinDaysOff);
  out.WriteWord(doc.checkPilotMax);
  for (int i = 1; i <= kReservedTailWords; ++i) out.WriteWord(doc.reservedWords[i]);
  out.WriteString(doc.routeSummary);  // 28
  out.WriteString(doc.sharedNotes);   // 29
  // 30: the airport table goes in the first slot of the twenty-string block.
  out.WriteString(doc.airportTable);
  for (const std::string& s : doc.reservedTail) out.WriteString(s);
  out.WriteString(kEndOfFileMarker);  // 31
}

}  // namespace

// A kind outside the table falls back to the first magic.
std::string_view MagicOf(ScheduleFileKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < kMagics.size() ? kMagics[i] : kMagics[0];
}

std::optional<ScheduleFileKind> KindOfMagic(std::string_view firstString) {
  // Only the first twelve characters are compared; the remainder is the version text. A first
  // string shorter than that is foreign.
  if (firstString.size() < kMagicLength) return std::nullopt;
  const std::string_view magic = firstString.substr(0, kMagicLength);
  for (std::size_t i = 0; i < kMagics.size(); ++i) {
    if (magic == kMagics[i]) return static_cast<ScheduleFileKind>(i);
  }
  return std::nullopt;
}

bool VersionAfter(std::string_view version, std::string_view gate) {
  // Plain text comparison: "29" > "28" holds, and "21" > "2" holds because the longer text with
  // the same start is greater. "2" > "2" does not hold.
  return version > gate;
}

std::string OverCapacityText(std::string_view what, int capacity) {
  return "This file may be currupt. It declares more " + std::string(what) + " than Quillmarshal can hold (" +
         std::to_string(capacity) + "). Consider loading Backup File";
}

std::vector<uint8_t> EncodeSchedule(const Schedule& doc, ScheduleFileKind kind) {
  // A first pass only counts the bytes, so that the second writes them into one buffer of the exact size.
  const std::string undoText = UndoString(doc);
  OutStream counter = OutStream::Counter();
  WriteItems(doc, kind, undoText, counter);
  OutStream out(counter.Size());
  WriteItems(doc, kind, undoText, out);
  // A stream that went bad (for example, a text too long for its length word) yields an empty
  // vector, which SaveSchedule treats as a failed save.
  if (!out.Good()) return {};
  return out.TakeData();
}

namespace {

// Values no record of this program holds: a pairing number beyond four digits, a day status other than
// 0, ±1 or ±2, a day slot below -2 or past the pairing table. They are put back in range (number clamped,
// day cleared) so that nothing downstream overflows or indexes past an array; true when any was found.
bool ClearValuesOutOfRange(Schedule& doc) {
  bool found = false;
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p) {
    TPair& pair = doc.pairings[static_cast<std::size_t>(p)];
    // Example: 12345 becomes 9999 and -7 becomes 0.
    if (pair.number < 0 || pair.number > 9999) {
      pair.number = std::clamp<int32_t>(pair.number, 0, 9999);
      found = true;
    }
    for (int32_t& state : pair.daysOfOp) {
      if (state < -kPairHeld || state > kPairHeld) {
        state = 0;
        found = true;
      }
    }
  }
  for (int32_t e = 0; doc.IsEmployeeRow(e); ++e) {
    for (int32_t& slot : doc.employees[static_cast<std::size_t>(e)].dayAssign) {
      // The slot is cleared rather than clamped, so the employee simply has nothing assigned that
      // day.
      if (slot < kDayCode || slot >= Schedule::kMaxPairings) {
        slot = kDayEmpty;
        found = true;
      }
    }
  }
  return found;
}

// A message followed by the system's reason for a failure: "TEXT (Permission denied)".
std::string WithReason(std::string_view text, int error) {
  std::string message(text);
  // An error of 0 leaves the text without a reason.
  if (error != 0) message.append(" (").append(std::strerror(error)).append(")");
  return message;
}

}  // namespace

bool SaveSchedule(Schedule& doc, const std::string& path, ScheduleFileKind kind, Ui& ui) {
  ui.Changed(Ui::ChangeNote{});
  // Bounded by the table size so a corrupt lastPairIndex cannot index past pairings; -1 runs no
  // iterations.
  const int32_t last = std::min<int32_t>(doc.lastPairIndex, Schedule::kMaxPairings - 1);
  for (int32_t p = 0; p <= last; ++p) doc.pairings[p].ComputeCreditClass();

  FileReplacer file(path);
  // Opening fails before anything is encoded, and the existing file is not touched.
  if (!file.Open()) {
    ui.Message(WithReason(kCannotCreateText, file.Error()), kFileErrorCaption, Ui::Icon::Error);
    return false;
  }
  TraceLine("SaveBlksBegin");
  const std::vector<uint8_t> bytes = EncodeSchedule(doc, kind);
  // An empty encoding counts as a failed write. file.Error() may be 0 in that case, and then no
  // reason is appended.
  if (bytes.empty() || !file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
    ui.Message(WithReason(kSaveFailedText, file.Error()), kFileErrorCaption, Ui::Icon::Error);
    return false;
  }
  // Cleared only after Commit succeeded; every failure path returns with `modified` as it was.
  doc.modified = 0;
  TraceLine("SaveBlksEnd");
  return true;
}

namespace {

// Reads `stored` records, keeping the first `kept` (keep(i) reads record i into its slot) and reading past
// the rest (drop()), as a file that declares more than the document holds is loaded. Stops when the
// stream went bad.
template <typename Keep, typename Drop>
void ReadKeepingUpTo(InStream& in, int64_t stored, int64_t kept, Keep keep, Drop drop) {
  // `kept` never exceeds `stored` here, because it comes from Limits::Check. A negative `stored`
  // reads nothing. Example: 35 stored days with 31 kept calls keep for 0..30 and drop four times.
  for (int64_t i = 0; i < stored && in.Good(); ++i) {
    if (i < kept)
      keep(static_cast<int>(i));
    else
      drop();
  }
}

// Items 2-4: the group, the month's figures and its days.
void ReadCalendarHeader(Schedule& doc, InStream& in, Limits& limits) {
  in.ReadString(doc.groupCode);          // 2
  doc.reservedWords[0] = in.ReadWord();  // 3
  doc.firstWeekday = in.ReadWord();
  // Read here but checked after the other header words, because the file stores them in this
  // order.
  const int32_t storedDays = in.ReadWord();
  doc.blockAvg = in.ReadWord();
  doc.blockMax = in.ReadWord();
  doc.blockMin = in.ReadWord();
  doc.daysOffBlockHolder = in.ReadWord();
  doc.daysOffReserve = in.ReadWord();
  doc.dayCount = limits.Check(storedDays, kMaxMonthDays, "days");
  struct DayRecord {
    DayDate date;
    char name[3];
    uint8_t weekend;
  };
  // The same reader serves kept and dropped days, so a dropped day consumes exactly as many bytes
  // as a kept one.
  auto readDay = [&in] {
    DayRecord r;
    r.date = ReadDayDate(in);
    for (char& c : r.name) c = static_cast<char>(in.ReadByte());
    r.weekend = static_cast<uint8_t>(in.ReadFlagWord());
    return r;
  };
  ReadKeepingUpTo(  // 4
      in, storedDays, doc.dayCount,
      [&](int d) {
        const DayRecord r = readDay();
        doc.dayDate[d] = r.date;
        doc.dayName[d] = UpToZero(r.name, sizeof r.name);
        doc.weekend[d] = r.weekend;
      },
      [&] { readDay(); });
}

// Items 5-8: the counts, the pairings and the employees.
void ReadRecords(Schedule& doc, InStream& in, Limits& limits) {
  const int32_t storedEmployees = in.ReadWord();  // 5
  const int32_t storedLastPair = in.ReadWord();   // 6
  doc.employeeCount = limits.Check(storedEmployees, Schedule::kMaxEmployees, "employees");
  // Stored as a last index, so the check works on the count. Example: a stored 3499 (3500
  // pairings) is clamped to 3000, giving lastPairIndex 2999; a stored -1 gives a count of 0 and an
  // index of -1. The 64-bit sum keeps a stored maximum int from overflowing.
  doc.lastPairIndex = limits.Check(int64_t{storedLastPair} + 1, Schedule::kMaxPairings, "pairings") - 1;

  TraceLine("LoadBlksLoadPairs");  // 7
  ReadKeepingUpTo(
      in, int64_t{storedLastPair} + 1, int64_t{doc.lastPairIndex} + 1,
      [&](int p) {
        TPair& pair = doc.pairings[p];
        ReadPair(in, pair);
        if (Trace().IsOpen()) TraceLine("Pairing " + std::to_string(pair.number) + " Loaded");
      },
      [&] {
        TPair dropped;
        ReadPair(in, dropped);
      });
  TraceLine("LoadBlksLoadEmployees");  // 8
  // Created on the first dropped employee and reused for every later one.
  std::unique_ptr<TPilot> dropped;
  ReadKeepingUpTo(
      in, storedEmployees, doc.employeeCount,
      [&](int e) {
        TPilot& employee = doc.employees[e];
        ReadPilot(in, employee);
        if (Trace().IsOpen()) TraceLine("Employee " + employee.name + " Loaded");
      },
      [&] {
        if (!dropped) dropped = std::make_unique<TPilot>();
        ReadPilot(in, *dropped);
      });
}

// Items 9-18: texts, last month's dates, month number, window flags, crew type and the undo list.
void ReadMonthData(Schedule& doc, InStream& in, LoadResult& result) {
  TraceLine("LoadMonthDataBegin");
  // Ten zeroed bytes per text; only six are read, and byte 5 is then forced to zero, so UpToZero
  // always finds a terminator.
  char texts[4][10] = {};  // 9
  for (int j = 0; j < kShortTextBytes; ++j) {
    for (auto& text : texts) text[j] = static_cast<char>(in.ReadByte());
  }
  for (auto& text : texts) text[5] = '\0';
  doc.monthShort = UpToZero(texts[0], 10);
  doc.yearText = UpToZero(texts[1], 10);
  doc.reservedText1 = UpToZero(texts[2], 10);
  doc.reservedText2 = UpToZero(texts[3], 10);
  for (DayDate& d : doc.prevDate) d = ReadDayDate(in);  // 10
  doc.monthNumber = in.ReadWord();                      // 11
  // The year is not stored; it is the year of the month's middle, as when the month was set.
  const Date firstDay = doc.dayCount > 0 ? DateOf(doc.dayDate[0]) : Date();
  doc.yearNumber = firstDay.IsValid() ? (firstDay + 15).Year() : 0;
  // Kept in the result for the caller's Build Blocks; doc.blocksBuilt is left alone.
  result.wasBuilt = in.ReadFlagWord() != 0;                     // 12
  doc.showHeld = static_cast<uint8_t>(in.ReadFlagWord()) != 0;  // 13, its low byte
  doc.reservedWord = in.ReadWord();                             // 14
  result.pairWindowOpen = in.ReadFlagWord() != 0;               // 15
  result.toolboxWindowOpen = in.ReadFlagWord() != 0;            // 16
  doc.crewType = static_cast<int8_t>(in.ReadByte());            // 17
  TraceLine("LoadUndoRedoString");
  LoadUndoString(doc, in.ReadString());  // 18: ignored when shorter than two characters
}

// Items 19-30: what later versions added, each with its reset value when the version lacks it.
void ReadVersionedTail(Schedule& doc, InStream& in, std::string_view v, Limits& limits, LoadResult& result) {
  // Versions up to "2" lack this item, so it takes the last pairing index just read.
  doc.lastBasePairIndex = VersionAfter(v, "2") ? in.ReadWord() : doc.lastPairIndex;  // 19
  // An index from the file: it never points past the pairings in use.
  doc.lastBasePairIndex = std::clamp<int32_t>(doc.lastBasePairIndex, -1, doc.lastPairIndex);
  const bool after21 = VersionAfter(v, "21");
  doc.reservedFlags.fill(0);  // 20
  if (after21)
    for (uint8_t& flag : doc.reservedFlags) flag = static_cast<uint8_t>(in.ReadFlagWord());
  for (std::string& s : doc.reservedStrings) s = after21 ? in.ReadString() : std::string();  // 21
  // Item 22 is read and discarded; filterView is always 0 after a load.
  if (after21) in.ReadFlagWord();                                                            // 22
  doc.filterView = 0;
  const bool after22 = VersionAfter(v, "22");
  for (std::string& s : doc.pairFilters) s = after22 ? in.ReadString() : std::string();  // 23
  // `&&` short-circuits, so a version up to "23" reads nothing here.
  result.bidsWindowOpen = VersionAfter(v, "23") && in.ReadFlagWord() != 0;               // 24
  doc.absenceCount = 0;                                                                  // 25
  if (VersionAfter(v, "25")) {
    const int32_t storedAbsences = in.ReadWord();
    // Uses the shared Limits, so an earlier over-capacity days or employees count keeps its name
    // in the message.
    doc.absenceCount = limits.Check(storedAbsences, Schedule::kMaxAbsences, "definitions");
    ReadKeepingUpTo(
        in, storedAbsences, doc.absenceCount, [&](int a) { ReadAbsence(in, doc.absences[a]); },
        [&] {
          TAbsence droppedDefinition;
          ReadAbsence(in, droppedDefinition);
        });
  }
  doc.toolboxDate = VersionAfter(v, "26") ? in.ReadString() : std::string();  // 26
  // Items 27 and 28 share one gate; older files get the defaults and an empty route summary.
  if (VersionAfter(v, "27")) {                                                // 27, 28
    doc.reducedMax = in.ReadWord();
    doc.reducedMin = in.ReadWord();
    doc.reducedMinDaysOff = in.ReadWord();
    doc.checkPilotMax = in.ReadWord();
    for (int i = 1; i <= kReservedTailWords; ++i) doc.reservedWords[i] = in.ReadWord();
    doc.routeSummary = in.ReadString();
  } else {
    doc.reducedMax = Schedule::kDefaultReducedMax;
    doc.reducedMin = Schedule::kDefaultReducedMin;
    doc.reducedMinDaysOff = Schedule::kDefaultReducedMinDaysOff;
    doc.checkPilotMax = Schedule::kDefaultCheckPilotMax;
    for (int i = 1; i <= kReservedTailWords; ++i) doc.reservedWords[i] = 0;
    doc.routeSummary.clear();
  }
  const bool after28 = VersionAfter(v, "28");
  doc.sharedNotes = after28 ? in.ReadString() : std::string();   // 29
  doc.airportTable = after28 ? in.ReadString() : std::string();  // 30
  for (std::string& s : doc.reservedTail) s = after28 ? in.ReadString() : std::string();
  // Applies to both branches, so a stored 0 and a missing item both end up at the default.
  if (doc.checkPilotMax == 0) doc.checkPilotMax = Schedule::kDefaultCheckPilotMax;
}

}  // namespace

LoadResult ReadSchedule(Schedule& doc, InStream& in, std::string_view fileName, Ui& ui) {
  LoadResult result;
  TraceLine("LoadBlksBegin");
  const std::string first = in.ReadString();  // 1
  const std::optional<ScheduleFileKind> kind = KindOfMagic(first);
  // Nothing past the first string is read, and `loaded` stays false.
  if (!kind) {
    ui.Message(fileName, kNotValidCaption, Ui::Icon::None);
    return result;
  }
  result.loaded = true;
  result.kind = *kind;
  // Everything after the twelve magic characters, for example "29".
  result.version = first.substr(kMagicLength);
  const std::string& v = result.version;
  doc.viewKind = static_cast<int32_t>(*kind);
  Limits limits;
  // These four must run in this order, matching the order WriteItems uses; the stream has no item
  // tags to resynchronise on.
  ReadCalendarHeader(doc, in, limits);
  ReadRecords(doc, in, limits);
  ReadMonthData(doc, in, result);
  ReadVersionedTail(doc, in, v, limits, result);

  bool endFound = true;  // 31
  // Version "25" ends with a repeat of its first string and later versions with the marker. Older
  // versions have no end item, so endFound stays true unless the stream went bad.
  if (v == "25") {
    endFound = in.ReadString() == first;
  } else if (VersionAfter(v, "25")) {
    endFound = in.ReadString() == kEndOfFileMarker;
  }
  // A version without an end marker is still damaged when the file ended early or a frame was broken.
  if (!in.Good()) endFound = false;
  if (limits.exceeded) {
    ui.Message(OverCapacityText(limits.what, limits.capacity), kQuillmarshalCaption, Ui::Icon::None);
  }
  // Runs on damaged files too, so whatever was read stays within the document's ranges.
  const bool outOfRange = ClearValuesOutOfRange(doc);
  // One damage message: values out of range of a file already reported over capacity add none.
  if (!endFound || (outOfRange && !limits.exceeded))
    ui.Message(kNoEndOfFileText, kQuillmarshalCaption, Ui::Icon::None);
  // Out-of-range values mark the result damaged even when no message was shown for them.
  result.damaged = limits.exceeded || !endFound || outOfRange;

  // The document is marked as loaded and unmodified even when it is damaged.
  doc.modified = 0;
  doc.neverSaved = 0;
  doc.docState = kDocLoaded;
  TraceLine("LoadBlksEnd");
  return result;
}

LoadResult LoadSchedule(Schedule& doc, Ui& ui) {
  // Cleared so that a failed open reports only the error it set itself, not one left over from
  // earlier.
  errno = 0;
  InStream in = InStream::FromFile(doc.fileName);
  if (!in.Good()) {
    // The file name, and the system's reason when there is one: "FILE: No such file or directory".
    const int error = errno;
    ui.Message(error != 0 ? doc.fileName + ": " + std::strerror(error) : doc.fileName, kCannotOpenCaption,
               Ui::Icon::None);
    return LoadResult{};
  }
  // Runs only after the file opened, before any of it is read.
  RemoveStaleTemporaries(doc.fileName);
  return ReadSchedule(doc, in, doc.fileName, ui);
}

LoadResult OpenSchedule(Schedule& doc, const std::string& path, Ui& ui) {
  // The reset comes first so that a failed load leaves an empty document. ExtendCalendar runs
  // whatever the result.
  doc.DeleteAll();
  doc.docState = kDocEmpty;
  doc.fileName = path;
  const LoadResult result = LoadSchedule(doc, ui);
  ExtendCalendar(doc);
  return result;
}

}  // namespace qm
