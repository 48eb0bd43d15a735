/*
 * Builds two plain-text views of a schedule's blocks. SelectedBlocksText walks the roster and, for
 * each employee whose clipSelected mark is set (MarkBlocksForClipboard sets those marks
 * beforehand), appends a tab-aligned month calendar through AppendEmployeeCalendar. CrewLinesText
 * builds the dates and weekday headers once. It then lets AppendCrewLine fill one four-character
 * DayColumn per day and write those columns row by row beside five label cells. Both views read
 * each day from dayAssign, where a pairing index or kDayCode decides what the day shows, and both
 * end their lines with CR LF.
 */
#include "reports/blocks_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "model/trace_log.h"
#include "rules/block_totals.h"

namespace qm {

namespace {

constexpr const char* kCrlf = "\r\n";

// Formats two ints into a 32-byte buffer; snprintf cuts off anything longer, so callers keep their
// formats short.
std::string Format(const char* format, int a, int b) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

// Hours and minutes of a minute amount in `format` (two int conversions); the minutes keep no sign.
std::string HoursMinutes(const char* format, int32_t minutes) {
  // Division truncates toward zero, so only the minutes need std::abs. For example, -75 gives -1
  // and 15, so "%02d:%02d" yields "-1:15", and 125 yields "02:05".
  return Format(format, minutes / 60, std::abs(minutes % 60));
}

std::string Upper(std::string text) {
  // The unsigned char cast keeps bytes above 0x7F from reaching toupper as negative values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The pairing starting on day d of employee e, or nullptr.
const TPair* PairingStarting(const Schedule& doc, const TPilot& emp, int d) {
  const int32_t p = emp.dayAssign[static_cast<std::size_t>(d)];
  // dayAssign holds either a pairing index or a marker such as kDayCode. IsPairingIndex tells them
  // apart, so a marker never indexes pairings.
  return doc.IsPairingIndex(p) ? &doc.pairings[p] : nullptr;
}

bool IsCodeDay(const TPilot& emp, int d) {
  return emp.dayAssign[static_cast<std::size_t>(d)] == kDayCode;
}

// Line feeds preceded by a carriage return (one already there is kept single).
std::string WithCrlf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The i == 0 check keeps text[i - 1] in range. A CR LF pair stays as it is, while a bare LF
    // gets a CR put in front of it.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

void AppendEmployeeCalendar(std::string& out, const Schedule& doc, const TPilot& emp, bool includeXes,
                            bool includePairings) {
  char buf[160];
  // buf holds 160 bytes, so snprintf cuts off a very long name instead of writing past the buffer.
  std::snprintf(buf, sizeof buf, "Name: %s  Emp: %09ld  Credit %s ", emp.name.c_str(),
                static_cast<long>(emp.empNumber), HoursMinutes("%02d:%02d", emp.BlockCredit()).c_str());
  out += buf;
  out += kCrlf;
  out += kCrlf;
  out += "\t\t     " + Upper(doc.monthShort) + "   " + Upper(doc.yearText) + kCrlf + kCrlf;
  out += std::string("SUN\tMON\tTUE\tWED\tTHU\tFRI\tSAT") + kCrlf + kCrlf;

  // Clamping keeps the day loops inside the fixed per-day arrays even when dayCount is out of
  // range.
  const int dayCount = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  // One tab per weekday before day 1 puts the first date under its weekday heading; firstWeekday 3
  // gives three tabs, so day 1 lands under WED.
  const std::string lead(static_cast<std::size_t>(std::clamp(doc.firstWeekday, 0, 6)), '\t');
  std::string dates = lead, assigns = lead, requests = lead;
  for (int d = 0; d < dayCount; ++d) {
    std::snprintf(buf, sizeof buf, "%02d ", static_cast<int>(doc.dayDate[static_cast<std::size_t>(d)].day));
    dates += buf;
    dates += '\t';
    if (const TPair* pair = PairingStarting(doc, emp, d)) {
      std::snprintf(buf, sizeof buf, "P%04d", static_cast<int>(pair->number));
      assigns += buf;
    } else if (IsCodeDay(emp, d)) {
      assigns += emp.dayCode[static_cast<std::size_t>(d)] + " ";
    }
    assigns += '\t';
    const std::string request = RequestMarkText(emp.dayOffRequest[static_cast<std::size_t>(d)]);
    if (!request.empty()) requests += request + " ";
    requests += '\t';
    // A week's lines are flushed after each Saturday and after the last day. With firstWeekday 3,
    // d = 3 gives (3 + 3) % 7 = 6, so the first row holds days 1 to 4. The buffers then restart
    // empty, without lead tabs.
    const bool saturday = (doc.firstWeekday + d) % 7 == 6;
    if (saturday || d == dayCount - 1) {
      out += dates + kCrlf + assigns + kCrlf;
      // Only the request line is lowered, so "RGD" prints as "rgd" and "X1" as "x1".
      if (includeXes) out += Lower(requests) + kCrlf;
      out += kCrlf;
      dates.clear();
      assigns.clear();
      requests.clear();
    }
  }
  out += kCrlf;

  // The listings follow the calendar in day order, one for each pairing start, with their line
  // breaks turned into CR LF.
  if (includePairings) {
    for (int d = 0; d < dayCount; ++d) {
      if (const TPair* pair = PairingStarting(doc, emp, d))
        out += WithCrlf(pair->listingText) + kCrlf + kCrlf;
    }
  }
  out += kCrlf;
}

// One day of the crew lines sheet: five four-character cells, top to bottom.
using DayColumn = std::array<std::string, 5>;

DayColumn Column(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                 const std::string& e) {
  return {a, b, c, d, e};
}

// Two five-character texts written downwards in pairs, " %c|%c" (the first row with `mark` in front).
DayColumn PairsDown(const std::string& left, const std::string& right, char mark) {
  DayColumn col;
  for (std::size_t i = 0; i < 5; ++i) {
    const char l = i < left.size() ? left[i] : ' ';
    const char r = i < right.size() ? right[i] : ' ';
    // A missing character becomes a space, so a short text still fills all five rows, and each
    // cell stays four characters wide.
    col[i] = std::string(1, i == 0 ? mark : ' ') + l + '|' + r;
  }
  return col;
}

// The first three characters of `text` downwards (" %c  "), then two blank rows.
DayColumn ThreeDown(const std::string& text) {
  DayColumn col;
  // Each cell is four characters wide, matching the four characters each day takes in the headers.
  for (std::size_t i = 0; i < 3; ++i) col[i] = std::string(" ") + (i < text.size() ? text[i] : ' ') + "  ";
  col[3] = col[4] = "    ";
  return col;
}

// Fills the columns in a fixed order: first the carried-in rest days, then the pairings with their
// layovers and overnight arrows, then the code days. Placement that comes later skips any day
// already set in `filled`.
void AppendCrewLine(std::string& out, const Schedule& doc, int e, const std::string& datesHeader,
                    const std::string& weekdayHeader) {
  const TPilot& emp = doc.employees[e];
  const int dayCount = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  const bool cabin = doc.crewType == kFlightAttendants;
  const DayColumn blank = Column("    ", "    ", "    ", "    ", "    ");
  // cols and filled run in step. filled records that a day already shows something, and the
  // layover and overnight placement must not overwrite such a day.
  std::vector<DayColumn> cols(static_cast<std::size_t>(dayCount), blank);
  std::vector<bool> filled(static_cast<std::size_t>(dayCount), false);

  // Rest carried in over the free days at the month's start.
  int32_t restIn = emp.legalForCheckin - 660 - (cabin ? 60 : 0);
  // Each marked day uses up 1440 minutes. For restIn 2000, day 0 is marked (leaving 560, still
  // above 0) and then day 1, after which the loop stops at -880. A day with any assignment ends
  // the run early.
  for (int d = 0; d < dayCount && restIn > 0; ++d) {
    if (emp.dayAssign[static_cast<std::size_t>(d)] != kDayEmpty) break;
    cols[static_cast<std::size_t>(d)] = Column(" C  ", " /  ", " I  ", "->  ", "->  ");
    filled[static_cast<std::size_t>(d)] = true;
    restIn -= 1440;
  }

  for (int d = 0; d < dayCount; ++d) {
    const auto slot = static_cast<std::size_t>(d);
    if (const TPair* pair = PairingStarting(doc, emp, d)) {
      char name[16], on[16];
      // The left side of the cell shows the prefix's first letter (a space when the prefix is
      // empty) and the four-digit number, for example "A0123". The right side shows the report
      // time.
      std::snprintf(name, sizeof name, "%c%04d", pair->prefix.empty() ? ' ' : pair->prefix[0],
                    static_cast<int>(pair->number));
      std::snprintf(on, sizeof on, "%02d:%02d", static_cast<int>(pair->onTime / 60),
                    static_cast<int>(pair->onTime % 60));
      // Only a cabin schedule puts '*' in front of the first row, and only for a PU position.
      const char mark = cabin && pair->position == "PU" ? '*' : ' ';
      cols[slot] = PairsDown(name, on, mark);
      filled[slot] = true;
      // layovers is read as three-character station codes. Each code goes into the next day after
      // the start that is empty and not yet filled, so "YULYYZ" puts one station in each of the
      // next two free days. A code that finds no free day before the month ends is dropped.
      if (pair->spillsOvernight == 0) {
        int next = d + 1;
        for (std::size_t k = 0; k + 3 <= pair->layovers.size(); k += 3) {
          while (next < dayCount && (filled[static_cast<std::size_t>(next)] ||
                                     emp.dayAssign[static_cast<std::size_t>(next)] != kDayEmpty))
            ++next;
          if (next >= dayCount) break;
          cols[static_cast<std::size_t>(next)] = ThreeDown(pair->layovers.substr(k, 3));
          filled[static_cast<std::size_t>(next)] = true;
          ++next;
        }
      } else if (d + 1 < dayCount && !filled[slot + 1] && emp.dayAssign[slot + 1] == kDayEmpty) {
        cols[slot + 1] = Column(" -> ", " -> ", " -> ", " -> ", " -> ");
        filled[slot + 1] = true;
      }
    } else if (IsCodeDay(emp, d)) {
      const std::string& code = emp.dayCode[slot];
      // A code day with duty shows its code and start time the way a pairing does; one without
      // duty shows the first three characters of the code.
      if (emp.dayDetail[slot][kDetailContainsDuty] != 0) {
        const int32_t start = emp.dayDetail[slot][kDetailStart];
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d", static_cast<int>(start / 60),
                      static_cast<int>(start % 60));
        cols[slot] = PairsDown(code, time, ' ');
      } else {
        cols[slot] = ThreeDown(code);
      }
      filled[slot] = true;
    }
  }

  char buf[64];
  // The name is cut to 11 characters and padded to 12, so the day columns line up with the
  // 12-character label cells below.
  std::snprintf(buf, sizeof buf, "%-11s ", emp.name.substr(0, 11).c_str());
  out += buf + datesHeader + kCrlf;
  out += std::string(12, ' ') + weekdayHeader + kCrlf;
  const int32_t credit = emp.BlockCredit();
  std::snprintf(buf, sizeof buf, "OFF %02d     ", static_cast<int>(CountDaysOff(doc, e)));
  // IN and OUT both show the block credit and differ only in OUT's space-padded hours. DC stays
  // blank when there is no draft credit.
  const std::array<std::string, 5> labels = {
      "IN  " + HoursMinutes("%02d:%02d", credit) + "  ", "OUT " + HoursMinutes("%2d:%02d", credit) + "  ",
      std::string(buf), "C/I " + HoursMinutes("%02d:%02d", emp.creditCarriedIn) + "  ",
      "DC  " + (emp.HasDraftCredit() ? HoursMinutes("%02d:%02d", emp.draftCredit) : std::string(5, ' ')) +
          "  "};
  for (std::size_t row = 0; row < 5; ++row) {
    out += labels[row];
    // Each of the five rows is its label followed by that row of every day's column.
    for (const DayColumn& col : cols) out += col[row];
    out += kCrlf;
  }
  out += kCrlf;
}

}  // namespace

std::string RequestMarkText(int32_t mark) {
  static const char* const kTexts[] = {"X1", "X2", "X3", "X4", "X5", "X6",  "X7",
                                       "X8", "X9", "XA", "XP", "XM", "RGD", "RPD"};
  // For example, 13 gives "RGD", 20 gives "X1" and 51 gives "X32". The values 0, 15 to 19 and
  // anything above 51 give an empty text, which callers treat as no request.
  if (mark >= 1 && mark <= 14) return kTexts[mark - 1];
  if (mark >= 20 && mark <= 51) return "X" + std::to_string(mark - 19);
  return {};
}

std::string SelectedBlocksText(const Schedule& doc, bool includeXes, bool includePairings) {
  std::string out = "Selected Blocks for " + doc.monthShort + " " + doc.yearText + "." + kCrlf + kCrlf;
  TraceLine("Copying Blocks To Clipboard");
  // Both bounds are checked, so a larger employeeCount never reads past the employees array.
  for (int e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e) {
    const TPilot& emp = doc.employees[e];
    if (emp.clipSelected == 0) continue;
    AppendEmployeeCalendar(out, doc, emp, includeXes, includePairings);
    TraceLine("Adding Employee " + emp.name + " to Clipboard");
  }
  return out;
}

int MarkBlocksForClipboard(Schedule& doc, const std::vector<int>& rows) {
  int marked = 0;
  for (int e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e) {
    // A row listed twice still marks its employee once, and rows outside 0 to employeeCount - 1
    // never match, so the count can be smaller than rows.size().
    const bool wanted = std::find(rows.begin(), rows.end(), e) != rows.end();
    doc.employees[e].clipSelected = wanted ? 1 : 0;
    marked += wanted ? 1 : 0;
  }
  return marked;
}

std::string CrewLinesText(const Schedule& doc, const std::string& fileTitle) {
  const int dayCount = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  std::string datesHeader, weekdayHeader;
  char buf[64];
  // The headers are built once and shared by every employee's line. Each day takes four
  // characters, matching DayColumn's width.
  for (int d = 0; d < dayCount; ++d) {
    std::snprintf(buf, sizeof buf, "%02d  ", static_cast<int>(doc.dayDate[static_cast<std::size_t>(d)].day));
    datesHeader += buf;
    std::snprintf(buf, sizeof buf, "%2s  ", doc.dayName[static_cast<std::size_t>(d)].c_str());
    weekdayHeader += buf;
  }
  const std::string title =
      "Crew Lines for " + doc.monthShort + " " + doc.yearText + "  " + fileTitle + "\n" + kCrlf;
  std::string out;
  for (int e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e) {
    if (e % 6 == 0) out += title;
    AppendCrewLine(out, doc, e, datesHeader, weekdayHeader);
  }
  return out;
}

std::string FileTitle(const std::string& path) {
  // stem drops the folder and the last extension, so "/a/b/June.qms" gives "June" and an empty
  // path gives an empty text.
  return std::filesystem::path(path).stem().string();
}

}  // namespace qm
