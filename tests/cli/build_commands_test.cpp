// quillmarshal-cli: build, dump --build, warnings and who-legal on a small schedule file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// Captains in April 2026: V0101 on the 4th (held by ALPHA and, wrongly, BRAVO), V0412 on the 6th, and
// optionally a pairing that never operates. No minimum credit, so nobody is below the line.
std::string WriteSchedule(const test::TempDir& dir, bool withInvalid) {
  test::ScheduleBuilder b;
  b.doc().groupCode = "YULE75CAV";
  // A minimum of 0 keeps ALPHA and BRAVO above the line, so both can appear in the who-legal list
  // below.
  b.doc().blockMin = 0;  // every block above the line
  int p = b.AddPairing({.number = 101, .credit = 300, .days = {3}});
  b.AddPairing({.number = 412, .credit = 360, .days = {5}});
  // A pairing with no operating days is the one the build reports as "Never Operates" and refuses.
  if (withInvalid) b.AddPairing({.number = 55, .credit = 300});
  int alpha = b.AddEmployee("ALPHA", 1001);
  int bravo = b.AddEmployee("BRAVO", 1002);
  b.Hold(alpha, p, 3);
  // Both rows hold the same occurrence on day index 3 (April 4). The build keeps ALPHA's copy and
  // clears BRAVO's, which is reported as Error 101.
  b.Hold(bravo, p, 3);
  // This bid text names 0412, which makes BRAVO the only entry under "Who Bid this Pairing
  // Number".
  b.doc().employees[bravo].bidText = "0412TEXT";
  const std::string path = dir.File("Apr 2026.qm2");
  test::FakeUi ui;
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

TEST(BuildCommands, BuildPrintsTheReportAndSavesTheBuiltSchedule) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir, false);
  CliRun run = Cli({"build", path});
  ASSERT_EQ(run.status, 0) << run.err;
  // The average of 5:30 is (5:00 + 6:00) / 2. The running total adds each pairing's credit once
  // per operation: 5:00, then 11:00.
  EXPECT_EQ(run.out,
            "Number of Pairings 2  Average Pairing Credit per day is 5:30\n"
            "\n"
            "====== Pairing Warnings Report ======\n"
            "\n"
            "\n"
            "====== End of Pairing Warnings ======\n"
            "\n"
            "====== Begin Pairing Report ======\n"
            "Pairing Report for Apr 2026 Carry Over Removed from Running Total\n"
            "Pair 0101  Credit 05:00  Hard 04:00  OPER 01  Running Total 5:00\n"
            "Pair 0412  Credit 06:00  Hard 04:00  OPER 01  Running Total 11:00\n"
            "Total Hours including Carry Over 11:00\n");
  // The conflict is reported on stderr and corrected, and the build still exits 0.
  EXPECT_EQ(run.err, "Quillmarshal: Error 101 Emp BRAVO Day 4 Errors Corrected OK to proceed\n");
  CliRun dump = Cli({"dump", path});
  ASSERT_EQ(dump.status, 0);
  json j = json::parse(dump.out);
  // After the build, -1 replaces BRAVO's pairing index 0 on day index 3.
  EXPECT_EQ(j["employees"][1]["dayAssign"][3], -1);
  EXPECT_EQ(j["file"]["blocksBuilt"], 1);
}

TEST(BuildCommands, InvalidPairingsWithYesLeaveTheFileUnbuilt) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir, true);
  // --yes answers the prompt with Yes, which means going back to edit the pairings. The build
  // stops with status 1 and saves nothing. The later run without --yes proceeds and sets
  // blocksBuilt.
  CliRun run = Cli({"--yes", "build", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Pair 0055  Never Operates \n"), std::string::npos);
  EXPECT_NE(
      run.err.find("Quillmarshal: Not all Pairings are Valid. Do you want to edit the pairings to correct "
                   "the errors as noted. [Yes]\n"),
      std::string::npos);
  EXPECT_EQ(json::parse(Cli({"dump", path}).out)["file"]["blocksBuilt"], 0);
  run = Cli({"build", path});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(json::parse(Cli({"dump", path}).out)["file"]["blocksBuilt"], 1);
}

TEST(BuildCommands, DumpBuildFillsComputedFieldsWithoutWriting) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir, false);
  CliRun run = Cli({"dump", path, "--build"});
  ASSERT_EQ(run.status, 0) << run.err;
  json j = json::parse(run.out);
  EXPECT_EQ(j["blocksBuilt"], 1);
  // ALPHA's credit is the 5:00 of V0101, shown here in whole hours.
  EXPECT_EQ(j["employees"][0]["creditHours"], 5);
  EXPECT_EQ(j["employees"][1]["dayAssign"][3], -1);
  // The file itself is unchanged.
  EXPECT_EQ(json::parse(Cli({"dump", path}).out)["employees"][1]["dayAssign"][3], 0);
}

TEST(BuildCommands, WarningsAndWhoLegal) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir, false);
  CliRun run = Cli({"warnings", path});
  ASSERT_EQ(run.status, 0) << run.err;
  // BRAVO's double hold does not show up as an exception here, since the build step was never run
  // on this file.
  EXPECT_EQ(run.out, "------- EXCEPTIONS -------\n\n\n------ WARNINGS  ------\n\n\n" + std::string(50, '=') +
                         "\n\n------- EXCEPTIONS USING OLD RULE CHECKING -------\n\n\n"
                         "------ WARNINGS USING OLD RULE CHECKING ------\n\n");

  // The pairing is given with its V prefix, and the date with --date. --day 6 names the same day
  // in the file's month.
  run = Cli({"who-legal", path, "--pairing", "V0412", "--date", "2026-04-06"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Quillmarshal - 0412 on 06 April\n"
            "Who Is Legal\n"
            "001 ALPHA\n"
            "002 BRAVO\n"
            "\n"
            "Who Bid this Pairing Number\n"
            "002 <<< BRAVO\n");
  // An unknown pairing is a runtime failure (1). Leaving out both --date and --day is a usage
  // error (2).
  EXPECT_EQ(Cli({"who-legal", path, "--pairing", "V0999", "--day", "6"}).status, 1);
  EXPECT_EQ(Cli({"who-legal", path, "--pairing", "V0412"}).status, 2);
}

// An empty legal list says why: here the only employee is below the line.
TEST(BuildCommands, WhoLegalSaysWhyNobodyIsListed) {
  test::TempDir dir;
  test::ScheduleBuilder b;
  b.doc().groupCode = "YULE75CAV";
  b.AddPairing({.number = 412, .days = {5}});
  b.AddEmployee("ALPHA", 1001);
  const std::string path = dir.File("below.qm2");
  test::FakeUi ui;
  ASSERT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  // The builder's default minimum is kept here, so ALPHA, with no credit, is below the line.
  const CliRun run = Cli({"who-legal", path, "--pairing", "V0412", "--day", "6"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The lists are empty, yet the status is 0. The reasons go to stderr, including that no bid text
  // names 412.
  EXPECT_EQ(run.out, "Quillmarshal - 0412 on 06 April\nWho Is Legal\n\nWho Bid this Pairing Number\n");
  EXPECT_EQ(
      run.err,
      "quillmarshal-cli: nobody is legal for V0412 on 2026-04-06: of 1 employees, 1 are below the line "
      "(never listed), 0 bid reserve or are on leave (never listed), 0 are busy that day or would be short "
      "of rest\nquillmarshal-cli: no employee's bid names pairing number 412\n");
}

}  // namespace
}  // namespace qm::cli
