/*
 * Checks the TPilot record. Clear resets it to defaults but keeps reservedD, warnings and
 * belowLine. Copy assignment keeps the target's own warnings, while a copy-constructed record
 * starts with none. The other tests cover how the whole-month-leave flag, reserve days and the
 * last-89 hard times are derived from day arrays and stored text.
 */
#include "model/employee.h"

#include <gtest/gtest.h>

#include <string>

#include "support/record_samples.h"

namespace qm {
namespace {

// After Clear the record must equal a default TPilot with only the three kept fields set. Any
// field that Clear leaves unreset fails the comparison.
TEST(PilotRecord, ClearKeepsReservedWarningsAndBelowLine) {
  TPilot p = test::FilledPilot();
  p.Clear();
  TPilot expected;
  expected.reservedD = 44;
  expected.warnings = "warning+";
  expected.belowLine = 1;
  EXPECT_TRUE(p == expected);
  for (int d = 0; d < kDaySlots; ++d) EXPECT_EQ(p.dayAssign[d], kDayEmpty);
  EXPECT_EQ(p.frenchUpToDate, 1);
  EXPECT_EQ(p.exported, 1);
  EXPECT_EQ(p.empNumber, 0);
  EXPECT_EQ(p.BlockCredit(), 0);
}

TEST(PilotRecord, CopyTakesEverythingButWarnings) {
  const TPilot source = test::FilledPilot();
  TPilot target;
  target.warnings = "own warning+";
  target = source;
  EXPECT_EQ(target.warnings, "own warning+");
  TPilot expected = source;  // a copy starts without warnings
  EXPECT_EQ(expected.warnings, "");
  expected.warnings = "own warning+";
  EXPECT_TRUE(target == expected);
  EXPECT_EQ(target.name, source.name);
  EXPECT_EQ(target.dayDetail, source.dayDetail);
}

// wholeMonthLeave is preset to the opposite of the answer, so each case proves the method writes
// the flag. Only the first dayCount codes are read, and the codes match by exact case.
TEST(PilotRecord, WholeMonthLeave) {
  struct Case {
    const char* what;
    std::vector<std::string> codes;  // day 0.. ; missing days empty
    int32_t dayCount;
    int32_t expected;
  };
  const Case cases[] = {
      {"LOA on all days", std::vector<std::string>(30, "LOA"), 30, 1},
      {"LOA and MED", {"LOA", "MED", "LOA", "MED"}, 4, 1},
      {"every leave code", {"LOA", "PSD", "UTF", "MAT", "MED", "WCB", "LTD", "PWC", "MOD"}, 9, 1},
      {"one VAC", {"LOA", "VAC", "LOA", "LOA"}, 4, 0},
      {"one empty day", {"LOA", "LOA", "", "LOA"}, 4, 0},
      {"lower case is not a leave code", {"loa", "LOA"}, 2, 0},
      {"days after the month do not count", {"LOA", "LOA", "VAC"}, 2, 1},
      {"no month set", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPilot p;
    p.wholeMonthLeave = 1 - c.expected;
    for (std::size_t d = 0; d < c.codes.size(); ++d) p.dayCode[d] = c.codes[d];
    EXPECT_EQ(p.UpdateWholeMonthLeave(c.dayCount), c.expected);
    EXPECT_EQ(p.wholeMonthLeave, c.expected);
  }
}

// HasReserveDay(n) looks only at days below n, so day 30 counts from n = 31.
TEST(PilotRecord, ReserveDayWithinTheMonth) {
  TPilot p;
  EXPECT_FALSE(p.HasReserveDay(30));
  p.dayDetail[30][kDetailReserve] = 1;
  EXPECT_FALSE(p.HasReserveDay(30));
  EXPECT_TRUE(p.HasReserveDay(31));
}

// The text holds 89 four-digit values, 356 characters. One character short, parsing writes nothing
// and every value stays at -1.
TEST(PilotRecord, Last89HardNeedsTheWholeText) {
  std::string text;
  for (int i = 0; i < 89; ++i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", i * 7);
    text += buf;
  }
  ASSERT_EQ(text.size(), 356u);
  TPilot p;
  p.last89Hard.fill(-1);
  p.last89HardText = text.substr(0, 355);
  p.ParseLast89Hard();
  for (int i = 0; i < 89; ++i) EXPECT_EQ(p.last89Hard[i], -1);
  p.last89HardText = text;
  p.ParseLast89Hard();
  for (int i = 0; i < 89; ++i) EXPECT_EQ(p.last89Hard[i], i * 7);
}

}  // namespace
}  // namespace qm
