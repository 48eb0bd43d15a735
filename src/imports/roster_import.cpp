#include "imports/roster_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "imports/text_lines.h"
#include "model/time_values.h"
#include "model/trace_log.h"

namespace qm {

namespace {

constexpr std::size_t kRosterLineLimit = 499;
constexpr std::size_t kMinLine = 50;   // a shorter line ends the roster
constexpr std::size_t kMinTaken = 77;  // a taken line must reach its qualification field
constexpr const char* kCaption = "Quillmarshal";

bool Has(std::string_view quals, std::string_view code) {
  return quals.find(code) != std::string_view::npos;
}

void ToUpper(std::string& line) {
  for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// " (it lists YULE75CA, YULE75FO)": the first few crew groups the file's lines name, in the key's width,
// so that a wrong group or file shows at once; empty when it names none.
std::string GroupsListed(const std::string& path, std::size_t width) {
  constexpr std::size_t kShown = 8;
  TextLineReader reader(path, kRosterLineLimit);
  std::vector<std::string> groups;
  bool more = false;
  std::string line;
  while (reader.Next(line)) {
    ToUpper(line);
    if (line.size() < kMinLine) break;
    const std::string group(Field(line, 31, width));
    if (std::find(groups.begin(), groups.end(), group) != groups.end()) continue;
    if (groups.size() == kShown) {
      more = true;
      break;
    }
    groups.push_back(group);
  }
  if (groups.empty()) return {};
  std::string text = " (it lists";
  for (std::size_t i = 0; i < groups.size(); ++i) text += (i == 0 ? " " : ", ") + groups[i];
  return text + (more ? ", ...)" : ")");
}

}  // namespace

std::string RosterGroupKey(std::string_view groupCode, int crewType) {
  if (groupCode.size() != 9) return {};
  return std::string(groupCode.substr(0, crewType == kFlightAttendants ? 3 : 8));
}

void ApplyQualifications(TPilot& employee, std::string_view quals, const Schedule& doc) {
  if (doc.crewType == kFlightAttendants) {
    employee.ageMedFlags = Has(quals, "FR") ? 1 : 0;
    employee.specialQual = Has(quals, "IT") ? 2 : 0;
  } else {
    const bool la = Has(quals, "LA");
    const bool lc = Has(quals, "LC");
    if (la) {
      employee.specialQual = lc ? 4 : 3;
      employee.minBlockOverride = 4800;
      employee.maxBlockOverride = 5100;
    } else if (lc) {
      employee.specialQual = 1;
    } else if (Has(quals, "LB")) {
      employee.specialQual = 2;
    } else {
      employee.specialQual = 0;
    }
    employee.trn = Has(quals, "ZT") ? 1 : 0;
    employee.ageMedFlags = (Has(quals, "AR") ? 1 : 0) | (Has(quals, "MR") ? 2 : 0);
    employee.noTZ = Has(quals, "PT") ? 1 : 0;
    employee.noYCG = Has(quals, "PC") ? 1 : 0;
  }
  if (Has(quals, "RB")) {
    employee.minDaysOffOverride = doc.reducedMinDaysOff;
    employee.minBlockOverride = doc.reducedMin;
    employee.maxBlockOverride = doc.reducedMax;
  }
}

bool ImportRoster(Schedule& doc, const std::string& path, Ui& ui) {
  // The roster is read aside first and replaces the schedule's only when the file gave employees of the
  // group: a wrong file, a refused question or an extract of another group leaves the schedule as it was.
  const std::string key = RosterGroupKey(doc.groupCode, doc.crewType);
  if (key.empty()) return false;

  TextLineReader reader(path, kRosterLineLimit);
  if (!reader.IsOpen()) {
    ui.Message(reader.CannotOpenText(path), "Unable to Open File", Ui::Icon::None);
    return false;
  }
  TraceLine("BeginCreateNewRosterFromExtract");

  std::string line;
  reader.Next(line);
  std::string second;
  reader.Next(second);
  if (second.size() != 102 && second.size() != 147) {
    const Ui::Answer answer =
        ui.Ask("This May Not Be a Valid Employee Record Extract! Do You Want to Try Load it Anyway", kCaption,
               Ui::Buttons::YesNo, Ui::Icon::None);
    if (answer != Ui::Answer::Yes) return false;
  }
  reader.Rewind();

  std::vector<TPilot> read;
  // Puts what was read in place of the roster (the employees taken before a failure stay, as they would
  // when the roster is filled line by line).
  auto replaceRoster = [&doc, &read] {
    for (std::size_t i = 0; i < read.size(); ++i) doc.employees[i] = std::move(read[i]);
    doc.employeeCount = static_cast<int32_t>(read.size());
  };
  while (reader.Next(line)) {
    ToUpper(line);
    if (line.size() < kMinLine) break;
    if (Field(line, 31, key.size()) != key) continue;
    if (line.size() < kMinTaken) {
      ui.Message("File Error - Unable to Load Roster from this file.", kCaption, Ui::Icon::Error);
      if (!read.empty()) replaceRoster();
      return false;
    }
    if (read.size() >= static_cast<std::size_t>(Schedule::kMaxEmployees)) {
      ui.Message("Maximum Number of Employees Reached. Not all Employees Loaded", kCaption, Ui::Icon::Error);
      replaceRoster();
      return false;
    }
    TPilot& employee = read.emplace_back();
    employee.Clear();
    employee.empNumber = GetInt(line, 0, 9);
    std::string_view surname = Field(line, 9, 20);
    std::size_t end = surname.size();
    while (end > 1 && surname[end - 1] == ' ') --end;
    employee.name = std::string(1, line[29]) + " " + std::string(surname.substr(0, end));
    employee.quals = std::string(Field(line, 77, 12));
    ApplyQualifications(employee, employee.quals, doc);
    char trace[128];
    std::snprintf(trace, sizeof trace, "%s %d Loaded", employee.name.c_str(), employee.empNumber);
    TraceLine(trace);
  }
  if (reader.Failed()) {
    ui.Message("File Error - Unable to Load Roster from this file.", kCaption, Ui::Icon::Error);
    if (!read.empty()) replaceRoster();
    return false;
  }
  if (read.empty()) {
    ui.Message("No employee of the crew group " + key + " was found in this file" +
                   GroupsListed(path, key.size()) + ". The roster is unchanged.",
               kCaption, Ui::Icon::Error);
    return false;
  }
  // An employee number listed twice is kept twice, as the extract has it; the remark says so, since the
  // number then no longer names one row.
  std::string remarks;
  for (std::size_t i = 0; i < read.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (read[j].empNumber != read[i].empNumber) continue;
      remarks += "Employee Number " + std::to_string(read[i].empNumber) + " Listed Twice (Rows " +
                 std::to_string(j + 1) + " and " + std::to_string(i + 1) + "), Both Kept.";
      break;
    }
  }
  replaceRoster();
  if (!remarks.empty()) ui.ShowList(remarks, "Warnings from Roster Extract Load");
  TraceLine("CreateNewRosterFromExtractComplete");
  return true;
}

}  // namespace qm
