/*
 * Turns a schedule into the internet-publishing outputs: an HTML blocks table and three
 * comma-separated texts, each built by its own function that only reads the document.
 * PublishForInternet writes them beside the schedule file through WriteWholeFile and stops at the
 * first file that fails. It can then add crew calendars and per-employee change texts.
 * PublishChanges compares the document with the copy kept by the previous publish, then replaces
 * that copy. Every builder walks the employee rows with IsEmployeeRow and the days bounded by
 * MonthDays, and reads dayAssign to tell a pairing index from a toolbox code or an empty day.
 */
#include "reports/internet_publish.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>

#include "files/schedule_file.h"
#include "model/trace_log.h"
#include "reports/crew_calendar.h"
#include "reports/report_file.h"
#include "rules/build_blocks.h"

namespace qm {

namespace {

// The HTML row always has this many day cells. Cells from the month's last day up to this bound
// start empty and get text only when a pairing or code from an earlier day spills into them, so
// such a row can hold more cells than the header has day columns.
constexpr int kCells = 36;

// dayCount is clamped to 0..kMaxMonthDays, so the day loops never index dayDate or dayAssign
// outside their arrays, even when dayCount is negative or too large.
int MonthDays(const Schedule& doc) {
  return std::clamp<int>(doc.dayCount, 0, kMaxMonthDays);
}

// Names and codes come from company files and people; characters with a meaning in HTML are written as
// entities so the page shows them instead of reading them as markup.
std::string HtmlText(const std::string& text) {
  // Each character is mapped on its own, so text that already holds an entity is escaped again:
  // "&lt;" becomes "&amp;lt;". All other characters pass through unchanged.
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Adds no escaping; callers pass HtmlText output for names and codes.
std::string Cell(const std::string& text) {
  return "<TD>" + text + "</TD>";
}

// UTC time as "YYYYMMDDTHHMMSSZ" (16 characters, so it fits the 32-byte buffer). It is used as the
// calendars' DTSTAMP when options.stamp is empty.
std::string CurrentStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

// Example: "/a/b/jan.qm2" gives "/a/b/jan". "/a/b.d/jan" gives empty, because its only dot lies in
// a folder name. "jan" gives empty.
std::string PublishBaseName(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return fileName.substr(0, dot);
}

// One header row with Name, Emp Num, Block and a "DAY NN" column per day, then one row per
// employee: name, number, block credit and kCells day cells.
std::string PublishHtml(const Schedule& doc) {
  const int days = MonthDays(doc);
  const std::string month = doc.monthShort + " " + doc.yearText;
  std::string page = "<title>" + month + "</title>\n";
  page += "<body bgcolor=\"#ffcc00\" text=\"#000000\" link=\"#008080\" vlink=\"#00aa00\">\n";
  page += "<B><font face=\"Courier\" size=2>\n";
  page += "<center>Crew Blocks for " + month + "\n<br><br></center>\n";
  page += "<TABLE BORDER=1 CELLPADDING=2 CELLSPACING=1>\n<TR>\n";
  page += "<TH>Name</TH><TH>Emp Num</TH><TH>Block</TH>";
  for (int d = 0; d < days; ++d)
    page += Format("<TH>%s %02d</TH>", doc.dayName[d].c_str(), doc.dayDate[d].day);
  page += "\n<TR>\n<B><font face=\"Arial\" size=1>\n";
  for (int e = 0; doc.IsEmployeeRow(e); ++e) {
    const TPilot& emp = doc.employees[e];
    page += "<TR>" + Cell(HtmlText(emp.name)) + Cell(Format("%ld", static_cast<long>(emp.empNumber))) +
            Cell(FormatTime(emp.BlockCredit(), false, true));
    std::array<std::string, kCells> cells{};
    // A day of the month with nothing assigned keeps "X". Cells past the month stay empty.
    for (int d = 0; d < days; ++d) cells[d] = Cell("X");
    // Writes outside 0..kCells-1 are dropped. A later write replaces an earlier one, so a later
    // day holding its own pairing or code overwrites a spill or layover cell left by an earlier
    // pairing.
    auto put = [&cells](int i, const std::string& text) {
      if (i >= 0 && i < kCells) cells[i] = text;
    };
    for (int d = 0; d < days; ++d) {
      const int32_t a = emp.dayAssign[d];
      if (doc.IsPairingIndex(a)) {
        const TPair& pair = doc.pairings[a];
        put(d, Cell(Format("%d", pair.number)));
        // The "->" on the next day is replaced below by the first layover group when the pairing
        // has one, since both are written to d + 1.
        if (pair.spillsOvernight) put(d + 1, Cell("->"));
        // The layover string is read in three-character groups, one per day after the start day,
        // and a trailing partial group is ignored. Example: "ABCDEF" on day 4 puts "ABC" on day 5
        // and "DEF" on day 6.
        for (std::size_t s = 0; s + 3 <= pair.layovers.size(); s += 3) {
          put(d + 1 + static_cast<int>(s / 3), Cell(HtmlText(pair.layovers.substr(s, 3))));
        }
      } else if (a == kDayCode) {
        put(d, Cell(HtmlText(emp.dayCode[d])));
        // A code day whose start plus duration passes the end of the day marks the next day.
        // Example: start 1320 plus 180 minutes is 1500, past a 1440-minute day.
        if (emp.dayDetail[d][kDetailStart] + emp.dayDetail[d][kDetailDuration] > kMinutesPerDay) {
          put(d + 1, Cell("->"));
        }
      }
    }
    // All kCells cells are appended, empty ones included.
    for (const std::string& c : cells) page += c;
    page += "</TR>\n";
  }
  return page;
}

// The first line is month and year. Each employee line is name and number, then two fields per
// assigned day: a zero-padded pairing number or a code padded to three characters, then the date
// as YYYY-MM-DD. Empty days add nothing, so lines differ in length; pairing 12 adds
// ",0012,YYYY-MM-DD".
std::string PublishCsv(const Schedule& doc) {
  const int days = MonthDays(doc);
  std::string text = doc.monthShort + "," + doc.yearText + "\n";
  for (int e = 0; doc.IsEmployeeRow(e); ++e) {
    const TPilot& emp = doc.employees[e];
    text += emp.name + Format(",%ld", static_cast<long>(emp.empNumber));
    for (int d = 0; d < days; ++d) {
      const DayDate& date = doc.dayDate[d];
      const int32_t a = emp.dayAssign[d];
      if (doc.IsPairingIndex(a)) {
        text += Format(",%04d,%04d-%02d-%02d", doc.pairings[a].number, date.year, date.month, date.day);
      } else if (a == kDayCode) {
        text += Format(",%3s,%04d-%02d-%02d", emp.dayCode[d].c_str(), date.year, date.month, date.day);
      }
    }
    text += "\n";
  }
  return text;
}

// Unlike PublishCsv, every row has exactly one field per day, empty when nothing is assigned, so
// the columns line up with the dated header. A pairing is shown as its prefix's first character (a
// blank without a prefix) and four digits: prefix "A" and number 7 give "A0007".
std::string PublishMonthLayoutCsv(const Schedule& doc) {
  const int days = MonthDays(doc);
  std::string text = "Name,Emp Num,";
  for (int d = 0; d < days; ++d) {
    const DayDate& date = doc.dayDate[d];
    if (d > 0) text += ",";
    text += Format("%04d-%02d-%02d", date.year, date.month, date.day);
  }
  text += "\n";
  for (int e = 0; doc.IsEmployeeRow(e); ++e) {
    const TPilot& emp = doc.employees[e];
    text += emp.name + Format(",%ld,", static_cast<long>(emp.empNumber));
    for (int d = 0; d < days; ++d) {
      if (d > 0) text += ",";
      const int32_t a = emp.dayAssign[d];
      if (doc.IsPairingIndex(a)) {
        const TPair& pair = doc.pairings[a];
        text += Format("%c%04d", pair.prefix.empty() ? ' ' : pair.prefix[0], pair.number);
      } else if (a == kDayCode) {
        text += Format("%3s", emp.dayCode[d].c_str());
      }
    }
    text += "\n";
  }
  // The text ends with an extra empty line.
  text += "\n";
  return text;
}

// A control line with the month's first and last dates as YYYYMMDD, then one line per code day:
// employee number, code, start date and time, end date and time. Pairing days are not listed.
std::string PublishPlannedAbsencesCsv(const Schedule& doc) {
  const int days = MonthDays(doc);
  const DayDate first = doc.dayDate[0];
  // With no days, the last date is a default DayDate.
  const DayDate last = days > 0 ? doc.dayDate[days - 1] : DayDate{};
  std::string text = Format("CNTL,%04d%02d%02d,%04d%02d%02d,PILOT,\n", first.year, first.month, first.day,
                            last.year, last.month, last.day);
  for (int e = 0; doc.IsEmployeeRow(e); ++e) {
    const TPilot& emp = doc.employees[e];
    for (int d = 0; d < days; ++d) {
      if (emp.dayAssign[d] != kDayCode) continue;
      const DayDate& date = doc.dayDate[d];
      const int32_t start = emp.dayDetail[d][kDetailStart];
      int32_t end = start + emp.dayDetail[d][kDetailDuration];
      DayDate endDate = date;
      // End times past the end of the day are moved to the next date. Example: start 1320 with
      // duration 180 ends at 60 on the date of day d + 1, read through DateOfDay so that the
      // month's last day works too.
      if (end > kMinutesPerDay) {
        end -= kMinutesPerDay;
        endDate = DayDateOf(DateOfDay(doc, d + 1));
      }
      text += Format("%ld,%s,%04d%02d%02d,%4s,", static_cast<long>(emp.empNumber), emp.dayCode[d].c_str(),
                     date.year, date.month, date.day, FormatTime(start, false, false).c_str());
      text += Format("%04d%02d%02d,%4s\n", endDate.year, endDate.month, endDate.day,
                     FormatTime(end, false, false).c_str());
    }
  }
  return text;
}

// Only assignment, request and credit changes give lines. Any other kind is skipped, so an
// employee whose only changes are of other kinds gets an empty text.
std::string WhatChangedText(const Schedule& now, const ScheduleDiff& diff, int e) {
  std::string lines;
  for (const ScheduleChange* c : ChangesOfEmployee(diff, e)) {
    switch (c->kind) {
      case ChangeKind::kAssignment:
        lines += c->date + ": " + c->before + " -> " + c->after + "\n";
        break;
      case ChangeKind::kRequest:
        lines += c->date + ": request " + c->before + " -> " + c->after + "\n";
        break;
      case ChangeKind::kCredit:
        lines += "Credit " + c->before + " -> " + c->after + "\n";
        break;
      default:
        break;
    }
  }
  // With no lines the title is left out as well, so callers can tell "nothing changed" from an
  // empty result.
  if (lines.empty()) return lines;
  return "What changed in your month, " + now.monthShort + " " + now.yearText + ": " + now.employees[e].name +
         "\n" + lines;
}

// A missing copy, a copy that fails to load, or a refused diff writes no texts. In each of these
// cases the copy is still rewritten below.
bool PublishChanges(const Schedule& doc, const std::string& base, Ui& ui, std::vector<std::string>& written) {
  const std::string copyPath = base + "_last_publish.qm2";
  std::error_code ec;
  if (std::filesystem::exists(copyPath, ec)) {
    // Loading the copy runs against a SilentUi that answers No, so no question reaches the user
    // during publishing.
    SilentUi silent(Ui::Answer::No);
    std::unique_ptr<Schedule> last = CreateSchedule(silent);
    if (last && OpenSchedule(*last, copyPath, silent).loaded) {
      // Blocks are built on the loaded copy before the diff, so both sides of the comparison carry
      // built blocks.
      BuildBlocks(*last, silent, BuildOptions{});
      const ScheduleDiff diff = DiffSchedules(*last, doc);
      const std::string folder = base + "_changes";
      // A refused diff (another group or month) ends the loop before the first employee.
      for (int e = 0; !diff.refused && doc.IsEmployeeRow(e); ++e) {
        const std::string text = WhatChangedText(doc, diff, e);
        // Employees with no number or a non-positive one get no text.
        if (text.empty() || doc.employees[e].empNumber <= 0) continue;
        // The folder is created only when the first text is about to be written.
        std::filesystem::create_directories(folder, ec);
        std::string name = CrewCalendarFileName(doc, e);
        // The calendar file name's extension becomes ".txt". A name without '.' keeps its whole
        // text, because substr up to npos takes everything, and gets ".txt" appended.
        name = name.substr(0, name.rfind('.')) + ".txt";
        const std::string path = (std::filesystem::path(folder) / name).string();
        // Returning here leaves the old copy in place, so the next publish compares against the
        // same previous state again.
        if (WriteWholeFile(path, text) != WriteFailure::None) {
          ui.Message("Cant create file " + path, "File Error", Ui::Icon::Stop);
          return false;
        }
        written.push_back(path);
      }
    }
  }
  // The copy becomes the document as it is now, so the next publish reports only changes made
  // after this one.
  const std::vector<uint8_t> bytes = EncodeSchedule(doc, ScheduleFileKind::Schedule);
  if (WriteWholeFile(copyPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) !=
      WriteFailure::None) {
    ui.Message("Cant create file " + copyPath, "File Error", Ui::Icon::Stop);
    return false;
  }
  written.push_back(copyPath);
  return true;
}

// Steps run in a fixed order: base name, page, three CSV files, calendars, change texts, final
// message. Any failure returns with done false and files listing what had been written up to that
// point.
PublishResult PublishForInternet(const Schedule& doc, Ui& ui, const PublishOptions& options) {
  PublishResult result;
  const std::string base = PublishBaseName(doc.fileName);
  if (base.empty()) {
    ui.Message("File Must be Named First, Select Save As", "File Error", Ui::Icon::Info);
    return result;
  }
  // folder is empty when the file name has no '/'.
  result.folder = FolderOf(doc.fileName);

  TraceLine("SaveForNetBegin");
  const std::string page = base + ".htm";
  if (WriteWholeFile(page, PublishHtml(doc)) != WriteFailure::None) {
    ui.Message("Cant create file for Internet Publishing", "File Error", Ui::Icon::Stop);
    return result;
  }
  result.files.push_back(page);
  TraceLine("SaveForNetEnd");

  struct CsvFile {
    std::string path;
    std::string content;
    bool traced;
  };
  // All three texts are built before the first one is written.
  const CsvFile csvFiles[] = {
      {base + ".csv", PublishCsv(doc), true},
      {base + "_Month_Layout.csv", PublishMonthLayoutCsv(doc), false},
      {base + " CT Planned Absences.csv", PublishPlannedAbsencesCsv(doc), true},
  };
  for (const CsvFile& f : csvFiles) {
    // The trace line is written before two of the three files; the layout file gets none.
    if (f.traced) TraceLine("Save CSV begin");
    if (WriteWholeFile(f.path, f.content) != WriteFailure::None) {
      ui.Message("Cant create CSV file", "File Error", Ui::Icon::Stop);
      return result;
    }
    result.files.push_back(f.path);
  }

  if (options.calendars) {
    // A fixed stamp makes the calendar output the same on every run.
    const std::string stamp = options.stamp.empty() ? CurrentStamp() : options.stamp;
    std::vector<std::string> written;
    // On failure the calendar files in `written` are not added to result.files.
    if (!WriteCrewCalendars(doc, base + "_ics", stamp, ui, written)) return result;
    result.files.insert(result.files.end(), written.begin(), written.end());
  }

  if (options.changes) {
    std::vector<std::string> written;
    const bool ok = PublishChanges(doc, base, ui, written);
    // Files are added before ok is checked, so a failed change step still lists the texts it
    // wrote.
    result.files.insert(result.files.end(), written.begin(), written.end());
    if (!ok) return result;
  }

  ui.Message("HTML and Various CVS Files Saved to folder " + result.folder, "Quillmarshal", Ui::Icon::Info);
  result.done = true;
  return result;
}

}  // namespace qm
