// Block filters and search: which employees the block grid shows, in which order. Seven switches hide or
// show groups of blocks (leave, completed, check pilots, block holders, LTC); the search marks the
// employees whose name, employee number, pairings and codes or bid summary hold one of the search strings,
// and the eighth switch shows only them. The result is the display-row list: display row r shows employee
// rows[r], and every click on a grid row is mapped back to an employee through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// Commands of the eight toggles.
enum BlockFilterCommand : int {
  kCmdFilterSearch = 550,
  kCmdHideCheckPilots = 551,
  kCmdHideCompleted = 552,
  kCmdHideLeaveBlocks = 553,
  kCmdHideBlockHolders = 554,
  kCmdShowCCP = 555,
  kCmdShowLTC = 556,
  kCmdShowBlockHolders = 557,
};

struct BlockFilterSwitches {
  bool hideLeaveBlocks = false;   // HideLeaveBlocks
  bool hideCompleted = false;     // HideCompleted
  bool hideCheckPilots = false;   // HideCheckPilots
  bool hideBlockHolders = false;  // HideBlockHolders
  bool showBlockHolders = false;  // ShowBlockHolders
  bool showCCP = false;           // ShowCCP
  bool showLTC = false;           // ShowLTC
  bool filterSearch = false;      // FilterSearch

  bool AnyHide() const { return hideLeaveBlocks || hideCompleted || hideCheckPilots || hideBlockHolders; }
  bool AnyShow() const { return showBlockHolders || showCCP || showLTC; }
  bool AnyOn() const { return AnyHide() || AnyShow() || filterSearch; }
  // The switch of a command 550..557 (null for any other number).
  bool* Of(int command);
  bool operator==(const BlockFilterSwitches&) const = default;
};

// A toggle command: a hide toggle (551-554) turns the show switches off, a show toggle (555-557) the hide
// switches, then the command's own switch flips; 550 flips FilterSearch alone. Returns false for any other
// number.
bool ToggleBlockFilter(BlockFilterSwitches& switches, int command);

// Block holder: neither bidReserveOrLOA nor belowLine. Check pilot: specialQual 2, 3 or 4. LTC: 1.
bool IsBlockHolder(const TPilot& emp);
bool IsCheckPilot(const TPilot& emp);
bool IsLtc(const TPilot& emp);

// The display rows for the switches, from the employees' current belowLine and search marks (no switch on:
// every roster row in order).
std::vector<int32_t> DisplayRows(const Schedule& doc, const BlockFilterSwitches& switches);
// RefreshRows' computation: when any switch is on ComputeLine runs first, then DisplayRows.
std::vector<int32_t> RefreshDisplayRows(Schedule& doc, Ui& ui, const BlockFilterSwitches& switches);

// The search scopes (check boxes "Names", "Emp Nums", "Pairs + Abs", "Bids").
struct SearchScopes {
  bool names = true;
  bool empNums = true;
  bool pairs = true;
  bool bids = true;
};

// The longest search text the search edit takes, and the most search strings used.
constexpr size_t kSearchTextMax = 99;
constexpr size_t kSearchStringsMax = 20;

// The search strings of a search text: the text (cut to 99 characters) in upper case, cut at every blank
// and comma, empty strings skipped, at most 20. `limitReached` is set when the 20th string was taken.
std::vector<std::string> SplitSearchStrings(std::string_view text, bool* limitReached = nullptr);

// Whether employee e matches one search string in the scopes (sets the scope's mark 93..96 when given).
bool MatchesSearch(const Schedule& doc, int32_t e, const std::string& s, const SearchScopes& scopes,
                   TPilot* marks = nullptr);

// RunSearch: recomputes every employee's filterMarks from the text and the scopes (an empty search sets 98
// and 99 on everybody; otherwise 99 on each employee matching any string). When the 20th string is taken
// "Maximun of 20 Search Strings allowed" (caption "Quillmarshal") is shown and the rest ignored. Returns
// whether the search is empty.
bool RunBlockSearch(Schedule& doc, Ui& ui, std::string_view text, const SearchScopes& scopes);

}  // namespace qm
