#include "model/roster_editor.h"

#include <cstdio>
#include <utility>

namespace qm {

namespace {

bool IsListedRow(const Schedule& doc, int32_t row) {
  return doc.IsEmployeeRow(row) && doc.employees[row].empNumber >= 0;
}

// The row a list position (from 0) stands for; the position just past the list is the row after the last
// listed one.
int32_t RowAtListPosition(const std::vector<int32_t>& rows, int64_t pos) {
  if (pos < static_cast<int64_t>(rows.size())) return rows[static_cast<std::size_t>(pos)];
  return rows.empty() ? 0 : rows.back() + 1;
}

// Moves a whole record into another row, its warnings with it (an assignment leaves them to the row).
void MoveRecord(TPilot& to, TPilot& from) {
  to = std::move(from);
  to.warnings = std::move(from.warnings);
}

}  // namespace

std::vector<int32_t> RosterListRows(const Schedule& doc) {
  std::vector<int32_t> rows;
  for (int32_t e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e) {
    if (doc.employees[e].empNumber >= 0) rows.push_back(e);
  }
  return rows;
}

std::string RosterListLine(const Schedule& doc, int32_t row) {
  const TPilot& emp = doc.employees[row];
  char head[16];
  std::snprintf(head, sizeof head, "%03d   ", row + 1);
  return head + emp.name + "   " + std::to_string(emp.empNumber);
}

std::string MoveListLine(const Schedule& doc, int32_t row) {
  char head[16];
  std::snprintf(head, sizeof head, "%03d ", row + 1);
  return head + doc.employees[row].name;
}

std::string MoveDialogText(const Schedule& doc, int32_t row) {
  return "Select Position to Move " + doc.employees[row].name + " to.";
}

RosterField InsertEmployee(Schedule& doc, Ui& ui, int64_t index, std::string_view name, int64_t number) {
  // Rows change places: the engine's figures are recounted from the records next time.
  doc.figures.Invalidate();
  const std::vector<int32_t> rows = RosterListRows(doc);
  const int64_t pos = index - 1;
  if (pos < 0 || pos > static_cast<int64_t>(rows.size())) {
    ui.Message("Invalid Roster Number!", kRosterOopsCaption, Ui::Icon::Warning);
    return RosterField::Index;
  }
  if (name.empty()) {
    ui.Message("Name must be 1 + letters!", kRosterOopsCaption, Ui::Icon::Warning);
    return RosterField::Name;
  }
  if (number < 0 || number > INT32_MAX) {
    ui.Message("Invalid Employee Number!", kRosterOopsCaption, Ui::Icon::Warning);
    return RosterField::Number;
  }
  if (number != 0) {
    for (int32_t e = 0; e < doc.employeeCount; ++e) {
      if (doc.employees[e].empNumber == number) {
        ui.Message("Duplicate Employee Number with " + doc.employees[e].name, kRosterOopsCaption,
                   Ui::Icon::Warning);
        return RosterField::Number;
      }
    }
  }
  if (doc.employeeCount >= Schedule::kMaxEmployees) {
    ui.Message(kRosterFullText, kRosterOopsCaption, Ui::Icon::Warning);
    return RosterField::Index;
  }
  const int32_t row = RowAtListPosition(rows, pos);
  ++doc.employeeCount;
  for (int32_t e = doc.employeeCount - 1; e > row; --e) {
    MoveRecord(doc.employees[e], doc.employees[e - 1]);
  }
  TPilot& fresh = doc.employees[row];
  fresh.Clear();
  // A new employee has no messages or line mark of the row it took over.
  fresh.warnings.clear();
  fresh.belowLine = 0;
  fresh.empNumber = static_cast<int32_t>(number);
  fresh.name = std::string(name);
  doc.undo.clear();
  doc.modified = 1;
  return RosterField::None;
}

bool DeleteEmployee(Schedule& doc, Ui& ui, int32_t row) {
  // Rows change places: the engine's figures are recounted from the records next time.
  doc.figures.Invalidate();
  if (!doc.IsEmployeeRow(row)) {
    ui.Message("I Don't know who to Delete!", kRosterOopsCaption, Ui::Icon::Warning);
    return false;
  }
  if (doc.employees[row].empNumber == -1) {
    ui.Message("Cannot delete Capt Pairings Lines. Use Edit.. Setup Crew Types", "Quillmarshal",
               Ui::Icon::Warning);
    return false;
  }
  // Release every occurrence the row holds, also one starting after the month's last day, so that no
  // occurrence stays held by nobody.
  const TPilot& leaving = doc.employees[row];
  for (int d = 0; d < TPair::kDays; ++d) {
    const int32_t p = leaving.dayAssign[d];
    if (!doc.IsPairingIndex(p)) continue;
    int32_t& status = doc.pairings[p].daysOfOp[d];
    status = status <= 0 ? -1 : 1;
  }
  for (int32_t e = row; e + 1 < doc.employeeCount; ++e) {
    MoveRecord(doc.employees[e], doc.employees[e + 1]);
  }
  TPilot& last = doc.employees[doc.employeeCount - 1];
  last.Clear();
  last.warnings.clear();
  last.belowLine = 0;
  --doc.employeeCount;
  doc.undo.clear();
  doc.modified = 1;
  return true;
}

bool MoveRow(Schedule& doc, int32_t from, int32_t to) {
  // Rows change places: the engine's figures are recounted from the records next time.
  doc.figures.Invalidate();
  if (from == to || !IsListedRow(doc, from) || !IsListedRow(doc, to)) return false;
  TPilot moving;
  MoveRecord(moving, doc.employees[from]);
  if (from < to) {
    for (int32_t e = from; e < to; ++e) MoveRecord(doc.employees[e], doc.employees[e + 1]);
  } else {
    for (int32_t e = from; e > to; --e) MoveRecord(doc.employees[e], doc.employees[e - 1]);
  }
  MoveRecord(doc.employees[to], moving);
  return true;
}

std::string DragEmployee(Schedule& doc, int32_t from, int32_t to) {
  const std::vector<int32_t> rows = RosterListRows(doc);
  if (from < 0 || to < 0 || from >= static_cast<int32_t>(rows.size()) ||
      to >= static_cast<int32_t>(rows.size())) {
    return {};
  }
  const int32_t target = rows[static_cast<std::size_t>(to)];
  if (!MoveRow(doc, rows[static_cast<std::size_t>(from)], target)) return {};
  doc.undo.clear();
  doc.modified = 1;
  char tail[48];
  std::snprintf(tail, sizeof tail, " MOVED TO POSITION %03d", to + 1);
  return doc.employees[target].name + tail;
}

std::string DragStatusText(const Schedule& doc, int32_t from, int32_t to) {
  const std::vector<int32_t> rows = RosterListRows(doc);
  if (from < 0 || from >= static_cast<int32_t>(rows.size())) return {};
  char tail[48];
  std::snprintf(tail, sizeof tail, " TO POSITION %03d", to + 1);
  return "MOVE " + doc.employees[rows[static_cast<std::size_t>(from)]].name + tail;
}

void RenumberUndoAfterMove(Schedule& doc, int32_t from, int32_t to) {
  for (TAction& action : doc.undo) {
    int32_t& e = action.employee;
    if (e == from) {
      e = to;
    } else if (from < to && e > from && e <= to) {
      --e;
    } else if (to < from && e >= to && e < from) {
      ++e;
    }
  }
}

}  // namespace qm
