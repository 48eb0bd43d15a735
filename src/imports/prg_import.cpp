#include "imports/prg_import.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "imports/prg_listing.h"
#include "imports/text_lines.h"
#include "model/time_values.h"
#include "model/trace_log.h"

namespace qm {

namespace {

constexpr std::size_t kPrgLineLimit = 998;

// Shortest records whose text fields can be cut.
constexpr std::size_t kMinHeader = 113;
constexpr std::size_t kMinDuty = 59;
constexpr std::size_t kMinLeg = 43;
constexpr std::size_t kMinDeadhead = 83;
constexpr std::size_t kMinOtherSegment = 44;

constexpr const char* kCaption = "Quillmarshal";

struct BaseEntry {
  const char* code;
  char letter;
};
constexpr BaseEntry kBases[] = {{"YYJ", 'J'}, {"YVR", 'V'}, {"YYC", 'C'}, {"YXE", 'S'}, {"YYZ", 'Z'},
                                {"YXU", 'U'}, {"YUL", 'M'}, {"YQB", 'Q'}, {"YHZ", 'H'}};

struct EquipmentEntry {
  const char* code;
  char digit;
  char alternate;
};
constexpr EquipmentEntry kEquipment[] = {
    {"DH8", '8', 'X'}, {"E75", '5', 'X'}, {"DH4", '4', 'X'}, {"CRJ", '7', '2'}};

uint8_t LengthByte(int64_t days) {
  return static_cast<uint8_t>(std::clamp<int64_t>(days, 0, 255));
}

// The date written as year (4), month (2), day (2) from `position`.
Date DateAt(std::string_view line, std::size_t position) {
  return Date::Make(GetInt(line, position + 6, 2), GetInt(line, position + 4, 2), GetInt(line, position, 4));
}

// The count written in the two digits after the first occurrence of `code` in the crew complement.
int CrewCount(std::string_view complement, std::string_view code) {
  const std::size_t at = complement.find(code);
  if (at == std::string_view::npos) return 0;
  return std::max(0, GetInt(complement, at + 2, 2));
}

void AddClamped(int32_t& target, int64_t amount) {
  target = ClampMinutes(static_cast<int64_t>(target) + amount);
}

// Re-links held assignments to the pairing table as it now stands: an employee's day that holds pairing p
// keeps it when p is in use and operates that day (open 1 / -1 becomes held 2 / -2); otherwise the day is
// emptied. Days outside the month, indexes outside the table and an occurrence already held by another
// employee are dropped too, so that every kept assignment matches exactly one held occurrence.
void RelinkHeldAssignments(Schedule& doc) {
  const int month = std::clamp(doc.dayCount, 0, TPair::kDays);
  const int employees = std::clamp(doc.employeeCount, 0, Schedule::kMaxEmployees);
  for (int e = 0; e < employees; ++e) {
    TPilot& employee = doc.employees[static_cast<std::size_t>(e)];
    for (int d = 0; d < TPilot::kSlots; ++d) {
      const int32_t p = employee.dayAssign[static_cast<std::size_t>(d)];
      if (p < 0) continue;
      bool kept = false;
      if (d < month && doc.IsPairingIndex(p)) {
        int32_t& state = doc.pairings[static_cast<std::size_t>(p)].daysOfOp[static_cast<std::size_t>(d)];
        if (state == kPairOpen) {
          state = kPairHeld;
          kept = true;
        } else if (state == -kPairOpen) {
          state = -kPairHeld;
          kept = true;
        }
      }
      if (!kept) employee.dayAssign[static_cast<std::size_t>(d)] = kDayEmpty;
    }
  }
}

// One pass over the PRG file: the working pairing, the counts and the entries stored.
class PrgLoad {
  static constexpr std::size_t kTextRoom = 4096;

 public:
  PrgLoad(Schedule& doc, const PrgRecordKeys& keys) : doc_(doc), keys_(keys) {
    firstDay_ = DateOf(doc.dayDate[0]);
    monthDays_ = std::clamp(doc.dayCount, 0, TPair::kDays);
  }

  enum class Outcome { Go, Full, Failed };

  Outcome Line(std::string_view line) {
    if (line.empty() || !keys_.Takes(line)) {
      // Records after a header of another group belong to that group's pairing.
      if (!line.empty() && line[0] == '1') accepting_ = false;
      return Outcome::Go;
    }
    switch (line[0]) {
      case '1':
        return Header(line);
      case '3':
        return accepting_ ? Duty(line) : Outcome::Go;
      case '2':
      case '4':
        return accepting_ ? LegOrDeadhead(line) : Outcome::Go;
      case '5':
        return accepting_ ? OtherSegment(line) : Outcome::Go;
      default:
        return Outcome::Go;
    }
  }

  // Stores the pairing under construction, if any.
  void FinishPending() {
    if (building_) Finish();
  }

  int stored() const { return stored_; }
  bool dropped() const { return dropped_; }
  const std::string& progressList() const { return progressList_; }

 private:
  Outcome Header(std::string_view line) {
    const int32_t number = GetInt(line, 2, 4);
    if (Trace().IsOpen()) {
      char trace[64];
      std::snprintf(trace, sizeof trace, "Loading Pair %d  Index is %d", number, building_ ? stored_ : -1);
      TraceLine(trace);
    }
    AppendDecimal(progressList_, number);
    progressList_ += ' ';

    bool started = false;
    if (building_ && number == work_.number) {
      // A further operating date of the same pairing: the records that follow repeat those already read.
      accepting_ = false;
    } else {
      if (building_) {
        Finish();
        if (stored_ >= kMaxPrgEntries) return Outcome::Full;
      }
      if (line.size() < kMinHeader) return Outcome::Failed;
      Start(line);
      started = true;
    }

    Date date = DateAt(line, 70);
    if (work_.onTime == 0 && date.IsValid()) date = date + 1;  // report at midnight: the next date
    if (started) startDate_ = date;
    if (date.IsValid() && firstDay_.IsValid()) {
      const int64_t d = static_cast<int64_t>(date.Jdn()) - static_cast<int64_t>(firstDay_.Jdn());
      if (d >= 0 && d < monthDays_) work_.daysOfOp[static_cast<std::size_t>(d)] = kPairOpen;
    }
    return Outcome::Go;
  }

  void Start(std::string_view line) {
    work_.Clear();
    // Room for a usual pairing's texts at once, rather than growing them record by record.
    work_.listingText.reserve(kTextRoom);
    work_.detailText.reserve(kTextRoom);
    building_ = true;
    accepting_ = true;
    lastDutyDay_ = 0;
    work_.number = GetInt(line, 2, 4);
    work_.prefix = std::string(Field(line, 1, 2));
    int32_t on = GetInt(line, 78, 4);
    if (on == kMinutesPerDay) on = 0;
    work_.onTime = on;
    work_.tafb = GetInt(line, 107, 5);
    const int64_t end = static_cast<int64_t>(on) + work_.tafb;
    work_.length = LengthByte(end / kMinutesPerDay + 1);
    work_.offTime = static_cast<int32_t>(end > kMinutesPerDay ? (end - 1) % kMinutesPerDay + 1 : end);
    work_.restAfter = GetInt(line, 145, 4);
    work_.credit = GetInt(line, 299, 4);
    work_.spillsOvernight = CharAt(line, 112) == 'Y' ? 1 : 0;
    for (std::size_t k = 0; k < 6; ++k) work_.hardTime[k] = GetInt(line, 150 + 4 * k, 4);
    const std::string_view complement = Field(line, 113, 32);
    pilots_ = 0;
    attendants_ = 0;
    pursers_ = 0;
    switch (doc_.crewType) {
      case kCaptains:
        pilots_ = CrewCount(complement, "CA");
        work_.position = "CA";
        break;
      case kFirstOfficers:
        pilots_ = CrewCount(complement, "FO");
        work_.position = "FO";
        break;
      case kFlightAttendants:
        attendants_ = CrewCount(complement, "FA");
        pursers_ = CrewCount(complement, "PU");
        break;
      default:
        break;
    }
    work_.detailText.append(line).push_back('\n');
    AddHeaderText(work_, line);
  }

  Outcome Duty(std::string_view line) {
    work_.detailText.append(line).push_back('\n');
    if (FieldIsBlank(line, 30, 2)) return Outcome::Go;  // no duty on this line
    if (line.size() < kMinDuty) return Outcome::Failed;

    // Day of the pairing; a duty whose date cannot be placed counts as far outside the pairing.
    const Date date = DateAt(line, 22);
    int64_t day = INT32_MIN;
    if (date.IsValid() && startDate_.IsValid())
      day = static_cast<int64_t>(date.Jdn()) - static_cast<int64_t>(startDate_.Jdn());
    const int64_t previous = lastDutyDay_;
    lastDutyDay_ = day;

    const int32_t dutyTime = GetInt(line, 47, 4);
    // Only duties inside the pairing's 31 days reach its per-day values.
    if (day >= 0 && day < TPair::kDays) {
      const auto k = static_cast<std::size_t>(day);
      AddClamped(work_.dayCredit[k], GetInt(line, 126, 4));
      work_.startTime[k] = GetInt(line, 30, 4);
      work_.dutyTime[k] = dutyTime;
    }

    const std::string_view station = Field(line, 56, 3);
    std::string& layovers = work_.layovers;
    if (day == previous && layovers.size() > 1) {
      layovers.resize(layovers.size() - std::min<std::size_t>(3, layovers.size()));
    } else if (day > previous + 1) {
      // A day without duty in between: the last overnight station once more.
      if (layovers.size() < 3)
        layovers += station;
      else
        layovers += layovers.substr(layovers.size() - 3);
    }
    layovers += station;

    AddClamped(work_.fatUnits, dutyTime);
    AddDutyText(work_, line);

    if (doc_.crewType == kCaptains || doc_.crewType == kFirstOfficers) {
      const int64_t start = GetInt(line, 30, 4);
      const int64_t end = GetInt(line, 42, 4);
      const int64_t elapsed = start < end ? end - start : end - start + kMinutesPerDay;
      work_.restAfter =
          std::llabs(elapsed - dutyTime) > 179 ? TPair::kMarkedRestAfter : TPair::kDefaultRestAfter;
    }
    return Outcome::Go;
  }

  Outcome LegOrDeadhead(std::string_view line) {
    const bool leg = line[0] == '2';
    work_.detailText.append(line).push_back('\n');
    if (line.size() < (leg ? kMinLeg : kMinDeadhead)) return Outcome::Failed;
    if (leg)
      AddLegText(work_, line);
    else
      AddDeadheadText(work_, line);
    AddClamped(work_.fatUnits, 60);
    return Outcome::Go;
  }

  Outcome OtherSegment(std::string_view line) {
    work_.detailText.append(line).push_back('\n');
    if (line.size() < kMinOtherSegment) return Outcome::Failed;
    AddOtherSegmentText(work_, line);
    return Outcome::Go;
  }

  // The working pairing becomes entries of the table: one per required crew member of the schedule's
  // position, pursers before flight attendants. Copies beyond the table's capacity are not stored.
  void Finish() {
    building_ = false;
    accepting_ = false;
    if (work_.layovers.size() > 2) work_.layovers.resize(work_.layovers.size() - 3);  // home base
    if (doc_.crewType == kFlightAttendants) {
      work_.position = "PU";
      Store(pursers_);
      work_.position = "FA";
      Store(attendants_);
    } else {
      Store(pilots_);
    }
  }

  void Store(int copies) {
    for (int i = 0; i < copies; ++i) {
      if (stored_ >= kMaxPrgEntries) {
        dropped_ = true;
        return;
      }
      doc_.pairings[static_cast<std::size_t>(stored_++)] = work_;
    }
  }

  Schedule& doc_;
  PrgRecordKeys keys_;
  Date firstDay_;
  int monthDays_ = 0;
  TPair work_;
  bool building_ = false;
  bool accepting_ = false;
  Date startDate_;
  int64_t lastDutyDay_ = 0;
  int pilots_ = 0, attendants_ = 0, pursers_ = 0;
  int stored_ = 0;
  bool dropped_ = false;
  std::string progressList_;
};

// Daily credits made to add up to the total: the difference goes to the last day when that day has
// credit or the pairing is one day long, else to the day before.
void ReconcileCredit(TPair& pair) {
  const int days = std::clamp<int>(pair.length, 1, TPair::kDays);
  int64_t sum = 0;
  for (int k = 0; k < days; ++k) sum += pair.dayCredit[static_cast<std::size_t>(k)];
  if (sum == pair.credit) return;
  const int last = days - 1;
  const int target = pair.dayCredit[static_cast<std::size_t>(last)] > 0 || days == 1 ? last : last - 1;
  AddClamped(pair.dayCredit[static_cast<std::size_t>(target)], pair.credit - sum);
}

void FinishEntry(TPair& pair) {
  ReconcileCredit(pair);
  pair.length = LengthByte((static_cast<int64_t>(pair.onTime) + pair.tafb - 1) / kMinutesPerDay + 1);
  if (pair.tafb < 900 && pair.offTime < pair.onTime && pair.offTime < 120) pair.spillsOvernight = 1;
}

// A pairing whose first occurrence reports before the month's daylight-saving change and is released
// after it is released dstShift minutes later by the clock.
void AdjustForDaylightSaving(Schedule& doc, int count) {
  SetUpDaylightSaving(doc);
  if (doc.dstShift == 0) return;
  for (int i = 0; i < count; ++i) {
    TPair& pair = doc.pairings[static_cast<std::size_t>(i)];
    int d = 0;
    while (d < TPair::kDays && pair.daysOfOp[static_cast<std::size_t>(d)] == 0) ++d;
    if (d == TPair::kDays) continue;
    const int64_t report = static_cast<int64_t>(pair.onTime) + int64_t{d} * kMinutesPerDay;
    const int64_t release = report + pair.tafb;
    if (report >= doc.dstChangeMinute || release < doc.dstChangeMinute) continue;
    int32_t off = pair.offTime + doc.dstShift;
    if (off > kMinutesPerDay)
      off -= kMinutesPerDay;
    else if (off < 1)
      off += kMinutesPerDay;
    pair.offTime = off;
    pair.length =
        LengthByte((static_cast<int64_t>(pair.onTime) + pair.tafb + doc.dstShift) / kMinutesPerDay + 1);
  }
}

void ShowProgress(Ui::Progress& progress, int32_t& shown, int32_t value) {
  if (value == shown) return;
  shown = value;
  progress.SetValue(value);
  progress.SetText(0, "Completed " + std::to_string(value) + " of 100");
}

}  // namespace

PrgSelection SelectionFor(const PrgLoadOptions& options, int crewType) {
  PrgSelection selection;
  if (options.useManualSettings) {
    selection.overrideCode = options.baseCode.substr(0, 1) + options.eqpCode.substr(0, 1);
    selection.ignoreEquipment = options.eqpCode.empty();
  } else {
    selection.ignoreEquipment = crewType == kFlightAttendants;
  }
  return selection;
}

bool CheckPrgLoadOptions(const PrgLoadOptions& options, Ui& ui) {
  if (options.useManualSettings && options.baseCode.empty()) {
    ui.Message("You have not entered a Base Code.", kCaption, Ui::Icon::None);
    return false;
  }
  return true;
}

bool PrgRecordKeys::Takes(std::string_view record) const {
  if (base == 0 || record.size() < 2 || record[1] != base) return false;
  if (ignoreEquipment) return true;
  const char c = CharAt(record, 2);
  return c != 0 && ((equipment != 0 && c == equipment) || c == alternate);
}

PrgRecordKeys ResolvePrgKeys(std::string_view groupCode, const PrgSelection& selection) {
  PrgRecordKeys keys;
  keys.ignoreEquipment = selection.ignoreEquipment;
  if (!selection.overrideCode.empty()) {
    keys.base = selection.overrideCode[0];
    if (selection.overrideCode.size() > 1) keys.equipment = selection.overrideCode[1];
    return keys;
  }
  keys.base = CharAt(groupCode, 8);
  for (const BaseEntry& entry : kBases) {
    if (groupCode.find(entry.code) != std::string_view::npos) {
      keys.base = entry.letter;
      break;
    }
  }
  if (!selection.ignoreEquipment) {
    for (const EquipmentEntry& entry : kEquipment) {
      if (groupCode.find(entry.code) != std::string_view::npos) {
        keys.equipment = entry.digit;
        keys.alternate = entry.alternate;
        break;
      }
    }
  }
  return keys;
}

bool LoadPrgPairings(Schedule& doc, const std::string& path, const PrgLoadOptions& options, Ui& ui) {
  if (!CheckPrgLoadOptions(options, ui)) return false;
  TextLineReader reader(path, kPrgLineLimit);
  if (!reader.IsOpen()) {
    ui.Message(reader.CannotOpenText(path), "Unable to Open File", Ui::Icon::Error);
    return false;
  }
  std::string line;
  if (!reader.Next(line) || line.empty() || line[0] != '1') {
    ui.Message("This does not appear to be a valid PRG file. The first char should be 1", kCaption,
               Ui::Icon::None);
    return false;
  }
  reader.Rewind();

  TraceLine("BeginLoadPRGPairs");
  // The table as it was, put back when the file holds no pairing of the group or cannot be read to its
  // end: a load that reads nothing usable leaves the schedule unchanged.
  // They are moved out: the table is emptied right after (ZeroData) whatever they leave behind.
  std::vector<TPair> previous;
  previous.reserve(static_cast<std::size_t>(std::max(doc.lastPairIndex + 1, 0)));
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p)
    previous.push_back(std::move(doc.pairings[static_cast<std::size_t>(p)]));
  const int32_t previousLast = doc.lastPairIndex;
  const int32_t previousLastBase = doc.lastBasePairIndex;
  const std::string previousRouteSummary = doc.routeSummary;
  doc.ZeroData(false, true);
  // The table emptied again, as ZeroData does (trace lines and all), and the pairings put back. Of the
  // table emptied above the import wrote only the first `written` slots; the others are still empty.
  const auto putBack = [&](int written) {
    doc.ZeroData(false, false);
    for (int i = 0; i < written; ++i) doc.pairings[static_cast<std::size_t>(i)].Clear();
    for (std::size_t i = 0; i < previous.size(); ++i) doc.pairings[i] = std::move(previous[i]);
    doc.lastPairIndex = previousLast;
    doc.lastBasePairIndex = previousLastBase;
    doc.routeSummary = previousRouteSummary;
  };
  const PrgRecordKeys keys = ResolvePrgKeys(doc.groupCode, SelectionFor(options, doc.crewType));

  auto progress = ui.BeginProgress("Loading PRG Pairings", 100);
  int32_t shown = -1;
  ShowProgress(*progress, shown, 0);
  doc.routeSummary.clear();

  PrgLoad load(doc, keys);
  // The route summary takes every record of the file as the import reads it.
  RouteSummaryBuilder routes;
  PrgLoad::Outcome outcome = PrgLoad::Outcome::Go;
  const int64_t size = std::max<int64_t>(reader.Size(), 1);
  while (outcome == PrgLoad::Outcome::Go && reader.Next(line)) {
    routes.Add(line);
    outcome = load.Line(line);
    ShowProgress(*progress, shown,
                 static_cast<int32_t>(std::min<int64_t>(reader.Position() * 100 / size, 100)));
  }
  if (outcome == PrgLoad::Outcome::Go && reader.Failed()) outcome = PrgLoad::Outcome::Failed;

  if (outcome == PrgLoad::Outcome::Failed) {
    ui.Message("File Error - Unable to Load Pairings from this file. See Next Message Box for Progress",
               kCaption, Ui::Icon::Error);
    ui.Message(load.progressList(), "Pair Loading Progress", Ui::Icon::Error);
    // What was read before the failure is not a whole table: the pairings as they were come back, so the
    // blocks keep the assignments they pointed to.
    putBack(load.stored());
    return false;
  }

  bool full = outcome == PrgLoad::Outcome::Full;
  // A full table ended the import's reading; the summary reads on to the end of the file.
  while (full && !routes.Stopped() && reader.Next(line)) routes.Add(line);
  if (!full) {
    load.FinishPending();
    full = load.dropped();
  }
  if (full)
    ui.Message("Maximum Number of Pairings Reached. Not all Pairings Loaded", kCaption, Ui::Icon::Error);

  const int count = load.stored();
  if (count == 0) {
    progress.reset();
    putBack(load.stored());
    ui.Message("Unable to load pairings from this file", kCaption, Ui::Icon::Error);
    return false;
  }
  doc.lastPairIndex = count - 1;
  doc.lastBasePairIndex = count - 1;
  for (int i = 0; i < count; ++i) FinishEntry(doc.pairings[static_cast<std::size_t>(i)]);
  RelinkHeldAssignments(doc);
  if (count > 0 && options.validate) options.validate(doc);

  Ui::ChangeNote caption;
  caption.what = Ui::ChangeNote::Status;
  ui.Changed(caption);
  progress.reset();

  ScanUsaSegments(doc, ui);
  AdjustForDaylightSaving(doc, count);
  doc.modified = 1;
  doc.routeSummary = routes.Text();
  ui.Changed(Ui::ChangeNote{});
  return !full;
}

}  // namespace qm
