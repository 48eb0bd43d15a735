// quillmarshal-cli text: the blocks calendar text and the crew lines sheet of a small built schedule.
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

// Captains, 1..3 April 2026: ALPHA holds V0101 on the 2nd, BRAVO has VAC on the 3rd. Built and saved.
std::string WriteBuiltSchedule(const test::TempDir& dir) {
  // Builds a captains schedule running from 1 to 3 April 2026. Pairing 101 runs on day index 1,
  // the 2nd. Employees take rows in the order they are added, so ALPHA is row 1 and BRAVO is row
  // 2, which is what `--rows 2` and the "1..2" range in the usage errors rely on.
  test::ScheduleBuilder b{kCaptains, Date::Make(1, 4, 2026), Date::Make(3, 4, 2026)};
  b.doc().groupCode = "YULE75CAV";
  const int p = b.AddPairing({.number = 101, .credit = 300, .days = {1}});
  const int alpha = b.AddEmployee("ALPHA", 1001);
  const int bravo = b.AddEmployee("BRAVO", 1002);
  b.Hold(alpha, p, 1);
  // Day index 2 is the 3rd. The code lasts the whole day (1440 minutes) and credits 240 minutes,
  // which BRAVO's blocks text shows as "Credit 04:00".
  b.Code(bravo, 2, {.code = "VAC", .companyCode = "VC", .start = 0, .duration = 1440, .credit = 240});
  const std::string path = dir.File("APR26.qm2");
  test::FakeUi ui;
  // The schedule is saved and then run through the build command, so every text test reads a built
  // schedule. EXPECT rather than ASSERT still hands back the path if either step fails, and the
  // caller's own checks then report the fault.
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  EXPECT_EQ(Cli({"build", path}).status, 0);
  return path;
}

TEST(TextCommand, BlocksOfChosenRowsAndCrewLines) {
  test::TempDir dir;
  const std::string path = WriteBuiltSchedule(dir);

  // The path may come before the flag. Every output line ends in CR LF. 1 April 2026 is a
  // Wednesday, so the "01" cell follows three empty tabs for SUN, MON and TUE. BRAVO's VAC sits
  // five tabs in, under the Friday 03.
  CliRun blocks = Cli({"text", "--rows", "2", path, "--blocks"});
  ASSERT_EQ(blocks.status, 0) << blocks.err;
  EXPECT_EQ(blocks.out,
            "Selected Blocks for Apr 2026.\r\n\r\n"
            "Name: BRAVO  Emp: 000001002  Credit 04:00 \r\n\r\n"
            "\t\t     APR   2026\r\n\r\n"
            "SUN\tMON\tTUE\tWED\tTHU\tFRI\tSAT\r\n\r\n"
            "\t\t\t01 \t02 \t03 \t\r\n"
            "\t\t\t\t\tVAC \t\r\n"
            "\r\n"
            "\r\n"
            "\r\n");
  // Without --rows every employee is written.
  CliRun all = Cli({"text", path, "--blocks", "-o", dir.File("blocks.txt")});
  // With -o, stdout only reports how many employees were written and where. The file itself must
  // hold ALPHA's block, with the pairing shown as P0101 four tabs in, under Thursday the 2nd.
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, "wrote the blocks of 2 employees for Apr 2026 to " + dir.File("blocks.txt") + "\n");
  const std::string written = test::ReadAll(dir.File("blocks.txt"));
  EXPECT_NE(written.find("Name: ALPHA"), std::string::npos);
  EXPECT_NE(written.find("\t\t\t\tP0101\t\t\r\n"), std::string::npos);

  // The crew-lines header names the file stem APR26 and ends in a bare LF followed by CR LF. rfind
  // with position 0 only tests that the output starts with these lines. On failure, the whole
  // output is printed.
  CliRun lines = Cli({"text", path, "--crew-lines"});
  ASSERT_EQ(lines.status, 0) << lines.err;
  EXPECT_EQ(lines.out.rfind("Crew Lines for Apr 2026  APR26\n\r\n"
                            "ALPHA       01  02  03  \r\n"
                            "            WE  TH  FR  \r\n"
                            "IN  05:00       V|0    \r\n"
                            "OUT  5:00       0|8    \r\n",
                            0),
            0u)
      << lines.out;
}

// Every usage error exits with status 2, writes exactly one message to stderr and nothing to
// stdout. Either no flag or both flags give the same message. A row that is out of range or not a
// number is echoed as given, with the valid range taken from the two employees.
TEST(TextCommand, UsageErrors) {
  test::TempDir dir;
  const std::string path = WriteBuiltSchedule(dir);
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"text", path}, "quillmarshal-cli: text: give one of --blocks and --crew-lines\n"},
      {{"text", path, "--blocks", "--crew-lines"},
       "quillmarshal-cli: text: give one of --blocks and --crew-lines\n"},
      {{"text", path, "--crew-lines", "--rows", "1"}, "quillmarshal-cli: text: --rows goes with --blocks\n"},
      {{"text", path, "--blocks", "--rows", "1,3"},
       "quillmarshal-cli: text: row 3 is not a row of the roster (1..2)\n"},
      {{"text", path, "--blocks", "--rows", "1,x"},
       "quillmarshal-cli: text: row x is not a row of the roster (1..2)\n"},
  };
  for (const Case& c : cases) {
    CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 2) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  // A missing input file is not a usage error: it exits with status 1 instead of 2.
  EXPECT_EQ(Cli({"text", dir.File("none.qm2"), "--blocks"}).status, 1);
}

}  // namespace
}  // namespace qm::cli
