/*
 * Drives the Auto-Build Blocks command offscreen with a hand-built captains' month. The command
 * stays disabled until blocksBuilt is set and DocumentChanged reruns the enabling. Each test
 * registers a handler for the setup dialog and one for the review dialog, then calls
 * RunAutoBuildCommand, which returns the accepted assignments. The tests then check the document
 * and its undo list.
 */
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include "app/build/auto_build_dialog.h"
#include "app/context/command_table.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "rules/assignment_engine.h"
#include "support/schedule_builder.h"

namespace qm::app::test {
namespace {

using qm::test::ScheduleBuilder;

// Captains in April 2026: V0101 open on days 3 and 6, V0102 on day 10; ALPHA, BRAVO, CHARLIE; blocks
// of 5:00 to 10:00 with a target of 5:00, so the proposal gives each of them one pairing.
class AutoBuildUi : public AppTest {
 protected:
  // Start has to run first, because CopyMonth writes into the window's document.
  void StartWithSchedule() {
    Start();
    ScheduleBuilder b;
    // Days are zero-based here, so {2, 5} puts V0101 on the 3rd and 6th, as the review text and
    // dayAssign[2] confirm.
    p101 = b.AddPairing({.number = 101, .credit = 300, .days = {2, 5}});
    p102 = b.AddPairing({.number = 102, .credit = 300, .days = {9}});
    for (const char* name : {"ALPHA", "BRAVO", "CHARLIE"}) b.AddEmployee(name);
    CopyMonth(b.doc());
    Schedule& to = win->Document();
    // Block limits are in minutes: each pairing's credit of 300 equals blockAvg and blockMin, and
    // two pairings would reach blockMax of 600.
    to.blockMax = 600;
    to.blockAvg = 300;
    to.blockMin = 300;
    // Fields written directly take effect in menus and enabling only after DocumentChanged.
    win->DocumentChanged();
  }
  Schedule& doc() { return win->Document(); }
  int p101 = -1, p102 = -1;
};

TEST_F(AutoBuildUi, ReviewAcceptsTheCheckedEmployeesThroughTheEngineAndUndo) {
  StartWithSchedule();
  EXPECT_FALSE(win->Commands().IsEnabled(cmd::kAutoBuild));  // blocks not built
  doc().blocksBuilt = 1;
  win->DocumentChanged();
  ASSERT_TRUE(win->Commands().IsEnabled(cmd::kAutoBuild));
  EXPECT_EQ(win->Commands().Action(cmd::kAutoBuild)->text(), "&Auto-Build Blocks...");

  // Handlers are registered before the command runs; the seconds box is set to 0 before control 1
  // is pressed.
  WhenShown("AutoBuildSetup", [](QWidget* w) {
    w->findChild<QSpinBox*>("seconds")->setValue(0);
    Click(w, 1);
  });
  std::vector<std::string> listed;
  std::string keptOpen;
  WhenShown("AutoBuildReview", [&listed, &keptOpen](QWidget* w) {
    keptOpen = w->findChild<QLabel*>("keptOpen")->text().toStdString();
    auto* tree = w->findChild<QTreeWidget*>("proposal");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* top = tree->topLevelItem(i);
      QStringList children;
      for (int k = 0; k < top->childCount(); ++k) children << top->child(k)->text(0);
      listed.push_back(
          (top->text(0) + " " + top->text(1) + " -> " + top->text(2) + ": " + children.join(", "))
              .toStdString());
    }
    // Top-level item 1 is BRAVO's row, so unchecking it leaves two of the three proposals to
    // accept.
    tree->topLevelItem(1)->setCheckState(0, Qt::Unchecked);  // not BRAVO's
    w->findChild<QPushButton*>("acceptChecked")->click();
  });
  const std::vector<AutoBuildAssignment> done = RunAutoBuildCommand(win->Context());
  EXPECT_EQ(listed, (std::vector<std::string>{"001 ALPHA 00:00 -> 05:00: V0101 on 03 April",
                                              "002 BRAVO 00:00 -> 05:00: V0101 on 06 April",
                                              "003 CHARLIE 00:00 -> 05:00: V0102 on 10 April"}));
  // Nothing is left open, so no rule keeps anything open.
  EXPECT_EQ(keptOpen, "Kept open most by: nothing");
  // Each accepted assignment adds its own undo entry, and V0101's day index 5 stays open because
  // BRAVO's proposal was dropped.
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(doc().employees[0].dayAssign[2], p101);
  EXPECT_EQ(doc().employees[2].dayAssign[9], p102);
  EXPECT_EQ(doc().pairings[p101].daysOfOp[5], kPairOpen);
  ASSERT_EQ(doc().undo.size(), 2u);

  // Undo reverts only the last accepted assignment, CHARLIE's, so ALPHA keeps V0101 and one undo
  // entry remains.
  ASSERT_TRUE(win->Commands().Execute(cmd::kUndo));
  EXPECT_EQ(doc().employees[2].dayAssign[9], kDayEmpty);
  EXPECT_EQ(doc().employees[0].dayAssign[2], p101);
  EXPECT_EQ(doc().undo.size(), 1u);
}

TEST_F(AutoBuildUi, AcceptNoneChangesNothing) {
  StartWithSchedule();
  doc().blocksBuilt = 1;
  win->DocumentChanged();
  WhenShown("AutoBuildSetup", [](QWidget* w) {
    w->findChild<QSpinBox*>("seconds")->setValue(0);
    Click(w, 1);
  });
  WhenShown("AutoBuildReview", [](QWidget* w) { w->findChild<QPushButton*>("acceptNone")->click(); });
  // Accepting none returns an empty list, adds no undo entry and leaves V0101's day index 2 open.
  EXPECT_TRUE(RunAutoBuildCommand(win->Context()).empty());
  EXPECT_TRUE(doc().undo.empty());
  EXPECT_EQ(doc().pairings[p101].daysOfOp[2], kPairOpen);
}

}  // namespace
}  // namespace qm::app::test
