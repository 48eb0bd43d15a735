#include "rules/auto_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "files/schedule_file.h"
#include "rules/assignment_engine.h"
#include "rules/block_checks.h"
#include "rules/block_totals.h"
#include "rules/build_blocks.h"
#include "rules/undo_list.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ScheduleBuilder;

std::set<std::string> ExceptionMessages(const TPilot& emp) {
  std::set<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < emp.illegalities.size(); ++i) {
    if (emp.illegalities[i] != '+') continue;
    out.insert(emp.illegalities.substr(start, i - start));
    start = i + 1;
  }
  return out;
}

void RecheckAll(Schedule& doc) {
  SilentUi quiet;
  for (int e = 0; e < doc.employeeCount; ++e) {
    CheckBlock(doc, quiet, e, DutyRuleSet::kCurrent);
    ComputeCredit(doc, quiet, e, false);
  }
  if (doc.crewType == kCaptains) CheckTwoCaptains(doc, quiet);
}

// A month of 10 captains and 40 pairings of one to three days at random hours, some held already (one
// of them locked), vacations, requested days off and a reserve bidder, from one seed.
void RandomMonth(ScheduleBuilder& b, uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  for (int i = 0; i < 40; ++i) {
    const int length = 1 + pick(3);
    std::vector<int> days;
    for (int k = 0; k < 3; ++k) {
      const int d = pick(30);
      if (std::find(days.begin(), days.end(), d) == days.end()) days.push_back(d);
    }
    b.AddPairing({.number = 100 + i,
                  .onTime = 300 + pick(14) * 60,
                  .tafb = (length - 1) * 1440 + 480 + pick(5) * 60,
                  .length = length,
                  .credit = 300 * length + pick(4) * 60,
                  .days = days});
  }
  for (int e = 0; e < 10; ++e) b.AddEmployee("EMP " + std::to_string(e));
  Schedule& doc = b.doc();
  doc.blockMax = 3600;
  doc.blockAvg = 3000;
  doc.blockMin = 2400;
  doc.employees[9].bidReserveOrLOA = 1;
  for (int e = 0; e < 9; ++e) {
    b.Code(e, pick(30), {});
    const int request = pick(30);
    if (doc.employees[e].dayAssign[request] == kDayEmpty) doc.employees[e].dayOffRequest[request] = 13;
  }
  // Hold a few occurrences already, each on a free day of some employee; the first is locked.
  int held = 0;
  for (int p = 0; p < 40 && held < 6; p += 7) {
    for (int d = 0; d < 30; ++d) {
      if (doc.pairings[p].daysOfOp[d] != kPairOpen) continue;
      const int e = pick(9);
      TPilot& emp = doc.employees[e];
      bool free = true;
      for (int k = std::max(0, d - 3); k < d + doc.pairings[p].length + 1 && k < kDaySlots; ++k)
        free = free && emp.dayAssign[k] == kDayEmpty && emp.dayOffRequest[k] == 0;
      if (!free) continue;
      b.Hold(e, p, d);
      if (held == 0) emp.dayLocked[d] = 1;
      ++held;
      break;
    }
  }
  // The pairings as Build Blocks leaves them (validated), which is how the builder judges its proposals.
  for (int p = 0; p <= doc.lastPairIndex; ++p) doc.pairings[p].Validate(doc.dayCount, doc.airportTable);
  RecheckAll(doc);
}

// Every proposal adds no exception to any block, touches no request, code, lock or existing assignment,
// stays within every block's maximum, needs no question when accepted, and comes again for the same seed.
TEST(AutoBuild, RandomMonthsStayLegalAndLeaveWhatWasThere) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ScheduleBuilder b;
    RandomMonth(b, seed);
    Schedule& doc = b.doc();
    struct Before {
      std::set<std::string> exceptions;
      std::array<int32_t, kDaySlots> dayAssign;
      std::array<int8_t, kDaySlots> requests;
      std::array<uint8_t, kDaySlots> locked;
      std::array<uint8_t, kDaySlots> illegal;
    };
    std::vector<Before> before;
    for (int e = 0; e < doc.employeeCount; ++e) {
      const TPilot& emp = doc.employees[e];
      before.push_back(
          {ExceptionMessages(emp), emp.dayAssign, emp.dayOffRequest, emp.dayLocked, emp.dayIllegal});
    }
    const int64_t openBefore = MeasureOpenTime(doc).open;

    AutoBuildOptions options;
    options.seed = seed;
    options.maxSteps = 40;
    const AutoBuildResult result = AutoBuild(doc, options);
    EXPECT_EQ(AutoBuild(doc, options).assignments, result.assignments);
    ASSERT_FALSE(result.assignments.empty());
    EXPECT_FALSE(result.before.BetterThan(result.constructed));
    EXPECT_FALSE(result.constructed.BetterThan(result.after));
    EXPECT_EQ(result.refusals.reserveBidders, 1);
    // The document itself is not touched by building a proposal.
    EXPECT_EQ(MeasureOpenTime(doc).open, openBefore);
    EXPECT_TRUE(doc.undo.empty());

    for (const AutoBuildAssignment& a : result.assignments) {
      EXPECT_NE(a.employee, 9);
      for (int k = a.day; k < a.day + doc.pairings[a.pairing].length; ++k) {
        EXPECT_EQ(before[a.employee].requests[k], 0) << "work on a requested day off";
        EXPECT_EQ(before[a.employee].dayAssign[k], kDayEmpty) << "work on a day that held something";
      }
    }
    FakeUi ui;
    const auto accepted = AcceptProposal(doc, ui, result.assignments);
    EXPECT_EQ(accepted.size(), result.assignments.size());
    EXPECT_TRUE(ui.Questions().empty());
    EXPECT_EQ(MeasureOpenTime(doc).open, result.after.openCredit);
    EXPECT_LT(result.after.openCredit, openBefore);
    RecheckAll(doc);
    for (int e = 0; e < doc.employeeCount; ++e) {
      const TPilot& emp = doc.employees[e];
      for (const std::string& m : ExceptionMessages(emp)) EXPECT_TRUE(before[e].exceptions.contains(m)) << m;
      for (int d = 0; d < kDaySlots; ++d) {
        if (emp.dayIllegal[d]) {
          EXPECT_TRUE(before[e].illegal[d]) << "new exception day " << d;
        }
        if (before[e].dayAssign[d] != kDayEmpty) {
          EXPECT_EQ(emp.dayAssign[d], before[e].dayAssign[d]);
        }
      }
      EXPECT_EQ(emp.dayOffRequest, before[e].requests);
      EXPECT_EQ(emp.dayLocked, before[e].locked);
      EXPECT_LE(emp.BlockCredit(), doc.blockMax);
    }
    EXPECT_TRUE(CheckInvariants(doc).empty());
  }
}

// A month of 12 captains and 60 pairings of one to three days reporting at any hour (early, late and night
// duties, duties through the night), with codes, requests and about half of what can be held already
// held, from one seed; written to a file as the command-line tool finds it.
std::string WriteNightMonth(const test::TempDir& dir, uint32_t seed) {
  ScheduleBuilder b;
  std::mt19937 rng(seed);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  for (int i = 0; i < 60; ++i) {
    const int length = 1 + pick(3);
    std::vector<int> days;
    for (int k = 0; k < 4; ++k) {
      const int d = pick(30);
      if (std::find(days.begin(), days.end(), d) == days.end()) days.push_back(d);
    }
    const int32_t duty = 300 + pick(9) * 60;
    b.AddPairing({.number = 200 + i,
                  .onTime = pick(24) * 60 + pick(2) * 30,
                  .tafb = (length - 1) * 1440 + duty,
                  .length = length,
                  .credit = 300 * length + pick(4) * 60,
                  .dutyPerDay = duty,
                  .days = days});
  }
  for (int e = 0; e < 12; ++e) b.AddEmployee("EMP " + std::to_string(e), 100 + e);
  Schedule& doc = b.doc();
  doc.groupCode = "YULE75CAV";
  doc.blockMax = 4200;
  doc.blockAvg = 3600;
  doc.blockMin = 3000;
  for (int e = 0; e < 12; ++e) {
    b.Code(e, pick(30), {});
    const int request = pick(30);
    if (doc.employees[e].dayAssign[request] == kDayEmpty) doc.employees[e].dayOffRequest[request] = 13;
  }
  SilentUi no;
  for (int p = 0; p <= doc.lastPairIndex; ++p)
    for (int d = 0; d < 30; ++d)
      if (doc.pairings[p].daysOfOp[d] == kPairOpen && pick(2) == 0)
        AssignPairing(doc, no, pick(12), p, d, false);
  const std::string path = dir.File("night " + std::to_string(seed) + ".qm2");
  EXPECT_TRUE(SaveSchedule(doc, path, ScheduleFileKind::Schedule, no));
  return path;
}

// A schedule file opened and built as the desktop program and the tool do.
std::unique_ptr<Schedule> OpenBuilt(const std::string& path) {
  auto doc = std::make_unique<Schedule>();
  SilentUi no;
  OpenSchedule(*doc, path, no);
  EXPECT_EQ(BuildBlocks(*doc, no, BuildOptions{}).outcome, BuildResult::Outcome::Built);
  return doc;
}

// build, auto-build, build again, as with the tool: the proposal is made on the file as opened (no pairing
// validated, no check run) and accepted there; the next build must find no block with an exception it
// did not have, and every request, code and assignment that was there still there.
TEST(AutoBuild, NoBlockGainsAnExceptionAtTheNextBuild) {
  test::TempDir dir;
  int proposed = 0;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    const std::string path = WriteNightMonth(dir, seed);
    const std::unique_ptr<Schedule> start = OpenBuilt(path);
    for (int64_t steps : {0, 15, 120}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", steps " + std::to_string(steps));
      auto doc = std::make_unique<Schedule>();
      SilentUi no;
      OpenSchedule(*doc, path, no);
      AutoBuildOptions options;
      options.seed = seed * 7 + static_cast<uint64_t>(steps);
      options.maxSteps = steps;
      options.improve = steps > 0;
      const AutoBuildResult result = AutoBuild(*doc, options);
      proposed += static_cast<int>(result.assignments.size());
      EXPECT_EQ(AcceptProposal(*doc, no, result.assignments).size(), result.assignments.size());
      const std::string out = dir.File("proposed.qm2");
      ASSERT_TRUE(SaveSchedule(*doc, out, ScheduleFileKind::Schedule, no));
      const std::unique_ptr<Schedule> after = OpenBuilt(out);
      for (int e = 0; e < start->employeeCount; ++e) {
        const TPilot& was = start->employees[e];
        const TPilot& now = after->employees[e];
        const std::set<std::string> allowed = ExceptionMessages(was);
        for (const std::string& m : ExceptionMessages(now))
          EXPECT_TRUE(allowed.contains(m)) << now.name << " gained \"" << m << "\"";
        EXPECT_EQ(now.dayOffRequest, was.dayOffRequest) << now.name;
        for (int d = 0; d < kDaySlots; ++d) {
          if (was.dayAssign[d] != kDayEmpty) {
            EXPECT_EQ(now.dayAssign[d], was.dayAssign[d]) << now.name << d;
          }
          EXPECT_EQ(now.dayCode[d], was.dayCode[d]) << now.name << d;
        }
      }
    }
  }
  EXPECT_GT(proposed, 0);
}

// Three captains, four one-day pairings of 5:00 on six occurrences; target 10:00, maximum 15:00.
// ALPHA asks for day 6 off, BRAVO bids pairing 103.
struct SmallMonth {
  ScheduleBuilder b;
  int p101, p102, p103, p104;
  SmallMonth() {
    p101 = b.AddPairing({.number = 101, .credit = 300, .days = {2, 5}});
    p102 = b.AddPairing({.number = 102, .credit = 300, .days = {2, 8}});
    p103 = b.AddPairing({.number = 103, .credit = 300, .days = {10}});
    p104 = b.AddPairing({.number = 104, .credit = 300, .days = {12}});
    b.AddEmployee("ALPHA");
    b.AddEmployee("BRAVO");
    b.AddEmployee("CHARLIE");
    Schedule& doc = b.doc();
    doc.blockMax = 900;
    doc.blockAvg = 600;
    doc.blockMin = 500;
    RecheckAll(doc);
  }
  AutoBuildOptions Options() const {
    AutoBuildOptions options;
    options.improve = false;
    options.bids.resize(3);
    options.bids[0].days[0] = {6};
    options.bids[1].pairings[0] = {103};
    return options;
  }
};

TEST(AutoBuild, ConstructionGivesBidsBySeniorityThenFillsToTarget) {
  SmallMonth m;
  const AutoBuildResult result = AutoBuild(m.b.doc(), m.Options());
  const std::vector<AutoBuildAssignment> expected{
      {0, m.p101, 2}, {0, m.p102, 8},   // ALPHA keeps day 6 (index 5) off
      {1, m.p102, 2}, {1, m.p103, 10},  // BRAVO's bid first
      {2, m.p101, 5}, {2, m.p104, 12},
  };
  EXPECT_EQ(result.assignments, expected);
  EXPECT_EQ(result.after.openCredit, 0);
  EXPECT_EQ(result.after.belowMinimum, 0);
  EXPECT_EQ(result.after.bidPoints, (std::vector<int32_t>{128, 128}));
  EXPECT_EQ(result.seniorFirstAfter, 1.0);
  ASSERT_EQ(result.employees.size(), 3u);
  EXPECT_EQ(result.employees[1].creditBefore, 0);
  EXPECT_EQ(result.employees[1].creditAfter, 600);
  EXPECT_EQ(result.employees[1].metAfter, 1);

  // The plain greedy fills the senior blocks to the maximum in pairing order, bids or not.
  AutoBuildOptions greedy = m.Options();
  greedy.greedyBaseline = true;
  const std::vector<AutoBuildAssignment> greedyExpected{
      {0, m.p101, 2}, {0, m.p101, 5}, {0, m.p102, 8}, {1, m.p102, 2}, {1, m.p103, 10}, {1, m.p104, 12},
  };
  const AutoBuildResult baseline = AutoBuild(m.b.doc(), greedy);
  EXPECT_EQ(baseline.assignments, greedyExpected);
  EXPECT_EQ(baseline.after.belowMinimum, 1);
  EXPECT_TRUE(result.after.BetterThan(baseline.after));
}

// A night pairing whose duty reaches KSS 7.8 towards its end and a day pairing that stays near 4: with a
// fatigue limit of 7 the night is taken back, without one both are kept.
TEST(AutoBuild, FatigueLimitKeepsNoDutyAtOrAboveIt) {
  ScheduleBuilder b;
  b.doc().groupCode = "YULE75CAV";
  b.doc().blockMin = 0;
  const int day = b.AddPairing({.number = 101, .onTime = 480, .tafb = 480, .dutyPerDay = 480, .days = {2}});
  const int night =
      b.AddPairing({.number = 202, .onTime = 1320, .tafb = 480, .dutyPerDay = 480, .days = {4}});
  b.AddEmployee("ALPHA", 1001);
  for (int p : {day, night}) b.doc().pairings[p].Validate(b.doc().dayCount, b.doc().airportTable);
  RecheckAll(b.doc());
  AutoBuildOptions options;
  options.useBids = false;
  options.improve = false;
  struct Case {
    double limit;
    std::vector<AutoBuildAssignment> assigned;
    bool undone;  // the night was tried and taken back (the construction may try it more than once)
  } cases[] = {{0, {{0, day, 2}, {0, night, 4}}, false},
               {7.0, {{0, day, 2}}, true},
               {7.9, {{0, day, 2}, {0, night, 4}}, false}};
  for (const Case& c : cases) {
    options.fatigueLimit = c.limit;
    const AutoBuildResult result = AutoBuild(b.doc(), options);
    EXPECT_EQ(result.assignments, c.assigned) << c.limit;
    EXPECT_EQ(result.refusals.fatigueUndone > 0, c.undone) << c.limit;
  }
}

TEST(AutoBuild, OnlyTheChosenRowsAndNeverAQuestionsYes) {
  SmallMonth m;
  Schedule& doc = m.b.doc();
  doc.employees[0].bidReserveOrLOA = 1;  // would be asked about every pairing
  AutoBuildOptions options = m.Options();
  options.rows = {0, 2};
  const AutoBuildResult result = AutoBuild(doc, options);
  for (const AutoBuildAssignment& a : result.assignments) EXPECT_EQ(a.employee, 2);
  EXPECT_EQ(result.refusals.reserveBidders, 1);
  EXPECT_EQ(result.refusals.reserveQuestions, 0);
  EXPECT_EQ(result.employees.size(), 1u);
}

// What keeps the open time open: V0102 on day 4 (04:59, a USA segment, 5:00 of credit) is too soon after
// ALPHA's duty released day 3 at 18:00 (10:59 of rest) and would give BRAVO, aged 65, an exception; V0104
// on day 8 goes to one of them. V0103 on day 3 falls on a day both hold, so it counts for no rule.
TEST(AutoBuild, NamesTheRulesThatKeepOccurrencesOpen) {
  ScheduleBuilder b;
  const int alpha = b.AddEmployee("ALPHA", 1001);
  const int bravo = b.AddEmployee("BRAVO", 1002);
  b.Hold(alpha, b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {3}}), 3);
  b.Hold(bravo, b.AddPairing({.number = 201, .onTime = 360, .tafb = 600, .days = {3}}), 3);
  b.doc().employees[bravo].ageMedFlags = 1;
  b.AddPairing({.number = 102, .onTime = 299, .credit = 300, .days = {4}, .listing = "USA SEGMENT"});
  b.AddPairing({.number = 103, .credit = 240, .days = {3}});
  b.AddPairing({.number = 104, .credit = 200, .days = {8}});
  b.doc().blockMax = 6000;
  b.doc().blockAvg = 3000;
  AutoBuildOptions options;
  options.improve = false;
  EXPECT_TRUE(AutoBuild(b.doc(), options).stops.empty());  // nobody asked
  options.explainStops = true;
  const AutoBuildResult result = AutoBuild(b.doc(), options);
  ASSERT_EQ(result.assignments.size(), 1u);
  ASSERT_EQ(result.stops.size(), 2u);
  EXPECT_EQ(result.stops[0].rule, "qual.usa-65");
  EXPECT_EQ(result.stops[1].rule, "rest.legal");
  for (const AutoBuildStop& s : result.stops) {
    EXPECT_EQ(s.stopped, 1) << s.rule;
    EXPECT_EQ(s.occurrences, 1) << s.rule;
    EXPECT_EQ(s.openCredit, 300) << s.rule;
  }
  EXPECT_EQ(StopsText(result.stops, 1), "qual.usa-65 1 open (05:00 of credit, 1 stopped)");
  EXPECT_EQ(StopsText({}, 5), "nothing");
}

TEST(AutoBuild, AcceptedAssignmentsUndoOneByOne) {
  SmallMonth m;
  Schedule& doc = m.b.doc();
  const AutoBuildResult result = AutoBuild(doc, m.Options());
  const std::vector<AutoBuildAssignment> some(result.assignments.begin(), result.assignments.begin() + 3);
  FakeUi ui;
  ASSERT_EQ(AcceptProposal(doc, ui, some), some);
  ASSERT_EQ(doc.undo.size(), 3u);
  for (int i = 2; i >= 0; --i) {
    const AutoBuildAssignment& a = some[i];
    EXPECT_EQ(doc.employees[a.employee].dayAssign[a.day], a.pairing);
    EXPECT_EQ(UndoLast(doc, ui), kRemoved);
    EXPECT_EQ(doc.employees[a.employee].dayAssign[a.day], kDayEmpty);
    EXPECT_EQ(doc.pairings[a.pairing].daysOfOp[a.day], kPairOpen);
    EXPECT_EQ(doc.undo.size(), static_cast<std::size_t>(i));
  }
  // A proposal accepted after the document changed: the engine refuses what no longer fits.
  ASSERT_EQ(AssignPairing(doc, ui, 2, m.p101, 2, false), kAssigned);
  EXPECT_EQ(AcceptProposal(doc, ui, some).size(), 2u);
}

// The search stops on the clock passed in, or when the progress callback says so; the best so far stays.
TEST(AutoBuild, SearchStopsOnItsClockOrOnStop) {
  SmallMonth m;
  AutoBuildOptions options = m.Options();
  options.improve = true;
  options.seconds = 5;
  auto now = std::chrono::steady_clock::time_point{};
  options.clock = [&now] { return now += std::chrono::seconds(1); };
  AutoBuildResult result = AutoBuild(m.b.doc(), options);
  EXPECT_EQ(result.steps, 4);
  EXPECT_FALSE(result.stopped);
  EXPECT_FALSE(result.constructed.BetterThan(result.after));

  options.clock = nullptr;
  options.seconds = 3600;
  std::vector<bool> constructing;
  options.progress = [&constructing](const AutoBuildProgress& p) {
    constructing.push_back(p.constructing);
    return p.step < 3;
  };
  result = AutoBuild(m.b.doc(), options);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.steps, 3);
  EXPECT_EQ(constructing, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(result.after.openCredit, 0);
}

TEST(ReadBidPreferences, PreferenceLinesAsGuessTheBidReadsThem) {
  ScheduleBuilder b;
  b.AddPairing({.number = 8101, .days = {3}});
  b.AddPairing({.number = 8102, .days = {4}});
  const Schedule& doc = b.doc();
  struct Case {
    const char* text;
    int preference;  // 1-based
    std::vector<int> days;
    std::vector<int> pairings;
  };
  const Case cases[] = {
      {"(2). off 14-16 V8101\n", 2, {14, 15, 16}, {8101}},
      {"(1). V8102 V9999 12 OFF\n", 1, {12}, {8102}},
      {"(3). 12 13 V8101\n", 3, {}, {8101}},           // days count only with OFF
      {"(1). OFF 20-18\n", 1, {20, 19, 18}, {}},       // a range downwards
      {"(8). OFF 5", 8, {}, {}},                       // no line feed after the last line
      {"(1). OFF 3,4\n(2). OFF 4 5 5\n", 2, {5}, {}},  // repeats stay in the first preference, once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const BidPreferences prefs = ReadBidPreferences(doc, c.text);
    EXPECT_EQ(prefs.days[c.preference - 1], c.days);
    EXPECT_EQ(prefs.pairings[c.preference - 1], c.pairings);
  }
  const BidPreferences weekends = ReadBidPreferences(doc, "(1). WEEKENDS OFF\n");
  EXPECT_EQ(weekends.days[0], (std::vector<int>{4, 5, 11, 12, 18, 19, 25, 26}));
}

}  // namespace
}  // namespace qm
