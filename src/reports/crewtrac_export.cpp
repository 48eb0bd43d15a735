/*
 * Produces two fixed-format export texts: BAW, which lists each exported employee with a sequence
 * number, and LIN, which has a header and one fixed-width record per exported block.
 * ExportDefaults proposes settings from the first pairing's prefix and the crew type.
 * ExportCrewTrac checks the settings, derives an Export folder beside the document, asks the cabin
 * reserve question and calls BuildCrewTracFiles, then writes BAW before LIN. BuildCrewTracFiles
 * sets each employee's exported flag in its first pass and reads it in the second, so the two
 * passes must stay in that order. Draft-credit days go only into copies of employees.
 */
#include "reports/crewtrac_export.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/file_replace.h"
#include "reports/report_file.h"

namespace qm {

namespace {

constexpr const char* kCarrier = "QK";
constexpr const char* kEnd = "\r\n";

int MonthDays(const Schedule& doc) {
  return std::clamp<int>(doc.dayCount, 0, kMaxMonthDays);
}

std::string Yymmdd(const DayDate& date) {
  return Format("%02d%02d%02d", date.year - 2000, date.month, date.day);
}

bool AllOf(const std::string& text, char low, char high) {
  return std::all_of(text.begin(), text.end(), [&](char c) { return c >= low && c <= high; });
}

// Only capital letters and digits count; an empty text passes.
bool IsNameText(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool PilotSchedule(const Schedule& doc) {
  return doc.crewType != kFlightAttendants;
}

// Puts the draft-credit day on the copy: the first empty day after the last pairing seen so far (and after
// the carried-in duty) whose previous day is not an "RB" reserve day. False when no day qualifies.
bool InsertDraftCreditDay(const Schedule& doc, TPilot& emp) {
  const int days = MonthDays(doc);
  // s is the last day the draft credit may not take. With carried-in credit, a legalForCheckin of
  // 2000 gives 2000 / 1440 + 1 = 2, so days 0 to 2 are skipped.
  int32_t s = emp.creditCarriedIn > 0 ? emp.legalForCheckin / kMinutesPerDay + 1 : 0;
  for (int d = 0; d < days; ++d) {
    const int32_t a = emp.dayAssign[d];
    if (doc.IsPairingIndex(a)) {
      // A pairing of length 3 starting on day 4 sets s to 7, so day 8 is the first candidate after
      // it.
      s = d + doc.pairings[a].length;
      continue;
    }
    if (a != kDayEmpty || d <= s) continue;
    // dayCompanyCode[d - 1] is read only when d > 0, so day 0 never looks at a previous day.
    if (d > 0 && emp.dayCompanyCode[d - 1] == "RB") continue;
    emp.dayAssign[d] = kDayCode;
    emp.dayCode[d] = "DFC";
    emp.dayCompanyCode[d] = "DC";
    // The detail row is cleared first so that nothing from an earlier use of the day remains, and
    // then a start and a one-minute duration are set.
    emp.dayDetail[d] = {};
    emp.dayDetail[d][kDetailStart] = 720;
    emp.dayDetail[d][kDetailDuration] = 1;
    return true;
  }
  return false;
}

const char* ReserveCodeOf(const std::string& companyCode) {
  // The company codes RA, RB and RE map to R1, R2 and R3. Any other code gives nullptr, and the
  // caller then writes it as a "99" record.
  if (companyCode == "RA") return "R1";
  if (companyCode == "RB") return "R2";
  if (companyCode == "RE") return "R3";
  return nullptr;
}

}  // namespace

bool IsAbsorbedExportCode(const std::string& code) {
  static const char* const kCodes[] = {"VAC", "STT", "LOA", "UTF", "VAN", "VON", "VCR", "VTP", "BST", "STA",
                                       "STP", "MED", "PSD", "LTD", "WCB", "MOD", "PWC", "UTT", "DSC", "MAT"};
  // Matches exactly against the 20 codes; for these codes the LIN writer merges runs of
  // consecutive days into one activity.
  return std::any_of(std::begin(kCodes), std::end(kCodes), [&](const char* c) { return code == c; });
}

const char* ExportCrewCode(ExportCrew crew) {
  switch (crew) {
    case ExportCrew::Captains:
      return "CA";
    case ExportCrew::FirstOfficers:
      return "FO";
    case ExportCrew::FlightAttendants:
      return "PU";
  }
  // Reached only for a value outside the three enumerators.
  return "CA";
}

ExportSettings ExportDefaults(const Schedule& doc) {
  ExportSettings s;
  // lastPairIndex >= 0 is taken to mean pairings[0] exists. With no pairings the prefix is empty,
  // and base and eqp become "?".
  const std::string prefix = doc.lastPairIndex >= 0 ? doc.pairings[0].prefix : std::string();
  const bool cabin = doc.crewType == kFlightAttendants;
  if (prefix.size() < 2) {
    s.base = "?";
    s.eqp = "?";
  } else {
    s.base = prefix.substr(0, 1);
    // A prefix of "T2" gives base "T" and eqp "7"; any other second character is used as it is. A
    // cabin schedule then overrides eqp with "8".
    s.eqp = prefix[1] == '2' ? "7" : prefix.substr(1, 1);
  }
  if (cabin) s.eqp = "8";
  // The name is two month characters, two year digits, the whole prefix and then "CA" or "FO". For
  // a cabin schedule the final 'A' is dropped and "8FA" added, so the name ends in "C8FA".
  s.name = MonthCode(doc.monthNumber).substr(0, 2) + Format("%02d", doc.yearNumber % 100) + prefix;
  s.name += doc.crewType == kFirstOfficers ? "FO" : "CA";
  if (cabin) {
    s.name.pop_back();
    s.name += "8FA";
  }
  // When the month part gives two characters, index 5 is the prefix's second character, so its '2'
  // becomes '7' to match eqp.
  if (prefix.size() >= 2 && prefix[1] == '2' && s.name.size() > 5) s.name[5] = '7';
  switch (doc.crewType) {
    case kFirstOfficers:
      s.crew = ExportCrew::FirstOfficers;
      break;
    case kFlightAttendants:
      s.crew = ExportCrew::FlightAttendants;
      break;
    default:
      s.crew = ExportCrew::Captains;
  }
  return s;
}

CrewTracFiles BuildCrewTracFiles(Schedule& doc, const ExportSettings& settings, bool onlyReserve) {
  CrewTracFiles files;
  const int days = MonthDays(doc);
  const std::string unit = settings.base + settings.eqp;
  const std::string crewCode = ExportCrewCode(settings.crew);
  const char crewLetter = settings.crew == ExportCrew::FlightAttendants ? 'F' : 'P';
  const bool cabin = doc.crewType == kFlightAttendants;

  // BAW: the exported blocks.
  int sequence = 0;
  // Each employee's exported flag is reset here and set again only for employees written to BAW;
  // the LIN pass below depends on that flag.
  for (int e = 0; doc.IsEmployeeRow(e); ++e) {
    TPilot& emp = doc.employees[e];
    emp.exported = 0;
    if (emp.empNumber < 0) continue;
    // With onlyReserve, an employee is kept if it has a reserve day, bidReserveOrLOA, belowLine,
    // or "RB" anywhere in quals.
    if (onlyReserve && !emp.HasReserveDay(doc.dayCount) && !emp.bidReserveOrLOA && !emp.belowLine &&
        emp.quals.find("RB") == std::string::npos) {
      continue;
    }
    emp.exported = 1;
    // For example, number 12345, letter P, unit "T7", first sequence and "CA" give "000012345
    // PT7001CA". sequence counts only the exported employees.
    files.baw += Format("%09ld %c%2s%03d%2s", static_cast<long>(emp.empNumber), crewLetter, unit.c_str(),
                        ++sequence, crewCode.c_str());
    files.baw += kEnd;
  }

  // LIN header.
  std::string header =
      Format("0%2s %02d%02d%c%s", kCarrier, doc.yearNumber % 100, doc.monthNumber, crewLetter, unit.c_str());
  header.resize(kLinRecordWidth, ' ');
  files.lin = header + kEnd;

  int lineNumber = 0;
  for (int e = 0; doc.IsEmployeeRow(e); ++e) {
    const TPilot& held = doc.employees[e];
    // Rows numbered -1 and rows the first pass left unexported get a summary line, but no record
    // and no line number.
    if (held.empNumber == -1) {
      files.summary.push_back(Format("Blk %d Capt Pairings-LineIndoc. Not Exported", e + 1));
      continue;
    }
    if (!held.exported) {
      files.summary.push_back(held.name + ". Not Exported");
      continue;
    }
    // This is a copy, so inserting the draft-credit day changes only this export and not the
    // schedule.
    TPilot emp(held);
    ++lineNumber;
    // Employee number 0 is exported as open time, with kind 'O' and line number 000, yet
    // lineNumber still advances.
    const bool open = emp.empNumber == 0;
    if (open) files.summary.push_back(Format("Blk %d is Exported as OpenTime. Emp Num is 0", e + 1));
    if (PilotSchedule(doc) && emp.draftCredit > 0 && !InsertDraftCreditDay(doc, emp)) {
      files.summary.push_back(emp.name + " No Draft Credit Code Inserted");
    }

    int64_t hard = 0;
    // Hard time adds five prevDay entries starting at kHistoryDays to the hardTime of each day of
    // every pairing started this month, counting at most TPair::kDays days per pairing.
    for (int s = kHistoryDays; s < kHistoryDays + 5; ++s) hard += emp.prevDay[s][kPrevHardTime];
    for (int d = 0; d < days; ++d) {
      const int32_t a = emp.dayAssign[d];
      if (!doc.IsPairingIndex(a)) continue;
      const TPair& pair = doc.pairings[a];
      for (int k = 0; k < pair.length && k < TPair::kDays; ++k) hard += pair.hardTime[k];
    }
    const int32_t credit = emp.BlockCredit();
    // Both values go into %04d fields, and anything negative or above 9999 would widen the record.
    // In that case the export stops and both texts are emptied.
    if (hard < 0 || hard > 9999 || credit < 0 || credit > 9999) {
      files.error = emp.name + ": the block's hard time (" + std::to_string(hard) + ") or credit (" +
                    std::to_string(credit) + " minutes) does not fit the 4-digit field of the LIN record";
      files.baw.clear();
      files.lin.clear();
      return files;
    }
    const char kind = open ? 'O' : emp.HasReserveDay(doc.dayCount) ? 'P' : 'L';
    std::string record = Format("1%c%s%03d%c%04d%04d%s", crewLetter, unit.c_str(), open ? 0 : lineNumber,
                                kind, static_cast<int>(hard), credit, cabin ? "PU" : crewCode.c_str());
    // A fixed 50-character field starting with "01" follows the header part of the record.
    std::string block = "01";
    block.resize(50, ' ');
    record += block;

    for (int d = 0; d < days; ++d) {
      const int32_t a = emp.dayAssign[d];
      const DayDate& date = doc.dayDate[d];
      if (doc.IsPairingIndex(a)) {
        const TPair& pair = doc.pairings[a];
        const char letter = pair.prefix.empty() ? ' ' : pair.prefix[0];
        const char* position = cabin && pair.position == "FA" ? "FA" : "  ";
        // Each pairing adds a fixed-size activity: "10", the carrier, a two-character position
        // ("FA" only for cabin FA pairings), the prefix letter, the four-digit number, a space,
        // the start date and 20 spaces.
        record +=
            Format("10%2s%s%c%04d %s%20s", kCarrier, position, letter, pair.number, Yymmdd(date).c_str(), "");
        continue;
      }
      // Code days whose company code is "--" are left out of the record.
      if (a != kDayCode || emp.dayCompanyCode[d] == "--") continue;
      if (date.month == 0) files.summary.push_back(Format("Date Error in Line %d", e + 1));
      int32_t start = emp.dayDetail[d][kDetailStart];
      int32_t end = start + emp.dayDetail[d][kDetailDuration];
      // An end past midnight is written as a time of day on the next day. A negative start makes
      // the activity run from 1 to 1440.
      if (end > kMinutesPerDay) end -= kMinutesPerDay;
      if (start < 0) {
        start = 1;
        end = kMinutesPerDay;
      }
      const char* reserveCode =
          emp.dayDetail[d][kDetailReserve] ? ReserveCodeOf(emp.dayCompanyCode[d]) : nullptr;
      // The company code's field holds two characters.
      const std::string company = emp.dayCompanyCode[d].substr(0, 2);
      if (reserveCode) {
        record += Format("%2s%-2s  %12s%s%04d", reserveCode, kCarrier, "", Yymmdd(date).c_str(), start);
      } else {
        record += Format("99%-2s  %12s%s%04d", company.c_str(), "", Yymmdd(date).c_str(), start);
      }
      // For an absorbed code, a run of the same code on following days becomes one activity ending
      // on the run's last day. d then jumps to that day so the run is not written again.
      int last = d;
      if (IsAbsorbedExportCode(emp.dayCode[d])) {
        while (last + 1 < days && emp.dayAssign[last + 1] == kDayCode &&
               emp.dayCode[last + 1] == emp.dayCode[d]) {
          ++last;
        }
      }
      const DayDate& lastDate = doc.dayDate[last];
      // For example, a start of 1320 with 180 minutes gives an end of 1500, wrapped to 60. Because
      // the end is now before the start, a pilot R2 reserve ends on the day after the run at
      // "0060"; other cases end at 1440 on the run's last day.
      if (end >= start) {
        record += Yymmdd(lastDate) + Format("%04d", end);
      } else if (PilotSchedule(doc) && reserveCode && std::string(reserveCode) == "R2") {
        record += Yymmdd(DayDateOf(DateOfDay(doc, last + 1))) + Format("%04d", end);
      } else {
        record += Yymmdd(lastDate) + "1440";
      }
      d = last;
    }
    // Activities are appended without a limit, so the size is checked before padding. A record
    // that is too long stops the whole export, just as the hard-time check does.
    if (record.size() > kLinRecordWidth) {
      files.error = emp.name + ": the block has more activity records than the LIN record holds";
      files.baw.clear();
      files.lin.clear();
      return files;
    }
    record.resize(kLinRecordWidth, ' ');
    files.lin += record + kEnd;
  }
  return files;
}

CrewTracResult ExportCrewTrac(Schedule& doc, const ExportSettings& settings, Ui& ui) {
  CrewTracResult result;
  std::string missing;
  // Every check runs before any message is shown, so one message lists all the problems.
  if (settings.name.empty()) missing += "FileName needs to be 1-8 char long. ";
  if (settings.base.empty()) missing += "Base Code needs to be 1 char long. ";
  if (settings.eqp.empty()) missing += "Eqp Code needs to be 1 char long. ";
  // The dialog's edits accept only these characters; other callers are held to the same rules.
  if (!IsNameText(settings.name) || settings.name.size() > 50) {
    missing += "FileName accepts only the characters A-Z and 0-9. ";
  }
  if (settings.base.size() > 1 || !AllOf(settings.base, 'A', 'Z')) missing += "Base Code is one letter A-Z. ";
  if (settings.eqp.size() > 1 || !AllOf(settings.eqp, '0', '9')) missing += "Eqp Code is one digit 0-9. ";
  if (!missing.empty()) {
    ui.Message(missing, "Export Error", Ui::Icon::Stop);
    result.summary.push_back(missing);
    return result;
  }

  // Only a document path containing '/' gives a folder; otherwise the user is asked to save first.
  const std::size_t slash = doc.fileName.rfind('/');
  if (slash == std::string::npos) {
    ui.Message("File Must be Named First, Select Save As", "File Error", Ui::Icon::Info);
    return result;
  }
  const std::string folder = doc.fileName.substr(0, slash + 1) + "Export";
  std::error_code ec;
  // An existing folder is fine here; a failure to create it shows up at the probe below.
  std::filesystem::create_directory(folder, ec);
  // Both files use only the first eight characters of the name.
  const std::string name = settings.name.substr(0, 8);
  result.bawPath = folder + "/" + name + ".BAW";
  result.linPath = folder + "/" + name + ".LIN";

  {
    // The BAW file must be creatable before the question is asked; the probe leaves nothing behind.
    FileReplacer probe(result.bawPath);
    if (!probe.Open()) {
      ui.Message("Cant create BAW file for Exporting Blocks", "File Error", Ui::Icon::Stop);
      return result;
    }
  }
  bool onlyReserve = false;
  // Only cabin schedules get the reserve-only question; for other crews every numbered block is
  // exported.
  if (doc.crewType == kFlightAttendants) {
    onlyReserve = ui.Ask("Do you want to Export ONLY Reserve and Partial Blocks", "Quillmarshal",
                         Ui::Buttons::YesNo, Ui::Icon::Question) == Ui::Answer::Yes;
  }
  CrewTracFiles files = BuildCrewTracFiles(doc, settings, onlyReserve);
  if (!files.error.empty()) {
    ui.Message(files.error, "Export Error", Ui::Icon::Stop);
    result.summary.push_back(files.error);
    return result;
  }

  // BAW is written before LIN. If LIN then fails, the function returns with BAW already on disk,
  // the summary filled and done still false.
  switch (WriteWholeFile(result.bawPath, files.baw)) {
    case WriteFailure::None:
      break;
    case WriteFailure::Create:
      ui.Message("Cant create BAW file for Exporting Blocks", "File Error", Ui::Icon::Stop);
      return result;
    case WriteFailure::Write:
      ui.Message("Cannot Save BAW File to specified disk. Disk may be full", "File Error", Ui::Icon::Stop);
      return result;
    case WriteFailure::Close:
      ui.Message("Can't Save BAW File!", "File Error", Ui::Icon::Stop);
      return result;
  }
  // The build summary is reported only once BAW has been written.
  result.summary = files.summary;
  switch (WriteWholeFile(result.linPath, files.lin)) {
    case WriteFailure::None:
      break;
    case WriteFailure::Create:
      ui.Message("Cant create LIN file for Exporting Blocks", "File Error", Ui::Icon::Stop);
      return result;
    case WriteFailure::Write:
      ui.Message("Cannot Save LIN file to specified disk. Disk may be full", "File Error", Ui::Icon::Stop);
      return result;
    case WriteFailure::Close:
      ui.Message("Cant Save LIN File!", "File Error", Ui::Icon::Stop);
      return result;
  }
  ui.Message("Finished Exporting to CrewTrac format", "Quillmarshal", Ui::Icon::Info);
  result.summary.push_back("Export Completed");
  // done is true only when both files have been written.
  result.done = true;
  return result;
}

}  // namespace qm
