/*
 * Tests the warnings report. SplitMessages breaks a stored '+'-separated message list into items.
 * WarningsReportLines writes exceptions and warnings under the current rules, then again under the
 * old rules. WarningsReportClipboardText joins the lines with CRLF. A report run leaves each block
 * holding its current-rule results and does not set modified.
 */
#include "rules/warnings_report.h"

#include <gtest/gtest.h>

#include "rules/block_checks.h"
#include "rules/message_list.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::FakeUi;
using test::PairingSpec;
using test::ScheduleBuilder;

// April 2026: day index d is the (d + 1)th.

const std::vector<std::string> kHeadings{
    "------- EXCEPTIONS -------",
    "",
    "",
    "------ WARNINGS  ------",
    "",
    "",
    "==================================================",
    "",
    "------- EXCEPTIONS USING OLD RULE CHECKING -------",
    "",
    "",
    "------ WARNINGS USING OLD RULE CHECKING ------",
    "",
};

// A '+' that belongs to a title such as ' 112+ Hours', ' 3+ 12 Hr Duty' or ' 192h+' stays in the
// item; otherwise '+' ends an item, and '++' yields an empty last item.
TEST(SplitMessages, TitlesWithAPlusStayWhole) {
  struct Case {
    const char* list;
    std::vector<std::string> messages;
  } cases[] = {
      {"", {}},
      {"Rest  5+", {"Rest  5"}},
      {" 112+ Hours Hard in 28 on 3 4+Rest  5+", {" 112+ Hours Hard in 28 on 3 4", "Rest  5"}},
      {" 300+ Hours Hard in 90 on C/Out+", {" 300+ Hours Hard in 90 on C/Out"}},
      {" 3+ 12 Hr Duty on 5+ 192h+/28d On 6+", {" 3+ 12 Hr Duty on 5", " 192h+/28d On 6"}},
      // Day items split one per day, a " 3" day included.
      {" Not Qualified for YTZ on 31+ 3+ 12+", {" Not Qualified for YTZ on 31", " 3", " 12"}},
      {"A+B", {"A", "B"}},
      {"A++", {"A", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitMessages(c.list), c.messages) << c.list;
}

// One held pairing with nothing to report gives only the fixed headings and their blank lines.
TEST(WarningsReport, CleanRosterGivesTheHeadingsOnly) {
  ScheduleBuilder b;
  int p = b.AddPairing({.number = 1, .days = {3}});
  int e = b.AddEmployee("ALPHA");
  b.Hold(e, p, 3);
  FakeUi ui;
  EXPECT_EQ(WarningsReportLines(b.doc(), ui), kHeadings);
}

TEST(WarningsReport, OneLinePerMessageAndCurrentRulesAtTheEnd) {
  ScheduleBuilder b;
  // Position 7 gets a rest exception on the 5th; position 2 is not qualified for YTZ on the 4th and 5th.
  int first = b.AddPairing({.number = 1, .onTime = 480, .tafb = 600, .days = {3}});
  // The first pairing releases at 480 + 600 = 1080, 18:00 on day index 3; this one reports at
  // 04:59 the next day, 10:59 later.
  int second = b.AddPairing({.number = 2, .onTime = 299, .days = {4}});
  int ytz3 = b.AddPairing({.number = 3, .days = {3}, .listing = "YUL YTZ"});
  int ytz4 = b.AddPairing({.number = 4, .days = {4}, .listing = "YTZ"});
  // Rows are added in order, so row 1 is B and row 6 is SEVEN, shown as position 7.
  for (const char* name : {"A", "B", "C", "D", "E", "F", "SEVEN"}) b.AddEmployee(name);
  b.Hold(6, first, 3);
  b.Hold(6, second, 4);
  b.Hold(1, ytz3, 3);
  b.Hold(1, ytz4, 4);
  Schedule& doc = b.doc();
  doc.employees[1].noTZ = 1;
  FakeUi ui;
  std::vector<std::string> lines = WarningsReportLines(doc, ui);
  // The exceptions heading and a blank come first, so findings start at index 2; B's second day
  // becomes its own line with the same row prefix.
  std::vector<std::string> exceptions(lines.begin() + 2, lines.begin() + 5);
  EXPECT_EQ(exceptions,
            (std::vector<std::string>{"2  B:  Not Qualified for YTZ on 4", "2  B:  5", "7  SEVEN: Rest  5"}));
  // Three findings push the blank and the warnings heading from indices 2 and 3 down to 5 and 6.
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "------ WARNINGS  ------");
  // The old-rule section has the same findings here.
  auto old = std::find(lines.begin(), lines.end(), "------- EXCEPTIONS USING OLD RULE CHECKING -------");
  ASSERT_NE(old, lines.end());
  // old + 2 skips the heading and the blank; old + 4 also skips B's separate day line.
  EXPECT_EQ(*(old + 2), "2  B:  Not Qualified for YTZ on 4");
  EXPECT_EQ(*(old + 4), "7  SEVEN: Rest  5");

  // Every block holds the current-rule results afterwards; the report doesn't set modified.
  for (int e = 0; e < doc.employeeCount; ++e) {
    // The block as the report left it must equal a fresh current-rule CheckBlock, so the report's
    // last pass on each block used the current rules.
    TPilot reported = doc.employees[e];
    reported.warnings = doc.employees[e].warnings;
    CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
    EXPECT_TRUE(doc.employees[e] == reported) << e;
  }
  EXPECT_EQ(doc.modified, 0);
}

TEST(WarningsReport, ClipboardTextEndsEveryLineWithCrLf) {
  // Blank lines get their own CRLF too, and no lines give an empty string.
  EXPECT_EQ(WarningsReportClipboardText({"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(WarningsReportClipboardText({}), "");
}

}  // namespace
}  // namespace qm
