// quillmarshal-cli: assign, remove, code and undo on a small schedule file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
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
using test::CliRun;
using test::Dump;

// Captains in April 2026: V0101 on days 4 and 5, ALPHA and BRAVO (bidding reserve).
std::string WriteSchedule(const test::TempDir& dir) {
  test::ScheduleBuilder b;
  b.doc().groupCode = "YULE75CAV";
  b.AddPairing({.number = 101, .days = {3, 4}});
  b.AddEmployee("ALPHA", 1001);
  int bravo = b.AddEmployee("BRAVO", 1002);
  // A nonzero bidReserveOrLOA makes the engine ask before assigning BRAVO, which the question
  // tests below rely on.
  b.doc().employees[bravo].bidReserveOrLOA = 1;
  const std::string path = dir.File("Apr 2026.qm2");
  test::FakeUi ui;
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

TEST(EngineCommands, AssignUndoAndRemove) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);

  // Each engine result starts with its code: 0 on success, and 1, 2, 3 or 6 for the refusals shown
  // below.
  CliRun run = Cli({"assign", path, "--row", "1", "--pairing", "V0101", "--date", "2026-04-04"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0 Assigned\nrow 1 ALPHA (1001): V0101 assigned on 2026-04-04\n");
  json j = Dump(path);
  EXPECT_EQ(j["employees"][0]["dayAssign"][3], 0);
  // The first four digits count the undo entries; here one entry records the assignment.
  EXPECT_EQ(j["undo"],
            "0001"
            "01000300000000");

  run = Cli({"undo", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0 Undone\nrow 1 ALPHA (1001): assignment of V0101 on 2026-04-04 undone\n");
  j = Dump(path);
  EXPECT_EQ(j["employees"][0]["dayAssign"][3], -1);
  EXPECT_EQ(j["undo"], "0000");
  // With the undo list empty a second undo exits 1.
  run = Cli({"undo", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quillmarshal-cli: nothing to undo\n");

  // --day 5 names the day by number instead of by date.
  ASSERT_EQ(Cli({"assign", path, "--row", "1", "--pairing", "V0101", "--day", "5"}).status, 0);
  run = Cli({"remove", path, "--emp", "1001", "--day", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0 Removed\nrow 1 ALPHA (1001): V0101 removed from 2026-04-05\n");
  // The removal is recorded too, and it is listed before the assignment it follows.
  EXPECT_EQ(Dump(path)["undo"],
            "0002"
            "00000400000000"
            "01000400000000");
  // With nothing left on day 5 the remove is refused with code 1 and nothing on standard output.
  run = Cli({"remove", path, "--emp", "1001", "--day", "5"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "quillmarshal-cli: 1 Can't Remove. No Pairing starts that day and it holds no Code\n");
}

TEST(EngineCommands, RefusalsAndQuestions) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);

  CliRun run = Cli({"code", path, "--row", "1", "--day", "4", "--code", "VAC"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0 Code put\nrow 1 ALPHA (1001): code VAC put on 2026-04-04\n");
  EXPECT_EQ(Dump(path)["employees"][0]["dayCode"][3], "VAC");
  // A day that holds a code counts as a previous assignment, so V0101 cannot go on it.
  run = Cli({"assign", path, "--row", "1", "--pairing", "V0101", "--day", "4"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "quillmarshal-cli: 1 Can't Assign. Previous Assignment that day\n");

  // --force does not answer the question; it falls back to the default [No], so the assignment
  // ends with code 6 and the question echoed on standard error.
  run = Cli({"assign", path, "--row", "2", "--pairing", "V0101", "--day", "5", "--force"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            ": Employee Bidding Reserve. Do you want to assign this pairing anyways [No]\n"
            "quillmarshal-cli: 6 Not assigned: the employee bids reserve\n");
  // --yes (and --no) go before or after the command.
  run = Cli({"assign", path, "--row", "2", "--pairing", "V0101", "--day", "5", "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;

  // A code that is not a toolbox button is refused with status 1.
  run = Cli({"code", path, "--row", "1", "--day", "9", "--code", "NOPE"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quillmarshal-cli: the toolbox has no button NOPE\n");
  // X2 is taken as a request mark rather than a code, stored as 2 in dayOffRequest at zero-based
  // day 8.
  run = Cli({"code", path, "--row", "1", "--day", "9", "--code", "X2", "--no"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0 Request mark changed\nrow 1 ALPHA (1001): request mark X2 set on 2026-04-09\n");
  EXPECT_EQ(Dump(path)["employees"][0]["dayOffRequest"][8], 2);
}

// The engine answers for the occurrence named: by name the first open copy, else the first that operates,
// else the first of that name; by index the pairing as given.
TEST(EngineCommands, AssignLetsTheEngineAnswer) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  // BRAVO now holds V0101 on day 4, so ALPHA's attempts on day 4 meet a held copy.
  ASSERT_EQ(Cli({"assign", path, "--row", "2", "--pairing", "V0101", "--day", "4", "--yes"}).status, 0);
  const struct {
    std::vector<std::string> pairing;
    std::string day;
    std::string err;
  } cases[] = {
      {{"--pairing", "V0101"}, "4", "3 Can't Assign. Pairing allready Assigned"},
      {{"--pairing-index", "0"}, "4", "3 Can't Assign. Pairing allready Assigned"},
      {{"--pairing", "V0101"}, "7", "2 Can't Assign. Pairing not Operating that day"},
      {{"--pairing-index", "0"}, "7", "2 Can't Assign. Pairing not Operating that day"},
      {{"--pairing", "V0101"}, "9", "2 Can't Assign. Pairing not Operating that day"},
      {{"--pairing", "V0999"}, "4", "no pairing V0999"},
  };
  // Every case fails with status 1, an empty standard output and the engine's message prefixed by
  // the tool name.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"assign", path, "--row", "1", "--day", c.day};
    args.insert(args.end(), c.pairing.begin(), c.pairing.end());
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quillmarshal-cli: " + c.err + "\n");
  }
  // A day already taken is the first answer.
  ASSERT_EQ(Cli({"code", path, "--row", "1", "--day", "4", "--code", "VAC"}).status, 0);
  const CliRun taken = Cli({"assign", path, "--row", "1", "--day", "4", "--pairing", "V0101"});
  EXPECT_EQ(taken.err, "quillmarshal-cli: 1 Can't Assign. Previous Assignment that day\n");
}

TEST(EngineCommands, RemoveTakesOffCodesToo) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  ASSERT_EQ(Cli({"code", path, "--row", "1", "--day", "4", "--code", "VAC"}).status, 0);
  const CliRun run = Cli({"remove", path, "--row", "1", "--day", "4"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0 Removed\nrow 1 ALPHA (1001): code VAC removed from 2026-04-04\n");
  const json j = Dump(path);
  // The day returns to -1 with no code and all ten detail fields zeroed.
  EXPECT_EQ(j["employees"][0]["dayAssign"][3], -1);
  EXPECT_EQ(j["employees"][0]["dayCode"][3], "");
  EXPECT_EQ(j["employees"][0]["dayDetail"][3], json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(j["undo"], "0000");  // code removals are not recorded for undo
}

// Success is printed only once the schedule is written; a failed write gives its reason, once.
TEST(EngineCommands, SuccessOnlyAfterTheSave) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  const std::string before = test::ReadAll(path);
  // A directory given as -o cannot be written as a file, so the save fails after the edit was
  // accepted.
  std::filesystem::create_directory(dir.File("folder"));
  const CliRun run =
      Cli({"code", path, "--row", "1", "--day", "4", "--code", "VAC", "-o", dir.File("folder")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The file error appears once with the system's reason in brackets, followed by the tool's own
  // line naming the path.
  EXPECT_EQ(
      run.err,
      "File Error: Unable to create file. File may be Read Only or In use by Another Application. Use Save "
      "As to Save as a new name (Is a directory)\nquillmarshal-cli: could not write " +
          dir.File("folder") + "\n");
  // The source file is untouched when the write to -o fails.
  EXPECT_EQ(test::ReadAll(path), before);
}

// A schedule that loaded damaged is not written back over itself: -o writes elsewhere, --force over it.
TEST(EngineCommands, DamagedScheduleIsNotWrittenBackOverItself) {
  test::TempDir dir;
  const std::string full = WriteSchedule(dir);
  const std::string whole = test::ReadAll(full);
  const std::string path = dir.File("cut.qm2");
  // Cutting the last 20 bytes makes the file load as damaged.
  test::WriteAll(path, whole.substr(0, whole.size() - 20));
  const std::string damaged = test::ReadAll(path);
  // Editing, building and assigning are all refused from writing back, each with status 1.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"code", path, "--row", "1", "--day", "5", "--code", "VAC"},
        std::vector<std::string>{"build", path},
        std::vector<std::string>{"assign", path, "--row", "1", "--pairing", "V0101", "--day", "4"}}) {
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, 1) << args[0];
    // No success line is printed, because nothing was written.
    EXPECT_EQ(run.out.find("0 Code put"), std::string::npos);
    EXPECT_NE(
        run.err.find("quillmarshal-cli: " + path +
                     " loaded damaged and is not written back over itself; write elsewhere with -o OUT, "
                     "or give --force to overwrite it\n"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(test::ReadAll(path), damaged);
  }
  // info reports the damage, and a copy written through -o loads as undamaged.
  EXPECT_NE(Cli({"info", path}).out.find("damaged: yes\n"), std::string::npos);
  const std::string copy = dir.File("copy.qm2");
  EXPECT_EQ(Cli({"code", path, "--row", "1", "--day", "5", "--code", "VAC", "-o", copy}).status, 0);
  EXPECT_NE(Cli({"info", copy}).out.find("damaged: no\n"), std::string::npos);
  // --force lets the edit overwrite the damaged file itself.
  EXPECT_EQ(Cli({"code", path, "--row", "1", "--day", "5", "--code", "VAC", "--force"}).status, 0);
}

}  // namespace
}  // namespace qm::cli
