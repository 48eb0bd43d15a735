/*
 * Builds the grid's status-bar strings from a schedule. DayStatusText picks the piece for a cell
 * (pairing, toolbox code, or duty record alone), and CellStatusText appends the day's findings.
 * Duty figures come from the employee's duty records at the day's timeline position, so a day
 * index is turned into a position with DayPosition before indexing.
 */
#include "reports/status_text.h"

#include <cstdio>

#include "rules/block_access.h"
#include "rules/block_checks.h"
#include "rules/sleepiness.h"

namespace qm {

namespace {

std::string Hhmm(int32_t minutes) {
  return FormatTime(minutes, false, true);
}

}  // namespace

std::string DutyStatusText(const TPilot& emp, int d) {
  const int t = DayPosition(d);
  // A negative d is refused before the array is read, and t is checked against kDutyRecords so
  // that the index stays inside dutyRecords.
  if (d < 0 || t >= TPilot::kDutyRecords) return {};
  const auto& r = emp.dutyRecords[static_cast<std::size_t>(t)];
  return " Duty " + FormatTime(r[0], true, true) + " " + FormatTime(r[1], true, true) + " " +
         FormatTime(r[2], true, true);
}

std::string PairingStatusText(const TPair& pair) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "Pair %04d  On %s  Off %s  Credit %s  Type %s ", pair.number,
                Hhmm(pair.onTime).c_str(), Hhmm(pair.offTime).c_str(), Hhmm(pair.credit).c_str(),
                pair.position.c_str());
  return buf;
}

std::string CodeStatusText(const TPilot& emp, int d) {
  if (!IsCodeDay(emp, d)) return {};
  const auto& detail = emp.dayDetail[static_cast<std::size_t>(d)];
  // A negative start or duration is shown as an empty field. Credit and hard time are always
  // formatted.
  const std::string start = detail[kDetailStart] < 0 ? "" : Hhmm(detail[kDetailStart]);
  const std::string hours = detail[kDetailDuration] < 0 ? "" : Hhmm(detail[kDetailDuration]);
  return emp.dayCode[static_cast<std::size_t>(d)] + "  On " + start + "  TAFB " + hours + "  Credit " +
         Hhmm(detail[kDetailCredit]) + "  Hard " + Hhmm(detail[kDetailHardTime]) + " ";
}

std::string DayStatusText(const Schedule& doc, int e, int d) {
  // Out-of-range rows and days return empty before employees or day arrays are read.
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= kDaySlots) return {};
  const TPilot& emp = doc.employees[e];
  // The branches are tried in order: pairing, code, a bare day of the month. A pairing day adds
  // the sleepiness text only when there is one.
  if (const TPair* p = PairingOn(doc, emp, d)) {
    const std::string kss = SleepinessStatusText(emp, d);
    return PairingStatusText(*p) + DutyStatusText(emp, d) + (kss.empty() ? "" : "  " + kss);
  }
  if (IsCodeDay(emp, d)) return CodeStatusText(emp, d) + DutyStatusText(emp, d);
  if (d < doc.dayCount) return DutyStatusText(emp, d);
  const int t = DayPosition(d);
  // Days after the month show up to dayCount + 29, and only when some duty figure is non-zero, so
  // empty trailing days stay blank.
  if (d <= doc.dayCount + 29 && t < TPilot::kDutyRecords) {
    const auto& r = emp.dutyRecords[static_cast<std::size_t>(t)];
    if (r[0] != 0 || r[1] != 0 || r[2] != 0) return DutyStatusText(emp, d);
  }
  return {};
}

std::string CellStatusText(Schedule& doc, int e, int d) {
  std::string text = DayStatusText(doc, e, d);
  const std::string findings = DayFindingsStatus(doc, e, d);
  if (!findings.empty()) text += "  " + findings;
  return text;
}

std::string LastMonthStatusText(const TPilot& emp, int slot) {
  if (slot < 0 || slot >= kHistoryDays) return {};
  const std::string& code = emp.prevDayCode[static_cast<std::size_t>(slot)];
  if (code.empty()) return {};
  const auto& prev = emp.prevDay[static_cast<std::size_t>(slot)];
  const int32_t worked = prev[kPrevWorked];
  // A worked value of 1 is "Yes", 2 is "Res", and any other value is "No".
  const char* duty = worked == 1 ? "Yes" : worked == 2 ? "Res" : "No";
  return code + "  On " + Hhmm(prev[kPrevPairingStart]) + "  TAFB " + Hhmm(prev[kPrevPairingTafb]) +
         "  Duty " + duty;
}

std::string NameStatusText(const TPilot& emp) {
  // The exceptions list is appended straight after the name, with no separator.
  std::string text = emp.name + emp.illegalities;
  if (!emp.warnings.empty()) text += " WARN " + emp.warnings;
  return text;
}

}  // namespace qm
