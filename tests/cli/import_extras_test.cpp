// quillmarshal-cli import activity|bids|lis|toolbox, and new with the toolbox, last month's data, the LIS
// listings and the bids.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/cli_run.h"
#include "imports/import_test_support.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

using nlohmann::json;
using test::Cli;
using test::CliRun;
using test::Dump;
using test::ImportData;
using test::ReadAll;
using test::TempDir;

// Builds the `new` arguments for April 2026, group YYZDH8CAZ, captains, and appends the caller's
// import steps after the fixed options, so each test supplies only the extracts it loads and their
// order.
std::vector<std::string> NewApril(const std::string& path, std::vector<std::string> steps) {
  std::vector<std::string> args = {"new",        path,      "--first",   "2026-04-01", "--last",
                                   "2026-04-30", "--group", "YYZDH8CAZ", "--crew",     "captains"};
  args.insert(args.end(), steps.begin(), steps.end());
  return args;
}

// The expectations below need the roster's employees to carry history, bids and toolbox-translated
// codes, even though --roster is given after --pairings and --activity, so the steps cannot be
// applied simply in the order they are given.
TEST(NewWithExtras, EveryOptionBuildsHistoryBidsClassesAndDefinitions) {
  TempDir dir;
  const std::string path = dir.File("april.qm2");
  const CliRun run = Cli(NewApril(path, {"--bids",
                                         ImportData("pilots.csv"),
                                         "--lis",
                                         ImportData("captains_apr.lis"),
                                         "--lis",
                                         ImportData("yyz_apr.lis"),
                                         "--prior-pairings",
                                         ImportData("yyzprgp.ext"),
                                         "--activity",
                                         ImportData("yyzactp.ext"),
                                         "--pairings",
                                         ImportData("captains_apr.prg"),
                                         "--roster",
                                         ImportData("yyzperp.ext"),
                                         "--toolbox",
                                         ImportData("captains.box"),
                                         "--absences",
                                         ImportData("yyzabsp.ext"),
                                         "--next-absences",
                                         ImportData("next_month_absp.ext")}));
  // ASSERT stops the test here and prints the CLI's stderr, because the dump below would otherwise
  // read a file that may not exist.
  ASSERT_EQ(run.status, 0) << run.err;

  // Indexes count from 0: dayCode[0] is 1 April, and index 30 of the prev arrays is the day before
  // the month.
  const json j = Dump(path);
  // The toolbox came first: the absences were translated with its definitions.
  EXPECT_EQ(j["absenceCount"], 3);
  EXPECT_EQ(j["absences"][0]["code"], "VAC");
  // Twelve comma-separated fields in three groups of four, one group per airport, which matches
  // the "3 airports" the toolbox import reports in the next test.
  EXPECT_EQ(j["airportTable"], "YYZ,05:00,00:30,Y,YUL,05:00,00:45,Y,YQR,06:00,00:40,N,");
  EXPECT_EQ(j["employees"][0]["dayCode"][0], "VAC");
  // Last month: J SMITH flew Z1001 on the day before the month, B JONES trained.
  const json& smith = j["employees"][0];
  EXPECT_EQ(smith["prevDayCode"][30], "Z1001");
  // The employee who flew gets 600 here and the one who trained gets 300, so the value depends on
  // last month's activity.
  EXPECT_EQ(smith["legalForCheckin"], 600);
  EXPECT_EQ(smith["prevDay"][30][6], 1);
  EXPECT_EQ(j["employees"][1]["prevDayCode"][30], "TRN");
  EXPECT_EQ(j["employees"][1]["legalForCheckin"], 300);
  // The LIS class of the month's pairing and its meal line.
  const std::string listing = j["pairings"][0]["listingText"];
  // Only the tail is checked: the LIS class line and then the meal line. Streaming `listing` shows
  // the whole text when the check fails.
  EXPECT_TRUE(
      listing.ends_with(" *** CRA100% CRA>74% CRA>49% CRA>24% CRA>0% *** \n   MEALS US:  12.50  MEALS "
                        "CAD: 25.00"))
      << listing;
  // The bid.
  EXPECT_TRUE(std::string(smith["bidSummary"]).starts_with("SMITH J    100001\n"));
  EXPECT_EQ(smith["bidReserveOrLOA"], 1);
  EXPECT_EQ(smith["dayOffRequest"][2], 13);
}

// --activity without --prior-pairings is a usage error (exit 2), and no schedule file is left
// behind.
TEST(NewWithExtras, ActivityNeedsItsPairingsExtract) {
  TempDir dir;
  const CliRun run = Cli(NewApril(dir.File("a.qm2"), {"--activity", ImportData("yyzactp.ext")}));
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.qm2")));
}

// Builds a file with only the roster and the pairings, then runs each import kind on it. The
// counts in the output come from the test data, which holds 6 employees and 6 pairings.
TEST(ImportExtras, EachKindIntoAScheduleFileAndRefusalsLeaveItUnchanged) {
  TempDir dir;
  const std::string path = dir.File("apr.qm2");
  ASSERT_EQ(Cli(NewApril(path, {"--roster", ImportData("yyzperp.ext"), "--pairings",
                                ImportData("captains_apr.prg")}))
                .status,
            0);

  CliRun run = Cli({"import", "toolbox", path, ImportData("captains.box")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "toolbox: 3 definitions, 3 airports\n");
  run = Cli({"import", "activity", path, ImportData("yyzactp.ext"), ImportData("yyzprgp.ext")});
  ASSERT_EQ(run.status, 0) << run.err;
  // Only two of the six employees appear in the activity extract, and those are the two indexes
  // checked after the dump.
  EXPECT_EQ(run.out, "activity: history for 2 of 6 employees\n");
  run = Cli({"import", "bids", path, ImportData("pilots.csv")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "bids: 2 of 6 employees have a bid\n");
  run = Cli({"import", "lis", path, ImportData("captains_apr.lis")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "lis: 4 of 6 pairings classed\n");

  // The dump is taken after the bids and LIS imports, so it also shows that those later writes
  // kept the activity history.
  const json j = Dump(path);
  EXPECT_EQ(j["employees"][0]["prevDayCode"][30], "Z1001");
  EXPECT_EQ(j["employees"][1]["prevDayCode"][30], "TRN");

  // Refused or failed imports: exit 1 and the file as it was.
  const std::string before = ReadAll(path);
  // The copy has the same content as the April LIS file but no month code in its name, so its
  // refusal comes from the name alone. The --yes line at the end accepts the same file.
  const std::string noMonth = dir.File("captains.lis");
  test::WriteAll(noMonth, ReadAll(ImportData("captains_apr.lis")));
  // One failing call per kind: a badly named LIS file, a toolbox file mid_block.box, an activity
  // call whose pairings file is missing, and a bids call whose CSV is missing. Each one parses
  // correctly, so it exits 1 rather than 2.
  const std::vector<std::vector<std::string>> refused = {
      {"import", "lis", path, noMonth},
      {"import", "toolbox", path, ImportData("mid_block.box")},
      {"import", "activity", path, ImportData("yyzactp.ext"), dir.File("missing_prgp.ext")},
      {"import", "bids", path, dir.File("missing.csv")},
  };
  for (const auto& args : refused) {
    run = Cli(args);
    // args[1] is the import kind, so a failing check shows which kind broke.
    EXPECT_EQ(run.status, 1) << args[1] << run.err;
    EXPECT_EQ(ReadAll(path), before) << args[1];
  }
  // Activity with only one file is a usage error (2), unlike the missing second file above, which
  // gives 1.
  EXPECT_EQ(Cli({"import", "activity", path, ImportData("yyzactp.ext")}).status, 2);
  // --yes confirms the LIS file without the month code in its name.
  EXPECT_EQ(Cli({"--yes", "import", "lis", path, noMonth}).status, 0);
}

}  // namespace
}  // namespace qm::cli
