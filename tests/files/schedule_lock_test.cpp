// The lock on an open schedule and the offer of a newer ".BAK" copy after a run that did not end normally.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "files/recovery.h"
#include "files/schedule_file.h"
#include "files/schedule_lock.h"
#include "support/fake_ui.h"
#include "support/sample_schedule.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

// A lock file as a program that has ended leaves it.
LockHolder EndedHolder(std::string_view program) {
  LockHolder holder = ThisProcess(program);
  holder.pid = 999999;
  holder.since = "2026-12-01 08:00:00";
  return holder;
}

TEST(ScheduleLock, FileNameTextAndDescription) {
  EXPECT_EQ(LockFilePath("/m/Jan 2026.qm2"), "/m/.Jan 2026.qm2.lock");
  const LockHolder holder{"anna", "host1", "quillmarshal", 4242, "2026-12-13 01:20:00"};
  EXPECT_EQ(LockFileText(holder),
            "user=anna\nhost=host1\nprogram=quillmarshal\npid=4242\nsince=2026-12-13 01:20:00\n");
  const LockHolder back = ParseLockFile(LockFileText(holder));
  EXPECT_EQ(DescribeHolder(back), "anna on host1 (quillmarshal, process 4242, since 2026-12-13 01:20:00)");
  EXPECT_EQ(DescribeHolder(ParseLockFile("garbage")), "another program");
  EXPECT_EQ(LockedReadOnlyQuestion("/m/a.qm2", holder),
            "/m/a.qm2 is in use by anna on host1 (quillmarshal, process 4242, since 2026-12-13 01:20:00).\n"
            "Open it read-only?");
}

TEST(ScheduleLock, SecondOpenerIsToldWhoHoldsItUntilReleased) {
  test::TempDir dir;
  const std::string path = dir.File("a.qm2");
  ScheduleLock first;
  ASSERT_EQ(first.Try(path, "quillmarshal"), ScheduleLock::State::Taken);
  EXPECT_TRUE(fs::exists(LockFilePath(path)));

  ScheduleLock second;
  EXPECT_EQ(second.Try(path, "quillmarshal-cli"), ScheduleLock::State::Held);
  EXPECT_EQ(second.Holder().pid, getpid());
  EXPECT_EQ(second.Holder().program, "quillmarshal");

  // Asked: read-only Yes, then No.
  test::FakeUi ui;
  ui.Answers({Ui::Answer::Yes, Ui::Answer::No});
  EXPECT_EQ(LockForOpening(second, path, "quillmarshal", ui, true, 0), LockOutcome::ReadOnly);
  EXPECT_EQ(LockForOpening(second, path, "quillmarshal", ui, true, 0), LockOutcome::Refused);
  EXPECT_EQ(ui.Questions().at(0), LockedReadOnlyQuestion(path, ParseLockFile(ReadAll(LockFilePath(path)))));
  second.Release();
  EXPECT_TRUE(fs::exists(LockFilePath(path)));  // only the holder removes it

  first.Release();
  EXPECT_FALSE(fs::exists(LockFilePath(path)));
  EXPECT_EQ(second.Try(path, "quillmarshal"), ScheduleLock::State::Taken);
}

TEST(ScheduleLock, StaleLockIsTakenOverOnlyAfterYes) {
  test::TempDir dir;
  const std::string path = dir.File("a.qm2");
  const std::string text = LockFileText(EndedHolder("quillmarshal"));
  WriteAll(LockFilePath(path), text);

  ScheduleLock lock;
  test::FakeUi ui;
  ui.Answer(Ui::Answer::No);
  EXPECT_EQ(LockForOpening(lock, path, "quillmarshal", ui, true, 0), LockOutcome::Refused);
  EXPECT_EQ(ui.Questions().at(0), StaleLockQuestion(path, EndedHolder("quillmarshal")));
  EXPECT_NE(
      ui.Questions().at(0).find("process 999999, since 2026-12-01 08:00:00), which is no longer running"),
      std::string::npos);
  EXPECT_EQ(ReadAll(LockFilePath(path)), text);  // declined: left as it was

  ui.Answer(Ui::Answer::Yes);
  EXPECT_EQ(LockForOpening(lock, path, "quillmarshal", ui, true, 0), LockOutcome::Locked);
  EXPECT_EQ(ParseLockFile(ReadAll(LockFilePath(path))).pid, getpid());
  lock.Release();
  EXPECT_FALSE(fs::exists(LockFilePath(path)));
}

TEST(ScheduleLock, WaitsForAHolderThatLetsGo) {
  test::TempDir dir;
  const std::string path = dir.File("a.qm2");
  ScheduleLock first;
  ASSERT_TRUE(first.Try(path, "quillmarshal-cli") == ScheduleLock::State::Taken);
  const pid_t child = fork();
  if (child == 0) {
    // The holder is this test's parent; the child waits for it to let go.
    ScheduleLock second;
    test::FakeUi ui;
    _exit(LockForOpening(second, path, "quillmarshal-cli", ui, false, 20000) == LockOutcome::Locked ? 0 : 1);
  }
  usleep(200 * 1000);
  first.Release();
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Recovery, NewerCopyOfferedOnlyAfterAnAbnormalEnd) {
  test::TempDir dir;
  const std::string path = dir.File("Apr.qm2");
  const std::string bak = dir.File("Apr.BAK");
  WriteAll(path, "saved");
  WriteAll(bak, "newer");
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(path, now - std::chrono::minutes(20));
  fs::last_write_time(bak, now - std::chrono::minutes(5));

  EXPECT_EQ(RecoveryCopy(path, false, "quillmarshal"), std::nullopt);  // ended normally, nothing locked
  EXPECT_EQ(RecoveryCopy(path, true, "quillmarshal"), bak);            // the trace log's check
  // The lock the ended run left behind tells the same without a trace log; another program's does not.
  WriteAll(LockFilePath(path), LockFileText(EndedHolder("quillmarshal-cli")));
  EXPECT_EQ(RecoveryCopy(path, false, "quillmarshal"), std::nullopt);
  WriteAll(LockFilePath(path), LockFileText(EndedHolder("quillmarshal")));
  EXPECT_EQ(RecoveryCopy(path, false, "quillmarshal"), bak);
  {
    ScheduleLock live;  // a running holder is no ended run
    fs::remove(LockFilePath(path));
    ASSERT_EQ(live.Try(path, "quillmarshal"), ScheduleLock::State::Taken);
    EXPECT_EQ(RecoveryCopy(path, false, "quillmarshal"), std::nullopt);
  }
  // An older copy is no recovery; a copy whose schedule is gone is.
  fs::last_write_time(bak, now - std::chrono::minutes(30));
  EXPECT_EQ(RecoveryCopy(path, true, "quillmarshal"), std::nullopt);
  fs::remove(path);
  EXPECT_EQ(RecoveryCopy(path, true, "quillmarshal"), bak);
  EXPECT_EQ(RecoveryQuestion(path, bak),
            "Quillmarshal did not end normally while " + path + " was open. Its automatic copy " + bak +
                " is newer than the file.\nOpen the copy? (Both files are kept.)");
}

void KillSelf(int) {
  raise(SIGKILL);
}

TEST(Recovery, WriterKilledInTheMiddleOfASaveLeavesTheFileABakThatOpensAndAStaleLock) {
  test::TempDir dir;
  const std::string path = dir.File("Apr.qm2");
  const std::string bak = dir.File("Apr.BAK");
  test::WriteAll(path, "previous contents");
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(10));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ScheduleLock lock;
    if (lock.Try(path, "quillmarshal") != ScheduleLock::State::Taken) _exit(3);
    SilentUi silent;
    auto doc = CreateSchedule(silent);
    test::FillSampleSchedule(*doc, 2, 3, 0);
    doc->fileName = path;
    if (!SaveSchedule(*doc, bak, ScheduleFileKind::Schedule, silent)) _exit(4);  // the automatic copy
    // Past 4 KB the next write raises SIGXFSZ, whose handler kills the process: dead in the middle.
    signal(SIGXFSZ, KillSelf);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    SaveSchedule(*doc, path, ScheduleFileKind::Schedule, silent);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(ReadAll(path), "previous contents");
  test::FakeUi ui;
  auto doc = CreateSchedule(ui);
  doc->fileName = bak;
  const LoadResult loaded = LoadSchedule(*doc, ui);
  EXPECT_TRUE(loaded.loaded && !loaded.damaged);
  EXPECT_EQ(doc->employeeCount, 3);
  // The next start knows the run ended abnormally from its lock alone and offers the copy.
  EXPECT_EQ(RecoveryCopy(path, false, "quillmarshal"), bak);
}

}  // namespace
}  // namespace qm
