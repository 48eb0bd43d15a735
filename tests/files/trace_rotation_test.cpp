/*
 * Tests the start of the trace log. StartTraceLog looks at the previous QMDebug.txt in the given
 * folder; when that log shows a run that did not end normally, it keeps its text under a dated
 * name from KeptLogName, shows one Stop message naming it, and returns that path. Otherwise it
 * returns "". In either case it leaves an empty log open, and EndTraceLog later adds the
 * termination line and closes it.
 */
#include "files/trace_rotation.h"

#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// The fields go day, month, year, hour, minute, as the expected name "9 MAR 2026 at 0705" shows.
const LogClock k0705On9March2026{9, 3, 2026, 7, 5};

TEST(TraceRotation, KeptLogNamePadsHourAndMinuteButNotTheDay) {
  EXPECT_EQ(KeptLogName(k0705On9March2026), "QMDebug 9 MAR 2026 at 0705.txt");
  // The day is not padded, while hour and minute always take two digits each: 23:59 gives "2359".
  EXPECT_EQ(KeptLogName({31, 12, 2025, 23, 59}), "QMDebug 31 DEC 2025 at 2359.txt");
}

TEST(TraceRotation, LogOfAFailedRunIsKeptUnderTheDatedNameAndReported) {
  TempDir dir;
  const auto folder = dir.Path() / "QMDebug";
  std::filesystem::create_directories(folder);
  // Two lines and no termination line: the previous run counts as failed.
  WriteAll((folder / "QMDebug.txt").string(), "BuildBlocksBegin\nAssignPair 3 to SMITH on 4\n");
  FakeUi ui;
  TraceLog log;

  std::string kept = StartTraceLog(folder, k0705On9March2026, ui, log);

  const std::string keptPath = (folder / "QMDebug 9 MAR 2026 at 0705.txt").string();
  EXPECT_EQ(kept, keptPath);
  EXPECT_EQ(ReadAll(keptPath), "BuildBlocksBegin\nAssignPair 3 to SMITH on 4\n");
  ASSERT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(ui.events[0].kind, "message");
  EXPECT_EQ(ui.events[0].text, "Quillmarshal did not shut down normally. A file named " + keptPath +
                                   " contains a log of the last program run. Quillmarshal will now continue");
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
  EXPECT_EQ(ui.events[0].icon, Ui::Icon::Stop);

  // The new log is open and empty; an orderly end leaves the termination line.
  ASSERT_TRUE(log.IsOpen());
  // The new log starts empty, although the previous one had text.
  EXPECT_EQ(ReadAll((folder / "QMDebug.txt").string()), "");
  log.Line("Undo");
  EndTraceLog(log);
  EXPECT_FALSE(log.IsOpen());
  // Each Line ends with a newline, and EndTraceLog adds "Quillmarshal Termination Normal" after
  // it.
  EXPECT_EQ(ReadAll((folder / "QMDebug.txt").string()), "Undo\nQuillmarshal Termination Normal\n");
}

TEST(TraceRotation, PreviousLogIsNotKeptWhenTheRunEndedOrLeftNothing) {
  const struct {
    const char* name;
    std::string previous;
    bool exists;
  } cases[] = {
      {"termination line", "BuildBlocksEnd\nQuillmarshal Termination Normal\n", true},
      {"inside another word", "xxNonTerminationxx", true},
      {"empty", "", true},
      {"one character", "B", true},
      {"no previous log", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // Neither "deep" nor "QMDebug" exists yet when there is no previous log; StartTraceLog creates
    // them.
    const auto folder = dir.Path() / "deep" / "QMDebug";  // made when missing
    if (c.exists) {
      std::filesystem::create_directories(folder);
      WriteAll((folder / "QMDebug.txt").string(), c.previous);
    }
    FakeUi ui;
    TraceLog log;
    EXPECT_EQ(StartTraceLog(folder, k0705On9March2026, ui, log), "");
    EXPECT_TRUE(ui.events.empty());
    EXPECT_TRUE(log.IsOpen());
    // QMDebug.txt is the only entry, so nothing was kept under a dated name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // only QMDebug.txt
  }
  // "B" in the cases above is not reported, but two characters are.
  EXPECT_TRUE(PreviousRunFailed("ab"));  // two characters are enough to be reported
}

TEST(TraceRotation, SecondFailedRunInTheSameMinuteDoesNotReplaceTheFirst) {
  TempDir dir;
  const auto folder = dir.Path();
  WriteAll((folder / "QMDebug 9 MAR 2026 at 0705.txt").string(), "first");
  WriteAll((folder / "QMDebug.txt").string(), "second");
  FakeUi ui;
  TraceLog log;
  std::string kept = StartTraceLog(folder, k0705On9March2026, ui, log);
  // When the dated name is taken, " (2)" goes in before ".txt", and neither file is overwritten.
  EXPECT_EQ(kept, (folder / "QMDebug 9 MAR 2026 at 0705 (2).txt").string());
  EXPECT_EQ(ReadAll((folder / "QMDebug 9 MAR 2026 at 0705.txt").string()), "first");
  EXPECT_EQ(ReadAll(kept), "second");
}

TEST(TraceRotation, UnusableFolderLeavesTheLogClosedSilently) {
  TempDir dir;
  // A regular file stands where the folder should be, so the folder can neither be used nor
  // created.
  WriteAll(dir.File("QMDebug"), "a file where the folder should be");
  FakeUi ui;
  TraceLog log;
  EXPECT_EQ(StartTraceLog(dir.Path() / "QMDebug", k0705On9March2026, ui, log), "");
  EXPECT_FALSE(log.IsOpen());
  EXPECT_TRUE(ui.events.empty());
}

}  // namespace
}  // namespace qm
