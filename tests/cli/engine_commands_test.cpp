// quillmarshal-cli: assign, remove, code and undo on a small schedule file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "cli/cli_run.h"
#include "files/schedule_file.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

using nlohmann::json;

using test::Cli;
using test::Dump;
using test::CliRun;

// Captains in April 2026: V0101 on days 4 and 5, ALPHA and BRAVO (bidding reserve).
std::string WriteSchedule(const test::TempDir& dir) {
  test::ScheduleBuilder b;
  b.doc().groupCode = "YULE75CAV";
  b.AddPairing({.number = 101, .days = {3, 4}});
  b.AddEmployee("ALPHA", 1001);
  int bravo = b.AddEmployee("BRAVO", 1002);
  b.doc().employees[bravo].bidReserveOrLOA = 1;
  const std::string path = dir.File("Apr 2026.qm2");
  test::FakeUi ui;
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

TEST(EngineCommands, AssignUndoAndRemove) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);

  CliRun run = Cli({"assign", path, "--row", "1", "--pairing", "V0101", "--date", "2026-04-04"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0 Assigned\n");
  json j = Dump(path);
  EXPECT_EQ(j["employees"][0]["dayAssign"][3], 0);
  EXPECT_EQ(j["undo"],
            "0001"
            "01000300000000");

  run = Cli({"undo", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0 Undone\n");
  j = Dump(path);
  EXPECT_EQ(j["employees"][0]["dayAssign"][3], -1);
  EXPECT_EQ(j["undo"], "0000");
  run = Cli({"undo", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quillmarshal-cli: nothing to undo\n");

  ASSERT_EQ(Cli({"assign", path, "--row", "1", "--pairing", "V0101", "--day", "5"}).status, 0);
  run = Cli({"remove", path, "--emp", "1001", "--day", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0 Removed\n");
  EXPECT_EQ(Dump(path)["undo"],
            "0002"
            "00000400000000"
            "01000400000000");
  run = Cli({"remove", path, "--emp", "1001", "--day", "5"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "1 Can't Remove. No Pairing starts that day\n");
}

TEST(EngineCommands, RefusalsAndQuestions) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);

  CliRun run = Cli({"code", path, "--row", "1", "--day", "4", "--code", "VAC"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0 Code put\n");
  EXPECT_EQ(Dump(path)["employees"][0]["dayCode"][3], "VAC");
  run = Cli({"assign", path, "--row", "1", "--pairing", "V0101", "--day", "4"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "1 Can't Assign. Previous Assignment that day\n");
  EXPECT_EQ(run.err, "quillmarshal-cli: Can't Assign. Previous Assignment that day\n");

  run = Cli({"assign", path, "--row", "2", "--pairing", "V0101", "--day", "5", "--force"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "6 Not assigned: the employee bids reserve\n");
  EXPECT_EQ(run.err,
            ": Employee Bidding Reserve. Do you want to assign this pairing anyways [No]\n"
            "quillmarshal-cli: Not assigned: the employee bids reserve\n");
  run = Cli({"--yes", "assign", path, "--row", "2", "--pairing", "V0101", "--day", "5"});
  EXPECT_EQ(run.status, 0) << run.err;

  run = Cli({"code", path, "--row", "1", "--day", "9", "--code", "NOPE"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quillmarshal-cli: the toolbox has no button NOPE\n");
  run = Cli({"code", path, "--row", "1", "--day", "9", "--code", "X2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Dump(path)["employees"][0]["dayOffRequest"][8], 2);
}

}  // namespace
}  // namespace qm::cli
