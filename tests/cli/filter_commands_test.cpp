// quillmarshal-cli: filter (the pairings a pairing filter keeps) and blocks (the grid's display rows for
// the block filters and the search) on a small schedule file.
#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "files/schedule_file.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

using test::Cli;
using test::CliRun;

// April 2026, V0101 (YVR), V0102 (YTZ), V0103 (ZRH); ALPHA, BRAVO (a check pilot whose saved filter keeps
// 103 and YVR), CHARLIE (an LTC employee).
std::string WriteSchedule(const test::TempDir& dir, int8_t crew) {
  // The group's status letters follow the crew: FA for cabin crew and CA for captains, as new also
  // requires.
  test::ScheduleBuilder b(crew);
  b.doc().groupCode = crew == kFlightAttendants ? "YULE75FAV" : "YULE75CAV";
  b.AddPairing({.number = 101, .days = {3}, .listing = "V0101 YUL YVR YUL"});
  b.AddPairing({.number = 102, .days = {3}, .listing = "V0102 YUL YTZ YUL"});
  b.AddPairing({.number = 103, .days = {3}, .listing = "V0103 YUL ZRH YUL"});
  b.AddEmployee("ALPHA", 1001);
  int bravo = b.AddEmployee("BRAVO", 1002);
  int charlie = b.AddEmployee("CHARLIE", 1003);
  b.doc().employees[bravo].specialQual = 3;
  // This bid text is BRAVO's saved filter, which filter --emp applies.
  b.doc().employees[bravo].bidText = "0103TEXTYVR;";
  b.doc().employees[charlie].specialQual = 1;
  const std::string path = dir.File("Apr 2026.qm2");
  test::FakeUi ui;
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

TEST(FilterCommands, FilterListsThePairingsTheWordsAndNumbersKeep) {
  test::TempDir dir;
  const std::string cabin = WriteSchedule(dir, kFlightAttendants);
  // Each output line is the pairing number, the status and the listing, followed by a count of the
  // pairings kept out of all pairings.
  CliRun run = Cli({"filter", cabin, "--words", "Z,!YTZ;"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "V0103 CA  V0103 YUL ZRH YUL\nthe filter \"Z,!YTZ;\" keeps 1 of 3 pairings\n");
  // Without ";" a cabin schedule asks; --no leaves it unapplied, --yes adds it.
  run = Cli({"filter", cabin, "--words", "YVR"});
  // The cabin schedule asks whether to add the missing ";". With no answer given, the question is
  // answered No and the command fails with status 1.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Quillmarshal: Text Filter List must end in semi-colon"), std::string::npos);
  // --yes is a global option, so it comes before the subcommand. The summary shows the added ";"
  // and the one number given, and the filter keeps both V0101 and V0102.
  run = Cli({"--yes", "filter", cabin, "--words", "YVR", "--numbers", "102"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "V0101 CA  V0101 YUL YVR YUL\nV0102 CA  V0102 YUL YTZ YUL\n"
            "the filter 1 numbers \"YVR;\" keeps 2 of 3 pairings\n");
  // A number that matches no pairing is an application error, status 1. Giving no filter at all is
  // a usage error, status 2.
  EXPECT_EQ(Cli({"filter", cabin, "--numbers", "999"}).status, 1);
  EXPECT_EQ(Cli({"filter", cabin}).status, 2);

  test::TempDir pilots;
  const std::string captains = WriteSchedule(pilots, kCaptains);
  // --emp applies that employee's saved filter. An employee number not in the roster fails with
  // the application's message.
  run = Cli({"filter", captains, "--emp", "1002"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "V0101 CA  V0101 YUL YVR YUL\nV0103 CA  V0103 YUL ZRH YUL\n"
            "the saved filter of BRAVO (1002) keeps 2 of 3 pairings\n");
  run = Cli({"filter", captains, "--emp", "4242"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Quillmarshal: Unable to Find Employee to Filter"), std::string::npos);
}

TEST(FilterCommands, BlocksListsTheDisplayRows) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir, kCaptains);
  // Each block line holds, separated by tabs, the display row, the schedule row, the employee
  // number and the name. The summary names any active filter.
  CliRun run = Cli({"blocks", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\t1\t1001\tALPHA\n2\t2\t1002\tBRAVO\n3\t3\t1003\tCHARLIE\n3 of 3 blocks shown\n");
  // Hiding the check pilot drops BRAVO, and the display rows number again from 1, so CHARLIE shows
  // as display row 2 of schedule row 3.
  run = Cli({"blocks", path, "--hide-check-pilots"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "1\t1\t1001\tALPHA\n2\t3\t1003\tCHARLIE\n2 of 3 blocks shown (Hide Check Pilot Blocks)\n");
  // With the names scope only CHARLIE is marked: 1001 is an employee number, not a name. Without
  // --only-matching every block is still listed.
  run = Cli({"blocks", path, "--search", "charlie,1001", "--scope", "names"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "1\t1\t1001\tALPHA\n2\t2\t1002\tBRAVO\n3\t3\t1003\tCHARLIE\t*\n3 of 3 blocks shown (search "
            "\"charlie,1001\")\n");
  // Without --scope both terms match, ALPHA by number and CHARLIE by name, and only the marked
  // blocks are listed.
  run = Cli({"blocks", "--only-matching", path, "--search", "charlie,1001"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "1\t1\t1001\tALPHA\t*\n2\t3\t1003\tCHARLIE\t*\n2 of 3 blocks shown (Display Only Blocks Matching "
            "Search String, search \"charlie,1001\")\n");
  // Leave filters that conflict, and an unknown scope, are usage errors.
  EXPECT_EQ(Cli({"blocks", path, "--hide-leave", "--show-ltc"}).status, 2);
  EXPECT_EQ(Cli({"blocks", path, "--search", "X", "--scope", "everything"}).status, 2);
}

}  // namespace
}  // namespace qm::cli
