// quillmarshal-cli and the lock on a schedule: commands that write wait for each other and never lose a
// change, refuse a file another program holds, and take over a lock left by a run that is gone on --yes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

#include "cli/cli_run.h"
#include "files/schedule_file.h"
#include "files/schedule_lock.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

namespace fs = std::filesystem;
using test::Cli;
using test::CliRun;
using test::Dump;

constexpr int kWriters = 20;

// Captains in April 2026, twenty employees with empty blocks.
std::string WriteSchedule(const test::TempDir& dir) {
  test::ScheduleBuilder b;
  b.doc().groupCode = "YULE75CAV";
  b.AddPairing({.number = 101, .days = {3, 4}});
  for (int i = 0; i < kWriters; ++i) b.AddEmployee("EMP" + std::to_string(i), 1001 + i);
  const std::string path = dir.File("Apr 2026.qm2");
  test::FakeUi ui;
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

TEST(LockCommands, TwentyConcurrentWritersKeepEveryChange) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  std::vector<pid_t> children;
  for (int i = 0; i < kWriters; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const CliRun run = Cli({"--wait", "60", "code", path, "--row", std::to_string(i + 1), "--day",
                              std::to_string(i % 9 + 1), "--code", "VAC"});
      test::WriteAll(dir.File("err" + std::to_string(i)), run.err);
      _exit(run.status);
    }
    children.push_back(child);
  }
  std::vector<int> status(kWriters);
  for (int i = 0; i < kWriters; ++i) {
    int raw = 0;
    ASSERT_EQ(waitpid(children[i], &raw, 0), children[i]);
    ASSERT_TRUE(WIFEXITED(raw));
    status[i] = WEXITSTATUS(raw);
  }
  const nlohmann::json j = Dump(path);
  for (int i = 0; i < kWriters; ++i) {
    const int kept = j["employees"][i]["dayAssign"][i % 9] == -2;
    // Done means kept; refused means said so and exit 1. Never done with the change lost.
    if (status[i] == 0)
      EXPECT_TRUE(kept) << "writer " << i << " exited 0 but its change is lost";
    else
      EXPECT_EQ(status[i], 1) << test::ReadAll(dir.File("err" + std::to_string(i)));
    EXPECT_EQ(status[i], 0) << "writer " << i << ": " << test::ReadAll(dir.File("err" + std::to_string(i)));
  }
  EXPECT_FALSE(fs::exists(LockFilePath(path)));
}

TEST(LockCommands, FileHeldByAnotherProgramIsRefusedAndUnchanged) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  const std::string before = test::ReadAll(path);
  ScheduleLock gui;
  ASSERT_EQ(gui.Try(path, "quillmarshal"), ScheduleLock::State::Taken);
  const LockHolder holder = ParseLockFile(test::ReadAll(LockFilePath(path)));

  CliRun run = Cli({"code", path, "--row", "1", "--day", "2", "--code", "VAC", "--wait", "0"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "quillmarshal-cli: " + LockedMessage(path, holder) + " Nothing was changed.\n");
  // Also when the result would go elsewhere: the file written is the one locked.
  const std::string out = dir.File("out.qm2");
  ScheduleLock other;
  ASSERT_EQ(other.Try(out, "quillmarshal"), ScheduleLock::State::Taken);
  EXPECT_EQ(Cli({"code", path, "--row", "1", "--day", "2", "--code", "VAC", "--wait", "0", "-o", out}).status,
            1);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(test::ReadAll(path), before);

  // Reading needs no lock.
  EXPECT_EQ(Cli({"dump", path}).status, 0);
  gui.Release();
  EXPECT_EQ(Cli({"code", path, "--row", "1", "--day", "2", "--code", "VAC", "--wait", "0"}).status, 0);
}

TEST(LockCommands, LockOfARunThatIsGoneIsTakenOverWithYes) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  LockHolder ended = ThisProcess("quillmarshal");
  ended.pid = 999999;
  test::WriteAll(LockFilePath(path), LockFileText(ended));

  CliRun run = Cli({"code", path, "--row", "1", "--day", "2", "--code", "VAC"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Quillmarshal: " + StaleLockQuestion(path, ended) + " [No]\nquillmarshal-cli: " + path +
                         " is locked by a run that is gone; give --yes to take the lock over\n");
  EXPECT_EQ(Dump(path)["employees"][0]["dayAssign"][1], -1);

  run = Cli({"--yes", "code", path, "--row", "1", "--day", "2", "--code", "VAC"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Dump(path)["employees"][0]["dayAssign"][1], -2);
  EXPECT_FALSE(fs::exists(LockFilePath(path)));
}

}  // namespace
}  // namespace qm::cli
