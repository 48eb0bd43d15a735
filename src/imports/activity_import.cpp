/*
 * Loads last month's crew history. Each line of the activity extract names an employee and holds
 * up to 31 fixed-width entries. An entry is either a pairing, looked up by name and date in a
 * separately chosen prior-pairings extract, or a company code translated the way absences are.
 * ImportLastMonthsData validates both files, zeroes every roster employee's history, then hands
 * each matching line to ActivityLoad::Employee. That fills prevDay slots 0-30 (the days before the
 * month) and 31-61 (the month's days) with worked flags, duty start and time, hard time and
 * credit, and also sets check-in legality and credit carried in. ActivityLoad gathers error text,
 * shown as one list at the end.
 */
#include "imports/activity_import.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "imports/absences_import.h"
#include "imports/text_lines.h"
#include "model/airport_table.h"
#include "model/time_values.h"
#include "model/trace_log.h"

namespace qm {

namespace {

constexpr const char* kCaption = "Quillmarshal";
constexpr const char* kValidityQuestion =
    "This May Not Be a Valid Crew Activity Extract! Do You Want to Try Load it Anyway";

// Crew activity extract.
constexpr std::size_t kActivityLineLimit = 1998;
constexpr std::size_t kActivityLength = 1605;
constexpr std::size_t kShortestActivityLine = 100;
constexpr int kEntries = 31;
constexpr std::size_t kEntryWidth = 40;
constexpr std::size_t kLast89Column = 1249;
// Slot 30 reads columns 1601-1604, the last four columns of a 1605-character record.
constexpr std::size_t kSlotHardColumn = 1481;  // hard time of history slot s at 1481 + 4s

// Prior-period pairings extract.
constexpr std::size_t kPriorLineLimit = 2498;
constexpr std::size_t kPriorLength = 1177;
constexpr int kDutyPeriods = 31;
constexpr std::size_t kDutyColumn = 70;
constexpr std::size_t kDutyWidth = 24;
// Per-day records are 11 characters each: station (3), hard time (4), credit (4).
constexpr std::size_t kPerDayColumn = 814;
constexpr std::size_t kPerDayWidth = 11;

constexpr int kLastSlot = TPilot::kSlots - 1;                    // 61
constexpr int kDayBeforeSlot = kHistoryDays - 1;                 // 30
constexpr int32_t kPeriodStart = kHistoryDays * kMinutesPerDay;  // 44640: 00:00 of day index 0

// Formats into 512 bytes; snprintf cuts any longer message.
std::string Format(const char* format, auto... args) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// A date written as year (4), month (2), day (2) from `column`.
struct FieldDate {
  int year = 0, month = 0, day = 0;
  Date AsDate() const { return Date::Make(day, month, year); }
};
FieldDate DateAt(std::string_view line, std::size_t column) {
  return {GetInt(line, column, 4), GetInt(line, column + 4, 2), GetInt(line, column + 6, 2)};
}

// Saturates 64-bit sums to the int32 range instead of letting them wrap.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Holds one import's state: the prior pairing lines searched by every pairing entry, the error
// text, and the stations already reported missing. It therefore has to live for the whole file.
class ActivityLoad {
 public:
  ActivityLoad(Schedule& doc, std::vector<std::string> prior)
      : doc_(doc), prior_(std::move(prior)), cabin_(doc.crewType == kFlightAttendants) {}

  // Entries start at column 9 and are 40 characters each. Blank first two characters with a
  // non-blank name mark a pairing; a fully blank entry is skipped; anything else is a company
  // code.
  void Employee(TPilot& employee, std::string_view line) {
    for (int k = 0; k < kEntries; ++k) {
      const std::size_t at = 9 + kEntryWidth * static_cast<std::size_t>(k);
      // An entry may lack its last character; any shorter entry stops this line's entries.
      if (line.size() < at + kEntryWidth - 1) {
        TraceLine("Substring out of Range");
        break;
      }
      const std::string_view entry = line.substr(at, kEntryWidth);
      if (Field(entry, 0, 2) == "  ") {
        if (!FieldIsBlank(entry, 2, 5)) PairingEntry(employee, entry);
      } else {
        CodeEntry(employee, entry);
      }
    }
    // The daily hard time of the 31 days before the month comes from the end of the 89-day block.
    for (int s = kDayBeforeSlot; s >= 0; --s) {
      const std::size_t column = kSlotHardColumn + 4 * static_cast<std::size_t>(s);
      if (line.size() < column + 4) continue;
      employee.prevDay[static_cast<std::size_t>(s)][kPrevHardTime] = GetInt(line, column, 4);
    }
    if (line.size() >= kActivityLength)
      employee.last89HardText = std::string(line.substr(kLast89Column, TPilot::kLast89TextLength));
    else
      TraceLine("Substring out of Range");
  }

  const std::string& Errors() const { return errors_; }

 private:
  auto& Slot(TPilot& employee, int s) { return employee.prevDay[static_cast<std::size_t>(s)]; }

  // Linear search for the first line whose columns 0-4 hold the name and whose date from column 6
  // matches; returns nullptr when no line does.
  const std::string* FindPairing(std::string_view name, const FieldDate& date) const {
    for (const std::string& line : prior_) {
      if (Field(line, 0, 5) != name) continue;
      const FieldDate d = DateAt(line, 6);
      if (d.year == date.year && d.month == date.month && d.day == date.day) return &line;
    }
    return nullptr;
  }

  // The time-zone difference of a station against the home base, reporting a station missing from the
  // airport table once per import.
  std::optional<int32_t> Difference(std::string_view station, const std::string& base, const FieldDate& date,
                                    int32_t time, bool report) {
    const auto diff = TimeZoneDifference(doc_.airportTable, station, base, doc_, date.AsDate(), time);
    // insert().second is true only the first time a station is seen, and only start-of-duty
    // lookups ask for a report.
    if (!diff && report && reportedAirports_.insert(std::string(station)).second) {
      errors_ += Format(
          "Could not find Airport %s to Convert to Home Base time. Using same Time Zone as Home Base -> "
          "Update Airports in Toolbox.",
          std::string(station).c_str());
    }
    return diff;
  }

  void PairingEntry(TPilot& employee, std::string_view entry) {
    const std::string name(Field(entry, 2, 5));
    const FieldDate entryDate = DateAt(entry, 8);
    const std::string* found = FindPairing(name, entryDate);
    if (found == nullptr) {
      errors_ += Format("Could not find Pairing %s to Assign to %s.", name.c_str(), employee.name.c_str());
      return;
    }
    const std::string_view line = *found;
    // The base is chosen by the pairing line's first character; see PairingHomeBase.
    const std::string base = PairingHomeBase(doc_, CharAt(line, 0));
    const FieldDate startDate = DateAt(line, 14);
    // g is the history slot of the pairing's start date (column 14); a date with no slot is
    // reported and the entry is dropped.
    const int g = HistorySlotOf(doc_, startDate.year, startDate.month, startDate.day);
    if (g < 0) {
      errors_ += Format("Could not assign Pairing %s to %s from %02d %02d %04d to %02d %02d %04d Last Month.",
                        name.c_str(), employee.name.c_str(), entryDate.day, entryDate.month, entryDate.year,
                        startDate.day, startDate.month, startDate.year);
      return;
    }
    const int32_t start = GetInt(line, 22, 4);
    const int32_t away = GetInt(line, 50, 8);
    Slot(employee, g)[kPrevPairingStart] = start;
    Slot(employee, g)[kPrevPairingTafb] = away;
    employee.prevDayCode[static_cast<std::size_t>(g)] = name;

    // Earliest legal check-in, in minutes from 00:00 of day index 0.
    const int64_t release = int64_t{start} + int64_t{g} * kMinutesPerDay + away;
    int64_t legal;
    if (cabin_) {
      legal = release + 720;
    } else {
      const int32_t rest = GetInt(line, 66, 4);
      // Other crews use the rest time in columns 66-69: under 720 minutes the release gets 660
      // added, otherwise the rest minus 59.
      legal = rest < 720 ? release + 660 : release + rest - 59;
    }
    legal -= kPeriodStart;
    // Only a positive value is stored; a later pairing entry for the same employee overwrites an
    // earlier one's value.
    if (legal > 0) employee.legalForCheckin = Clamp32(legal);

    // Days worked; a release before 02:00 does not count as a day.
    const int64_t end = int64_t{start} + away;
    // rem is brought into the range 1..1440 of the last day. Example: start 600 and away 1800 end
    // at 2400, giving days 1 and rem 960, so slots g and g+1 are marked worked; an end at 1500
    // leaves rem 60 and days 0.
    int64_t days = end / kMinutesPerDay;
    int64_t rem = end;
    if (rem > kMinutesPerDay) rem -= (rem - 1) / kMinutesPerDay * kMinutesPerDay;
    if (rem < 120 && days > 0) --days;
    for (int64_t s = g; s <= std::min<int64_t>(g + days, kLastSlot); ++s)
      Slot(employee, static_cast<int>(s))[kPrevWorked] = 1;
    if (g > 59) Slot(employee, 0)[kPrevWorked] = 0;

    // Per-day values.
    int64_t count = days + 2;
    std::string layovers;
    int slot = g;
    int64_t creditSum = 0;
    bool reachesPeriod = false;
    for (std::size_t n = 0; slot <= kLastSlot && count >= 0; ++n) {
      if (slot == 0) {
        slot = 1;
        --count;
      }
      const std::size_t at = kPerDayColumn + kPerDayWidth * n;
      const std::string_view station = Field(line, at, 3);
      const int32_t hard = GetInt(line, at + 3, 4);
      const int32_t credit = GetInt(line, at + 7, 4);
      auto& day = Slot(employee, slot - 1);
      day[kPrevHardTime] += hard;
      day[kPrevCredit] += credit;
      creditSum += credit;
      // Non-blank stations are concatenated, three letters each, into the layover list that the
      // duty periods index into.
      if (station.size() == 3 && station != "   ") layovers += station;
      // Credit landing in a month slot counts as carried in; the slot's accumulated credit is what
      // gets added.
      if (slot - 1 > kDayBeforeSlot) {
        employee.creditCarriedIn = Clamp32(int64_t{employee.creditCarriedIn} + day[kPrevCredit]);
        reachesPeriod = true;
      }
      ++slot;
      --count;
    }
    if (reachesPeriod) {
      // Pairing credit in columns 44-49 beyond the per-day sum is added as well, but only when
      // some credit was already carried in.
      const int64_t rest = int64_t{GetInt(line, 44, 6)} - creditSum;
      if (rest > 0 && employee.creditCarriedIn > 0)
        employee.creditCarriedIn = Clamp32(employee.creditCarriedIn + rest);
    }

    // Duty periods, until one starts on a date without a history slot.
    int64_t dutyTotal = 0;
    int32_t previousW = 0;
    int lastSlot = -1;
    // Duty period r (24 characters from column 70) holds start date, start time, end date and end
    // time.
    for (int r = 0; r < kDutyPeriods; ++r) {
      const std::size_t at = kDutyColumn + kDutyWidth * static_cast<std::size_t>(r);
      const FieldDate from = DateAt(line, at);
      const int32_t startTime = GetInt(line, at + 8, 4);
      const FieldDate to = DateAt(line, at + 12);
      const int32_t endTime = GetInt(line, at + 20, 4);
      const int s = HistorySlotOf(doc_, from.year, from.month, from.day);
      if (s < 0) break;
      const std::size_t ur = static_cast<std::size_t>(r);
      int32_t atBase = startTime;
      // From the second period on, layover r-1 is where this duty starts. It names the slot when
      // no code is set yet, and its time-zone difference shifts the start to base time, wrapped
      // into 0..1440.
      if (r > 0 && layovers.size() >= 3 * ur) {
        const std::string station = layovers.substr(3 * ur - 3, 3);
        std::string& code = employee.prevDayCode[static_cast<std::size_t>(s)];
        if (code.empty()) code = station;
        const auto diff = Difference(station, base, from, startTime, true);
        if (diff) {
          int64_t v = int64_t{startTime} + *diff;
          if (v < 0) v += kMinutesPerDay;
          if (v > kMinutesPerDay) v -= kMinutesPerDay;
          atBase = Clamp32(std::clamp<int64_t>(v, 0, kMinutesPerDay));
        }
      }
      // w is the difference at this duty's ending station; the duration is corrected by the change
      // from the previous period's w. Example: 600 minutes with w 60 after previousW 0 gives 660.
      int32_t w = 0;
      if (layovers.size() >= 3 * ur + 3)
        w = Difference(layovers.substr(3 * ur, 3), base, to, endTime, false).value_or(0);
      int64_t duration = int64_t{endTime} - startTime;
      if (endTime < startTime) duration += kMinutesPerDay;
      auto& day = Slot(employee, s);
      day[kPrevDutyStartAtBase] = atBase;
      day[kPrevDutyStart] = startTime;
      day[kPrevTimeOnDuty] = Clamp32(duration + w - previousW);
      dutyTotal += day[kPrevTimeOnDuty];
      previousW = w;
      lastSlot = s;
    }
    const int64_t total = GetInt(line, 58, 8);
    // When the summed duty times differ from the pairing total in columns 58-65, the difference
    // goes to the last period's slot, but only for slots 0-59.
    if (total != dutyTotal && lastSlot >= 0 && lastSlot <= 59) {
      auto& day = Slot(employee, lastSlot);
      day[kPrevTimeOnDuty] = Clamp32(day[kPrevTimeOnDuty] + (total - dutyTotal));
    }
  }

  // Reads a company code entry: code in columns 0-1, start date at 16, start time at 24, end date
  // at 28, end time at 36.
  void CodeEntry(TPilot& employee, std::string_view entry) {
    const std::string code(Field(entry, 0, 2));
    const FieldDate from = DateAt(entry, 16);
    int32_t startTime = GetInt(entry, 24, 4);
    const FieldDate to = DateAt(entry, 28);
    const int32_t endTime = GetInt(entry, 36, 4);

    int g = HistorySlotOf(doc_, from.year, from.month, from.day);
    // Only last month's slots 0-30 are accepted; any other start is reported, but its values are
    // still written from slot 31, the month's first day.
    if (g < 0 || g > kDayBeforeSlot) {
      errors_ += Format("Could not assign %s code to %s from %02d %02d %04d to %02d %02d %04d Last Month.",
                        code.c_str(), employee.name.c_str(), from.day, from.month, from.year, to.day,
                        to.month, to.year);
      g = kHistoryDays;
    }
    int32_t duration = endTime - startTime;
    if (duration < 0) duration += kMinutesPerDay;
    const Date first = from.AsDate();
    const Date last = to.AsDate();
    // Invalid dates cover a single slot. A one-day span whose times wrap past midnight (start 1320
    // and end 360 give duration 480, below 1320) also covers one slot.
    int64_t days = first.IsValid() && last.IsValid() ? int64_t{last - first} : 0;
    if (days == 1 && duration < startTime) days = 0;

    const AbsenceTranslation t = TranslateAbsenceCode(doc_, code);
    // Writing stops at slot 60 however long the span is.
    for (int64_t u = g; u <= std::min<int64_t>(g + days, 60); ++u) {
      const int s = static_cast<int>(u);
      auto& day = Slot(employee, s);
      if (t.found) {
        day[kPrevCredit] = t.credit;
        day[kPrevWorked] = t.containsDuty;
        day[kPrevCarsDuty] = t.carsDuty;
        // Reserve codes mark the day 2; other found codes mark it 1 or 0 from containsDuty.
        if (t.reserve) day[kPrevWorked] = 2;
      } else {
        day[kPrevCredit] = 0;
        day[kPrevHardTime] = 0;
        day[kPrevWorked] = 0;
        day[kPrevCarsDuty] = 0;
        errors_ += Format("No Matching Code for %s Last Month %s day %02d - No Duty Info loaded.",
                          code.c_str(), employee.name.c_str(), s + 1);
      }
      employee.prevDayCode[static_cast<std::size_t>(s)] = t.found ? t.code : code;
      day[kPrevDutyStartAtBase] = startTime;
      day[kPrevDutyStart] = startTime;
      // On the day before the month, legalForCheckin follows the code. A reserve day fixes duty at
      // 840 minutes and sets it to start - 61; a worked day sets it to the end minus 720 (cabin)
      // or 780 minutes. Both are floored at 0.
      if (s == kDayBeforeSlot) {
        if (day[kPrevWorked] == 2) {
          duration = 840;
          employee.legalForCheckin = std::max(startTime - 61, 0);
        } else if (day[kPrevWorked] == 1) {
          employee.legalForCheckin =
              std::max(Clamp32(int64_t{startTime} + duration - (cabin_ ? 720 : 780)), 0);
        }
      }
      day[kPrevTimeOnDuty] = duration;
    }
  }

  Schedule& doc_;
  std::vector<std::string> prior_;
  bool cabin_;
  std::string errors_;
  std::set<std::string> reportedAirports_;
};

}  // namespace

// Searches last month's dates first (slots 0-30), then the month's days (31 + index); returns -1
// for year 0 or for a date found in neither.
int HistorySlotOf(const Schedule& doc, int year, int month, int day) {
  if (year == 0) return -1;
  const DayDate wanted{day, month, year};
  for (int s = 0; s < kHistoryDays; ++s)
    if (doc.prevDate[static_cast<std::size_t>(s)] == wanted) return s;
  for (int d = 0; d < kHistoryDays; ++d)
    if (doc.dayDate[static_cast<std::size_t>(d)] == wanted) return kHistoryDays + d;
  return -1;
}

// A letter equal to the ninth character of groupCode means the schedule's own base. Other known
// letters map to fixed stations, and any unknown letter falls back to the schedule's base.
std::string PairingHomeBase(const Schedule& doc, char firstLetter) {
  if (doc.groupCode.size() > 8 && firstLetter == doc.groupCode[8]) return doc.Base();
  switch (firstLetter) {
    case 'V':
      return "YVR";
    case 'C':
      return "YYC";
    case 'Z':
      return "YYZ";
    case 'M':
      return "YUL";
    default:
      return doc.Base();
  }
}

bool ImportLastMonthsData(Schedule& doc, const std::string& activityPath,
                          const ActivityImportOptions& options, Ui& ui) {
  TextLineReader activity(activityPath, kActivityLineLimit);
  if (!activity.IsOpen()) {
    // Only the path is shown here, without the system's reason.
    ui.Message(activityPath, "Unable to Open File", Ui::Icon::None);
    return false;
  }
  std::string line;
  activity.Next(line);
  if (line.size() != kActivityLength &&
      ui.Ask(kValidityQuestion, kCaption, Ui::Buttons::YesNo, Ui::Icon::None) != Ui::Answer::Yes)
    return false;

  activity.Rewind();

  // A missing callback or a cancelled choice ends the import without a message, before anything
  // has changed.
  const std::optional<std::string> priorPath =
      options.choosePriorPairings ? options.choosePriorPairings() : std::nullopt;
  if (!priorPath) return false;
  TextLineReader priorReader(*priorPath, kPriorLineLimit);
  if (!priorReader.IsOpen()) {
    ui.Message(*priorPath, "Unable to Open File", Ui::Icon::None);
    return false;
  }
  // Only the leading run of full-length pairing records is searched.
  std::vector<std::string> prior;
  bool first = true;
  while (priorReader.Next(line)) {
    // A wrong-length first line triggers the validity question; lines longer than kPriorLength are
    // kept, and the first shorter line ends the list.
    if (first && line.size() != kPriorLength &&
        ui.Ask(kValidityQuestion, kCaption, Ui::Buttons::YesNo, Ui::Icon::None) != Ui::Answer::Yes)
      return false;
    first = false;
    if (line.size() < kPriorLength) break;
    prior.push_back(line);
  }
  // An empty prior file also triggers the question.
  if (first && ui.Ask(kValidityQuestion, kCaption, Ui::Buttons::YesNo, Ui::Icon::None) != Ui::Answer::Yes)
    return false;

  // The progress dialog appears once both files are chosen.
  const int employees = std::clamp(doc.employeeCount, 0, Schedule::kMaxEmployees);
  auto progress = ui.BeginProgress("Loading Last Month's Data", employees);
  TraceLine("LoadLastMonthsDataFromExtractBegin");
  doc.freshSchedule = 0;
  if (options.closeView) options.closeView();
  doc.blocksBuilt = 0;
  // Every roster employee's history is cleared, so employees absent from the extract end up with
  // none.
  for (int e = 0; e < employees; ++e) {
    TPilot& employee = doc.employees[static_cast<std::size_t>(e)];
    for (auto& slot : employee.prevDay) slot.fill(0);
    employee.creditCarriedIn = 0;
    employee.legalForCheckin = 0;
    employee.fatigueUnitsIn = 0;
    employee.reservedB = 0;
  }
  TraceLine("Progress Dialog Created");

  ActivityLoad load(doc, std::move(prior));
  int32_t done = 0;
  // Reading stops at the first line shorter than kShortestActivityLine. Each line updates only the
  // first roster employee with its number, and progress counts matched lines.
  while (activity.Next(line)) {
    if (line.size() < kShortestActivityLine) break;
    if (line.size() != kActivityLength) TraceLine("Crew Activity Record Line Not Correct Length");
    const int32_t number = GetInt(line, 0, 9);
    for (int e = 0; e < employees; ++e) {
      TPilot& employee = doc.employees[static_cast<std::size_t>(e)];
      if (employee.empNumber != number) continue;
      ++done;
      progress->SetValue(done);
      progress->SetText(0, Format("Completed %d of %d", done, employees));
      progress->SetText(
          1, Format("%d%%", employees > 0 ? static_cast<int>(int64_t{done} * 100 / employees) : 0));
      TraceLine(Format("LoadingLastMonthsDataFor %s %d", employee.name.c_str(), number));
      load.Employee(employee, line);
      break;
    }
  }
  TraceLine("LoadLastMonthsData Finished...");
  // The progress dialog is closed before the error list is shown.
  progress.reset();
  if (!load.Errors().empty()) ui.ShowList(load.Errors(), "Errors from Overlap Info Extract Load");
  ui.Changed(Ui::ChangeNote{});
  return true;
}

}  // namespace qm
