/*
 * Turns the sleepiness figures each employee row already holds into report lines and JSON, without
 * changing the schedule. ReportRows picks the rows. FatigueDutyLine renders one duty through
 * TimelineMinuteText, which counts timeline minutes from the month's first calendar day.
 * FatigueDutyLines lists each month duty, and FatigueReportLines only those at or above the limit,
 * worst first. WriteFatigueJson writes every duty, including those outside the month, plus the
 * sleep pieces.
 */
#include "reports/fatigue_report.h"

#include <algorithm>
#include <cstdio>

#include "rules/duty_timeline.h"
#include "rules/sleepiness.h"

namespace qm {

namespace {

// The rows the report covers: `row` alone when it is a row in use, every row otherwise; pairing lines
// (empNumber -1) never.
std::vector<int> ReportRows(const Schedule& doc, int row) {
  std::vector<int> rows;
  // Clamped to kMaxEmployees so an oversized employeeCount never reads past the array. An
  // out-of-range `row` yields no rows.
  const int count = std::min<int>(doc.employeeCount, Schedule::kMaxEmployees);
  for (int e = 0; e < count; ++e) {
    if ((row < 0 || e == row) && doc.employees[e].empNumber != -1) rows.push_back(e);
  }
  return rows;
}

std::string EmployeeText(const Schedule& doc, int row) {
  const TPilot& emp = doc.employees[row];
  char buf[32];
  // 1-based and zero-padded to three digits: row 0 prints "001 ".
  std::snprintf(buf, sizeof buf, "%03d ", row + 1);
  return buf + emp.name + " (" + std::to_string(emp.empNumber) + ")";
}

// Latin-1 bytes as a JSON string.
void WriteJsonString(std::ostream& out, const std::string& bytes) {
  out << '"';
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out << '\\' << ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out << buf;
    } else if (c >= 0x80) {
      out << static_cast<char>(0xC0 | (c >> 6)) << static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out << ch;
    }
  }
  out << '"';
}

}  // namespace

// C division truncates toward zero, so a negative minute borrows a day: with a 1440-minute day, m
// = −60 gives day −1 and minute 1380. Timeline day kTimelineMonthStart maps to the month's first
// date.
std::string TimelineMinuteText(const MonthCalendar& cal, int32_t m, char separator) {
  const Date first = DateOf(cal.dayDate[0]);
  if (!first.IsValid()) return {};
  int32_t day = m / kMinutesPerDay;
  int32_t minute = m % kMinutesPerDay;
  if (minute < 0) {
    minute += kMinutesPerDay;
    --day;
  }
  const Date date = first + (day - kTimelineMonthStart);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d%c%02d:%02d", date.Year(), date.Month(), date.Day(),
                separator, minute / 60, minute % 60);
  return buf;
}

std::string FatigueDutyLine(const Schedule& doc, int row, const DutySleepiness& duty, double limit) {
  std::string line = EmployeeText(doc, row) + " " + TimelineMinuteText(doc, duty.report, ' ') + " to " +
                     TimelineMinuteText(doc, duty.release, ' ') + ": KSS " + FormatKss(duty.kssReport) +
                     " at report, largest " + FormatKss(duty.kssMax) + " at " +
                     TimelineMinuteText(doc, duty.maxAt, ' ') + ", " + FormatKss(duty.kssRelease) +
                     " at release";
  // The same at-or-above test FatigueReportLines uses to select a duty.
  if (duty.kssMax >= limit) line += " *";
  return line;
}

std::vector<std::string> FatigueDutyLines(const Schedule& doc, int row, double limit) {
  std::vector<std::string> lines;
  for (const int e : ReportRows(doc, row)) {
    for (const DutySleepiness& duty : doc.employees[e].sleepiness.duties) {
      // Only duties IsMonthDuty accepts are listed; the JSON writer keeps the others.
      if (IsMonthDuty(duty)) lines.push_back(FatigueDutyLine(doc, e, duty, limit));
    }
  }
  return lines;
}

std::vector<std::string> FatigueReportLines(const Schedule& doc, int row, double limit) {
  struct Found {
    int row;
    const DutySleepiness* duty;
  };
  std::vector<Found> found;
  for (const int e : ReportRows(doc, row)) {
    for (const DutySleepiness& duty : doc.employees[e].sleepiness.duties) {
      // Pointers into doc's duty vectors; they stay valid because nothing modifies doc during the
      // call.
      if (IsMonthDuty(duty) && duty.kssMax >= limit) found.push_back({e, &duty});
    }
  }
  // Worst first; the collection order (roster, then time) breaks ties.
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.duty->kssMax > b.duty->kssMax; });
  std::vector<std::string> lines;
  lines.push_back("Duties at or above KSS " + LimitText(limit) + ", worst first");
  for (const Found& f : found) lines.push_back(FatigueDutyLine(doc, f.row, *f.duty, limit));
  // The title line is always present, so an empty result still has two lines.
  if (found.empty()) lines.emplace_back("None");
  return lines;
}

// "%.2f", then one trailing zero dropped: 7 becomes "7.00" and then "7.0", 7.5 becomes "7.5", and
// 7.25 stays. Since only one zero goes, at least one decimal remains.
std::string LimitText(double limit) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.2f", limit);
  std::string text = buf;
  if (text.size() > 1 && text.back() == '0') text.pop_back();
  return text;
}

void WriteFatigueJson(std::ostream& out, const Schedule& doc, int row, double limit) {
  // Employees are separated by ",\n". The array closes with "\n]}" when any employee was written,
  // or directly with "]}" when none was.
  out << "{\"limit\": " << LimitText(limit) << ", \"employees\": [";
  bool firstEmployee = true;
  for (const int e : ReportRows(doc, row)) {
    const TPilot& emp = doc.employees[e];
    out << (firstEmployee ? "\n" : ",\n") << "{\"row\": " << e + 1 << ", \"empNumber\": " << emp.empNumber
        << ", \"name\": ";
    firstEmployee = false;
    WriteJsonString(out, emp.name);
    out << ", \"duties\": [";
    const char* sep = "";
    for (const DutySleepiness& d : emp.sleepiness.duties) {
      out << sep << "{\"report\": \"" << TimelineMinuteText(doc, d.report, 'T') << "\", \"release\": \""
          << TimelineMinuteText(doc, d.release, 'T') << "\", \"kssReport\": " << FormatKss(d.kssReport)
          << ", \"kssMax\": " << FormatKss(d.kssMax) << ", \"maxAt\": \""
          << TimelineMinuteText(doc, d.maxAt, 'T') << "\", \"kssRelease\": " << FormatKss(d.kssRelease);
      // Only duties outside the month get the key; month duties leave it out.
      if (!IsMonthDuty(d)) out << ", \"month\": false";
      out << "}";
      sep = ", ";
    }
    out << "], \"sleeps\": [";
    sep = "";
    for (const SleepPiece& s : emp.sleepiness.sleeps) {
      out << sep << "{\"start\": \"" << TimelineMinuteText(doc, s.start, 'T') << "\", \"end\": \""
          << TimelineMinuteText(doc, s.end, 'T') << "\"}";
      sep = ", ";
    }
    out << "]}";
  }
  out << (firstEmployee ? "]}\n" : "\n]}\n");
}

}  // namespace qm
