// quillmarshal-cli: pairing, pairing-edit and roster on a small schedule file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/cli_run.h"
#include "files/schedule_file.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

using nlohmann::json;
using test::Cli;
using test::CliRun;
using test::Dump;

// Captains in April 2026: V0345 (two days, 10:00 credit) on days 4 and 11, held by BRAVO on the 11th;
// ALPHA, BRAVO, CHARLIE; one transaction in the undo list.
std::string WriteSchedule(const test::TempDir& dir) {
  test::ScheduleBuilder b;
  b.doc().groupCode = "YULA32CAV";
  // Times are in minutes: onTime 360 is 06:00, tafb 2040 is 34:00, credit 600 is 10:00, restAfter
  // 660 is 11:00, and days {3, 10} are 4 and 11 April.
  const int p = b.AddPairing({.number = 345,
                              .onTime = 360,
                              .tafb = 2040,
                              .length = 2,
                              .credit = 600,
                              .days = {3, 10},
                              .listing = " LINE ONE\n LINE TWO\n",
                              .restAfter = 660});
  b.doc().pairings[p].position = "CA";
  // Several distinct employee numbers make the duplicate-number check below refuse only 1001.
  b.AddEmployee("ALPHA", 1001);
  const int bravo = b.AddEmployee("BRAVO", 1002);
  b.AddEmployee("CHARLIE", 1003);
  b.Hold(bravo, p, 10);
  // The undo list starts with one transaction so later steps show whether an edit keeps, renumbers
  // or empties it.
  b.doc().undo.push_back({1, 10, bravo, p});
  const std::string path = dir.File("Apr 2026.qm2");
  test::FakeUi ui;
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

TEST(PairingCommand, PrintsTheListingAndSetsADaysProperties) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  CliRun run = Cli({"pairing", path, "--pairing", "V0345"});
  ASSERT_EQ(run.status, 0) << run.err;
  // OFF 16:00 is 06:00 plus 34:00 wrapped past midnight, and LEGAL AT 03:00 is 16:00 plus the
  // 11:00 rest; each listing line loses its leading space.
  EXPECT_EQ(run.out,
            "ON 06:00 OFF 16:00 CREDIT 10:00 LEGAL AT 03:00 Type CA Fat Unit 00:00 Duty 20:00\n"
            "LINE ONE\nLINE TWO\n");
  // --yes answers any question so the properties are stored without one; the day can be named by
  // --date here and by --day below.
  run = Cli({"pairing", path, "--pairing", "V0345", "--date", "2026-04-11", "--type", "line-check",
             "--exclude", "02:00", "--yes"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Properties stored\nProperties for V0345 on APR 11\nType Line Check\n"
                         "Exclude Credit 02:00\n"),
            std::string::npos)
      << run.out;
  const json j = Dump(path);
  // The 02:00 excluded credit is stored in minutes, 120, at zero-based day 10 (11 April).
  EXPECT_EQ(j["pairings"][0]["dayProperty"][10], 2);
  EXPECT_EQ(j["pairings"][0]["excludedCredit"][10], 120);
  // Too much excluded credit is refused; a day the pairing does not operate names no copy.
  run = Cli({"pairing", path, "--pairing", "V0345", "--day", "11", "--exclude", "25:30", "--yes"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Excluded Credits is More Than Total Pairing Credits in this Month"),
            std::string::npos);
  // Day 5 is not an operating day of V0345, so no copy is named and the command fails with status
  // 1.
  EXPECT_EQ(Cli({"pairing", path, "--pairing", "V0345", "--day", "5"}).status, 1);
  EXPECT_EQ(Cli({"pairing", path, "--pairing", "V0345", "--type", "normal"}).status, 2);
}

TEST(PairingEditCommand, StoresCheckedFieldsAndRefusesProblems) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  // Setting on to 23:30 with a one-hour tafb makes Off 00:30; credit.N is one-based, so credit.2
  // lands in dayCredit index 1.
  CliRun run = Cli({"pairing-edit", path, "--pairing", "V0345", "--set", "on=23:30", "--set", "tafb=001:00",
                    "--set", "credit.1=10:00", "--set", "credit.2=0:00"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, 70), "Stored V0345 (index 0): On 23:30 Off 00:30 Credit 10:00 TAFB 001:00 Le");
  json j = Dump(path);
  // 1410 is 23:30 in minutes.
  EXPECT_EQ(j["pairings"][0]["onTime"], 1410);
  EXPECT_EQ(j["pairings"][0]["dayCredit"][1], 0);

  // Problems: nothing stored, exit 1, the question on standard error.
  run = Cli({"pairing-edit", path, "--pairing", "V0345", "--set", "tafb=150:00"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("TAFB?  Calculated Length?- Fix Now?"), std::string::npos) << run.err;
  EXPECT_EQ(Dump(path)["pairings"][0]["tafb"], 60);

  // Dropping the held day takes the pairing off BRAVO.
  run = Cli({"pairing-edit", path, "--pairing", "V0345", "--set", "days=2026-04-04,12"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Change made to Days of Operation!: Removing Pairing 0345 from BRAVO"),
            std::string::npos)
      << run.err;
  j = Dump(path);
  // -1 in dayAssign means no pairing on that day.
  EXPECT_EQ(j["employees"][1]["dayAssign"][10], -1);
  EXPECT_EQ(j["pairings"][0]["daysOfOp"][10], 0);
  EXPECT_EQ(j["pairings"][0]["daysOfOp"][11], 1);

  // An unknown field is a usage error (2), while a well-formed time out of range like 25:00 is a
  // refusal (1).
  EXPECT_EQ(Cli({"pairing-edit", path, "--pairing", "V0345", "--set", "colour=red"}).status, 2);
  EXPECT_EQ(Cli({"pairing-edit", path, "--pairing", "V0345", "--set", "start.1=25:00"}).status, 1);

  // Numbers and times in the tool's strict forms only: a usage error, the file as it was.
  struct Case {
    std::string set;
    std::string err;
  };
  // Each malformed value is rejected before anything is stored, with status 2 and a message that
  // quotes the value.
  for (const Case& c : {Case{"number=12ab", "number takes a whole number, not \"12ab\""},
                        Case{"on=0345", "on takes H:MM or HH:MM, not \"0345\""},
                        Case{"tafb=1000:00", "tafb takes H:MM to HHH:MM, not \"1000:00\""},
                        Case{"duty.1=8", "duty.1 takes H:MM or HH:MM, not \"8\""}}) {
    run = Cli({"pairing-edit", path, "--pairing", "V0345", "--set", c.set});
    EXPECT_EQ(run.status, 2) << c.set;
    EXPECT_EQ(run.err, "quillmarshal-cli: " + c.err + "\n");
  }
  // The number is still 345 after all the refused edits above.
  EXPECT_EQ(Dump(path)["pairings"][0]["number"], 345);
}

TEST(RosterCommand, InsertDeleteAndBothMoves) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  // Index 1 is the top of the roster, so ZULU takes row 001 and everyone else moves down one.
  CliRun run = Cli({"roster", path, "insert", "--index", "1", "--name", "ZULU", "--number", "2000"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Inserted ZULU (2000) at position 1\n");
  run = Cli({"roster", path, "list"});
  EXPECT_EQ(run.out, "001   ZULU   2000\n002   ALPHA   1001\n003   BRAVO   1002\n004   CHARLIE   1003\n");
  // A name with a character outside Latin-1 is refused as a usage error, status 2.
  run = Cli({"roster", path, "insert", "--index", "1", "--name", "ŁUKASZ", "--number", "2001"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(
      run.err,
      "quillmarshal-cli: --name \"ŁUKASZ\" holds a character a schedule file cannot hold (Latin-1 only)\n");
  // The undo list, which began with one transaction, is empty after the inserts; four zeros stand
  // for no entries.
  EXPECT_EQ(Dump(path)["undo"], "0000");

  // An employee number already on the roster is refused with status 1, naming its holder.
  run = Cli({"roster", path, "insert", "--index", "2", "--name", "YANKEE", "--number", "1001"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Oops: Duplicate Employee Number with ALPHA"), std::string::npos) << run.err;

  // BRAVO (row 3, holding V0345 on the 11th) to the top, keeping its block.
  run = Cli({"roster", path, "move", "--emp", "1002", "--to", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "BRAVO MOVED TO POSITION 001\n");
  json j = Dump(path);
  EXPECT_EQ(j["employees"][0]["name"], "BRAVO");
  // dayAssign index 10 still points to pairing 0, so the held V0345 moves with BRAVO.
  EXPECT_EQ(j["employees"][0]["dayAssign"][10], 0);

  run = Cli({"roster", path, "delete", "--row", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Deleted BRAVO from row 1\n");
  j = Dump(path);
  // After BRAVO is deleted, the day BRAVO held reads 1 in daysOfOp again.
  EXPECT_EQ(j["pairings"][0]["daysOfOp"][10], 1);
  EXPECT_EQ(j["employees"].size(), 3u);
  // An unknown roster action is a usage error, status 2.
  EXPECT_EQ(Cli({"roster", path, "shuffle"}).status, 2);
}

TEST(RosterCommand, TheSmallMoveKeepsTheUndoListRenumbered) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  // --keep-undo leaves the one undo entry in place, with BRAVO's row in it changed to its new
  // position.
  const CliRun run = Cli({"roster", path, "move", "--row", "2", "--to", "3", "--keep-undo"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Moved BRAVO to position 3\n");
  const json j = Dump(path);
  EXPECT_EQ(j["employees"][2]["name"], "BRAVO");
  EXPECT_EQ(j["undo"],
            "0001"
            "01001000020000");
}

}  // namespace
}  // namespace qm::cli
