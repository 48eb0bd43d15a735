#include <QAction>
#include <QCheckBox>

#include "app_fixture.h"
#include "model/trace_log.h"
#include "qm_app.h"

namespace qm::app::test {
namespace {

using qm::test::ReadAll;
using qm::test::WriteAll;

const char kSaveQuestion[] = "File has been modified. DO YOU WANT TO SAVE IT?";

TEST_F(AppTest, ClosingAModifiedScheduleAsksAndCancelKeepsEverything) {
  WriteAll(IniPath(), "[QM]\nDebugFile=1\n");
  Start();
  win->Document() = {true, false, false, true};
  ui.Answer(Ui::Answer::Cancel);
  EXPECT_FALSE(frame->close());
  ASSERT_EQ(ui.Questions(), (std::vector<std::string>{kSaveQuestion}));
  EXPECT_EQ(ui.events[0].caption, "Quitting Quillmarshal!");
  EXPECT_EQ(ui.events[0].buttons, Ui::Buttons::YesNoCancel);
  EXPECT_TRUE(win->Document().modified);
  EXPECT_EQ(ReadAll(TracePath()), "");  // no log line written

  ui.Answer(Ui::Answer::No);
  EXPECT_TRUE(win->CanClose());
  Stop();
  EXPECT_EQ(ReadAll(TracePath()), "Quillmarshal Termination Normal\n");
}

TEST_F(AppTest, YesSavesAndClosesOnlyWhenTheSaveHappened) {
  Start();
  win->Document() = {true, false, false, true};
  // No save operation yet: the changes must not be lost.
  ui.Answer(Ui::Answer::Yes);
  EXPECT_FALSE(win->CanClose());

  int saves = 0;
  int savesAs = 0;
  win->Commands().SetHandler(203, [&] { ++saves, win->Document().modified = false; });
  win->Commands().SetHandler(204, [&] { ++savesAs; });  // cancelled: stays modified
  ui.Answer(Ui::Answer::Yes);
  EXPECT_TRUE(win->CanClose());
  EXPECT_EQ(saves, 1);

  win->Document() = {true, true, false, true};  // never saved: Save As
  ui.Answer(Ui::Answer::Yes);
  EXPECT_FALSE(win->CanClose());
  EXPECT_EQ(savesAs, 1);

  // An unmodified or closed schedule asks nothing.
  win->Document() = {false, false, false, true};
  const std::size_t asked = ui.Questions().size();
  EXPECT_TRUE(win->CanClose());
  EXPECT_EQ(ui.Questions().size(), asked);
}

TEST_F(AppTest, ClosingTheBuiltViewWritesTheFilterTogglesAndScopeBoxes) {
  WriteAll(IniPath(), "; kept\n[QM]\nGrid=1\n");
  Start();
  win->Document() = {true, false, true, false};
  win->Commands().SetHandler(
      553, [] {}, {}, [] { return true; });
  win->Commands().SetHandler(
      556, [] {}, {}, [] { return true; });
  win->SearchScopeBox(560)->setChecked(true);
  win->SearchScopeBox(563)->setChecked(true);
  int closing = 0;
  QObject::connect(win, &TqmWin::builtViewClosing, [&] { ++closing; });
  EXPECT_TRUE(win->CanClose());
  EXPECT_EQ(closing, 1);
  EXPECT_FALSE(win->Document().blocksBuilt);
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
