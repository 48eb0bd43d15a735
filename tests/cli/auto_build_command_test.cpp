// quillmarshal-cli auto-build on a small schedule file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "cli/cli_run.h"
#include "files/schedule_file.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

using nlohmann::json;
using test::Cli;
using test::CliRun;
using test::Dump;

// Reads the whole file in binary mode, so comparing two snapshots catches any change to its bytes,
// including line endings.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Captains in April 2026: V0101 open on days 3 and 6, V0102 on day 10; ALPHA, BRAVO (bidding reserve),
// CHARLIE; blocks of 5:00 to 10:00.
std::string WriteSchedule(const test::TempDir& dir) {
  test::ScheduleBuilder b;
  b.doc().groupCode = "YULE75CAV";
  // Days are counted from 0 here: days 2 and 5 are April 3 and 6. Credit is in minutes: 300 is
  // 5:00, so the three occurrences make 900, which is 15:00 of open credit before the run.
  b.AddPairing({.number = 101, .credit = 300, .days = {2, 5}});
  b.AddPairing({.number = 102, .credit = 300, .days = {9}});
  b.AddEmployee("ALPHA", 1001);
  const int bravo = b.AddEmployee("BRAVO", 1002);
  b.AddEmployee("CHARLIE", 1003);
  // Marking BRAVO as bidding reserve makes the engine skip that row, which is the rowsSkipped
  // count of 1 expected below.
  b.doc().employees[bravo].bidReserveOrLOA = 1;
  // Off target is the sum of each row's distance from the 5:00 average. Before the run, ALPHA and
  // CHARLIE are both at 0:00, so 5:00 + 5:00 = 10:00. After it, ALPHA has 10:00 and CHARLIE 5:00,
  // which gives 05:00.
  b.doc().blockMax = 600;
  b.doc().blockAvg = 300;
  b.doc().blockMin = 300;
  const std::string path = dir.File("Apr 2026.qm2");
  test::FakeUi ui;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
  // return void.
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

TEST(AutoBuildCommand, DryRunLeavesTheFileAndTheRunAssignsThroughTheEngine) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  const std::string stored = Bytes(path);

  // --steps 0 turns off the improvement search, so the result comes from the engine's first pass
  // alone.
  CliRun run = Cli({"auto-build", path, "--dry-run", "--steps", "0", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Bytes(path), stored);
  const json j = json::parse(run.out);
  EXPECT_EQ(j["before"]["openCredit"], 900);
  EXPECT_EQ(j["after"]["openCredit"], 0);
  // Three proposals: V0101 on two days and V0102 on one.
  EXPECT_EQ(j["proposed"], 3);
  EXPECT_EQ(j["written"], false);
  EXPECT_EQ(j["refusals"]["rowsSkipped"], 1);
  EXPECT_EQ(j["keptOpenBy"], json::array());

  // The path comes after the options here, so positional order is not fixed. Without --dry-run,
  // the result is written to the file.
  run = Cli({"auto-build", "--steps", "0", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.out,
      "before: open credit 15:00, bid points 0 over 0 bids, blocks below minimum 2, off target 10:00, "
      "new warnings 0\n"
      "after:  open credit 00:00, bid points 0 over 0 bids, blocks below minimum 0, off target 05:00, "
      "new warnings 0\n"
      "row 1 ALPHA (1001): V0101 on 2026-04-03, V0102 on 2026-04-10; credit 00:00 -> 10:00\n"
      "row 3 CHARLIE (1003): V0101 on 2026-04-06; credit 00:00 -> 05:00\n"
      "not assigned: 0 bidding reserve, 0 French complement, 0 short rest (questions answered No), 0 taken "
      "back for a new exception, 0 above the maximum; rows skipped (bidding reserve or on leave all "
      "month): 1\n"
      "kept open by: nothing\n"
      "search: 0 steps, 0 improvements\n"
      "auto-build: 3 of 3 proposed occurrences assigned; written to " +
          path + "\n");
  EXPECT_EQ(run.err, "");
  const json dumped = Dump(path);
  // dayAssign is indexed by day from 0 and holds the index of the pairing, in the order the
  // pairings were added. So 0 is V0101 and 1 is V0102.
  EXPECT_EQ(dumped["employees"][0]["dayAssign"][2], 0);
  EXPECT_EQ(dumped["employees"][0]["dayAssign"][9], 1);
  EXPECT_EQ(dumped["employees"][2]["dayAssign"][5], 0);
  EXPECT_EQ(dumped["undo"].get<std::string>().substr(0, 4), "0003");
}

TEST(AutoBuildCommand, UsageErrors) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // Usage errors exit with 2. A file that cannot be read exits with 1, and its message is not
  // compared.
  const Case cases[] = {
      {{"auto-build", path, "--rows", "2-x", "--dry-run"},
       2,
       "quillmarshal-cli: auto-build: --rows takes roster rows counted from 1, such as 1,3,5-9 (not "
       "\"2-x\")\n"},
      {{"auto-build", path, "--rows", "1,4", "--dry-run"},
       2,
       "quillmarshal-cli: auto-build: the schedule has rows 1 to 3 (not \"4\")\n"},
      {{"auto-build", dir.File("missing.qm2"), "--dry-run"}, 1, ""},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
  }
  // --help succeeds even without a schedule path.
  EXPECT_EQ(Cli({"auto-build", "--help"}).status, 0);
}

}  // namespace
}  // namespace qm::cli
