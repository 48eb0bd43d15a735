/*
 * Checks the command table behind the menus: the menu bar for no schedule and for an open one,
 * command hints and texts, enabling by operation and by rule, recent-file entries, and plain key
 * handling in the block window. MenuOutline and BarOutline turn a menu bar into strings of action
 * object names, so a whole bar can be compared in one expectation. SetState moves the window
 * between no schedule and an open, built or modified one, which changes both the bar's object name
 * and which actions are enabled.
 */
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "app_fixture.h"
#include "files/recent_files.h"

namespace qm::app::test {
namespace {

// "Title: item, item, [Sub: item, item], ..." for every menu of the bar, by object name (ids).
QString MenuOutline(QMenu* menu) {
  QStringList items;
  for (QAction* a : menu->actions()) {
    // Separators are skipped. Submenus nest in brackets with their own title, as in "[Print: 124
    // 160 130 147 225]", and '&' is removed so "&File" reads "File".
    if (a->isSeparator()) continue;
    if (a->menu() != nullptr) {
      items << "[" + MenuOutline(a->menu()) + "]";
    } else {
      items << a->objectName();
    }
  }
  return menu->title().remove('&') + ": " + items.join(' ');
}

QStringList BarOutline(QMenuBar* bar) {
  QStringList menus;
  // Every bar action must carry a menu, because its menu() goes straight into MenuOutline.
  for (QAction* a : bar->actions()) menus << MenuOutline(a->menu());
  return menus;
}

// The hints name what the command does, and no Windows platform.
TEST(CommandHints, NewSaysWhatItDoes) {
  // The entry is found by a raw id or by a cmd constant. Its hint is a C string, so EXPECT_STREQ
  // compares the text rather than the pointer.
  EXPECT_STREQ(FindCommand(201)->hint, "Creates a new Quillmarshal File");
  EXPECT_STREQ(FindCommand(cmd::kCopyBlocks)->hint, "Copies Blocks to the Clipboard as Text");
}

TEST_F(AppTest, NoScheduleMenuHoldsNewOpenExitAndAbout) {
  Start();
  EXPECT_EQ(frame->menuBar()->objectName(), "MENU_3");
  EXPECT_EQ(BarOutline(frame->menuBar()), (QStringList{"File: 201 202 24310", "Help: 205"}));
  for (int id : {201, 202}) EXPECT_TRUE(win->Commands().Action(id)->isEnabled()) << id;
  EXPECT_TRUE(win->Commands().Action(24310)->isEnabled());
  EXPECT_TRUE(win->Commands().Action(205)->isEnabled());
}

TEST_F(AppTest, OpenScheduleMenuHoldsEveryCommandOfTheTable) {
  Start();
  // The arguments are open, neverSaved, built and modified: an open schedule that has been saved,
  // not built and not modified.
  SetState(true, false, false, false);
  EXPECT_EQ(frame->menuBar()->objectName(), "MENU_1");
  EXPECT_EQ(
      BarOutline(frame->menuBar()),
      (QStringList{
          "File: 201 202 203 204 300 129 11891 11892 [Print: 124 160 130 147 225] "
          "[Import: 11845 11844 11848 11846 128 11853 11855 11875 901] [Export: 11843 135 137 351 902] 136 "
          "24310",
          "Edit: 105 131 132 133 11847 11842",
          "Build: 140 11890",
          "View: 101 102 103 11854 [Hide Blocks: 553 552 551 554] [Show Blocks: 557 555 556] 550 200 108 "
          "150 155 350 127 11893 11894",
          "Help: 11852 205",
      }));
  EXPECT_EQ(win->Commands().Action(11846)->text(), "Last Month's Data from  Extract...");
  EXPECT_EQ(win->Commands().Action(11842)->text(), "&Undo F1");
  EXPECT_EQ(win->Commands().Action(150)->statusTip(),
            "Select between Show All Pairings and Show Open Pairings in te Pairing Window");
  EXPECT_EQ(win->Commands().Action(553)->statusTip(), "Filter Out Leave Blocks");
  // Commands without an operation stay disabled, including the one that never gets one.
  for (int id : {11845, 124}) EXPECT_FALSE(win->Commands().Action(id)->isEnabled()) << id;
  SetState(false, false, false, false);
  EXPECT_EQ(frame->menuBar()->objectName(), "MENU_3");
}

TEST_F(AppTest, CommandIsEnabledOnlyWithAnOperationAndWhenItsRuleHolds) {
  Start();
  CommandTable& commands = win->Commands();
  int saves = 0;
  int pairingWindow = 0;
  bool shown = false;
  commands.SetHandler(203, [&] { ++saves; });
  // Handler 101 toggles shown, and the last lambda returns it as the check state, so after one run
  // the action shows checked.
  commands.SetHandler(
      101, [&] { ++pairingWindow, shown = !shown; }, {}, [&] { return shown; });

  const struct {
    bool open, neverSaved, built;
    bool save;
    bool pairings;
  } cases[] = {
      {false, false, false, false, false},
      {true, true, false, false, false},  // a new schedule without a name
      {true, false, false, true, false},
      {true, false, true, true, true},
  };
  for (const auto& c : cases) {
    SetState(c.open, c.neverSaved, c.built, false);
    EXPECT_EQ(commands.IsEnabled(203), c.save);
    EXPECT_EQ(commands.Action(203)->isEnabled(), c.save);
    EXPECT_EQ(commands.IsEnabled(101), c.pairings);
  }
  EXPECT_TRUE(commands.Execute(203));
  EXPECT_EQ(saves, 1);
  // trigger() goes through the QAction, as a menu click does.
  commands.Action(101)->trigger();
  EXPECT_EQ(pairingWindow, 1);
  EXPECT_TRUE(commands.Action(101)->isChecked());

  // A disabled command does not run, from the menu or from its key; its check mark stays.
  win->Document().blocksBuilt = 0;
  win->DocumentChanged();
  commands.Action(101)->trigger();
  EXPECT_FALSE(commands.Execute(101));
  EXPECT_EQ(pairingWindow, 1);
  EXPECT_TRUE(commands.Action(101)->isChecked());
  EXPECT_FALSE(commands.Execute(11845));  // no operation
}

TEST_F(AppTest, RecentFilesAppearInTheFileMenuAndOpenTheirSchedule) {
  // Added oldest first, so the most recent entry, june, is listed as &1.
  RecentFiles(IniPath()).Add("/data/may.qm2");
  RecentFiles(IniPath()).Add("/data/june.qm2");
  Start();
  QMenu* file = frame->menuBar()->actions().at(0)->menu();
  QStringList texts;
  for (QAction* a : file->actions()) {
    if (a->objectName().startsWith("recent")) {
      texts << a->text();
      EXPECT_TRUE(a->isEnabled());
    }
  }
  EXPECT_EQ(texts, (QStringList{"&1 /data/june.qm2", "&2 /data/may.qm2"}));

  std::vector<std::string> opened;
  win->SetScheduleOpener([&](const std::string& path) { opened.push_back(path); });
  file = frame->menuBar()->actions().at(0)->menu();
  for (QAction* a : file->actions()) {
    // recent2 is the second entry, may.qm2, and it goes to the opener set above.
    if (a->objectName() == "recent2") a->trigger();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"/data/may.qm2"}));
}

}  // namespace
}  // namespace qm::app::test

namespace qm::app::test {
namespace {

TEST_F(AppTest, PlainKeysReachTheirHandlersDownAndUpUnlessGated) {
  Start();
  std::vector<std::string> seen;
  win->SetKeyHandler(
      Qt::Key_Escape, [&] { seen.push_back("esc down"); }, [&] { seen.push_back("esc up"); });
  win->SetKeyHandler(Qt::Key_Down, [&] { seen.push_back("down"); });
  // send sets the auto-repeat flag. A repeated release is ignored as not the real release, while a
  // repeated press reaches the down handler again, hence two "esc down" entries.
  auto send = [this](QEvent::Type type, int key, bool repeat = false) {
    QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(win, &e);
  };
  send(QEvent::KeyPress, Qt::Key_Escape);
  send(QEvent::KeyRelease, Qt::Key_Escape, true);  // auto-repeat: not the real release
  send(QEvent::KeyPress, Qt::Key_Escape, true);
  send(QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_EQ(seen, (std::vector<std::string>{"esc down", "esc down", "esc up"}));

  seen.clear();
  // The gate lets only Up and Down through, so the Escape press reaches no handler.
  win->SetKeyGate([](int key) { return key == Qt::Key_Up || key == Qt::Key_Down; });
  send(QEvent::KeyPress, Qt::Key_Escape);
  send(QEvent::KeyPress, Qt::Key_Down);
  EXPECT_EQ(seen, (std::vector<std::string>{"down"}));
}

}  // namespace
}  // namespace qm::app::test
