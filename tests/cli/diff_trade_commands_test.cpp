// quillmarshal-cli: diff of two versions of a month, and trades between two captains.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "cli/cli_run.h"
#include "files/schedule_file.h"
#include "rules/block_totals.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

using nlohmann::json;
using test::Cli;
using test::CliRun;

// Captains in April 2026: ALPHA holds V0101 on 4 April, BRAVO holds V0102 on 7 April; V0103 is open on
// 6 April from 20:00 for ten hours.
std::string WriteSchedule(const test::TempDir& dir, const std::string& name = "Apr 2026.qm2",
                          Date first = Date::Make(1, 4, 2026), Date last = Date::Make(30, 4, 2026)) {
  test::ScheduleBuilder b(kCaptains, first, last);
  b.doc().groupCode = "YULE75CAV";
  // Days are zero-based offsets into the month, so {3} is 4 April, {5} is 6 April and {6} is 7
  // April.
  int p101 = b.AddPairing({.number = 101, .days = {3}});
  // Credit is in minutes: 360 is the 6:00 that BRAVO shows in the trade reports, while V0101 and
  // V0103 show 5:00 each.
  int p102 = b.AddPairing({.number = 102, .credit = 360, .days = {6}});
  // onTime 1200 is 20:00 and tafb 600 is ten hours, so V0103 ends at 06:00 on 7 April; the
  // refused-trade test depends on that.
  b.AddPairing({.number = 103, .onTime = 1200, .tafb = 600, .days = {5}});
  int alpha = b.AddEmployee("ALPHA", 1001);
  int bravo = b.AddEmployee("BRAVO", 1002);
  b.Hold(alpha, p101, 3);
  b.Hold(bravo, p102, 6);
  test::FakeUi ui;
  // Credits are computed before the save so the file already carries each captain's credit and the
  // 5:00 of open time that diff and trade print.
  ComputeAllCredits(b.doc(), ui, false);
  const std::string path = dir.File(name);
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

TEST(DiffCommand, ExitStatusSaysSameDifferentOrError) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  // A file diffed against itself gives status 0 and a single "No changes" line.
  CliRun run = Cli({"diff", path, path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "No changes\n");

  const std::string other = dir.File("other.qm2");
  // The copy differs from the original only by the one assignment made next, so every change diff
  // reports comes from that step.
  std::filesystem::copy_file(path, other);
  ASSERT_EQ(Cli({"assign", other, "--row", "1", "--pairing", "V0103", "--date", "2026-04-06"}).status, 0);
  run = Cli({"diff", path, other});
  // Status 1 means the files differ; assigning V0103 gives three changes: the assignment, ALPHA's
  // credit going 5:00 to 10:00, and open time going 5:00 to 0:00.
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(
      run.out,
      "ALPHA (1001) 2026-04-06: assignment - -> V0103\n"
      "ALPHA (1001): credit 5:00 -> 10:00\n"
      "open time 5:00 -> 0:00\n"
      "3 changes: 1 employees changed, 0 added, 0 removed; 0 pairings changed, 0 added, 0 removed; open "
      "time 5:00 -> 0:00\n");
  EXPECT_EQ(run.err, "");
  run = Cli({"diff", "--json", path, other});
  EXPECT_EQ(run.status, 1);
  const json j = json::parse(run.out);
  EXPECT_EQ(j["same"], false);
  ASSERT_EQ(j["changes"].size(), 3u);
  EXPECT_EQ(j["changes"][0]["kind"], "assignment");
  // newRow is one-based, matching the --row 1 given to assign.
  EXPECT_EQ(j["changes"][0]["newRow"], 1);
  EXPECT_EQ(j["changes"][0]["date"], "2026-04-06");
  EXPECT_EQ(j["changes"][0]["after"], "V0103");

  // The May file has the same group code but a different month, which diff treats as an error
  // (status 2), not as a difference.
  const std::string may = WriteSchedule(dir, "May.qm2", Date::Make(1, 5, 2026), Date::Make(31, 5, 2026));
  run = Cli({"diff", path, may});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(
      run.err,
      "quillmarshal-cli: Not the same crew group and month: YULE75CAV Apr 2026 and YULE75CAV May 2026\n");
  // A missing file and a single path are errors too, both status 2.
  EXPECT_EQ(Cli({"diff", path, dir.File("missing.qm2")}).status, 2);
  EXPECT_EQ(Cli({"diff", path}).status, 2);
}

TEST(TradeCommand, TwoCaptainsTradeAndOneUndoGivesBackTheFile) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  // The raw bytes are kept so the dry run and the undo can be checked byte for byte, not only
  // through the dump.
  const std::string bytes = test::ReadAll(path);

  // Without --to's partner being asked anything, the dry run still checks both sides and prints
  // each row's legality and credit change; ALPHA trades 5:00 for 6:00 and BRAVO the reverse.
  CliRun run = Cli({"trade", path, "--from", "1", "--pairing", "V0101", "--date", "2026-04-04", "--to", "2",
                    "--back-pairing", "V0102", "--back-date", "2026-04-07", "--dry-run"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.out,
      "row 1 ALPHA (1001): legal; credit 5:00 -> 6:00\n"
      "row 2 BRAVO (1002): legal; credit 6:00 -> 5:00\n"
      "Trade is possible (dry run): row 1 ALPHA (1001) gives V0101 on 2026-04-04 to row 2 BRAVO (1002); "
      "row 2 BRAVO (1002) gives V0102 on 2026-04-07 to row 1 ALPHA (1001); " +
          path + " unchanged\n");
  EXPECT_EQ(test::ReadAll(path), bytes);

  run = Cli({"trade", path, "--from", "1", "--pairing", "V0101", "--date", "2026-04-04", "--to", "2",
             "--back-pairing", "V0102", "--back-date", "2026-04-07"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Traded: row 1 ALPHA (1001) gives V0101"), std::string::npos) << run.out;
  const json j = test::Dump(path);
  // dayAssign holds a pairing index per zero-based day: ALPHA now holds index 1, V0102, on day 6
  // (7 April), and BRAVO holds index 0, V0101, on day 3 (4 April).
  EXPECT_EQ(j["employees"][0]["dayAssign"][6], 1);
  EXPECT_EQ(j["employees"][1]["dayAssign"][3], 0);

  run = Cli({"undo", path});
  ASSERT_EQ(run.status, 0) << run.err;
  // The single undo reverses both halves of the trade, and the file comes back to the exact bytes
  // it had before.
  EXPECT_EQ(run.out, "0 Undone\nrow 1 ALPHA (1001) and row 2 BRAVO (1002): trade of 2 pairings undone\n");
  EXPECT_EQ(test::ReadAll(path), bytes);
}

TEST(TradeCommand, ARefusedTradeLeavesTheFileAsItWas) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  // V0103 on 6 April runs from 20:00 for ten hours, so it ends at 06:00 on 7 April, the day of
  // V0102.
  ASSERT_EQ(Cli({"assign", path, "--row", "1", "--pairing", "V0103", "--date", "2026-04-06"}).status, 0);
  const std::string bytes = test::ReadAll(path);
  // ALPHA is released from V0103 at 06:00 on 7 April: too short a rest before V0102 that morning.
  CliRun run = Cli({"trade", path, "--from", "1", "--pairing", "V0101", "--date", "2026-04-04", "--to", "2",
                    "--back-pairing", "V0102", "--back-date", "2026-04-07"});
  // A refused trade exits 1, still prints both rows' checks on standard output, and repeats the
  // refusal on standard error.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "row 1 ALPHA (1001): refused: Can't Assign. The rest before or after would be too short, or a "
            "question was answered No (V0102 on 2026-04-07); credit 10:00 -> 10:00\n"
            "row 2 BRAVO (1002): legal; credit 6:00 -> 6:00\n");
  EXPECT_EQ(
      run.err,
      "quillmarshal-cli: trade refused: ALPHA: Can't Assign. The rest before or after would be too short, "
      "or a question was answered No (V0102 on 2026-04-07)\n");
  EXPECT_EQ(test::ReadAll(path), bytes);

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // A refusal the schedule causes exits 1; a bad row or an incomplete pair of options is a usage
  // error and exits 2.
  const Case cases[] = {
      {{"--from", "2", "--pairing", "V0101", "--date", "2026-04-04", "--to", "1"},
       1,
       "quillmarshal-cli: trade refused: BRAVO does not hold V0101 on 2026-04-04\n"},
      {{"--from", "3", "--pairing", "V0101", "--date", "2026-04-04"},
       2,
       "quillmarshal-cli: row 3 is not a row of the roster (1..2)\n"},
      {{"--from", "1", "--pairing", "V0101", "--date", "2026-04-04", "--back-pairing", "V0102"},
       2,
       "quillmarshal-cli: trade: --back-pairing and --back-date go together\n"},
  };
  for (const Case& c : cases) {
    // Each case's options follow "trade" and the path, so the path is the same file checked after
    // every case.
    std::vector<std::string> args{"trade", path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    run = Cli(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, c.err);
    // No case, whether refused or a usage error, changes the file.
    EXPECT_EQ(test::ReadAll(path), bytes);
  }
}

TEST(TradeCommand, GiveAwayAndPickUpWithOpenTime) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  // With no --to the pairing goes to open time, and ALPHA's credit drops from 5:00 to 0:00.
  CliRun run = Cli({"trade", path, "--from", "1", "--pairing", "V0101", "--date", "2026-04-04"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "row 1 ALPHA (1001): legal; credit 5:00 -> 0:00\n"
            "Traded: row 1 ALPHA (1001) gives V0101 on 2026-04-04 to open time; written to " +
                path + "\n");
  // The same pairing named by another row with no --to is picked up from open time, so BRAVO's
  // 6:00 becomes 11:00.
  run = Cli({"trade", path, "--from", "2", "--pairing", "V0101", "--date", "2026-04-04"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "row 2 BRAVO (1002): legal; credit 6:00 -> 11:00\n"
            "Traded: row 2 BRAVO (1002) picks up V0101 on 2026-04-04 from open time; written to " +
                path + "\n");
}

}  // namespace
}  // namespace qm::cli
