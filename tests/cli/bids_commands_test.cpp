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

// What the tool takes for the dialog's entries: numbers and times in strict forms only, text as UTF-8
// that Latin-1 can hold, counted in characters; refusals are usage errors that leave the file as it was.
TEST(BidsCommands, EmployeeSetRefusesJunkAndTakesLatin1Text) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  struct Case {
    std::string set;
    std::string err;
  };
  const Case refused[] = {
      {"empNumber=12x", "empNumber takes a whole number, not \"12x\""},
      {"empNumber=abc", "empNumber takes a whole number, not \"abc\""},
      {"draftCredit=abc",
       "draftCredit takes H:MM, HH:MM, whole or decimal hours (at most 5 characters), not \"abc\""},
      {"draftCredit=12:75",
       "draftCredit takes H:MM, HH:MM, whole or decimal hours (at most 5 characters), not \"12:75\""},
      {"creditCarriedIn=130", "creditCarriedIn takes H:MM or HH:MM, not \"130\""},
      {"timeBank=1:5", "timeBank takes H:MM or HH:MM, not \"1:5\""},
      {"legalForCheckin=2:1030", "legalForCheckin takes D:H:MM or D:HH:MM, not \"2:1030\""},
      {"hardTime=5", "hardTime takes H:MM or HH:MM, not \"5\""},
      {"name=ŁUKASZ", "name \"ŁUKASZ\" holds a character a schedule file cannot hold (Latin-1 only)"},
      {"name=ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", "name takes at most 19 characters"},
  };
  for (const Case& c : refused) {
    const CliRun run = Cli({"employee", path, "--row", "2", "--set", c.set});
    EXPECT_EQ(run.status, 2) << c.set;
    EXPECT_EQ(run.err, "quillmarshal-cli: " + c.err + "\n");
  }
  EXPECT_EQ(Dump(path)["employees"][1]["name"], "BRAVO");

  // Nineteen characters typed, fifteen taken, as the dialog does; accents are one character each.
  CliRun run = Cli({"employee", path, "--row", "2", "--set", "name=ÉLISE CÔTÉ-ÀÈÙÇÑÖÜ", "--set",
                    "draftCredit=37.5", "--set", "creditCarriedIn=1:30"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Name: ÉLISE CÔTÉ-ÀÈÙÇ\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Stored the employee info of row 2 ÉLISE CÔTÉ-ÀÈÙÇ (1002)\n"), std::string::npos);
  const nlohmann::json bravo = Dump(path)["employees"][1];
  EXPECT_EQ(bravo["name"], "ÉLISE CÔTÉ-ÀÈÙÇ");
  EXPECT_EQ(bravo["draftCredit"], 2250);
  EXPECT_EQ(bravo["creditCarriedIn"], 90);
  EXPECT_EQ(Cli({"roster", path, "list"}).out, "001   ALPHA   1001\n002   ÉLISE CÔTÉ-ÀÈÙÇ   1002\n");
}

// --set in the order given, with the dialog's meaning of the history slot: the slot shown is stored before
// another is shown, so an edit before "slot" is kept; a slot that cannot be stored stops everything.
TEST(BidsCommands, EmployeeSetStoresTheShownSlotBeforeShowingAnother) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  CliRun run = Cli({"employee", path, "--row", "2", "--set", "dutyStart=05:00", "--set", "slot=3", "--set",
                    "hardTime=01:00"});
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json bravo = Dump(path)["employees"][1];
  EXPECT_EQ(bravo["prevDay"][31][kPrevDutyStart], 300);  // the opening slot: day 0
  EXPECT_EQ(bravo["prevDay"][3][kPrevHardTime], 60);

  // Scrolling refuses a time on duty of 25:00 (the 23-hour limit): nothing is written.
  run = Cli({"employee", path, "--row", "2", "--set", "slot=4", "--set", "timeOnDuty=25:00", "--set",
             "slot=5", "--set", "notes=seen"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Quillmarshal:  ,Duty Length Time Error\n"), std::string::npos) << run.err;
  bravo = Dump(path)["employees"][1];
  EXPECT_EQ(bravo["prevDay"][4][kPrevTimeOnDuty], 0);
  EXPECT_EQ(bravo["notes"], "");
}

}  // namespace
}  // namespace qm::cli
