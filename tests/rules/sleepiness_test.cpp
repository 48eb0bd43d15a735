#include "rules/sleepiness.h"
#include "rules/block_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/duty_fixture.h"

namespace qm {
namespace {

using testing::DutyMonth;

constexpr int32_t kDay = kMinutesPerDay;

// Timeline minute of day n at hh:mm.
constexpr int32_t At(int n, int hh, int mm = 0) {
  return n * kDay + hh * 60 + mm;
}

std::string Figures(const DutySleepiness& d) {
  return FormatKss(d.kssReport) + " " + FormatKss(d.kssMax) + " @" + std::to_string(d.maxAt) + " " +
         FormatKss(d.kssRelease);
}

// A day duty 08:00-16:00 on day 2 and a night duty 22:00 day 4 to 06:00 day 5, nothing else.
const std::vector<DutyTime> kExample = {{At(2, 8), At(2, 16)}, {At(4, 22), At(5, 6)}};

TEST(Sleepiness, WorkedExample) {
  const BlockSleepiness b = PredictSleepiness(kExample);
  // 23:00-07:00 every night, but 23:00-06:30 before the day duty, nothing in the night of the night duty,
  // and 07:00-14:00 on day 5 to recover.
  const std::vector<SleepPiece> first = {{At(0, 23), At(1, 7)}, {At(1, 23), At(2, 6, 30)},
                                         {At(2, 23), At(3, 7)}, {At(3, 23), At(4, 7)},
                                         {At(5, 7), At(5, 14)}, {At(5, 23), At(6, 7)}};
  ASSERT_GE(b.sleeps.size(), first.size());
  EXPECT_EQ(std::vector<SleepPiece>(b.sleeps.begin(), b.sleeps.begin() + 6), first);
  EXPECT_EQ(b.sleeps.size(), 93u);  // the 93 nights, less the one worked, and the recovery
  EXPECT_EQ(b.sleeps.back(), (SleepPiece{At(92, 23), At(93, 7)}));

  ASSERT_EQ(b.duties.size(), 2u);
  EXPECT_EQ(Figures(b.duties[0]), "4.30 4.30 @" + std::to_string(At(2, 8)) + " 3.42");
  EXPECT_EQ(Figures(b.duties[1]), "5.00 7.80 @" + std::to_string(At(5, 4, 25)) + " 7.67");

  const AlertnessCurve curve(b.sleeps);
  ASSERT_TRUE(curve.KssAt(At(3, 15)).has_value());
  EXPECT_EQ(FormatKss(*curve.KssAt(At(3, 15))), "3.24");
  EXPECT_FALSE(curve.KssAt(At(5, 10)).has_value());  // recovering
}

// The sleep rules, each on a day or two of duty placed from day 1 on (the other nights are whole).
TEST(Sleepiness, SleepRules) {
  struct Case {
    const char* name;
    std::vector<DutyTime> duties;
    std::vector<SleepPiece> sleeps;  // the pieces between 23:00 of day 0 and 07:00 of day 4
  } cases[] = {
      {"a piece under 60 minutes is dropped; the recovery overlapping the night's rest merges with it",
       {{At(2, 1, 20), At(2, 3)}},
       {{At(0, 23), At(1, 7)}, {At(2, 4), At(2, 11)}, {At(2, 23), At(3, 7)}, {At(3, 23), At(4, 7)}}},
      {"a piece of exactly 60 minutes is kept",
       {{At(2, 1, 30), At(2, 2)}},
       {{At(0, 23), At(1, 7)},
        {At(1, 23), At(2, 0)},
        {At(2, 3), At(2, 10)},
        {At(2, 23), At(3, 7)},
        {At(3, 23), At(4, 7)}}},
      {"recovery cut by the next duty",
       {{At(1, 22), At(2, 6)}, {At(2, 12), At(2, 14)}},
       {{At(0, 23), At(1, 7)}, {At(2, 7), At(2, 10, 30)}, {At(2, 23), At(3, 7)}, {At(3, 23), At(4, 7)}}},
      {"recovery cut below 60 minutes is dropped",
       {{At(1, 22), At(2, 6)}, {At(2, 9), At(2, 14)}},
       {{At(0, 23), At(1, 7)}, {At(2, 23), At(3, 7)}, {At(3, 23), At(4, 7)}}},
      {"recovery from 02:00 runs through the rest of the night",
       {{At(1, 18), At(2, 1)}},
       {{At(0, 23), At(1, 7)}, {At(2, 2), At(2, 9)}, {At(2, 23), At(3, 7)}, {At(3, 23), At(4, 7)}}},
      {"a release an hour before 11:59 gives recovery",
       {{At(2, 3), At(2, 10, 59)}},
       {{At(0, 23), At(1, 7)},
        {At(1, 23), At(2, 1, 30)},
        {At(2, 11, 59), At(2, 18, 59)},
        {At(2, 23), At(3, 7)},
        {At(3, 23), At(4, 7)}}},
      {"a release an hour before 12:00 does not",
       {{At(2, 3), At(2, 11)}},
       {{At(0, 23), At(1, 7)}, {At(1, 23), At(2, 1, 30)}, {At(2, 23), At(3, 7)}, {At(3, 23), At(4, 7)}}},
      {"a release an hour before 01:59 does not, and the night after it is kept",
       {{At(1, 18), At(2, 0, 59)}},
       {{At(0, 23), At(1, 7)}, {At(2, 1, 59), At(2, 7)}, {At(2, 23), At(3, 7)}, {At(3, 23), At(4, 7)}}},
      {"two duties in one awake stretch: the first release gives no recovery",
       {{At(2, 2), At(2, 4)}, {At(2, 6), At(2, 9)}},
       {{At(0, 23), At(1, 7)},
        {At(1, 23), At(2, 0, 30)},
        {At(2, 10), At(2, 17)},
        {At(2, 23), At(3, 7)},
        {At(3, 23), At(4, 7)}}},
  };
  for (const Case& c : cases) {
    std::vector<SleepPiece> got;
    for (const SleepPiece& p : InferSleep(c.duties)) {
      if (p.start >= At(0, 23) && p.end <= At(4, 7)) got.push_back(p);
    }
    EXPECT_EQ(got, c.sleeps) << c.name;
  }
}

// The duties come from the block's duty timeline: day duties of history and month, a duty code running
// past midnight counted once, a pairing's days each on their own, days without duty left out.
TEST(Sleepiness, DutiesOfTheBlock) {
  DutyMonth m = DutyMonth::April2024();
  m.Duty(4, 1320, 480);  // last month: 22:00 to 06:00, its span repeats it on position 5
  const int trip = m.Pairing(1200, 2 * kDay, {{1200, 420}, {1260, 300}});
  m.Assign(40, trip);
  m.Duty(45, 600, 120);

  const BlockSleepiness b = BlockSleepinessOf(m.Doc(), m.Pilot());
  std::vector<std::pair<int32_t, int32_t>> duties;
  for (const DutySleepiness& d : b.duties) duties.push_back({d.report, d.release});
  const std::vector<std::pair<int32_t, int32_t>> want = {
      {At(4, 22), At(5, 6)}, {At(40, 20), At(41, 3)}, {At(41, 21), At(42, 2)}, {At(45, 10), At(45, 12)}};
  EXPECT_EQ(duties, want);
  EXPECT_FALSE(IsMonthDuty(b.duties[0]));
  EXPECT_TRUE(IsMonthDuty(b.duties[1]));
  EXPECT_EQ(DutyDay(b.duties[2]), 10);

  m.Pilot().empNumber = -1;  // a pairing line has no figures
  EXPECT_TRUE(BlockSleepinessOf(m.Doc(), m.Pilot()).duties.empty());
}

// The kept figures are recomputed only from the first change on: after each change they equal a
// computation from nothing.
TEST(Sleepiness, KeptFiguresFollowEachChange) {
  DutyMonth m = DutyMonth::April2024();
  m.Duty(20, 300, 600);
  const int night = m.Pairing(1320, 480, {{1320, 480}});
  const int day = m.Pairing(480, 600, {{480, 600}});
  m.Assign(35, day);
  m.Assign(40, night);
  UpdateSleepiness(m.Doc(), m.Pilot());
  const auto step = [&m](const char* what, int d, int32_t value) {
    m.Pilot().dayAssign[d] = value;
    UpdateSleepiness(m.Doc(), m.Pilot());
    EXPECT_EQ(m.Pilot().sleepiness, BlockSleepinessOf(m.Doc(), m.Pilot())) << what;
  };
  step("a night put after the others", 15, night);
  step("a night put before them", 6, night);
  step("the first month duty taken off", 4, kDayEmpty);
  step("a day duty the evening before a night", 8, day);

  // The block checks keep the figures from the timeline their fatigue rules build, and a check of an
  // unchanged block keeps them as they are: the same as from nothing, each time.
  SilentUi ui;
  const auto checked = [&](const char* what, int d, int32_t value) {
    m.Pilot().dayAssign[d] = value;
    CheckBlock(m.Doc(), ui, 0, DutyRuleSet::kCurrent);
    EXPECT_EQ(m.Pilot().sleepiness, BlockSleepinessOf(m.Doc(), m.Pilot())) << what;
    CheckBlock(m.Doc(), ui, 0, DutyRuleSet::kCurrent);
    EXPECT_EQ(m.Pilot().sleepiness, BlockSleepinessOf(m.Doc(), m.Pilot())) << what << ", checked again";
  };
  checked("a night taken off", 15, kDayEmpty);
  checked("a day duty put first", 2, day);
  checked("the history duty's day left as it was", 8, day);
}

// A month with the spring change: the duty across the change night runs on base minutes, so the figures
// are those of the same duties in a month without a change.
TEST(Sleepiness, DaylightSavingChangeAddsNoHour) {
  DutyMonth march(Date::Make(1, 3, 2024), Date::Make(31, 3, 2024));  // change on 10 March, day index 9
  ASSERT_EQ(march.Doc().dstShift, 60);
  DutyMonth april = DutyMonth::April2024();
  for (DutyMonth* m : {&march, &april}) {
    const int night = m->Pairing(1320, 480, {{1320, 480}});
    m->Assign(39, night);  // 22:00 on day 8 to 06:00 on day 9
    m->Assign(41, m->Pairing(480, 480, {{480, 480}}));
  }
  const BlockSleepiness b = BlockSleepinessOf(march.Doc(), march.Pilot());
  ASSERT_EQ(b.duties.size(), 2u);
  EXPECT_EQ(b.duties[0].release - b.duties[0].report, 480);
  EXPECT_EQ(b, BlockSleepinessOf(april.Doc(), april.Pilot()));
}

// The worked example moved into the month (days 2 and 4): the largest KSS of the night duty is reached at
// 04:25 the next morning and belongs to the day it reports.
TEST(Sleepiness, LargestAndStatusText) {
  BlockSleepiness b =
      PredictSleepiness({{At(20, 8), At(20, 16)}, {At(33, 8), At(33, 16)}, {At(35, 22), At(36, 6)}});
  TPilot pilot;
  pilot.sleepiness = b;
  int32_t at = 0;
  ASSERT_TRUE(LargestKss(b, 4, &at).has_value());
  EXPECT_EQ(FormatKss(*LargestKss(b, 4)), "7.80");
  EXPECT_EQ(at, At(36, 4, 25));
  EXPECT_EQ(FormatKss(*LargestKss(b, 2)), "4.08");
  EXPECT_EQ(FormatKss(*LargestKss(b, -1)), "7.80");  // the month's largest
  EXPECT_FALSE(LargestKss(b, 5).has_value());        // the day it ends on
  EXPECT_EQ(SleepinessStatusText(pilot, 4), "KSS 7.8 at 04:25");
  EXPECT_EQ(SleepinessStatusText(pilot, 3), "");
  // Last month's duties never count for the month.
  b.duties.erase(b.duties.begin() + 1, b.duties.end());
  EXPECT_FALSE(LargestKss(b, -1).has_value());
}

}  // namespace
}  // namespace qm
