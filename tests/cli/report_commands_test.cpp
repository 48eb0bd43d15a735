// quillmarshal-cli: summary, pairing-report, training-report, export-crewtrac and publish on a small
// built schedule file.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_run.h"
#include "files/schedule_file.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

using test::Cli;
using test::CliRun;
using test::ReadAll;

// Captains in April 2026: V0101 on the 4th held by ALPHA (a line indoc), V0412 on the 6th open; BRAVO has
// VAC on the 10th (without them when `withBlocks` is false). Saved unbuilt.
std::string WriteSchedule(const test::TempDir& dir, const std::string& name = "APR26.qm2",
                          bool withBlocks = true) {
  test::ScheduleBuilder b;
  b.doc().groupCode = "YULE75CAV";
  b.doc().blockMin = 0;
  // Credits of 300 and 360 minutes sum to the 11:00 pairing credit that the summary checks.
  const int p = b.AddPairing({.number = 101, .credit = 300, .days = {3}});
  b.AddPairing({.number = 412, .credit = 360, .days = {5}});
  const int alpha = b.AddEmployee("ALPHA", 1001);
  const int bravo = b.AddEmployee("BRAVO", 1002);
  // Marks day index 3 (4 April) of pairing 101 as line indoc; the training report turns this into
  // its INDOC row.
  b.doc().pairings[p].dayProperty[3] = kDayLineIndoc;
  if (withBlocks) {
    b.Hold(alpha, p, 3);
    // Day index 9 is 10 April. The 240 minutes of credit are the summary's "4:00 ... VAC".
    b.Code(bravo, 9, {.code = "VAC", .companyCode = "VC", .start = 0, .duration = 1440, .credit = 240});
  }
  const std::string path = dir.File(name);
  test::FakeUi ui;
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

// Before `build`, summary, publish and training-report each exit 1 with the same message.
TEST(ReportCommands, RefuseASchedulesNeverBuilt) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  for (const char* command : {"summary", "publish", "training-report"}) {
    CliRun run = Cli({command, path});
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.err, "quillmarshal-cli: " + path +
                           ": the blocks of this schedule were never built; run `build " + path +
                           "` first\n");
  }
  // The export refuses as well and creates no Export/X.BAW.
  CliRun run = Cli({"export-crewtrac", path, "--name", "X", "--base", "V", "--eqp", "8", "--crew", "CA"});
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.File("Export/X.BAW")));
  // The pairing report reads only the pairings.
  EXPECT_EQ(Cli({"pairing-report", path}).status, 0);
}

TEST(ReportCommands, ReportsAndExportsOfABuiltSchedule) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  ASSERT_EQ(Cli({"build", path}).status, 0);

  CliRun summary = Cli({"summary", path});
  ASSERT_EQ(summary.status, 0) << summary.err;
  // rfind(prefix, 0) == 0 checks a prefix: 300 + 360 = 660 minutes, printed as 11:00.
  EXPECT_EQ(summary.out.rfind("   11:00  Pairing Credit for Current Month\n\n", 0), 0u);
  // 660 minutes of pairing credit plus 240 minutes of VAC gives 900 minutes, printed as 15:00.
  EXPECT_NE(
      summary.out.find("    4:00 in 001 Occurrences of VAC\n--------\n   15:00  Total Credits for Month\n"),
      std::string::npos);

  CliRun report = Cli({"pairing-report", path});
  ASSERT_EQ(report.status, 0);
  // The pairing report ends its lines with CRLF, unlike the summary.
  EXPECT_EQ(report.out.rfind("Pairing Report for Apr 2026 Carry Over Removed from Running Total\r\n\r\n", 0),
            0u);

  CliRun training = Cli({"training-report", path});
  ASSERT_EQ(training.status, 0);
  // The one INDOC row is employee 1001 with V 101 on 20260404, and its credit total of 300 is
  // pairing 101's credit.
  EXPECT_EQ(training.out,
            "Quillmarshal Training Report\nYULE75CAV,20260401,20260430\nINDOC,000001001,V 101,20260404\n"
            "TOTAL CREDIT MINS,INDOC,00000300,CHECK,00000000\n");
  CliRun trainingFile = Cli({"training-report", path, "-o", dir.File("t.csv")});
  ASSERT_EQ(trainingFile.status, 0);
  EXPECT_EQ(ReadAll(dir.File("t.csv")), training.out);
  // An -o path in a directory that does not exist exits 1.
  EXPECT_EQ(Cli({"training-report", path, "-o", dir.File("no/t.csv")}).status, 1);

  CliRun exported =
      Cli({"export-crewtrac", "--crew", "CA", path, "--name", "AP26V8CA", "--base", "V", "--eqp", "8"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  // The files go to an Export directory beside the schedule; the two blocks belong to ALPHA and
  // BRAVO.
  EXPECT_EQ(exported.out, "Export Completed\nexported 2 blocks of Apr 2026 to " +
                              dir.File("Export/AP26V8CA.BAW") + " and " + dir.File("Export/AP26V8CA.LIN") +
                              "\n");
  EXPECT_EQ(exported.err, "Quillmarshal: Finished Exporting to CrewTrac format\n");
  EXPECT_EQ(ReadAll(dir.File("Export/AP26V8CA.BAW")), "000001001 PV8001CA\r\n000001002 PV8002CA\r\n");
  // Only the size is checked: 3 × 1322 = 3966 bytes.
  EXPECT_EQ(ReadAll(dir.File("Export/AP26V8CA.LIN")).size(), 3u * 1322u);

  CliRun badName =
      Cli({"export-crewtrac", path, "--name", "a-b", "--base", "V", "--eqp", "8", "--crew", "CA"});
  EXPECT_EQ(badName.status, 1);
  // The export's own error comes first, then the CLI's summary line; the run exits 1.
  EXPECT_EQ(badName.err,
            "Export Error: FileName accepts only the characters A-Z and 0-9. \n"
            "quillmarshal-cli: the CrewTrac export of " +
                path + " did not complete\n");
  // An unknown crew is a usage error (2), not a failed export.
  EXPECT_EQ(Cli({"export-crewtrac", path, "--name", "X", "--base", "V", "--eqp", "8", "--crew", "XX"}).status,
            2);

  CliRun published = Cli({"publish", path, "--no-ics"});
  ASSERT_EQ(published.status, 0) << published.err;
  // With --no-ics there are four files named from the schedule's stem APR26, one per line, then a
  // count.
  EXPECT_EQ(published.out, dir.File("APR26.htm") + "\n" + dir.File("APR26.csv") + "\n" +
                               dir.File("APR26_Month_Layout.csv") + "\n" +
                               dir.File("APR26 CT Planned Absences.csv") +
                               "\npublished Apr 2026: 4 files in " + dir.Path().string() + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("APR26_ics")));
  CliRun withCalendars = Cli({"publish", path});
  ASSERT_EQ(withCalendars.status, 0);
  // Calendars are written under APR26_ics, named by employee number and name; 17 characters are
  // the 15 of BEGIN:VCALENDAR plus CRLF.
  EXPECT_EQ(ReadAll(dir.File("APR26_ics/1001_ALPHA.ics")).substr(0, 17), "BEGIN:VCALENDAR\r\n");
}

TEST(ReportCommands, CrewTracExportImportsBackIntoAnEmptyMonth) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  ASSERT_EQ(Cli({"build", path}).status, 0);
  ASSERT_EQ(Cli({"export-crewtrac", path, "--name", "X", "--base", "V", "--eqp", "8", "--crew", "CA"}).status,
            0);
  // The same month without ALPHA's hold or BRAVO's VAC, used as the import target.
  const std::string empty = WriteSchedule(dir, "EMPTY.qm2", false);
  CliRun run = Cli({"import", "crewtrac", empty, dir.File("Export/X.BAW"), dir.File("Export/X.LIN")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The one pairing is ALPHA's V0101 and the one code is BRAVO's VAC.
  EXPECT_EQ(run.out, "placed 1 pairings and 1 codes from " + dir.File("Export/X.BAW") + " and " +
                         dir.File("Export/X.LIN") + " into " + empty + "\n");
  const nlohmann::json a = test::Dump(path);
  const nlohmann::json b = test::Dump(empty);
  // After the import, each employee's assignments and company codes match those of the exported
  // schedule.
  for (int e = 0; e < 2; ++e) {
    EXPECT_EQ(b["employees"][e]["dayAssign"], a["employees"][e]["dayAssign"]) << e;
    EXPECT_EQ(b["employees"][e]["dayCompanyCode"], a["employees"][e]["dayCompanyCode"]) << e;
  }
  // Read again: nothing more fits, the file is left as it was.
  CliRun again = Cli({"import", "crewtrac", empty, dir.File("Export/X.BAW"), dir.File("Export/X.LIN")});
  // Every item's day is already taken, so each one is reported on stdout and the run exits 1.
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(
      again.out,
      "ALPHA: pairing V0101 of day 4 could not be placed\nBRAVO: code VAC of day 10 could not be placed\n");
}

}  // namespace
}  // namespace qm::cli
