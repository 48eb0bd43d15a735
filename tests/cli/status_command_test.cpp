// quillmarshal-cli status: the grid's status-bar text of one cell, with figures worked by hand.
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

// Captains in April 2026: ALPHA (1001) holds V0101 (08:00 to 18:00, one duty day of 10:00) on 4 and 11
// April and has VAC on 13 April; on 31 March (last month) a SIM day from 09:00 for 5:00, worked.
std::string WriteSchedule(const test::TempDir& dir) {
  test::ScheduleBuilder b;
  b.doc().groupCode = "YULE75CAV";
  const int p = b.AddPairing({.number = 101, .days = {3, 10}});
  const int alpha = b.AddEmployee("ALPHA", 1001);
  b.Hold(alpha, p, 3);
  b.Hold(alpha, p, 10);
  b.Code(alpha, 12, {.code = "VAC"});
  TPilot& emp = b.doc().employees[alpha];
  emp.prevDayCode[30] = "SIM";
  emp.prevDay[30][kPrevPairingStart] = 540;
  emp.prevDay[30][kPrevPairingTafb] = 300;
  emp.prevDay[30][kPrevWorked] = 1;
  const std::string path = dir.File("Apr 2026.qm2");
  test::FakeUi ui;
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

TEST(StatusCommand, PrintsTheGridsTextOfTheCell) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  struct Case {
    const char* date;
    std::string text;
  };
  // Duty figures: the day's duty, the 7 days to it, the 28 days to it; a pairing day ends with its predicted
  // sleepiness. The two duties are 7 days apart,
  // so on 11 April the 7-day sum holds one and the 28-day sum both; on 13 April (VAC, no duty) likewise.
  const Case cases[] = {
      {"2026-04-04",
       "Pair 0101  On 08:00  Off 18:00  Credit 05:00  Type CA  Duty 10:00 10:00 10:00  KSS 4.1 at 08:00"},
      {"2026-04-11",
       "Pair 0101  On 08:00  Off 18:00  Credit 05:00  Type CA  Duty 10:00 10:00 20:00  KSS 4.1 at 08:00"},
      {"2026-04-13", "VAC  On 12:00  TAFB 04:00  Credit 00:00  Hard 00:00  Duty  0:00 10:00 20:00"},
      {"2026-04-20", " Duty  0:00  0:00 20:00"},
      {"2026-05-02", " Duty  0:00  0:00 10:00"},  // after the month: the 28 days still reach 11 April
      {"2026-05-09", ""},                         // nothing left in its 28 days: the grid shows nothing
      {"2026-03-31", "SIM  On 09:00  TAFB 05:00  Duty Yes"},  // last month's view
      {"2026-03-30", ""},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli({"status", path, "--row", "1", "--date", c.date});
    ASSERT_EQ(run.status, 0) << c.date << run.err;
    const std::string view = std::string(c.date) < "2026-04-01" ? " (last month's view)" : "";
    EXPECT_EQ(run.out, c.text + "\nStatus text of row 1 ALPHA (1001) on " + c.date + view + "\n") << c.date;
  }
  EXPECT_EQ(Cli({"status", path, "--emp", "1001", "--day", "11"}).out,
            Cli({"status", path, "--row", "1", "--date", "2026-04-11"}).out);
}

TEST(StatusCommand, RefusesCellsTheGridHasNot) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--row", "2", "--date", "2026-04-04"}, "quillmarshal-cli: row 2 is not a row of the roster (1..1)\n"},
      {{"--row", "1", "--date", "2026-02-28"},
       "quillmarshal-cli: 2026-02-28 is neither in the month, the 30 days after it nor the 31 days before "
       "it\n"},
      {{"--row", "1", "--date", "2026-05-31"},
       "quillmarshal-cli: 2026-05-31 is neither in the month, the 30 days after it nor the 31 days before "
       "it\n"},
      {{"--row", "1", "--day", "0"}, "quillmarshal-cli: --day 0 is not between 1 and 60\n"},
      {{"--row", "1", "--date", "2026-4-4"},
       "quillmarshal-cli: --date 2026-4-4 is not a date written YYYY-MM-DD\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"status", path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, 2) << c.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_NE(Cli({"status", "--help"}).out.find("status-bar text"), std::string::npos);
}

}  // namespace
}  // namespace qm::cli
