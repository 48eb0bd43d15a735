#include "rules/warnings_report.h"

#include <algorithm>

#include "rules/block_checks.h"
#include "rules/message_list.h"

namespace qm {

namespace {

// One line per message of one employee's list.
void AddMessageLines(const Schedule& doc, int e, const std::string& list, std::vector<std::string>& lines) {
  if (list.empty()) return;
  const std::string head = std::to_string(e + 1) + "  " + doc.employees[e].name + ": ";
  for (const std::string& message : SplitMessages(list)) lines.push_back(head + message);
}

int Rows(const Schedule& doc) {
  return std::clamp<int>(doc.employeeCount, 0, Schedule::kMaxEmployees);
}

// Every employee's list, one line per message.
void AddListLines(const Schedule& doc, std::string TPilot::*list, std::vector<std::string>& lines) {
  for (int e = 0; e < Rows(doc); ++e) AddMessageLines(doc, e, doc.employees[e].*list, lines);
}

void CheckRoster(Schedule& doc, Ui& ui, DutyRuleSet rules) {
  for (int e = 0; e < Rows(doc); ++e) CheckBlock(doc, ui, e, rules);
}

// The old-rules pass: its carsResults are never read (the current-rule results are put back at the end).
void CheckRosterWithoutCarsText(Schedule& doc, Ui& ui, DutyRuleSet rules) {
  for (int e = 0; e < Rows(doc); ++e) CheckBlockWithoutCarsText(doc, ui, e, rules);
}

}  // namespace

// Each exceptions section checks the whole roster under its rules, runs the two-captain check once
// (captain schedules) and then reads the lists. That gives the same lines as checking and reading one
// employee at a time with a two-captain check after each: a block's results depend on the blocks only, and
// the two-captain check finds every list freshly checked, so it only appends its own messages.
std::vector<std::string> WarningsReportLines(Schedule& doc, Ui& ui) {
  const int rows = Rows(doc);
  std::vector<std::string> lines{"------- EXCEPTIONS -------", ""};
  CheckRoster(doc, ui, DutyRuleSet::kCurrent);
  // The blocks end the report holding these current-rule results (without the two-captain messages): they
  // are kept aside here and put back at the end instead of checking the roster a third time.
  std::vector<CheckResults> current(static_cast<std::size_t>(rows));
  for (int e = 0; e < rows; ++e) {
    TPilot& emp = doc.employees[e];
    CheckResults& kept = current[static_cast<std::size_t>(e)];
    kept.illegalities = emp.illegalities;
    kept.warnings = emp.warnings;
    kept.carsResults = emp.carsResults;
    kept.dayIllegal = emp.dayIllegal;
    kept.dayWarn = emp.dayWarn;
    kept.dutyRecords = emp.dutyRecords;
  }
  CheckTwoCaptains(doc, ui);
  AddListLines(doc, &TPilot::illegalities, lines);
  lines.insert(lines.end(), {"", "------ WARNINGS  ------", ""});
  CheckTwoCaptains(doc, ui);
  AddListLines(doc, &TPilot::warnings, lines);
  lines.insert(lines.end(),
               {"", std::string(50, '='), "", "------- EXCEPTIONS USING OLD RULE CHECKING -------", ""});
  CheckRosterWithoutCarsText(doc, ui, DutyRuleSet::kOld);
  CheckTwoCaptains(doc, ui);
  AddListLines(doc, &TPilot::illegalities, lines);
  lines.insert(lines.end(), {"", "------ WARNINGS USING OLD RULE CHECKING ------", ""});
  // Lists holding a two-captain message are checked again under the current rules here.
  CheckTwoCaptains(doc, ui);
  AddListLines(doc, &TPilot::warnings, lines);
  for (int e = 0; e < rows; ++e) {
    TPilot& emp = doc.employees[e];
    // A pairing line is never checked: it keeps what it holds.
    if (emp.empNumber == -1) continue;
    SwapCheckResults(emp, current[static_cast<std::size_t>(e)]);
    Ui::ChangeNote note;
    note.what = Ui::ChangeNote::Rows;
    note.rows = {e};
    ui.Changed(note);
  }
  return lines;
}

std::string WarningsReportClipboardText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace qm
