// Block filters and search: each switch alone and the group rules of the toggles, the display rows, the
// search strings and the four scopes.
#include <gtest/gtest.h>

#include "rules/block_filters.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ScheduleBuilder;

// Six employees, one of each kind the switches know.
struct BlockFixture {
  BlockFixture() {
    holder = b.AddEmployee("HOLDER ANNA", 1234);   // block holder
    reserve = b.AddEmployee("RESERVE BOB", 5678);  // bids reserve
    leave = b.AddEmployee("LEAVE CARL", 120034);   // whole month on leave, below the line
    checker = b.AddEmployee("CHECK DAVE", 4321);   // check pilot
    ltc = b.AddEmployee("LTC EVE", 999);           // LTC, completed
    below = b.AddEmployee("BELOW FRANK", 77);      // below the line
    Schedule& doc = b.doc();
    doc.employees[reserve].bidReserveOrLOA = 1;
    doc.employees[leave].wholeMonthLeave = 1;
    doc.employees[leave].belowLine = 1;
    doc.employees[checker].specialQual = 3;
    doc.employees[ltc].specialQual = 1;
    doc.employees[ltc].blockComplete = 1;
    doc.employees[below].belowLine = 1;
    for (int e = 0; e < doc.employeeCount; ++e) doc.employees[e].filterMarks[kMarkPasses] = 1;
  }
  ScheduleBuilder b;
  int holder, reserve, leave, checker, ltc, below;
};

TEST(BlockFilters, EachSwitchAloneAndTheNamedCombinations) {
  BlockFixture f;
  struct Case {
    std::vector<int> commands;
    std::vector<int32_t> rows;
  };
  const std::vector<Case> cases = {
      {{}, {0, 1, 2, 3, 4, 5}},
      {{kCmdHideLeaveBlocks}, {0, 1, 3, 4, 5}},
      {{kCmdHideCompleted}, {0, 1, 2, 3, 5}},
      {{kCmdHideCheckPilots}, {0, 1, 2, 4, 5}},
      {{kCmdHideBlockHolders}, {1, 2, 5}},  // holder, check pilot and LTC employees hold blocks
      {{kCmdShowBlockHolders}, {0, 3, 4}},
      {{kCmdShowCCP}, {3}},
      {{kCmdShowLTC}, {4}},
      {{kCmdHideLeaveBlocks, kCmdHideCompleted}, {0, 1, 3, 5}},
      {{kCmdShowCCP, kCmdShowLTC}, {3, 4}},
      // A show toggle releases the hide switches: only LTC, leave blocks included.
      {{kCmdHideLeaveBlocks, kCmdShowLTC}, {4}},
      // A hide toggle releases the show switches.
      {{kCmdShowLTC, kCmdHideCheckPilots}, {0, 1, 2, 4, 5}},
      // Pressing a toggle twice releases it.
      {{kCmdHideCompleted, kCmdHideCompleted}, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    BlockFilterSwitches s;
    for (int cmd : c.commands) ASSERT_TRUE(ToggleBlockFilter(s, cmd));
    EXPECT_FALSE(s.AnyHide() && s.AnyShow());
    EXPECT_EQ(DisplayRows(f.b.doc(), s), c.rows) << ::testing::PrintToString(c.commands);
  }
  BlockFilterSwitches s;
  EXPECT_FALSE(ToggleBlockFilter(s, 558));
}

TEST(BlockFilters, SearchSwitchKeepsOnlyMatchesAndLeavesTheOthersAlone) {
  BlockFixture f;
  FakeUi ui;
  BlockFilterSwitches s;
  ToggleBlockFilter(s, kCmdHideCompleted);
  ToggleBlockFilter(s, kCmdFilterSearch);
  EXPECT_TRUE(s.hideCompleted);  // 550 leaves the other switches as they are
  // Empty search: everybody passes, the other switches still apply.
  EXPECT_TRUE(RunBlockSearch(f.b.doc(), ui, "   ", SearchScopes{}));
  EXPECT_EQ(DisplayRows(f.b.doc(), s), (std::vector<int32_t>{0, 1, 2, 3, 5}));
  for (int e = 0; e < 6; ++e) {
    EXPECT_EQ(f.b.doc().employees[e].filterMarks[kMarkEmptySearch], 1);
    EXPECT_EQ(f.b.doc().employees[e].filterMarks[kMarkPasses], 1);
  }
  EXPECT_FALSE(RunBlockSearch(f.b.doc(), ui, "eve dave", SearchScopes{}));
  EXPECT_EQ(DisplayRows(f.b.doc(), s), (std::vector<int32_t>{3}));  // EVE's block is completed
  EXPECT_EQ(f.b.doc().employees[3].filterMarks[kMarkEmptySearch], 0);
  EXPECT_EQ(f.b.doc().employees[3].filterMarks[kMarkName], 1);
}

TEST(BlockFilters, SearchStringsSplitAtBlanksAndCommas) {
  EXPECT_EQ(SplitSearchStrings("anna, 1234"), (std::vector<std::string>{"ANNA", "1234"}));
  EXPECT_TRUE(SplitSearchStrings("  , ,").empty());
  bool limit = false;
  std::string text;
  for (int i = 0; i < 25; ++i) text += "S" + std::to_string(i) + " ";
  std::vector<std::string> got = SplitSearchStrings(text, &limit);
  EXPECT_TRUE(limit);
  ASSERT_EQ(got.size(), 20u);
  EXPECT_EQ(got.back(), "S19");
  // Longer than the edit allows: the text is cut to 99 characters, so a word crossing the end is cut.
  std::string longText = std::string(95, ' ') + "ABCDEFGH";
  EXPECT_EQ(SplitSearchStrings(longText), std::vector<std::string>{"ABCD"});
  EXPECT_EQ(SplitSearchStrings("X", &limit), std::vector<std::string>{"X"});
  EXPECT_FALSE(limit);
}

TEST(BlockFilters, TooManySearchStringsSaysSoAndUsesTheFirstTwenty) {
  BlockFixture f;
  FakeUi ui;
  std::string text;
  for (int i = 0; i < 21; ++i) text += "Q" + std::to_string(i) + ",";
  text += "FRANK";
  RunBlockSearch(f.b.doc(), ui, text, SearchScopes{});
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Maximun of 20 Search Strings allowed"});
  EXPECT_EQ(f.b.doc().employees[f.below].filterMarks[kMarkPasses], 0);
}

TEST(BlockFilters, SearchInEachScope) {
  BlockFixture f;
  Schedule& doc = f.b.doc();
  int p = f.b.AddPairing({.number = 812, .days = {2}, .listing = "V0812 YYZ VACATION YUL"});
  f.b.Hold(f.reserve, p, 2);
  f.b.Code(f.checker, 5, {.code = "VAC"});
  f.b.Code(f.ltc, 6, {.code = "VACX"});
  doc.employees[f.below].bidSummary = "(1). OFF 3-5 VACANCY";
  doc.employees[f.holder].bidSummary = "lower case vac";
  SearchScopes none{.names = false, .empNums = false, .pairs = false, .bids = false};
  struct Case {
    std::string text;
    SearchScopes scopes;
    std::vector<int> passing;
  };
  const std::vector<Case> cases = {
      {"anna", {.names = true, .empNums = false, .pairs = false, .bids = false}, {f.holder}},
      {"anna", none, {}},
      // "%06d": 1234 is 001234, 120034 contains 0034 as well.
      {"0034", {.names = false, .empNums = true, .pairs = false, .bids = false}, {f.leave}},
      {"00123", {.names = false, .empNums = true, .pairs = false, .bids = false}, {f.holder}},
      // A code matches only exactly; a pairing's listing anywhere.
      {"VAC", {.names = false, .empNums = false, .pairs = true, .bids = false}, {f.reserve, f.checker}},
      {"VAC", {.names = false, .empNums = false, .pairs = false, .bids = true}, {f.below}},
      {"VAC", SearchScopes{}, {f.reserve, f.checker, f.below}},
      {"", none, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    FakeUi ui;
    RunBlockSearch(doc, ui, c.text, c.scopes);
    std::vector<int> passing;
    for (int e = 0; e < doc.employeeCount; ++e)
      if (doc.employees[e].filterMarks[kMarkPasses]) passing.push_back(e);
    EXPECT_EQ(passing, c.passing) << c.text;
  }
}

TEST(BlockFilters, RefreshRunsTheLineOnlyWhenASwitchIsOn) {
  BlockFixture f;
  FakeUi ui;
  Schedule& doc = f.b.doc();
  // No switch: the identity, belowLine untouched.
  EXPECT_EQ(RefreshDisplayRows(doc, ui, {}), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(doc.employees[f.below].belowLine, 1);
  BlockFilterSwitches s;
  ToggleBlockFilter(s, kCmdShowBlockHolders);
  // The line is recomputed first: with no open time everybody is at or above it.
  std::vector<int32_t> rows = RefreshDisplayRows(doc, ui, s);
  for (int32_t e : rows) EXPECT_TRUE(IsBlockHolder(doc.employees[e]));
  EXPECT_EQ(rows, DisplayRows(doc, s));
}

}  // namespace
}  // namespace qm
