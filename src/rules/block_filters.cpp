/*
 * Decides which employee rows the block grid lists. Toggle commands flip switches in
 * BlockFilterSwitches and keep the hide and show groups apart. RunBlockSearch splits the search
 * text and writes each employee's filterMarks. DisplayRows then reads the switches, the marks and
 * belowLine to list the roster indexes to show. RefreshDisplayRows runs ComputeLine first so
 * belowLine is current.
 */
#include "rules/block_filters.h"

#include <cstdio>

#include "rules/block_totals.h"

namespace qm {

// A null result tells ToggleBlockFilter that the command is not a filter.
bool* BlockFilterSwitches::Of(int command) {
  switch (command) {
    case kCmdFilterSearch:
      return &filterSearch;
    case kCmdHideCheckPilots:
      return &hideCheckPilots;
    case kCmdHideCompleted:
      return &hideCompleted;
    case kCmdHideLeaveBlocks:
      return &hideLeaveBlocks;
    case kCmdHideBlockHolders:
      return &hideBlockHolders;
    case kCmdShowCCP:
      return &showCCP;
    case kCmdShowLTC:
      return &showLTC;
    case kCmdShowBlockHolders:
      return &showBlockHolders;
    default:
      return nullptr;
  }
}

bool ToggleBlockFilter(BlockFilterSwitches& s, int command) {
  bool* own = s.Of(command);
  if (!own) return false;
  // Hide and show switches exclude each other: with showCCP on, command 552 turns showCCP off and
  // hideCompleted on. FilterSearch (550) combines with either group.
  if (command >= kCmdHideCheckPilots && command <= kCmdHideBlockHolders) {
    s.showBlockHolders = s.showCCP = s.showLTC = false;
  } else if (command >= kCmdShowCCP && command <= kCmdShowBlockHolders) {
    s.hideLeaveBlocks = s.hideCompleted = s.hideCheckPilots = s.hideBlockHolders = false;
  }
  *own = !*own;
  return true;
}

bool IsBlockHolder(const TPilot& emp) {
  return !emp.bidReserveOrLOA && !emp.belowLine;
}
bool IsCheckPilot(const TPilot& emp) {
  return emp.specialQual >= 2 && emp.specialQual <= 4;
}
bool IsLtc(const TPilot& emp) {
  return emp.specialQual == 1;
}

std::vector<int32_t> DisplayRows(const Schedule& doc, const BlockFilterSwitches& s) {
  std::vector<int32_t> rows;
  rows.reserve(static_cast<size_t>(std::max<int32_t>(doc.employeeCount, 0)));
  const bool anyHide = s.AnyHide(), anyShow = s.AnyShow();
  // Roster order is kept, and the walk ends at the first index IsEmployeeRow rejects.
  for (int32_t e = 0; doc.IsEmployeeRow(e); ++e) {
    const TPilot& emp = doc.employees[e];
    // A row matching any one hide switch that is on is dropped.
    if (anyHide) {
      if (s.hideBlockHolders && IsBlockHolder(emp)) continue;
      if (s.hideCompleted && emp.blockComplete) continue;
      if (s.hideLeaveBlocks && emp.wholeMonthLeave) continue;
      if (s.hideCheckPilots && IsCheckPilot(emp)) continue;
    }
    if (anyShow) {
      // Show switches keep only rows matching at least one show switch that is on.
      bool keep = (s.showBlockHolders && IsBlockHolder(emp)) || (s.showCCP && IsCheckPilot(emp)) ||
                  (s.showLTC && IsLtc(emp));
      if (!keep) continue;
    }
    // The search filter applies on top of the hide and show switches.
    if (s.filterSearch && !emp.filterMarks[kMarkPasses]) continue;
    rows.push_back(e);
  }
  return rows;
}

std::vector<int32_t> RefreshDisplayRows(Schedule& doc, Ui& ui, const BlockFilterSwitches& switches) {
  // IsBlockHolder reads belowLine, which ComputeLine sets; with no switch on every row is shown
  // and the line is not needed.
  if (switches.AnyOn()) ComputeLine(doc, ui);
  return DisplayRows(doc, switches);
}

std::vector<std::string> SplitSearchStrings(std::string_view text, bool* limitReached) {
  if (limitReached) *limitReached = false;
  if (text.size() > kSearchTextMax) text = text.substr(0, kSearchTextMax);
  std::vector<std::string> strings;
  std::string current;
  auto take = [&] {
    if (!current.empty()) strings.push_back(current);
    current.clear();
  };
  for (char c : text) {
    // Runs of blanks and commas give empty strings, which take skips: "ab,, cd" gives AB and CD.
    if (c == ' ' || c == ',') {
      take();
      // Once 20 strings are held, the rest of the text is ignored.
      if (strings.size() == kSearchStringsMax) break;
      continue;
    }
    // Only ASCII a-z is raised to upper case; other characters pass unchanged.
    current += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // This takes the last string, which has no separator after it.
  if (strings.size() < kSearchStringsMax) take();
  // The flag is set on exactly 20 strings, so a text holding exactly 20 also reports the limit.
  if (limitReached) *limitReached = strings.size() == kSearchStringsMax;
  return strings;
}

bool MatchesSearch(const Schedule& doc, int32_t e, const std::string& s, const SearchScopes& scopes,
                   TPilot* marks) {
  const TPilot& emp = doc.employees[e];
  bool any = false;
  auto hit = [&](int mark) {
    any = true;
    if (marks) marks->filterMarks[mark] = 1;
  };
  // Every scope is tried even after a hit, so one string can set several marks.
  if (scopes.empNums) {
    char num[16];
    // The number is searched as six digits with leading zeros: 42 becomes "000042", so "0004"
    // matches it.
    std::snprintf(num, sizeof num, "%06d", static_cast<int>(emp.empNumber));
    if (std::string_view(num).find(s) != std::string_view::npos) hit(kMarkEmpNumber);
  }
  // Substring tests are case-sensitive, and the search strings are upper case.
  if (scopes.names && emp.name.find(s) != std::string::npos) hit(kMarkName);
  if (scopes.bids && emp.bidSummary.find(s) != std::string::npos) hit(kMarkBidSummary);
  if (scopes.pairs) {
    const int32_t days = std::min<int32_t>(doc.dayCount, kDaySlots);
    bool found = false;
    for (int32_t d = 0; d < days && !found; ++d) {
      int32_t p = emp.dayAssign[d];
      if (p >= 0 && doc.IsPairingIndex(p) && doc.pairings[p].listingText.find(s) != std::string::npos)
        found = true;
    }
    // Code days are checked up to 31 days past the month, pairings only inside it, and a code must
    // equal the string whole.
    const int32_t codeDays = std::min<int32_t>(doc.dayCount + 31, kDaySlots);
    for (int32_t d = 0; d < codeDays && !found; ++d)
      if (emp.dayAssign[d] == kDayCode && emp.dayCode[d] == s) found = true;
    if (found) hit(kMarkPairingOrCode);
  }
  return any;
}

bool RunBlockSearch(Schedule& doc, Ui& ui, std::string_view text, const SearchScopes& scopes) {
  bool limit = false;
  std::vector<std::string> strings = SplitSearchStrings(text, &limit);
  if (limit) ui.Message("Maximun of 20 Search Strings allowed", "Quillmarshal", Ui::Icon::None);
  const bool empty = strings.empty();
  for (int32_t e = 0; doc.IsEmployeeRow(e); ++e) {
    TPilot& emp = doc.employees[e];
    // Marks are cleared first so that no mark from an earlier search remains.
    emp.filterMarks.fill(0);
    // An empty search passes everyone, so FilterSearch then hides nobody.
    if (empty) {
      emp.filterMarks[kMarkEmptySearch] = 1;
      emp.filterMarks[kMarkPasses] = 1;
      continue;
    }
    for (const std::string& s : strings)
      if (MatchesSearch(doc, e, s, scopes, &emp)) emp.filterMarks[kMarkPasses] = 1;
  }
  return empty;
}

}  // namespace qm
