// The pairing detail window and its properties dialog, the pairing editor with its password, the roster
// editor and the grid's move dialog, driven through the block window as a person would.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>

#include "app/build/build_commands.h"
#include "app/edit/editor_commands.h"
#include "app/edit/pair_dialog.h"
#include "app/edit/roster_dialog.h"
#include "app/grid/block_grid.h"
#include "app/windows/pair_text_win.h"
#include "app/windows/pair_win.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "rules/assignment_engine.h"
#include "support/schedule_builder.h"

namespace qm::app::test {
namespace {

using qm::test::ScheduleBuilder;

// Captains in April 2026: pairing 0345 (two days, 10:00 credit) on days 4 and 10, ALPHA holding it on day
// 4 (through the engine, so the undo list has one transaction), BRAVO, CHARLIE; built, in a 1600 x 900
// frame.
class EditorWindowsTest : public AppTest {
 protected:
  // Pairing 345 comes on at 360 (06:00) and carries a credit of 600 (10:00). The invalid pairing
  // 102 is added second, so it has index 1. A month that has it is not built, so the Build command
  // still has the invalid pairings to report.
  void StartBuilt(bool withInvalid = false) {
    Start();
    ScheduleBuilder b;
    b.doc().groupCode = "YULA32CAV";
    p = b.AddPairing({.number = 345,
                      .onTime = 360,
                      .tafb = 2040,
                      .length = 2,
                      .credit = 600,
                      .days = {4, 10},
                      .listing = " DAY 1  YUL 0600 YVR 1100\n DAY 2  YVR 0800 YUL 1600\n"});
    if (withInvalid) b.AddPairing({.number = 102});
    alpha = b.AddEmployee("ALPHA", 1001);
    b.AddEmployee("BRAVO", 1002);
    b.AddEmployee("CHARLIE", 1003);
    CopyMonth(b.doc());
    // This goes through the engine so that the undo list has exactly one transaction for the tests
    // to count.
    ASSERT_EQ(AssignPairing(win->Document(), ui, alpha, p, 4, true), kAssigned);
    ShowMonth({.size = QSize(1600, 900), .build = !withInvalid});
  }

  Schedule& doc() { return win->Document(); }
  BlockGrid& grid() { return win->Grid(); }
  EditorCommands& editors() { return win->Editors(); }
  // Turns a row and a day into a viewport point using the grid's metrics, relative to FirstRow and
  // FirstCol, so the click stays right when the grid scrolls.
  QPoint DayCell(int r, int d) {
    const GridMetrics& m = grid().Metrics();
    return {m.N + 1 + (d - grid().FirstCol()) * m.W + m.W / 2,
            m.T + (r - grid().FirstRow()) * m.H + m.H / 2 + 2};
  }
  QPoint NameCell(int r) {
    const GridMetrics& m = grid().Metrics();
    // The x of 20 is fixed, so the point is in the name column whatever column is scrolled into
    // view.
    return {20, m.T + (r - grid().FirstRow()) * m.H + m.H / 2 + 2};
  }
  static void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    // sendEvent delivers the event synchronously, so the grid has handled the click when Mouse
    // returns.
    QApplication::sendEvent(w, &event);
  }
  void MouseClick(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(w, QEvent::MouseButtonPress, at, button);
    Mouse(w, QEvent::MouseButtonRelease, at, button);
  }
  static void Type(QWidget* dialog, int id, const QString& text) {
    auto* edit = Control<QLineEdit>(dialog, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(text);
  }

  int p = -1;
  int alpha = -1;
};

// Sizes come from the line count and the caption height of 19. The window is 800 wide and kept
// inside the 1600 x 900 block. Near the right edge x becomes 1600 - 800. Near the bottom y becomes
// 900 - 220. Near the top left it is pinned at 1, 1. Otherwise it is centred on the pointer's y.
TEST(PairTextGeometryTest, PlacesTheWindowAroundThePointerInsideTheBlockWindow) {
  const QRect block(0, 0, 1600, 900);
  struct Case {
    int lines;
    QPoint pointer;
    QRect expected;
  };
  const Case cases[] = {
      {1, {600, 400}, {283, 400 - 38, 800, 76}},      // one line: 16 + caption 19 + 41
      {10, {1500, 400}, {800, 400 - 110, 800, 220}},  // near the right edge
      {10, {600, 880}, {283, 900 - 220, 800, 220}},   // near the bottom
      {10, {100, 20}, {1, 1, 800, 220}},              // near the top left
  };
  for (const Case& c : cases) EXPECT_EQ(PairTextGeometry(c.lines, 19, c.pointer, block), c.expected);
  // The blank first line of the listing is not counted, so "\nA\nB\n" gives 2.
  EXPECT_EQ(ListingLines("\nA\nB\n"), 2);
  EXPECT_EQ(ListingLines(" ONE LINE\n"), 1);
}

TEST_F(EditorWindowsTest, DetailWindowFromTheGridAndThePairingWindowOneAtATime) {
  StartBuilt();
  // Day 4 in the grid is ALPHA's held occurrence of 345, so the click opens the detail window for
  // it.
  MouseClick(win->viewport(), DayCell(alpha, 4));
  TPairTextWin* detail = editors().PairTextWin();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->Pairing(), p);
  EXPECT_EQ(detail->Day(), 4);
  // Pairing 345 comes on at 360 and credits 600, so the title shows ON 06:00 and CREDIT 10:00.
  EXPECT_EQ(detail->windowTitle(),
            "ON 06:00 OFF 16:00 CREDIT 10:00 LEGAL AT 03:00 Type CA Fat Unit 00:00 Duty 20:00");
  EXPECT_EQ(detail->TextColor(), QColor(Qt::black));

  // The pairing window's second click on the open occurrence replaces it.
  editors().OpenPairDetail(p, 10, QPoint(700, 400));
  // The replacement is finished in the event loop, so the events are processed before the window
  // is checked.
  QApplication::processEvents();
  ASSERT_NE(editors().PairTextWin(), nullptr);
  EXPECT_EQ(editors().PairTextWin()->Day(), 10);
  // Only one detail window exists after the replacement.
  EXPECT_EQ(win->findChildren<TPairTextWin*>().size(), 1);

  // Right click: the properties; Line Check with excluded credit, confirmed.
  detail = editors().PairTextWin();
  WhenShown("DIALOG_51", [](QWidget* dialog) {
    // Days are held from zero, so day 10 is shown as APR 11.
    EXPECT_EQ(dialog->windowTitle(), "Properties for V0345 on APR 11");
    EXPECT_TRUE(Control<QRadioButton>(dialog, 102)->isChecked());
    EXPECT_TRUE(Control<QLineEdit>(dialog, 105)->isEnabled());
    Control<QRadioButton>(dialog, 104)->setChecked(true);
    Control<QLineEdit>(dialog, 105)->setText("01:30");
    Click(dialog, 1);
  });
  // The answer is queued before the click because the confirmation question is asked while the
  // right click is handled.
  ui.Answer(Ui::Answer::Yes);
  MouseClick(detail, QPoint(100, 10), Qt::RightButton);
  EXPECT_EQ(doc().pairings[p].dayProperty[10], kDayLineCheck);
  EXPECT_EQ(doc().pairings[p].excludedCredit[10], 90);
  EXPECT_EQ(detail->TextColor(), QColor(255, 51, 153));
  // Excluding 01:30 (90 minutes) from the 10:00 credit leaves 08:30 included.
  EXPECT_EQ(ui.Questions(), std::vector<std::string>{
                                "Confirm - Total Pairing Credit 10:00.  Excluded 01:30.  Included 08:30"});

  // Left click closes it.
  MouseClick(detail, QPoint(100, 10));
  QApplication::processEvents();
  EXPECT_EQ(editors().PairTextWin(), nullptr);
}

TEST_F(EditorWindowsTest, AWrongPasswordLeavesTheEditorInViewModeWhereNothingIsStored) {
  StartBuilt();
  // The mixed-case password is refused while QUINCE in the next test opens edit mode. A blank
  // password opens the editor in view mode.
  WhenShown("DIALOG_35", [this](QWidget* password) {
    Type(password, 102, "Quince");
    Click(password, 1);  // wrong: the message, the dialog stays
    EXPECT_TRUE(password->isVisible());
    Type(password, 102, "");
    // The editor's watch is set inside the password callback, before OK, because the editor opens
    // during that click.
    WhenShown("DIALOG_3", [](QWidget* editor) {
      EXPECT_EQ(editor->windowTitle(), "View Pairings Only - Changes Discarded");
      EXPECT_EQ(Control<QLineEdit>(editor, 299)->text(), "0345");
      EXPECT_EQ(Control<QLabel>(editor, 351)->text(), "1 of 1");
      EXPECT_TRUE(Control<QCheckBox>(editor, 101 + 3 + 4)->isChecked());  // 1 April is a Wednesday
      Type(editor, 299, "999");
      Type(editor, 292, "07:00");
      Click(editor, 1);
    });
    Click(password, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kEditPairings));
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{
                               "Incorrect Password, Leave Password Field Blank or Enter Correct Password"});
  EXPECT_EQ(doc().pairings[p].number, 345);
  EXPECT_EQ(doc().pairings[p].onTime, 360);
  // The attempted number and on time are thrown away, and the built view stays as it was.
  EXPECT_EQ(doc().blocksBuilt, 1);  // view mode leaves the view as it was
}

TEST_F(EditorWindowsTest, EditModeStoresTheEditAndShowsTheValidationReport) {
  StartBuilt();
  bool reported = false;
  WhenShown("DIALOG_35", [&](QWidget* password) {
    Type(password, 102, "QUINCE");
    WhenShown("DIALOG_3", [&](QWidget* editor) {
      EXPECT_EQ(editor->windowTitle(), "Edit Pairings - Caution No Cancel");
      Type(editor, 292, "07:15");
      Control<QCheckBox>(editor, 101 + 3 + 4)->setChecked(false);  // ALPHA's day
      WhenShown("DIALOG_29", [&](QWidget* report) {
        reported = true;
        Click(report, 1);
      });
      Click(editor, 1);
    });
    Click(password, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kEditPairings));
  EXPECT_TRUE(reported);
  // 07:15 is stored as 435 minutes.
  EXPECT_EQ(doc().pairings[p].onTime, 435);
  EXPECT_EQ(doc().pairings[p].daysOfOp[4], kPairNotOperating);
  EXPECT_EQ(doc().employees[alpha].dayAssign[4], kDayEmpty);
  // Clearing day 4 takes the pairing off ALPHA, who held it that day, and reports the removal.
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Removing Pairing 0345 from ALPHA"});
  EXPECT_EQ(doc().blocksBuilt, 0);  // edit mode closed the view
  EXPECT_EQ(doc().modified, 1);
  EXPECT_TRUE(CheckInvariants(doc()).empty());
}

TEST_F(EditorWindowsTest, YesToTheInvalidPairingsQuestionOpensTheEditorAtTheFirstInvalidPairing) {
  StartBuilt(true);
  int32_t shown = -1;
  // The report of the invalid pairings shows first, so its watch is registered before the
  // password's.
  WhenShown("DIALOG_29", [](QWidget* report) { Click(report, 1); });
  WhenShown("DIALOG_35", [&](QWidget* password) {
    WhenShown("DIALOG_3", [&](QWidget* editor) {
      shown = static_cast<PairDialog*>(editor)->Shown();
      EXPECT_EQ(Control<QLineEdit>(editor, 299)->text(), "0102");
      EXPECT_EQ(Control<QScrollBar>(editor, 296)->value(), 1);
      Click(editor, 1);
    });
    Click(password, 1);
  });
  ui.Answer(Ui::Answer::Yes);
  ASSERT_TRUE(win->Commands().Execute(cmd::kBuildBlocks));
  // The editor opens on pairing 102, the first invalid one. It is at index 1, and scroll bar 296
  // also reads 1.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(doc().blocksBuilt, 0);
}

TEST_F(EditorWindowsTest, RosterEditorInsertsAndDragsThenBuildsAgainWithUndoEmptied) {
  StartBuilt();
  ASSERT_EQ(doc().undo.size(), 1u);
  WhenShown("DIALOG_2", [this](QWidget* dialog) {
    auto* roster = static_cast<RosterDialog*>(dialog);
    dialog->findChild<QLineEdit*>("Index")->setText("1");
    dialog->findChild<QLineEdit*>("Name")->setText("ZULU");
    dialog->findChild<QLineEdit*>("EmpNumber")->setText("2000");
    // Insert reads the Index, Name and EmpNumber fields; index 1 puts ZULU first.
    roster->Insert();
    auto* list = Control<QListWidget>(dialog, 101);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), "001   ZULU   2000");
    // Row 3 is CHARLIE after the insert, and dropping it on row 1 makes it the second entry.
    roster->Drop(3, 1);  // CHARLIE to position 2
    EXPECT_EQ(roster->Status(), "CHARLIE MOVED TO POSITION 002");
    EXPECT_EQ(list->item(1)->text(), "002   CHARLIE   1003");
    Click(dialog, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kEditRoster));
  EXPECT_EQ(doc().employeeCount, 4);
  // The order is now ZULU, CHARLIE, ALPHA and BRAVO, so ALPHA is at index 2 and keeps its pairing
  // on day 4.
  EXPECT_EQ(doc().employees[2].name, "ALPHA");
  EXPECT_EQ(doc().employees[2].dayAssign[4], p);
  EXPECT_TRUE(doc().undo.empty());
  EXPECT_EQ(doc().blocksBuilt, 1);  // built again
  EXPECT_TRUE(CheckInvariants(doc()).empty());
}

TEST_F(EditorWindowsTest, TheNameColumnsMoveDialogKeepsTheUndoList) {
  StartBuilt();
  WhenShown("DIALOG_23", [](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QLabel*>("Text")->text(), "Select Position to Move ALPHA to.");
    auto* list = Control<QListWidget>(dialog, 101);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), "003 CHARLIE");
    list->setCurrentRow(2);
    Click(dialog, 1);
  });
  // Right clicking ALPHA's name opens the move dialog, where row 2 of the list moves ALPHA to
  // position 003.
  MouseClick(win->viewport(), NameCell(alpha), Qt::RightButton);
  EXPECT_EQ(doc().employees[2].name, "ALPHA");
  EXPECT_EQ(doc().employees[2].dayAssign[4], p);
  ASSERT_EQ(doc().undo.size(), 1u);
  // The single undo entry now names employee 2, ALPHA's new index, instead of being dropped.
  EXPECT_EQ(doc().undo[0].employee, 2);
  EXPECT_EQ(doc().blocksBuilt, 1);
}

}  // namespace
}  // namespace qm::app::test
