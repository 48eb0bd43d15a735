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
using test::CliRun;
using test::Dump;

// Appends the import steps after the fixed `new` options for April 2026, YYZDH8CAZ captains.
std::vector<std::string> NewApril(const std::string& path, std::vector<std::string> steps) {
  std::vector<std::string> args = {"new",        path,      "--first",   "2026-04-01", "--last",
                                   "2026-04-30", "--group", "YYZDH8CAZ", "--crew",     "captains"};
  args.insert(args.end(), steps.begin(), steps.end());
  return args;
}

// The steps are given in reverse, yet stdout reports them as roster, absences, next-absences,
// pairings, followed by the "written to" line, so the CLI sets the order itself.
TEST(NewWithImports, BuildsTheMonthFromRosterAbsencesAndPairings) {
  TempDir dir;
  const std::string path = dir.File("april.qm2");
  const CliRun run = Cli(NewApril(path, {"--pairings", ImportData("captains_apr.prg"), "--next-absences",
                                         ImportData("next_month_absp.ext"), "--absences",
                                         ImportData("yyzabsp.ext"), "--roster", ImportData("yyzperp.ext")}));
  ASSERT_EQ(run.status, 0) << run.err;
  // The unknown code XX in the absences extract produces only this warning on stderr; the run
  // still exits 0.
  EXPECT_EQ(
      run.err,
      "Warnings from Absences Extract Load: No Matching Code for XX. No Credit or Duty Info Recorded\n");
  EXPECT_EQ(run.out,
            "roster: 6 employees from " + ImportData("yyzperp.ext") +
                "\nabsences: 9 code days in the month from " + ImportData("yyzabsp.ext") +
                "\nnext-absences: 3 code days after the month from " + ImportData("next_month_absp.ext") +
                "\npairings: 6 pairing entries from " + ImportData("captains_apr.prg") +
                "\nnew YYZDH8CAZ captains schedule 2026-04-01 .. 2026-04-30 written to " + path + "\n");

  const json j = Dump(path);
  EXPECT_EQ(j["groupCode"], "YYZDH8CAZ");
  ASSERT_EQ(j["employees"].size(), 6u);
  EXPECT_EQ(j["employees"][0]["name"], "J SMITH");
  // The VAC code day is stored with dayAssign -2 and the code text in dayCode.
  EXPECT_EQ(j["employees"][0]["dayAssign"][0], -2);
  EXPECT_EQ(j["employees"][0]["dayCode"][0], "VAC");
  EXPECT_EQ(j["employees"][0]["dayCode"][30], "VAC");  // the next month's day 01
  EXPECT_EQ(j["employees"][1]["dayCode"][6], "RA");
  ASSERT_EQ(j["pairings"].size(), 6u);
  EXPECT_EQ(j["pairings"][0]["number"], 8101);
  EXPECT_EQ(j["pairings"][0]["position"], "CA");
  // The last index of the six pairings.
  EXPECT_EQ(j["lastPairIndex"], 5);
}

// The absences file does not exist: the run exits 1, but the roster and the pairings still load
// and the file is written.
TEST(NewWithImports, AFailedStepIsReportedAndTheOthersStillRun) {
  TempDir dir;
  const std::string path = dir.File("april.qm2");
  const std::string missing = dir.File("missing_absp.ext");
  CliRun run =
      Cli(NewApril(path, {"--roster", ImportData("yyzperp.ext"), "--absences", missing, "--next-absences",
                          ImportData("next_month_absp.ext"), "--pairings", ImportData("captains_apr.prg")}));
  EXPECT_EQ(run.status, 1);
  // The open error comes first, then a summary naming the failed step and saying that the file
  // holds the steps that did complete.
  EXPECT_EQ(run.err, "Unable to Open File: " + missing + ": No such file or directory" +
                         "\nquillmarshal-cli: not every import step completed (absences); " + path +
                         " holds the steps that did\n");
  // There is no next-absences line at all: that step is skipped, not reported as failed, when this
  // month's absences did not load.
  EXPECT_EQ(run.out, "roster: 6 employees from " + ImportData("yyzperp.ext") +
                         "\nabsences: not loaded from " + missing + "\npairings: 6 pairing entries from " +
                         ImportData("captains_apr.prg") + "\n");
  const json j = Dump(path);
  EXPECT_EQ(j["employees"].size(), 6u);
  EXPECT_EQ(j["employees"][0]["dayAssign"][30], -1);  // no next month without this month
  EXPECT_EQ(j["pairings"].size(), 6u);

  // A PRG file that is not one: the roster is still there.
  const std::string other = dir.File("other.qm2");
  // A pairings step that fails after the roster still leaves a written file with the six
  // employees.
  run = Cli(NewApril(
      other, {"--roster", ImportData("yyzperp.ext"), "--pairings", ImportData("starts_with_leg.prg")}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Dump(other)["employees"].size(), 6u);

  // The next month's absences come only after this month's.
  run = Cli(NewApril(dir.File("usage.qm2"), {"--next-absences", ImportData("next_month_absp.ext")}));
  // --next-absences without --absences is refused as a usage error (exit 2).
  EXPECT_EQ(run.status, 2);
}

// A group the extract does not hold is named with the groups it does hold; an existing OUT is replaced
// only with --force; the group code may be typed in lower case.
TEST(NewWithImports, GroupNotInTheExtractIsNamedAndAnExistingFileIsKept) {
  TempDir dir;
  const std::string path = dir.File("april.qm2");
  // The nine-character group YULE75FOM appears in the message as YULE75FO, the same
  // eight-character form in which the extract's own groups are listed.
  CliRun run = Cli({"new", path, "--first", "2026-04-01", "--last", "2026-04-30", "--group", "YULE75FOM",
                    "--crew", "first-officers", "--roster", ImportData("yyzperp.ext")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "roster: not loaded from " + ImportData("yyzperp.ext") + "\n");
  EXPECT_EQ(run.err,
            "Quillmarshal: No employee of the crew group YULE75FO was found in this file (it lists "
            "YYZDH8CA, YYZDH8FO, YULDH8CA). The roster is unchanged.\nquillmarshal-cli: not every "
            "import step completed (roster); " +
                path + " holds the steps that did\n");
  // The file was written even though the roster step failed; the run without --force must leave
  // these bytes unchanged.
  const std::string before = test::ReadAll(path);

  const std::vector<std::string> again = NewApril(path, {"--roster", ImportData("yyzperp.ext")});
  run = Cli(again);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quillmarshal-cli: " + path + " exists; give --force to replace it\n");
  EXPECT_EQ(test::ReadAll(path), before);

  // A lower-case group is accepted, and stdout prints it as YYZDH8CAZ; --force replaces the
  // existing file.
  run = Cli({"new", path, "--first", "2026-04-01", "--last", "2026-04-30", "--group", "yyzdh8caz", "--crew",
             "captains", "--roster", ImportData("yyzperp.ext"), "--force"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "roster: 6 employees from " + ImportData("yyzperp.ext") +
                         "\nnew YYZDH8CAZ captains schedule 2026-04-01 .. 2026-04-30 written to " + path +
                         "\n");
}

}  // namespace
}  // namespace qm::cli
