// quillmarshal-cli new with the wizard's import steps: roster, this and next month's absences, pairings.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "cli/cli_run.h"
#include "imports/import_test_support.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

using nlohmann::json;
using test::ImportData;
using test::TempDir;

using test::Cli;
using test::Dump;
using test::CliRun;

std::vector<std::string> NewApril(const std::string& path, std::vector<std::string> steps) {
  std::vector<std::string> args = {"new",        path,      "--first",   "2026-04-01", "--last",
                                   "2026-04-30", "--group", "YYZDH8CAZ", "--crew",     "captains"};
  args.insert(args.end(), steps.begin(), steps.end());
  return args;
}

TEST(NewWithImports, BuildsTheMonthFromRosterAbsencesAndPairings) {
  TempDir dir;
  const std::string path = dir.File("april.qm2");
  const CliRun run = Cli(NewApril(path, {"--pairings", ImportData("captains_apr.prg"), "--next-absences",
                                         ImportData("next_month_absp.ext"), "--absences",
                                         ImportData("yyzabsp.ext"), "--roster", ImportData("yyzperp.ext")}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.err,
      "Warnings from Absences Extract Load: No Matching Code for XX. No Credit or Duty Info Recorded\n");

  const json j = Dump(path);
  EXPECT_EQ(j["groupCode"], "YYZDH8CAZ");
  ASSERT_EQ(j["employees"].size(), 6u);
  EXPECT_EQ(j["employees"][0]["name"], "J SMITH");
  EXPECT_EQ(j["employees"][0]["dayAssign"][0], -2);
  EXPECT_EQ(j["employees"][0]["dayCode"][0], "VAC");
  EXPECT_EQ(j["employees"][0]["dayCode"][30], "VAC");  // the next month's day 01
  EXPECT_EQ(j["employees"][1]["dayCode"][6], "RA");
  ASSERT_EQ(j["pairings"].size(), 6u);
  EXPECT_EQ(j["pairings"][0]["number"], 8101);
  EXPECT_EQ(j["pairings"][0]["position"], "CA");
  EXPECT_EQ(j["lastPairIndex"], 5);
}

TEST(NewWithImports, AFailedStepIsReportedAndTheOthersStillRun) {
  TempDir dir;
  const std::string path = dir.File("april.qm2");
  const std::string missing = dir.File("missing_absp.ext");
  CliRun run =
      Cli(NewApril(path, {"--roster", ImportData("yyzperp.ext"), "--absences", missing, "--next-absences",
                          ImportData("next_month_absp.ext"), "--pairings", ImportData("captains_apr.prg")}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Unable to Open File: " + missing +
                         "\nquillmarshal-cli: not every import step completed; " + path +
                         " holds the steps that did\n");
  const json j = Dump(path);
  EXPECT_EQ(j["employees"].size(), 6u);
  EXPECT_EQ(j["employees"][0]["dayAssign"][30], -1);  // no next month without this month
  EXPECT_EQ(j["pairings"].size(), 6u);

  // A PRG file that is not one: the roster is still there.
  const std::string other = dir.File("other.qm2");
  run = Cli(NewApril(
      other, {"--roster", ImportData("yyzperp.ext"), "--pairings", ImportData("starts_with_leg.prg")}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Dump(other)["employees"].size(), 6u);

  // The next month's absences come only after this month's.
  run = Cli(NewApril(dir.File("usage.qm2"), {"--next-absences", ImportData("next_month_absp.ext")}));
  EXPECT_EQ(run.status, 2);
}

}  // namespace
}  // namespace qm::cli
