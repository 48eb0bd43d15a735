// The 192-hours-of-duty-in-28-days check reads the duty sums that the duty-period rules (old rules) or the
// fatigue rules (current rules) rebuild just before it inside CheckBlock.
#include <gtest/gtest.h>

#include "rules/block_checks.h"
#include "rules/duty_fixture.h"
#include "support/fake_ui.h"

namespace qm {
namespace {

TEST(Duty28Days, CheckBlockMarksTheDayWhoseTwentyEightDaySumPassesTheLimit) {
  struct Case {
    int32_t dutyPerDay;  // on days 0..27: 28 days, the sum lands on day 27
    bool marked;
  };
  // 28 x 420 = 11760 is above 11520; 28 x 411 = 11508 is not.
  const Case cases[] = {{420, true}, {411, false}};
  for (const Case& c : cases) {
    for (bool oldRules : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.dutyPerDay << " old rules " << oldRules);
      auto month = qm::testing::DutyMonth::April2024();
      for (int d = 0; d < 28; ++d) month.Duty(31 + d, 480, c.dutyPerDay);
      test::FakeUi ui;
      CheckBlock(month.Doc(), ui, 0, oldRules ? DutyRuleSet::kOld : DutyRuleSet::kCurrent);
      const TPilot& p = month.Pilot();
      EXPECT_EQ(p.dutyRecords[31 + 27][2], 28 * c.dutyPerDay);
      // Other rules mark days of such a month too, so the check is told by its own message.
      const std::size_t at = p.illegalities.find(" 192h+/28d On");
      const std::string item =
          at == std::string::npos ? "" : p.illegalities.substr(at, p.illegalities.find('+', at + 6) - at + 1);
      EXPECT_EQ(item, c.marked ? " 192h+/28d On 28+" : "") << p.illegalities;
      if (c.marked) {
        EXPECT_NE(p.dayIllegal[27], 0);
      }
    }
  }
}

// Every day after the month whose 28-day sum is over the limit is marked, though the list ends at the
// first: 500 minutes every day of May 2024 gives June 1-4 the sums 13500, 13000, 12500 and 12000.
TEST(Duty28Days, EveryCarriedOutDayIsMarkedAndTheListEndsAtTheFirst) {
  qm::testing::DutyMonth month(Date::Make(1, 5, 2024), Date::Make(31, 5, 2024));
  month.Doc().crewType = kFirstOfficers;
  for (int d = 0; d < 31; ++d) month.Duty(31 + d, 480, 500);
  test::FakeUi ui;
  CheckBlock(month.Doc(), ui, 0, DutyRuleSet::kCurrent);
  const TPilot& p = month.Pilot();
  EXPECT_EQ(p.dutyRecords[31 + 34][2], 12000);
  for (int d = 31; d <= 34; ++d) EXPECT_NE(p.dayIllegal[d], 0) << d;
  EXPECT_NE(p.illegalities.find(" 31 C/O.+"), std::string::npos) << p.illegalities;
}

}  // namespace
}  // namespace qm
