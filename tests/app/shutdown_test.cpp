/*
 * Tests how the program ends: closing a modified schedule, a termination signal, the Yes/No/Cancel
 * question, closing the built view, and an exception that escapes a guarded run. Most tests turn
 * the trace log on through "DebugFile=1" in the preferences file and compare its text, so they
 * also check what each path writes to the log. SetState puts the window into a document state;
 * Commands().SetHandler swaps in counting operations so a test can see which save ran.
 */
#include <QAction>
#include <QCheckBox>

#include "app/shell/qm_app.h"
#include "app/shell/signal_quit.h"
#include "app_fixture.h"
#include "model/trace_log.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <filesystem>

namespace qm::app::test {
namespace {

using qm::test::ReadAll;
using qm::test::WriteAll;

const char kSaveQuestion[] = "File has been modified. DO YOU WANT TO SAVE IT?";
// What the setup's clearing of the schedule writes to the trace log.
const char kClearedTrace[] = "BeginDeleteAll\nZeroDataBegin\nZeroDataEnd\nEndDeleteAll\n";

TEST_F(AppTest, ClosingAModifiedScheduleAsksAndCancelKeepsEverything) {
  WriteAll(IniPath(), "[QM]\nDebugFile=1\n");
  Start();
  SetState(true, false, false, true);
  ui.Answer(Ui::Answer::Cancel);
  EXPECT_FALSE(frame->close());
  ASSERT_EQ(ui.Questions(), (std::vector<std::string>{kSaveQuestion}));
  EXPECT_EQ(ui.events[0].caption, "Quitting Quillmarshal!");
  EXPECT_EQ(ui.events[0].buttons, Ui::Buttons::YesNoCancel);
  EXPECT_EQ(win->Document().modified, 1);
  // The log still holds only the setup's four lines, because asking the question writes nothing.
  EXPECT_EQ(ReadAll(TracePath()), kClearedTrace);  // no log line written by the question

  ui.Answer(Ui::Answer::No);
  // No lets the close go ahead without saving, even though the document is still modified.
  EXPECT_TRUE(win->CanClose());
  Stop();
  // Stop appends the termination line after the setup's lines.
  EXPECT_EQ(ReadAll(TracePath()), std::string(kClearedTrace) + "Quillmarshal Termination Normal\n");
}

// SIGTERM or SIGHUP: the ".BAK" copy of the modified schedule, no question, and the trace log ends
// normally once the program has ended.
TEST_F(AppTest, TerminationSignalWritesTheBakCopyAndEndsNormally) {
  WriteAll(IniPath(), "[QM]\nDebugFile=1\n");
  Start();
  const std::string path = home.File("march.qm2");
  win->Document().fileName = path;
  SetState(true, false, true, true);
  for (int signal : {SIGTERM, SIGHUP}) {
    // The copy is removed before each signal, so the exists check below proves that this signal
    // wrote it.
    std::remove(home.File("march.BAK").c_str());
    int quits = 0;
    SignalQuit quit([&] {
      ++quits;
      EXPECT_TRUE(win->SaveBakBeforeQuit());
    });
    ASSERT_EQ(raise(signal), 0);
    // The quit callback runs from the event loop and not inside raise, so events are pumped until
    // it has run or 50 rounds of at most 10 ms each have passed.
    for (int i = 0; i < 50 && quits == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(quits, 1) << signal;
    EXPECT_TRUE(std::filesystem::exists(home.File("march.BAK"))) << signal;
    EXPECT_EQ(win->Document().modified, 1);
  }
  EXPECT_TRUE(ui.Questions().empty());
  Stop();
  const std::string trace = ReadAll(TracePath());
  // "Quillmarshal Termination Normal\n" is 32 characters: 12 + 1 + 11 + 1 + 6 + the newline.
  EXPECT_EQ(trace.substr(trace.size() - 32), "Quillmarshal Termination Normal\n");
  EXPECT_NE(trace.find("SignalBackupEnd\n"), std::string::npos);
}

TEST_F(AppTest, YesSavesAndClosesOnlyWhenTheSaveHappened) {
  Start();
  SetState(true, false, false, true);
  // No save operation yet: the changes must not be lost.
  ui.Answer(Ui::Answer::Yes);
  // Yes with no save operation yet leaves the document modified, so the close is refused.
  EXPECT_FALSE(win->CanClose());

  int saves = 0;
  int savesAs = 0;
  // The 203 counter clears modified, the way a completed save would; the 204 counter leaves it
  // set, the way a cancelled Save As would.
  win->Commands().SetHandler(203, [&] { ++saves, win->Document().modified = 0; });
  win->Commands().SetHandler(204, [&] { ++savesAs; });  // cancelled: stays modified
  ui.Answer(Ui::Answer::Yes);
  EXPECT_TRUE(win->CanClose());
  EXPECT_EQ(saves, 1);

  // A never-saved document goes to 204 instead; because that counter leaves the document modified,
  // CanClose refuses.
  SetState(true, true, false, true);  // never saved: Save As
  ui.Answer(Ui::Answer::Yes);
  EXPECT_FALSE(win->CanClose());
  EXPECT_EQ(savesAs, 1);

  // An unmodified or closed schedule asks nothing.
  SetState(false, false, false, true);
  // The count is taken first, so an equal count afterwards shows that no question was asked.
  const std::size_t asked = ui.Questions().size();
  EXPECT_TRUE(win->CanClose());
  EXPECT_EQ(ui.Questions().size(), asked);
}

TEST_F(AppTest, ClosingTheBuiltViewWritesTheFilterTogglesAndScopeBoxes) {
  WriteAll(IniPath(), "; kept\n[QM]\nGrid=1\n");
  Start();
  SetState(true, false, true, false);
  // Only 553 and 556 are reported as on, and those are the two filter keys the expected text
  // writes as 1 (HideLeaveBlocks, ShowLTC); scope boxes 560 and 563 give NameCheck=1 and
  // BidCheck=1.
  win->Commands().SetHandler(
      553, [] {}, {}, [] { return true; });
  win->Commands().SetHandler(
      556, [] {}, {}, [] { return true; });
  win->SearchScopeBox(560)->setChecked(true);
  win->SearchScopeBox(563)->setChecked(true);
  int closing = 0;
  QObject::connect(&win->Context().Notes(), &ChangeNotes::builtViewClosing, [&] { ++closing; });
  EXPECT_TRUE(win->CanClose());
  EXPECT_EQ(closing, 1);
  EXPECT_EQ(win->Document().blocksBuilt, 0);
  EXPECT_EQ(
      ReadAll(IniPath()),
      "; kept\n[QM]\nGrid=1\nHideLeaveBlocks=1\nHideCompleted=0\nHideBlockHolders=0\nHideCheckPilots=0\n"
      "ShowBlockHolders=0\nShowCCP=0\nShowLTC=1\nFilterSearch=0\nNameCheck=1\nEmpNumCheck=0\nPairCheck=0\n"
      "BidCheck=1\n");
  // Closed once: a second close writes nothing more.
  WriteAll(IniPath(), "");
  win->CloseBuiltView();
  EXPECT_EQ(ReadAll(IniPath()), "");
}

// GuardedRun passes through the callable's result, or shows one "Exception" message and gives -1
// when it throws.
TEST(ExceptionGuard, EscapedExceptionShowsTheMessageAndGivesMinusOne) {
  qm::test::FakeUi ui;
  EXPECT_EQ(GuardedRun(ui, [] { return 3; }), 3);
  EXPECT_TRUE(ui.events.empty());
  EXPECT_EQ(GuardedRun(ui, []() -> int { throw std::runtime_error("boom"); }), -1);
  ASSERT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(ui.events[0].text, "Quillmarshal");
  EXPECT_EQ(ui.events[0].caption, "Exception");
}

}  // namespace
}  // namespace qm::app::test
