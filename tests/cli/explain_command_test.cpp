// quillmarshal-cli explain and who-legal --why on a small schedule file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/cli_run.h"
#include "files/schedule_file.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

using test::Cli;
using test::CliRun;

// Captains in April 2026 (the 4th is a Saturday): ALPHA holds V0101 on the 4th (08:00, released 18:00)
// and V0102 on the 5th reporting 03:45, 9:45 later (released 13:45); V0412 on the 6th reports 01:00, 11:15
// after that. BRAVO and L\xC9VESQUE (a Latin-1 name) hold nothing. CHARLIE holds V0103 on the 5th, 05:30 to
// 10:30, 14:30 before V0412.
std::string WriteSchedule(const test::TempDir& dir) {
  test::ScheduleBuilder b;
  b.doc().groupCode = "YYZE75CAV";
  b.doc().blockMin = 0;
  int p101 = b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {3}});
  int p102 = b.AddPairing({.number = 102, .onTime = 225, .tafb = 600, .days = {4}});
  int p103 = b.AddPairing({.number = 103, .onTime = 330, .tafb = 300, .days = {4}});
  b.AddPairing({.number = 412, .onTime = 60, .tafb = 600, .days = {5}});
  int alpha = b.AddEmployee("ALPHA", 1001);
  b.AddEmployee("BRAVO", 1002);
  b.Hold(b.AddEmployee("CHARLIE", 1003), p103, 4);
  b.AddEmployee("L\xC9VESQUE", 1004);
  b.Hold(alpha, p101, 3);
  b.Hold(alpha, p102, 4);
  const std::string path = dir.File("Apr 2026.qm2");
  test::FakeUi ui;
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

TEST(ExplainCommand, BlockFindingsInSentencesAndAsData) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  const std::string rest =
      "Rest before Sun 05 Apr: 9:45 after the duty released Sat 04 Apr 18:00 at YYZ; the limit is 11:00; "
      "1:15 short.";
  CliRun run = Cli({"explain", path, "--row", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Exception: " + rest + "\nexplained 1 finding of row 1 ALPHA (1001)\n");

  run = Cli({"explain", path, "--row", "1", "--date", "2026-04-04"});
  EXPECT_EQ(run.out, "explained 0 findings of row 1 ALPHA (1001) on 2026-04-04\n");

  run = Cli({"explain", "--json", path, "--day", "5", "--row", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  ASSERT_EQ(j["findings"].size(), 1u);
  const nlohmann::json& f = j["findings"][0];
  EXPECT_EQ(f["rule"], "rest.pilot");
  EXPECT_EQ(f["kind"], "exception");
  EXPECT_EQ(f["days"], nlohmann::json::array({"2026-04-05"}));
  EXPECT_EQ(f["window"]["first"], "2026-04-04");
  EXPECT_EQ(f["window"]["from"], 3 * 1440 + 1080);
  EXPECT_EQ(f["actual"], 585);
  EXPECT_EQ(f["limit"], 660);
  EXPECT_EQ(f["margin"], -75);
  EXPECT_EQ(f["unit"], "minutes");
  EXPECT_EQ(f["text"], rest);
  // The file is not written.
  EXPECT_EQ(test::Dump(path)["employees"][0]["illegalities"], "");
}

// Reporting 01:00 leaves no local night rest whatever the rest before: 6:30 before the 07:30 it needs.
const std::string kNightAfterEarly =
    "Late or night duty on Mon 06 Apr reporting Mon 06 Apr 01:00, 14:30 after an early duty released Sun 05 "
    "Apr 10:30 at YYZ: no local night rest (a report at 07:30 or later, 9:00 or more after the duty before, "
    "a report after 09:30 counting as 09:30); the limit is 07:30; 6:30 early.";

TEST(ExplainCommand, DryRunOfAnOccurrence) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  // Held by ALPHA: refused.
  CliRun run = Cli({"explain", path, "--row", "2", "--pairing", "V0102", "--date", "2026-04-05"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Refused: V0102 on Sun 05 Apr is already held.\n"
            "V0102 on 2026-04-05 for row 2 BRAVO (1002): not legal (dry run, nothing assigned)\n");
  // 11:15 after V0102 the engine asks; who-is-legal's rest walk stops at the short rest already there.
  run = Cli({"explain", path, "--row", "1", "--pairing", "V0412", "--date", "2026-04-06"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.out,
      "Asks: Rest before Mon 06 Apr: 11:15 after the duty released Sun 05 Apr 13:45 at YYZ; the limit is "
      "12:00; 0:45 short.\n"
      "Not legal: Rest before Sun 05 Apr: 9:45 after the duty released Sat 04 Apr 18:00 at YYZ; the limit "
      "is 11:00; 1:15 short.\n"
      "V0412 on 2026-04-06 for row 1 ALPHA (1001): not legal (dry run, nothing assigned)\n");
  // Rest enough after V0103, but a night duty after an early one without a local night rest.
  run = Cli({"explain", path, "--row", "3", "--pairing", "V0412", "--date", "2026-04-06"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Exception: " + kNightAfterEarly +
                "\nV0412 on 2026-04-06 for row 3 CHARLIE (1003): legal, with new exceptions (dry run, "
                "nothing assigned)\n");
  EXPECT_EQ(test::Dump(path)["employees"][2]["dayAssign"][5], -1);
  // Names come out as UTF-8, converted once.
  run = Cli({"explain", path, "--row", "4", "--pairing", "V0412", "--date", "2026-04-06"});
  EXPECT_EQ(run.out,
            "V0412 on 2026-04-06 for row 4 L\xC3\x89VESQUE (1004): legal (dry run, nothing assigned)\n");
  EXPECT_EQ(Cli({"explain", path, "--row", "1", "--pairing", "V0412"}).status, 2);
  EXPECT_EQ(Cli({"explain", path, "--row", "9"}).status, 2);
}

TEST(ExplainCommand, WhoLegalWhy) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  CliRun run = Cli({"who-legal", path, "--pairing", "V0412", "--date", "2026-04-06", "--why"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.out,
      "Quillmarshal - 0412 on 06 April\n"
      "Who Is Legal\n"
      "002 BRAVO\n"
      "003 Exception-> CHARLIE\n"
      "004 L\xC3\x89VESQUE\n"
      "\n"
      "Who Bid this Pairing Number\n"
      "\n"
      "Why\n"
      "001 ALPHA: Rest before Sun 05 Apr: 9:45 after the duty released Sat 04 Apr 18:00 at YYZ; the limit is "
      "11:00; 1:15 short.\n"
      "003 CHARLIE: " +
          kNightAfterEarly + "\n");
}

}  // namespace
}  // namespace qm::cli
