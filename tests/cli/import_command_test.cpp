// quillmarshal-cli import pairings|roster|absences|next-absences, and the wizard's import steps for new.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "cli/cli_run.h"
#include "imports/import_test_support.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"
#include "wizard_imports.h"

namespace qm::cli {
namespace {

using nlohmann::json;
using test::ImportData;
using test::TempDir;

using test::Cli;
using test::CliRun;
using test::Dump;

// The helper creates an empty April month for captains through the new command. It checks with
// EXPECT, so it still returns the path if new fails.
std::string NewAprilCaptains(const TempDir& dir) {
  const std::string path = dir.File("Apr 2026 DH8 Capt.qm2");
  const CliRun made = Cli({"new", path, "--first", "2026-04-01", "--last", "2026-04-30", "--group",
                           "YYZDH8CAZ", "--crew", "captains"});
  EXPECT_EQ(made.status, 0) << made.err;
  return path;
}

TEST(ImportCommand, RosterAbsencesAndPairingsIntoAScheduleFile) {
  TempDir dir;
  const std::string path = NewAprilCaptains(dir);

  // Each import writes its result back into the same file, so the later dump sees all four
  // imports.
  CliRun run = Cli({"import", "roster", path, ImportData("yyzperp.ext")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "roster: 6 employees from " + ImportData("yyzperp.ext") + "\n");
  run = Cli({"import", "absences", path, ImportData("yyzabsp.ext")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The absence load's warnings go to standard error while the command still succeeds.
  EXPECT_EQ(
      run.err,
      "Warnings from Absences Extract Load: No Matching Code for XX. No Credit or Duty Info Recorded\n");
  run = Cli({"import", "next-absences", path, ImportData("next_month_absp.ext")});
  ASSERT_EQ(run.status, 0) << run.err;
  run = Cli({"import", "pairings", path, ImportData("captains_apr.prg")});
  ASSERT_EQ(run.status, 0) << run.err;

  const json j = Dump(path);
  ASSERT_EQ(j["employees"].size(), 6u);
  EXPECT_EQ(j["employees"][0]["name"], "J SMITH");
  EXPECT_EQ(j["employees"][0]["dayCode"][0], "VAC");
  EXPECT_EQ(j["employees"][0]["dayCode"][30], "VAC");  // next month's day 01
  EXPECT_EQ(j["employees"][1]["dayCode"][6], "RA");
  ASSERT_EQ(j["pairings"].size(), 6u);
  EXPECT_EQ(j["pairings"][0]["number"], 8101);
  // The USA mark is recomputed on loading; the listing keeps the scan's remark.
  const std::string listing = j["pairings"][3]["listingText"];
  EXPECT_EQ(listing.substr(listing.size() - 15), "   USA SEGMENT ");
}

TEST(ImportCommand, ManualBaseAndEquipmentForPairings) {
  TempDir dir;
  const std::string path = NewAprilCaptains(dir);
  const std::string out = dir.File("yul.qm2");
  // With base and equipment given by hand, only pairing 8201 is kept from the file. -o sends the
  // result to another file and leaves the source file unchanged.
  CliRun run = Cli(
      {"import", "pairings", path, ImportData("captains_apr.prg"), "--base", "M", "--eqp", "8", "-o", out});
  ASSERT_EQ(run.status, 0) << run.err;
  const json j = Dump(out);
  ASSERT_EQ(j["pairings"].size(), 1u);
  EXPECT_EQ(j["pairings"][0]["number"], 8201);
  EXPECT_EQ(Dump(path)["pairings"].size(), 0u);  // written to -o only

  // Equipment without a base fails in the application's own check with status 1. A malformed base
  // fails the command line's own check with status 2.
  run = Cli({"import", "pairings", path, ImportData("captains_apr.prg"), "--eqp", "8"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.substr(0, 47), "Quillmarshal: You have not entered a Base Code.");
  run = Cli({"import", "pairings", path, ImportData("captains_apr.prg"), "--base", "mm"});
  EXPECT_EQ(run.status, 2);
}

TEST(ImportCommand, FailedImportLeavesTheFileUnchanged) {
  TempDir dir;
  const std::string path = NewAprilCaptains(dir);
  ASSERT_EQ(Cli({"import", "pairings", path, ImportData("captains_apr.prg")}).status, 0);
  // The snapshot is taken after one good import, so each later failure must leave exactly these
  // bytes.
  const std::string before = test::ReadAll(path);

  CliRun run = Cli({"import", "pairings", path, ImportData("starts_with_leg.prg")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.err.find("Quillmarshal: This does not appear to be a valid PRG file. The first char should be 1\n"),
      std::string::npos);
  run = Cli({"import", "pairings", path, ImportData("short_header.prg")});
  EXPECT_EQ(run.status, 1);
  // The progress line on standard error lists the pairings read before the load failed.
  EXPECT_NE(run.err.find("Pair Loading Progress: 8102 8106 \n"), std::string::npos);
  // The roster's validity question is answered No unless --yes is given.
  run = Cli({"import", "roster", path, ImportData("second_line_101.ext")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(test::ReadAll(path), before);

  // With --yes the roster's validity question is answered Yes, and the roster loads 2 employees.
  run = Cli({"--yes", "import", "roster", path, ImportData("second_line_101.ext")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Dump(path)["employees"].size(), 2u);
}

TEST(WizardImports, StepsRunInOrderAndNextMonthNeedsThisMonth) {
  auto doc = test::AprilCaptains();
  test::FakeUi ui;
  // The roster, this month's absences and next month's absences load in that order, so next
  // month's VAC lands on day index 30.
  EXPECT_TRUE(RunWizardRosterAndAbsences(*doc, ImportData("yyzperp.ext"), ImportData("yyzabsp.ext"),
                                         ImportData("next_month_absp.ext"), ui));
  EXPECT_EQ(doc->employeeCount, 6);
  EXPECT_EQ(doc->employees[0].dayCode[30], "VAC");
  EXPECT_TRUE(RunWizardPairings(*doc, ImportData("captains_apr.prg"), ui));
  EXPECT_EQ(doc->lastPairIndex, 5);
  // An empty pairings path still returns true.
  EXPECT_TRUE(RunWizardPairings(*doc, "", ui));

  auto other = test::AprilCaptains();
  // If the absences file is missing the step fails after the roster has loaded, so 6 employees
  // remain. Next month's absences are not applied, so day index 30 stays empty.
  EXPECT_FALSE(RunWizardRosterAndAbsences(*other, ImportData("yyzperp.ext"), "/nonexistent/absp.ext",
                                          ImportData("next_month_absp.ext"), ui));
  EXPECT_EQ(other->employeeCount, 6);
  EXPECT_EQ(other->employees[0].dayAssign[30], kDayEmpty);
}

}  // namespace
}  // namespace qm::cli
