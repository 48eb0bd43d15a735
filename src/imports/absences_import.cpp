/*
 * Loads the crew absences extract into the employees' day slots. ImportAbsences first asks for
 * confirmation, then checks the first line's length, then scans once for any roster employee, and
 * only after that changes the schedule. Each later line holds an employee number and up to 31
 * fixed-width entries; each entry is a company code with a day range and start and end times.
 * Every free day in range becomes a day code whose values come from TranslateAbsenceCode, which
 * reads the schedule's absence definitions or, when there are none, the default code table.
 * Problems are gathered into one warning text and shown at the end.
 */
#include "imports/absences_import.h"

#include <algorithm>
#include <cstdio>

#include "imports/text_lines.h"
#include "model/absence.h"
#include "model/time_values.h"
#include "model/trace_log.h"

namespace qm {

namespace {

// Longest line the reader hands back; kValidLength is the first-line length that the validity
// question checks against.
constexpr std::size_t kAbsenceLineLimit = 498;
constexpr std::size_t kValidLength = 443;
constexpr int kEntries = 31;
constexpr std::size_t kEntryWidth = 14;
// An employee number equal to this ends the reading once its own line has been handled.
constexpr int32_t kLastEmployee = 99999;
constexpr const char* kCaption = "Quillmarshal";

// Takes the first definition whose companyCode equals the code; when none matches, found stays
// false and every value stays zero. excludeCredit is the inverse of includeCredit, and the flags
// become 0 or 1.
AbsenceTranslation FromDefinitions(const Schedule& doc, std::string_view companyCode) {
  AbsenceTranslation t;
  const int count = std::clamp(doc.absenceCount, 0, Schedule::kMaxAbsences);
  for (int i = 0; i < count; ++i) {
    const TAbsence& a = doc.absences[static_cast<std::size_t>(i)];
    if (a.companyCode != companyCode) continue;
    t.found = true;
    t.code = a.code;
    t.credit = a.credit;
    t.hardTime = a.hardTime;
    t.containsDuty = a.containsDuty ? 1 : 0;
    t.carsDuty = a.carsDuty ? 1 : 0;
    t.excludeCredit = a.includeCredit ? 0 : 1;
    t.reserve = IsReserveCode(a.code, companyCode, doc.crewType, ReserveRule::Definition) ? 1 : 0;
    break;
  }
  return t;
}

// Finds the first default row of this crew kind ('C' in column 6 for flight attendants, 'P'
// otherwise) whose columns 71-72 hold the code. Hard time and excludeCredit stay 0 from this
// source.
AbsenceTranslation FromDefaultTable(const Schedule& doc, std::string_view companyCode) {
  AbsenceTranslation t;
  const bool cabin = doc.crewType == kFlightAttendants;
  const char kind = cabin ? 'C' : 'P';
  for (int i = 0; i < kDefaultRowCount; ++i) {
    const std::string_view row = DefaultRowText(i);
    // Non-cabin rows must reach past column 72; a shorter row is traced and skipped instead of
    // matched.
    if (!cabin && row.size() <= 72) {
      TraceLine("Bornemann Codes Data Error");
      continue;
    }
    if (CharAt(row, 6) != kind || Field(row, 71, 2) != companyCode) continue;
    t.found = true;
    // The code is columns 0-2; a two-letter code has a blank in column 2.
    const std::string_view code3 = Field(row, 0, 3);
    t.code = std::string(CharAt(row, 2) == ' ' ? code3.substr(0, 2) : code3);
    // Credit is hours in columns 26-27 and minutes in columns 29-30: "05" and "30" give 5 * 60 +
    // 30 = 330.
    t.credit = GetInt(row, 26, 2) * 60 + GetInt(row, 29, 2);
    t.containsDuty = CharAt(row, 42) == 'D' ? 1 : 0;
    t.carsDuty = !cabin && CharAt(row, 43) == 'D' ? 1 : 0;
    // Flight attendant rows use the default-row reserve list; other crews use the definitions
    // list.
    if (cabin)
      t.reserve = IsReserveCode(t.code, companyCode, doc.crewType, ReserveRule::ImportDefaultRow) ? 1 : 0;
    else
      t.reserve = IsReserveCode(t.code, companyCode, doc.crewType, ReserveRule::Definition) ? 1 : 0;
    break;
  }
  return t;
}

// Row and day are shown one-based, so employee index 4 and day index 9 read as 5 and 10. snprintf
// cuts any text past 255 characters.
std::string CannotAssign(std::string_view code, int row, const std::string& name, int day) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "Cannot Assign Code %.*s in %d %s on day %02d Due Pairing Assigned. ",
                static_cast<int>(code.size()), code.data(), row + 1, name.c_str(), day + 1);
  return buffer;
}

}  // namespace

bool ConfirmAbsenceImport(const Schedule& doc, bool nextMonth, Ui& ui) {
  if (nextMonth || doc.freshSchedule) return true;
  return ui.Ask("This will erase all conflicting Toolbox assignments. Proceed", kCaption, Ui::Buttons::YesNo,
                Ui::Icon::Error) == Ui::Answer::Yes;
}

// When any definitions exist, only they are searched: a code missing from them is not looked up in
// the default table.
AbsenceTranslation TranslateAbsenceCode(const Schedule& doc, std::string_view companyCode) {
  return doc.absenceCount > 0 ? FromDefinitions(doc, companyCode) : FromDefaultTable(doc, companyCode);
}

bool ImportAbsences(Schedule& doc, const std::string& path, const AbsenceImportOptions& options, Ui& ui) {
  if (!options.confirmed && !ConfirmAbsenceImport(doc, options.nextMonth, ui)) return false;

  TextLineReader reader(path, kAbsenceLineLimit);
  if (!reader.IsOpen()) {
    ui.Message(reader.CannotOpenText(path), "Unable to Open File", Ui::Icon::None);
    return false;
  }
  std::string line;
  // Only the first line's length is judged; the reader is rewound afterwards, so that line is also
  // read as data.
  reader.Next(line);
  if (line.size() != kValidLength) {
    const Ui::Answer answer =
        ui.Ask("This May Not Be a Valid Crew Absence Extract! Do You Want to Try Load it Anyway", kCaption,
               Ui::Buttons::YesNo, Ui::Icon::None);
    if (answer != Ui::Answer::Yes) return false;
  }
  reader.Rewind();

  // A file that names no employee of the roster (another group's extract, another kind of file) changes
  // nothing, the built view included, and says so.
  const int rosterSize = std::clamp(doc.employeeCount, 0, Schedule::kMaxEmployees);
  bool anyKnown = false;
  // The pre-scan stops at the first roster match, at a line shorter than 10 characters, or after
  // the line whose number is kLastEmployee.
  for (int32_t n = 0; !anyKnown && n != kLastEmployee && reader.Next(line);) {
    if (line.size() < 10) break;
    n = GetInt(line, 0, 9);
    for (int e = 0; e < rosterSize && !anyKnown; ++e)
      anyKnown = doc.employees[static_cast<std::size_t>(e)].empNumber == n;
  }
  if (!anyKnown) {
    ui.Message("No employee of the roster was found in this file. Nothing was changed.", kCaption,
               Ui::Icon::Error);
    return false;
  }
  reader.Rewind();

  // Nothing has changed before this point, so every early return leaves the schedule and its view
  // untouched; the view is closed before any slot changes.
  doc.freshSchedule = 0;
  if (options.closeView) options.closeView();
  doc.blocksBuilt = 0;
  TraceLine("LoadCrewAbsencesBegin");

  // The day indexes an entry may write: the month's 31 days, or the slots after the month.
  const int32_t dayCount = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  // Example: with nextMonth and dayCount 30, day number 1 is index 30, and indexes run up to
  // TPilot::kSlots - 1. Otherwise day number 1 is index 0 and indexes stop at kMaxMonthDays - 1.
  // The day loop below skips any day outside lowest..highest.
  const int32_t offset = options.nextMonth ? dayCount : 0;
  const int32_t lowest = options.nextMonth ? dayCount : 0;
  const int32_t highest = options.nextMonth ? TPilot::kSlots - 1 : kMaxMonthDays - 1;
  const int employees = std::clamp(doc.employeeCount, 0, Schedule::kMaxEmployees);

  std::string warnings;
  int32_t number = 0;
  while (number != kLastEmployee && reader.Next(line)) {
    if (line.size() < 10) break;
    number = GetInt(line, 0, 9);
    for (int e = 0; e < employees; ++e) {
      TPilot& employee = doc.employees[static_cast<std::size_t>(e)];
      if (employee.empNumber != number) continue;
      char trace[128];
      std::snprintf(trace, sizeof trace, "Loading Absenses for %s %d", employee.name.c_str(), number);
      TraceLine(trace);
      bool lineEnded = false;
      for (int k = 0; k < kEntries; ++k) {
        // Each 14-character entry, starting at column 9, holds code (2), first day (2), last day
        // (2), start (4) and end (4).
        const std::size_t at = 9 + kEntryWidth * static_cast<std::size_t>(k);
        const std::string_view code = Field(line, at, 2);
        // Two blanks (or the end of the line) mark the end of the entries.
        if (code.size() < 2 || code == "  ") {
          lineEnded = true;
          break;
        }
        // These are 64-bit so adding the offset cannot overflow; a day of 00 gives offset - 1,
        // which is below lowest and so skipped.
        const int64_t first = int64_t{GetInt(line, at + 2, 2)} + offset - 1;
        const int64_t last = int64_t{GetInt(line, at + 4, 2)} + offset - 1;
        const int32_t start = GetInt(line, at + 6, 4);
        const int32_t end = GetInt(line, at + 10, 4);
        // An end before the start runs past midnight: start 1320 and end 360 give 360 - 1320 +
        // 1440 = 480 minutes.
        const int32_t duration = end < start ? end - start + kMinutesPerDay : end - start;
        AbsenceTranslation t;
        bool translated = false;
        for (int64_t d = std::max<int64_t>(first, lowest); d <= std::min<int64_t>(last, highest); ++d) {
          const auto slot = static_cast<std::size_t>(d);
          // A non-negative dayAssign means the day already holds an assignment; that assignment is
          // kept and a warning is added.
          if (employee.dayAssign[slot] >= 0) {
            warnings += CannotAssign(code, e, employee.name, static_cast<int>(d));
            continue;
          }
          // The code is translated at most once per entry, and only when some day in range is
          // free.
          if (!translated) {
            t = TranslateAbsenceCode(doc, code);
            translated = true;
          }
          // An untranslated code is still placed, under its company code with zero values, and a
          // warning is added for each day placed.
          if (!t.found) {
            warnings += "No Matching Code for " + std::string(code) + ". No Credit or Duty Info Recorded";
            t.code = std::string(code);
          }
          employee.dayAssign[slot] = kDayCode;
          employee.dayCode[slot] = t.code;
          employee.dayCompanyCode[slot] = std::string(code);
          auto& detail = employee.dayDetail[slot];
          detail.fill(0);
          detail[kDetailStart] = start;
          detail[kDetailDuration] = duration;
          detail[kDetailCredit] = t.credit;
          detail[kDetailHardTime] = t.hardTime;
          detail[kDetailReserve] = t.reserve;
          detail[kDetailContainsDuty] = t.containsDuty;
          detail[kDetailExcludeCredit] = t.excludeCredit;
          detail[kDetailCarsDuty] = t.carsDuty;
        }
      }
      // When an entry list ended early, later roster employees with the same number are not
      // visited; a line that fills all 31 entries keeps the search going.
      if (lineEnded) break;
    }
  }

  if (!warnings.empty()) ui.ShowList(warnings, "Warnings from Absences Extract Load");
  // Whole-month leave is judged only when loading this month; here the flag is only ever set,
  // never cleared.
  if (!options.nextMonth) {
    for (int e = 0; e < employees; ++e) {
      TPilot& employee = doc.employees[static_cast<std::size_t>(e)];
      if (employee.UpdateWholeMonthLeave(doc.dayCount)) employee.bidReserveOrLOA = 1;
    }
  }
  doc.modified = 1;
  TraceLine("LoadCrewAbsencesEnd");
  ui.Changed(Ui::ChangeNote{});
  return true;
}

}  // namespace qm
