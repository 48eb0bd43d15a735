/*
 * Tests the program's start-up: fonts, settings and colours from the preferences file, the tool
 * bar's gadgets, the timer, the trace log left by an earlier run, the empty schedule document, a
 * failed document factory and the command-line file name. Each test starts a fresh program through
 * the AppTest fixture, which writes the preferences file at IniPath() and whose fake ui records
 * every message. Start(text) passes its argument to Setup as the command line. The last tests
 * build TqmWin and TMainDecFrameWin directly so they can hand Setup a factory or a schedule
 * opener.
 */
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimerEvent>
#include <QToolBar>
#include <QWidgetAction>

#include <filesystem>

#include "app/shell/command_line.h"
#include "app/shell/toolbar_gadgets.h"
#include "app_fixture.h"
#include "model/trace_log.h"

namespace qm::app::test {
namespace {

using qm::test::ReadAll;
using qm::test::WriteAll;

// What the preferences file's values are is the preferences' business; the start-up turns them into the
// window's fonts, opens no trace log and leaves the file as it was.
TEST_F(AppTest, StartUpWithoutQMKeysMakesTheDefaultFontsAndTouchesNothing) {
  // The file has no "QM" section, so every setting falls back to its default, while the other
  // sections must survive byte for byte.
  WriteAll(IniPath(), "[MRU]\nCount=4\n[CLIPBOARD]\nClipPairs=1\n");
  Start();
  EXPECT_EQ(win->GridFont().family(), "Arial");
  EXPECT_EQ(win->GridFont().pixelSize(), 16);
  EXPECT_EQ(win->GridFont().weight(), QFont::Normal);
  EXPECT_EQ(win->BoldGridFont().pixelSize(), 14);
  EXPECT_EQ(win->BoldGridFont().weight(), QFont::Bold);
  // No trace log: nothing opened, no folder made, nothing said.
  EXPECT_FALSE(Trace().IsOpen());
  EXPECT_FALSE(std::filesystem::exists(home.Path() / "QMDebug"));
  EXPECT_TRUE(ui.events.empty());
  // Nothing was written to the preferences file.
  EXPECT_EQ(ReadAll(IniPath()), "[MRU]\nCount=4\n[CLIPBOARD]\nClipPairs=1\n");
  EXPECT_EQ(frame->windowTitle(), "Quillmarshal");
  // A nonzero id shows that setup reached the point of starting its timer.
  EXPECT_NE(win->TimerId(), 0);
}

TEST_F(AppTest, SettingsColoursAndFontComeFromThePreferencesFile) {
  std::string eleven;
  // Eleven "001,002,003," triples make up the custom colour list.
  for (int i = 0; i < 11; ++i) eleven += "001,002,003,";
  FontDescription font;
  // A height of -13 comes out as a pixel size of 13 on the grid font.
  font.height = -13;
  font.weight = 400;
  font.italic = 1;
  font.faceName = "Courier New";
  // The section and key are written as "qm" and "grid" in lower case and are still read, so the
  // lookup ignores case.
  WriteAll(IniPath(), "[qm]\ngrid=1\nLayovers=0\nXPadding=12\nYPadding=3\nCustomColors=" + eleven +
                          "\nFont=" + EncodeProfileStruct(font.Encode()) + "\n");
  Start();
  EXPECT_TRUE(win->Settings().grid);
  EXPECT_FALSE(win->Settings().layovers);
  EXPECT_EQ(win->Settings().xPadding, 12);
  EXPECT_EQ(win->Settings().yPadding, 3);
  EXPECT_EQ(win->Colors()[0], (Rgb{1, 2, 3}));
  EXPECT_EQ(win->Colors(), ParseCustomColors(eleven));
  EXPECT_EQ(win->GridFont().family(), "Courier New");
  EXPECT_EQ(win->GridFont().pixelSize(), 13);
  EXPECT_TRUE(win->GridFont().italic());
  EXPECT_EQ(win->GridFont().weight(), QFont::Normal);
  EXPECT_EQ(win->BoldGridFont().weight(), QFont::Bold);
}

// The tool bar's gadgets in order: action object names, "|" for a separator, the gauge "350", the
// time-bank static "TB", the search edit "595" and the scope boxes "560".."563".
QStringList GadgetNames(QToolBar* bar) {
  // The loop walks the actions in tool bar order, so the joined names read left to right.
  QStringList names;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) {
      names << "|";
    } else if (QWidget* w = bar->widgetForAction(a); w != nullptr && qobject_cast<QWidgetAction*>(a)) {
      names << (qobject_cast<QLabel*>(w) ? QString("TB") : w->objectName());
    } else {
      names << a->objectName();
    }
  }
  return names;
}

TEST_F(AppTest, ToolBarHoldsEveryGadgetInOrderAndHidesTheScopeBoxes) {
  Start();
  QToolBar* bar = frame->ToolBar();
  EXPECT_EQ(GadgetNames(bar).join(' '),
            "201 202 203 204 | 205 | 350 TB 553 552 554 551 | 557 555 556 | 550 | 595 | 560 561 562 563");
  EXPECT_EQ(frame->TimeBank()->text(), " TB 000:00");
  EXPECT_EQ(frame->Gauge()->value(), 0);
  EXPECT_EQ(frame->Gauge()->size(), QSize(200, 20));
  for (int id : {550, 551, 552, 553, 554, 555, 556, 557}) {
    QAction* toggle = win->Commands().Action(id);
    EXPECT_TRUE(toggle->isCheckable()) << id;
    EXPECT_FALSE(toggle->isEnabled()) << id;  // blocks are not built
  }
  // The counter counts only check-box gadgets whose actions are visible, which are the four scope
  // boxes.
  auto scopeActionsVisible = [bar] {
    int visible = 0;
    for (QAction* a : bar->actions()) {
      if (qobject_cast<QCheckBox*>(bar->widgetForAction(a)) && a->isVisible()) ++visible;
    }
    return visible;
  };
  EXPECT_EQ(scopeActionsVisible(), 0);
  auto* group = win->findChild<QGroupBox*>("570");
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->isHidden());
  EXPECT_EQ(win->SearchEdit()->font().pixelSize(), 15);
  EXPECT_EQ(win->SearchScopeBox(562)->text(), "Pairs + Abs");
  // Making the scope visible shows the tool bar's four boxes, but the group box 570 stays hidden.
  win->SetSearchScopeVisible(true);
  EXPECT_EQ(scopeActionsVisible(), 4);
  EXPECT_TRUE(group->isHidden());
}

TEST_F(AppTest, TimerOneTicksIntoTheSignal) {
  Start();
  int ticks = 0;
  QObject::connect(win, &TqmWin::timerTick, [&] { ++ticks; });
  // A timer event carrying the window's own timer id is turned into exactly one timerTick.
  QTimerEvent tick(win->TimerId());
  QCoreApplication::sendEvent(win, &tick);
  EXPECT_EQ(ticks, 1);
}

TEST_F(AppTest, TraceLogOfAFailedRunIsKeptAndTheNewLogEndsWithTheTerminationLine) {
  WriteAll(IniPath(), "[QM]\nDebugFile=1\n");
  std::filesystem::create_directories(home.Path() / "QMDebug");
  // A log from an earlier run is left in the debug folder before start.
  WriteAll(TracePath(), "BuildBlocksBegin\n");
  Start();
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
  EXPECT_EQ(ui.events[0].icon, Ui::Icon::Stop);
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(home.Path() / "QMDebug")) {
    const std::string name = entry.path().filename().string();
    if (name != "QMDebug.txt") kept.push_back(name);
  }
  ASSERT_EQ(kept.size(), 1u);
  // The earlier log is kept under a name that begins with "QMDebug " and contains " at ", and the
  // message names that file.
  EXPECT_EQ(kept[0].rfind("QMDebug ", 0), 0u);
  EXPECT_NE(kept[0].find(" at "), std::string::npos);
  EXPECT_NE(ui.Messages()[0].find(kept[0]), std::string::npos);
  EXPECT_EQ(ReadAll((home.Path() / "QMDebug" / kept[0]).string()), "BuildBlocksBegin\n");

  ASSERT_TRUE(Trace().IsOpen());
  TraceLine("Undo");
  Stop();
  EXPECT_FALSE(Trace().IsOpen());
  // The new log holds the setup's clearing lines, the traced "Undo" and the termination line that
  // Stop adds.
  EXPECT_EQ(
      ReadAll(TracePath()),
      "BeginDeleteAll\nZeroDataBegin\nZeroDataEnd\nEndDeleteAll\nUndo\nQuillmarshal Termination Normal\n");
}

TEST_F(AppTest, SetupCreatesTheScheduleDocumentWithoutASchedule) {
  Start();
  ASSERT_TRUE(win->HasDocument());
  const Schedule& doc = win->Document();
  EXPECT_EQ(doc.docState, kDocEmpty);
  // Even the empty document already holds 1000 employees, 3001 pairings and 300 absences, with no
  // pairing in use and no days.
  EXPECT_EQ(doc.employees.size(), 1000u);
  EXPECT_EQ(doc.pairings.size(), 3001u);
  EXPECT_EQ(doc.absences.size(), 300u);
  EXPECT_EQ(doc.lastPairIndex, -1);
  EXPECT_EQ(doc.dayCount, 0);
  EXPECT_TRUE(CheckInvariants(doc).empty());
  EXPECT_FALSE(win->ScheduleOpen());
  EXPECT_EQ(frame->menuBar()->objectName(), "MENU_3");
}

TEST_F(AppTest, NoMemoryForTheScheduleEndsTheProgramWithStatusOne) {
  // The factory shows its own fatal message and returns nullptr, so Setup stops and gives exit
  // status 1.
  win = new TqmWin(&ui, IniPath(), [](Ui& u) -> std::unique_ptr<Schedule> {
    u.Message("Not Enough Memory in TPilot constructor.", "Fatal Error", Ui::Icon::Stop);
    return nullptr;
  });
  frame = std::make_unique<TMainDecFrameWin>(win);
  EXPECT_EQ(win->Setup(""), std::optional<int>(1));
  EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Not Enough Memory in TPilot constructor."}));
  EXPECT_FALSE(win->HasDocument());
  EXPECT_EQ(win->TimerId(), 0);  // setup stopped before the timer
}

TEST(CommandLine, QuotesAreRemovedAndShortLinesNameNoFile) {
  const struct {
    const char* line;
    const char* name;
  } cases[] = {
      {"\"/home/crew/May 2026.qm2\"", "/home/crew/May 2026.qm2"},
      {"/home/crew/may.qm2", "/home/crew/may.qm2"},
      {"\"/home/crew/may.qm2", "/home/crew/may.qm2"},  // no closing quote: nothing else is cut
      {"x", ""},
      {"\"", ""},
      {"", ""},
  };
  // An opening quote is removed whether or not it is closed, and the inputs "x", a lone quote and
  // "" give no file name.
  for (const auto& c : cases) EXPECT_EQ(ScheduleNameFromCommandLine(c.line), c.name) << c.line;
  // The arguments after the program name are joined with single spaces.
  EXPECT_EQ(CommandLineText({"quillmarshal", "/tmp/a", "b.qm2"}), "/tmp/a b.qm2");
}

TEST_F(AppTest, CommandLineFileGoesToTheScheduleOpener) {
  // The File commands open it: this one cannot be read.
  Start("\"/data/june 2026.qm2\"");
  // With no opener of its own, the File commands try the file and report the system error text.
  EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"/data/june 2026.qm2: No such file or directory"}));
  EXPECT_EQ(win->PendingScheduleFile(), "");
  Stop();

  win = new TqmWin(&ui, IniPath());
  frame = std::make_unique<TMainDecFrameWin>(win);
  std::vector<std::string> opened;
  // A replaced opener receives the name with its quotes removed, and no pending file is left.
  win->SetScheduleOpener([&](const std::string& path) { opened.push_back(path); });
  ASSERT_FALSE(win->Setup("\"/data/june 2026.qm2\"").has_value());
  EXPECT_EQ(opened, (std::vector<std::string>{"/data/june 2026.qm2"}));
  EXPECT_EQ(win->PendingScheduleFile(), "");
}

}  // namespace
}  // namespace qm::app::test
