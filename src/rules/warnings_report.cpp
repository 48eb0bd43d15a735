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

// An exceptions section: each employee is checked under the rules, the two-captain check runs over the
// roster (captain schedules), and the employee's exceptions are read at once, before the next employee's
// check can touch the list again.
void ExceptionsSection(Schedule& doc, Ui& ui, bool oldRules, std::vector<std::string>& lines) {
  for (int e = 0; e < Rows(doc); ++e) {
    CheckBlock(doc, ui, e, oldRules ? DutyRuleSet::kOld : DutyRuleSet::kCurrent);
    CheckTwoCaptains(doc, ui);
    AddMessageLines(doc, e, doc.employees[e].illegalities, lines);
  }
}

void WarningsSection(Schedule& doc, Ui& ui, std::vector<std::string>& lines) {
  for (int e = 0; e < Rows(doc); ++e) {
    CheckTwoCaptains(doc, ui);
    AddMessageLines(doc, e, doc.employees[e].warnings, lines);
  }
}

}  // namespace

std::vector<std::string> WarningsReportLines(Schedule& doc, Ui& ui) {
  std::vector<std::string> lines{"------- EXCEPTIONS -------", ""};
  ExceptionsSection(doc, ui, false, lines);
  lines.insert(lines.end(), {"", "------ WARNINGS  ------", ""});
  WarningsSection(doc, ui, lines);
  lines.insert(lines.end(),
               {"", std::string(50, '='), "", "------- EXCEPTIONS USING OLD RULE CHECKING -------", ""});
  ExceptionsSection(doc, ui, true, lines);
  lines.insert(lines.end(), {"", "------ WARNINGS USING OLD RULE CHECKING ------", ""});
  WarningsSection(doc, ui, lines);
  for (int e = 0; e < Rows(doc); ++e) CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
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
