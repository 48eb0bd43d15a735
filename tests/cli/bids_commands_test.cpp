// quillmarshal-cli: guess-bid (the bids window's reading of a bid, and --apply) and employee (the
// Employee Info dialog shown and edited) on a small schedule file.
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
using test::Dump;

// April 2026, pairings V8101 and V8102; ALPHA (1001) bids days off and both pairings, BRAVO (1002) has no
// bid.
std::string WriteSchedule(const test::TempDir& dir, int8_t crew = kCaptains) {
  test::ScheduleBuilder b(crew);
  b.doc().groupCode = "YULE75CAV";
  b.AddPairing({.number = 8101, .days = {3}});
  b.AddPairing({.number = 8102, .days = {3}});
  int alpha = b.AddEmployee("ALPHA", 1001);
  b.AddEmployee("BRAVO", 1002);
  b.doc().employees[alpha].bidSummary =
      "ALPHA    001001\n(1). OFF 3-5\n(2). V8102 OFF 20\n(3). V8101 V8102\n";
  b.doc().employees[alpha].bidText = "TEXTYUL;";
  const std::string path = dir.File("Apr 2026.qm2");
  test::FakeUi ui;
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

TEST(BidsCommands, GuessBidPrintsTheReadingAndApplyStoresIt) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  CliRun run = Cli({"guess-bid", path, "--row", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "--- Requested Days Off ---\n03, 04, 05, \n20, \n\n--- Requested Pairings ---\n8102, \n8101, \n"
            "--- Pairing Filters: ---\nAlways Show:\n\nAlso Show Pairings Containing:\nYUL,\n"
            "Read the bid of row 1 ALPHA (1001)\n");

  run = Cli({"guess-bid", path, "--emp", "1001", "--apply"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(
      run.out.find("Set 4 day-off requests and the saved filter \"81028101TEXTYUL;\" from the bid of row 1 "
                   "ALPHA (1001)\n"),
      std::string::npos)
      << run.out;
  const nlohmann::json alpha = Dump(path)["employees"][0];
  EXPECT_EQ(alpha["bidText"], "81028101TEXTYUL;");
  std::vector<int> requests = alpha["dayOffRequest"];
  EXPECT_EQ(std::vector<int>(requests.begin(), requests.begin() + 6),
            (std::vector<int>{0, 0, 20, 20, 20, 0}));
  EXPECT_EQ(requests[19], 21);

  EXPECT_EQ(Cli({"guess-bid", path, "--row", "9"}).status, 2);
  test::TempDir cabinDir;
  run = Cli({"guess-bid", WriteSchedule(cabinDir, kFlightAttendants), "--row", "1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Quillmarshal: This Feauture is for Pilot use only."), std::string::npos);
}

TEST(BidsCommands, EmployeeShowsAndStoresTheDialogsEntries) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  CliRun run = Cli({"employee", path, "--row", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(
      run.out.find("Name: BRAVO\nEmp #: 1002\nDay:Hr:Min Legal for Checkin at: 1:00:00\nCredit In: 00:00\n"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Max Blk: 80:00\n"), std::string::npos);

  run = Cli({"employee", path, "--row", "2", "--set", "creditCarriedIn=12:30", "--set", "maxBlock=82:00",
             "--set", "legalForCheckin=2:10:30", "--set", "slot=30", "--set", "timeOnDuty=25:00", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json shown = nlohmann::json::parse(run.out);
  EXPECT_EQ(shown["creditCarriedIn"], "12:30");
  EXPECT_EQ(shown["maxBlock"], "82:00");
  const nlohmann::json bravo = Dump(path)["employees"][1];
  EXPECT_EQ(bravo["creditCarriedIn"], 750);
  EXPECT_EQ(bravo["maxBlockOverride"], 4920);
  EXPECT_EQ(bravo["legalForCheckin"], 1440 + 630);
  EXPECT_EQ(bravo["prevDay"][30][kPrevTimeOnDuty], 1500);

  // Refusals leave the file as it was; unknown fields and bad values are usage errors.
  run = Cli({"employee", path, "--row", "2", "--set", "legalForCheckin=6:00:00"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Quillmarshal: C/I Days > 5 or Hr:Min not correct on one field"), std::string::npos);
  run = Cli({"--yes", "employee", path, "--row", "2", "--set", "empNumber=1001"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("being used by ALPHA"), std::string::npos);
  EXPECT_EQ(Dump(path)["employees"][1]["empNumber"], 1002);
  EXPECT_EQ(Cli({"employee", path, "--row", "2", "--set", "colour=red"}).status, 2);
  EXPECT_EQ(Cli({"employee", path, "--row", "2", "--set", "minDaysOff=40"}).status, 2);
}

}  // namespace
}  // namespace qm::cli
