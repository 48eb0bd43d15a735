// Guess the Bid: the days and pairings read from each numbered preference of a bid, the day-off requests
// and the saved filter made from them, and the text shown for a saved filter.
#include <gtest/gtest.h>

#include "rules/bid_guess.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ScheduleBuilder;
using Days = std::vector<int>;

// April 2026 (1 April is a Wednesday; weekends 4-5, 11-12, 18-19, 25-26) with pairings V8101..V8103.
struct BidFixture {
  explicit BidFixture(Date first = Date::Make(1, 4, 2026), Date last = Date::Make(30, 4, 2026))
      : b(kCaptains, first, last) {
    for (int number : {8101, 8102, 8103}) b.AddPairing({.number = number, .days = {1}});
    e = b.AddEmployee("PILOT");
  }
  Schedule& doc() { return b.doc(); }
  ScheduleBuilder b;
  FakeUi ui;
  int e = 0;
};

TEST(BidGuess, ReadsEachPreferenceForm) {
  struct Case {
    std::string bid;
    int preference;  // 1..8
    Days days;
    Days pairings;
  };
  const Days weekends = {4, 5, 11, 12, 18, 19, 25, 26};
  const std::vector<Case> cases = {
      {"(2). OFF 14-16 V8101\n", 2, {14, 15, 16}, {8101}},
      {"(1). OFF 16-14\n", 1, {16, 15, 14}, {}},
      {"(1). off 3,7, v8102\n", 1, {3, 7}, {8102}},  // lower case, commas
      {"(3). WEEKENDS OFF\n", 3, weekends, {}},
      {"(3). WEEKENDS V8103\n", 3, {}, {8103}},        // WEEKENDS without OFF
      {"(4). 3 5 V8101\n", 4, {}, {8101}},             // days only with OFF
      {"(1). OFF 3\n(1). OFF 4\n", 1, {3}, {}},        // the first "(1)." counts
      {"(8). OFF 3 V8101", 8, {}, {}},                 // no line feed after the last line
      {"(1).X\n", 1, {}, {}},                          // a line shorter than two characters
      {"(1) OFF 3\n(2)OFF 4\n", 1, {}, {}},            // no "(1)." at all
      {"(5). V9999 X8101 V0 V 8101 VX\n", 5, {}, {}},  // unknown number, wrong letter, no number
      {"(1). OFF 0 31 45 -5 3\n", 1, {3}, {}},         // days that are not in April
      {"(1). OFF 28-31\n", 1, {28}, {}},               // a range that leaves the month reads its first day
      {"(1). OFF 8101-2 V8101-3\n", 1, {}, {8101}},
      {"(6). OFF 20 20-21 V8102 V8102\n", 6, {20, 21}, {8102}},  // twice in one preference: the last place
  };
  for (const Case& c : cases) {
    BidFixture f;
    BidGuess guess = GuessTheBid(f.doc(), c.bid);
    BidGuess expected;
    expected.days[c.preference - 1] = c.days;
    expected.pairings[c.preference - 1] = c.pairings;
    EXPECT_EQ(guess, expected) << c.bid;
  }
}

TEST(BidGuess, ValuesAskedInSeveralPreferencesStayInTheLowestAtTheirLastPlace) {
  BidFixture f;
  BidGuess guess = GuessTheBid(f.doc(),
                               "JONES    001234\n(5). OFF 3 9 V8101 V8102\n(2). OFF 9 V8101\n"
                               "(3). V8103, V8102, V8103 OFF 10-8\n");
  EXPECT_EQ(guess.days[1], (Days{9}));
  EXPECT_EQ(guess.days[2], (Days{10, 8}));  // 9 is in preference 2
  EXPECT_EQ(guess.days[4], (Days{3}));
  EXPECT_EQ(guess.pairings[1], (Days{8101}));
  EXPECT_EQ(guess.pairings[2], (Days{8102, 8103}));
  EXPECT_TRUE(guess.pairings[4].empty());
  EXPECT_EQ(FormatBidGuess(guess),
            "--- Requested Days Off ---\n09, \n10, 08, \n03, \n\n"
            "--- Requested Pairings ---\n8101, \n8102, 8103, \n");
  EXPECT_EQ(FormatBidGuess(BidGuess{}), "--- Requested Days Off ---\n\n--- Requested Pairings ---\n");
}

TEST(BidGuess, KeepsThirtyTwoPlacesPerPreferenceBeforeRemovingRepeats) {
  BidFixture f;
  // Eight weekend days, then 1..30: the places past 32 are dropped, and the weekend days that 1..24
  // repeat leave their early places.
  BidGuess guess = GuessTheBid(f.doc(), "(1). WEEKENDS OFF 1-30\n");
  Days expected = {25, 26};
  for (int v = 1; v <= 24; ++v) expected.push_back(v);
  EXPECT_EQ(guess.days[0], expected);
}

TEST(BidGuess, RangesCrossTheMonthsEndAndPairingsNeedTwoLoaded) {
  BidFixture feb(Date::Make(31, 1, 2024), Date::Make(1, 3, 2024));
  EXPECT_EQ(GuessTheBid(feb.doc(), "(1). OFF 31-2\n").days[0], (Days{31, 1, 2}));
  EXPECT_EQ(GuessTheBid(feb.doc(), "(1). OFF 2-31\n").days[0], (Days{2, 1, 31}));

  ScheduleBuilder one;
  one.AddPairing({.number = 8101, .days = {1}});
  EXPECT_TRUE(GuessTheBid(one.doc(), "(1). V8101\n").pairings[0].empty());
}

TEST(BidGuess, DayOffRequestsGetOneCodePerPreferenceOrPerRunOfDates) {
  BidFixture f;
  TPilot& p = f.doc().employees[f.e];
  p.dayOffRequest[2] = 13;   // RGD from the bids import on the 3rd
  p.dayOffRequest[27] = 25;  // an earlier run's X6: cleared
  p.dayOffRequest[28] = 4;   // X4 set by hand: kept
  BidGuess guess =
      GuessTheBid(f.doc(), "(1). OFF 3-5\n(2). OFF 20\n(3). OFF 10 6 7 22\n(4). OFF 29\n(5). OFF 28\n");
  ASSERT_TRUE(SetDayOffRequests(f.doc(), f.e, guess, f.ui));
  std::vector<int> codes(30);
  for (int d = 0; d < 30; ++d) codes[d] = p.dayOffRequest[d];
  std::vector<int> expected(30, 0);
  expected[2] = 13;                // kept
  expected[3] = expected[4] = 20;  // X1
  expected[19] = 21;               // X2
  expected[9] = 22;                // X3: 10, then a new run
  expected[5] = expected[6] = 23;  // X4: 6-7
  expected[21] = 24;               // X5: 22
  expected[28] = 4;                // preference 4 set nothing
  expected[27] = 25;               // so preference 5 follows with X6
  EXPECT_EQ(codes, expected);
  EXPECT_TRUE(f.doc().modified);
  EXPECT_TRUE(f.ui.events.empty());
  ASSERT_EQ(f.ui.changes.size(), 1u);
  EXPECT_EQ(f.ui.changes[0].rows, std::vector<int32_t>{f.e});

  EXPECT_FALSE(SetDayOffRequests(f.doc(), 5, guess, f.ui));
}

TEST(BidGuess, FebruaryAsksAboutTheFirstAndMarchSkipsIt) {
  struct Case {
    Date first, last;
    Ui::Answer answer;
    std::vector<int> set;  // day indexes that get X1
  };
  const std::vector<Case> cases = {
      {Date::Make(31, 1, 2024), Date::Make(1, 3, 2024), Ui::Answer::Yes, {0, 1, 2}},
      {Date::Make(31, 1, 2024), Date::Make(1, 3, 2024), Ui::Answer::No, {0, 2, 30}},
      // A 30-day period: the 1st of March is day index 29.
      {Date::Make(31, 1, 2026), Date::Make(1, 3, 2026), Ui::Answer::No, {0, 2, 29}},
  };
  for (const Case& c : cases) {
    BidFixture f(c.first, c.last);
    f.ui.Answer(c.answer);
    ASSERT_TRUE(SetDayOffRequests(f.doc(), f.e, GuessTheBid(f.doc(), "(1). OFF 31-2\n"), f.ui));
    EXPECT_EQ(f.ui.Questions(), std::vector<std::string>{"Is this request Feb 1st Off"});
    std::vector<int> set;
    for (int d = 0; d < static_cast<int>(kDaySlots); ++d)
      if (f.doc().employees[f.e].dayOffRequest[d] == 20) set.push_back(d);
    EXPECT_EQ(set, c.set);
  }

  BidFixture march(Date::Make(2, 3, 2026), Date::Make(1, 4, 2026));
  BidGuess guess;
  guess.days[0] = {1, 3};
  ASSERT_TRUE(SetDayOffRequests(march.doc(), march.e, guess, march.ui));
  EXPECT_EQ(
      march.ui.Messages(),
      std::vector<std::string>{"March 1st Is Not in This Schedule Period. Ignoring request for March 1st"});
  EXPECT_EQ(march.doc().employees[march.e].dayOffRequest[1], 20);  // the 3rd
  EXPECT_EQ(march.doc().employees[march.e].dayOffRequest[30], 0);  // 1 April
}

TEST(BidGuess, SetFiltersKeepsTheTextAndReportsUnknownNumbers) {
  BidFixture f;
  TPilot& p = f.doc().employees[f.e];
  p.bidText = "0101TEXTYUL,!YVR;";
  BidGuess guess;
  guess.pairings[0] = {8102, 7777};
  guess.pairings[2] = {8101};
  ASSERT_TRUE(SetBidFilters(f.doc(), f.e, guess, f.ui));
  EXPECT_EQ(p.bidText, "81028101TEXTYUL,!YVR;");
  EXPECT_EQ(f.ui.Messages(),
            std::vector<std::string>{"The following Pair Numbers were Not Found in the "
                                     "Pairings. They Will Not be Added to the Filters. 7777 "});

  p.bidText = "8101TEXT";
  ASSERT_TRUE(SetBidFilters(f.doc(), f.e, BidGuess{}, f.ui));
  EXPECT_EQ(p.bidText, "");
  p.bidText = "8101TEXTYUL;";
  ASSERT_TRUE(SetBidFilters(f.doc(), f.e, BidGuess{}, f.ui));
  EXPECT_EQ(p.bidText, "TEXTYUL;");
  EXPECT_FALSE(SetBidFilters(f.doc(), -1, guess, f.ui));
}

TEST(BidGuess, FiltersPaneText) {
  const std::string head = "--- Pairing Filters: ---\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", head + "No Filters. Click to Edit\n"},
      {"81018102", head + "No Filters. Click to Edit\n"},
      {"8101TEXT", head + "Always Show:\n8101, \n"},
      {"TEXTYUL,YVR", head + "Always Show:\n\n"},  // no ";": the words are not shown
      {"81010042TEXTYUL,!YVR,LHR,!ZRH;",
       head + "Always Show:\n8101, 0042, \nAlso Show Pairings Containing:\nYUL,LHR,\n"
              "But Not Containing:\nYVR,ZRH,"},
      {"TEXT!YVR;", head + "Always Show:\n\nBut Not Containing:\nYVR,"},
  };
  for (const auto& [bidText, shown] : cases) EXPECT_EQ(FormatBidFilters(bidText), shown) << bidText;
}

}  // namespace
}  // namespace qm
