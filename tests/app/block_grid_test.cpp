// The block grid and the pairing window driven offscreen with mouse and key events: assigning, dragging,
// removing, locking, the status texts, the board of open occurrences, the held keys; and the grid rendered
// to an image whose pixel positions and colours are measured against the layout arithmetic.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>

#include "app_fixture.h"
#include "block_grid.h"
#include "build_commands.h"
#include "pair_win.h"
#include "rules/assignment_engine.h"
#include "rules/open_time_board.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::app::test {
namespace {

using qm::test::CodeSpec;
using qm::test::ScheduleBuilder;

// A captains' month of April 2026: pairing 101 (one day, 08:00-18:00) open on days 4 and 10, pairing 303
// (three days, layovers YVR and LHR) open on day 6; ALPHA, BRAVO and CHARLIE, BRAVO with a "VAC" code on
// day 12. Built, in a 1400 x 900 frame.
class GridTest : public AppTest {
 protected:
  void StartGrid(const std::string& ini = "") {
    if (!ini.empty()) qm::test::WriteAll(IniPath(), ini);
    Start();
    ScheduleBuilder b;
    p101 = b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {4, 10}});
    p303 = b.AddPairing({.number = 303, .onTime = 360, .tafb = 2 * 1440 + 720, .length = 3, .days = {6}});
    b.doc().pairings[p303].layovers = "YVRLHR";
    alpha = b.AddEmployee("ALPHA");
    bravo = b.AddEmployee("BRAVO");
    charlie = b.AddEmployee("CHARLIE");
    b.Code(bravo, 12, {.code = "VAC", .companyCode = "VC"});
    Schedule& to = win->Document();
    const Schedule& from = b.doc();
    static_cast<MonthCalendar&>(to) = static_cast<const MonthCalendar&>(from);
    to.crewType = from.crewType;
    to.docState = kDocLoaded;
    to.employeeCount = from.employeeCount;
    for (int e = 0; e < from.employeeCount; ++e) to.employees[e] = from.employees[e];
    to.lastPairIndex = from.lastPairIndex;
    to.lastBasePairIndex = from.lastBasePairIndex;
    for (int p = 0; p <= from.lastPairIndex; ++p) to.pairings[p] = from.pairings[p];
    frame->resize(1400, 900);
    frame->show();
    ASSERT_EQ(BuildCommandsOf(*win)->Build(true, true, false).outcome, BuildResult::Outcome::Built);
    QApplication::processEvents();
    ui.events.clear();
  }

  Schedule& doc() { return win->Document(); }
  BlockGrid& grid() { return win->Grid(); }
  const GridMetrics& m() { return grid().Metrics(); }
  TPairWin& pairWin() { return *grid().PairWin(); }

  // The centre of day d's cell in display row r (viewport coordinates).
  QPoint DayCell(int r, int d) {
    return {m().N + 1 + (d - grid().FirstCol()) * m().W + m().W / 2,
            m().T + (r - grid().FirstRow()) * m().H + m().H / 2 + 2};
  }
  QPoint NameCell(int r) { return {20, m().T + (r - grid().FirstRow()) * m().H + m().H / 2 + 2}; }

  void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, mods);
    QApplication::sendEvent(w, &event);
  }
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Mouse(win->viewport(), QEvent::MouseButtonPress, at, button, mods);
    Mouse(win->viewport(), QEvent::MouseButtonRelease, at, button, mods);
  }
  void MoveTo(QPoint at) {
    QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(win->viewport()->mapToGlobal(at)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(win->viewport(), &event);
  }
  void Key(QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(win, &event);
  }
  // Picks the pairing shown at board column d, row r of the pairing window.
  void Pick(int d, int r) {
    const QPoint at((d - pairWin().FirstColumn()) * m().W + m().W / 2,
                    (r - pairWin().FirstRow()) * m().H + 2);
    Mouse(pairWin().Body(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    Mouse(pairWin().Body(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
  }
  // The grid's viewport rendered to an image.
  QImage Render() {
    QImage image(win->viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    PaintBlockGrid(painter, grid().PaintInput(), image.rect());
    return image;
  }

  int p101 = -1, p303 = -1, alpha = -1, bravo = -1, charlie = -1;
};

TEST_F(GridTest, ClickingADayWithAPickedPairingAssignsItAndTheCellRepaints) {
  StartGrid();
  ASSERT_TRUE(pairWin().isVisible());
  const int row = BoardRowOf(doc(), p101, 4);
  ASSERT_GE(row, 0);
  Pick(4, row);
  EXPECT_EQ(doc().selPair, p101);
  EXPECT_EQ(doc().selDay, 4);
  EXPECT_EQ(doc().toolboxActive, 0);
  EXPECT_EQ(pairWin().Caption().toStdString(),
            "Pair 101   On 08:00   Off 18:00   Credit 5:00  Hard 04:00  Duty 10:00  Legal 5:00  CRA?  - "
            "Filters Off");

  const QRgb before = Render().pixel(DayCell(alpha, 4));
  Click(DayCell(alpha, 4));
  EXPECT_EQ(doc().employees[alpha].dayAssign[4], p101);
  EXPECT_EQ(doc().pairings[p101].daysOfOp[4], kPairHeld);
  ASSERT_FALSE(doc().undo.empty());
  EXPECT_EQ(doc().undo.front(), (TAction{1, 4, alpha, p101}));
  EXPECT_EQ(doc().assignsSinceReminder, 1);
  // The cell now shows the duty bar at noon, in the duty colour.
  const QImage after = Render();
  const QPoint noon(static_cast<int>(GridTimeX(grid().PaintInput(), 4, 720)), DayCell(alpha, 4).y());
  EXPECT_EQ(QColor(after.pixel(noon)), QColor(0, 255, 0));
  EXPECT_NE(before, after.pixel(noon));
}

TEST_F(GridTest, RightClickRemovalAsksUnlessCtrlIsHeldOrTheSettingIsOff) {
  StartGrid();
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 4, false), kAssigned);
  ui.events.clear();
  // No to the question: nothing is removed.
  Click(DayCell(alpha, 4), Qt::RightButton);
  EXPECT_EQ(ui.Questions(),
            (std::vector<std::string>{"Confirm remove V101 from ALPHA. Hold Ctrl Key down while "
                                      "Right Clicking to avoid this message"}));
  EXPECT_EQ(doc().employees[alpha].dayAssign[4], p101);
  // With Ctrl held it goes without a question, back to open, and the undo list has the removal.
  Click(DayCell(alpha, 4), Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(ui.Questions().size(), 1u);
  EXPECT_EQ(doc().employees[alpha].dayAssign[4], kDayEmpty);
  EXPECT_EQ(doc().pairings[p101].daysOfOp[4], kPairOpen);
  EXPECT_EQ(doc().undo.front(), (TAction{0, 4, alpha, p101}));
  EXPECT_EQ(doc().modified, 1);
}

TEST_F(GridTest, WithoutHoldCtrlKeyAPairingGoesAtOnceButACodeStillAsks) {
  StartGrid("[QM]\nHoldCtrlKey=0\n");
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 4, false), kAssigned);
  ui.events.clear();
  Click(DayCell(alpha, 4), Qt::RightButton);
  EXPECT_TRUE(ui.Questions().empty());
  EXPECT_EQ(doc().employees[alpha].dayAssign[4], kDayEmpty);

  Click(DayCell(bravo, 12), Qt::RightButton);
  EXPECT_EQ(ui.Questions(),
            (std::vector<std::string>{"Confirm remove VAC from BRAVO. Hold Shift Key down while "
                                      "Right Clicking to avoid this message"}));
  EXPECT_EQ(doc().employees[bravo].dayAssign[12], kDayCode);
  Click(DayCell(bravo, 12), Qt::RightButton, Qt::ShiftModifier);
  EXPECT_EQ(doc().employees[bravo].dayAssign[12], kDayEmpty);
  EXPECT_EQ(doc().employees[bravo].dayCode[12], "");
}

TEST_F(GridTest, DragMovesThePairingOnItsOwnDayAndRecordsRemoveAndAssign) {
  StartGrid();
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 4, false), kAssigned);
  doc().undo.clear();
  // Dropped on another day of BRAVO's row: the pairing moves on the day it was dragged from.
  Mouse(win->viewport(), QEvent::MouseButtonPress, DayCell(alpha, 4), Qt::LeftButton);
  EXPECT_EQ(grid().DragDay(), 4);
  Mouse(win->viewport(), QEvent::MouseMove, DayCell(bravo, 7), Qt::LeftButton);
  Mouse(win->viewport(), QEvent::MouseButtonRelease, DayCell(bravo, 7), Qt::LeftButton);
  EXPECT_EQ(doc().employees[alpha].dayAssign[4], kDayEmpty);
  EXPECT_EQ(doc().employees[bravo].dayAssign[4], p101);
  EXPECT_EQ(doc().employees[bravo].dayAssign[7], kDayEmpty);
  EXPECT_EQ(doc().undo, (std::vector<TAction>{{1, 4, bravo, p101}, {0, 4, alpha, p101}}));
  EXPECT_EQ(grid().DragDay(), -1);

  // To an employee busy that day: it stays where it was, with a beep.
  doc().employees[charlie].dayAssign[4] = kDayCode;
  doc().employees[charlie].dayCode[4] = "VAC";
  Mouse(win->viewport(), QEvent::MouseButtonPress, DayCell(bravo, 4), Qt::LeftButton);
  Mouse(win->viewport(), QEvent::MouseButtonRelease, DayCell(charlie, 4), Qt::LeftButton);
  EXPECT_EQ(doc().employees[bravo].dayAssign[4], p101);
  EXPECT_EQ(ui.beeps, 1);
}

TEST_F(GridTest, CtrlClickLocksAndALockedPairingNeitherDragsNorGoesWithoutAsking) {
  StartGrid();
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 4, false), kAssigned);
  ui.events.clear();
  Click(DayCell(alpha, 4), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(doc().employees[alpha].dayLocked[4], 1);

  Mouse(win->viewport(), QEvent::MouseButtonPress, DayCell(alpha, 4), Qt::LeftButton);
  Mouse(win->viewport(), QEvent::MouseButtonRelease, DayCell(bravo, 4), Qt::LeftButton);
  EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Can't Drag a Locked in Pairing"}));
  EXPECT_EQ(ui.events.back().icon, Ui::Icon::Stop);
  EXPECT_EQ(doc().employees[alpha].dayAssign[4], p101);

  // Right click: the lock question first; No keeps everything.
  Click(DayCell(alpha, 4), Qt::RightButton, Qt::ControlModifier);
  ASSERT_EQ(ui.Questions(), (std::vector<std::string>{"Do you want to Send it to Open anyway"}));
  EXPECT_EQ(ui.events.back().caption, "This Pairing is Locked In");
  EXPECT_EQ(doc().employees[alpha].dayAssign[4], p101);
  ui.Answer(Ui::Answer::Yes);
  Click(DayCell(alpha, 4), Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(doc().employees[alpha].dayAssign[4], kDayEmpty);
  EXPECT_EQ(doc().employees[alpha].dayLocked[4], 0);
}

TEST_F(GridTest, StatusBarDescribesThePairingDayAndTheName) {
  StartGrid();
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 4, false), kAssigned);
  MoveTo(DayCell(alpha, 4));
  EXPECT_EQ(grid().StatusText(), "Pair 0101  On 08:00  Off 18:00  Credit 05:00  Type CA  Duty " +
                                     FormatTime(doc().employees[alpha].dutyRecords[4][0], true, true) + " " +
                                     FormatTime(doc().employees[alpha].dutyRecords[4][1], true, true) + " " +
                                     FormatTime(doc().employees[alpha].dutyRecords[4][2], true, true));
  EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), grid().StatusText());
  doc().employees[bravo].illegalities = "Too few days off+";
  doc().employees[bravo].warnings = "Short rest+";
  MoveTo(NameCell(bravo));
  EXPECT_EQ(grid().StatusText(), "BRAVOToo few days off+ WARN Short rest+");
  MoveTo(DayCell(bravo, 12));
  EXPECT_EQ(grid().StatusText().substr(0, 40), "VAC  On 12:00  TAFB 04:00  Credit 00:00 ");
}

TEST_F(GridTest, AfterAnAssignmentTheOpenOnlyBoardNoLongerShowsTheOccurrence) {
  StartGrid();
  ASSERT_TRUE(win->Commands().Execute(cmd::kOpenPairingsOnly));  // F3 / Tab
  EXPECT_EQ(doc().showHeld, 0);
  EXPECT_EQ(pairWin().Caption().toStdString(), "Filters Off");
  const int row = BoardRowOf(doc(), p101, 4);
  ASSERT_GE(row, 0);
  Pick(4, row);
  Click(DayCell(alpha, 4));
  ASSERT_EQ(doc().employees[alpha].dayAssign[4], p101);
  EXPECT_EQ(BoardRowOf(doc(), p101, 4), -1);
  EXPECT_GE(BoardRowOf(doc(), p101, 10), 0);  // the other occurrence is still open

  // Shown again with the held ones: a click on the held occurrence names its holder.
  ASSERT_TRUE(win->Commands().Execute(cmd::kOpenPairingsOnly));
  const int held = BoardRowOf(doc(), p101, 4);
  ASSERT_GE(held, 0);
  Pick(4, held);
  EXPECT_EQ(pairWin().Caption().toStdString(), "Pair 101 on the 5th assigned to ALPHA (1) - Filters Off");
  // A second click on it asks for the detail window, which is not there yet: a beep.
  Pick(4, held);
  EXPECT_EQ(ui.beeps, 1);
}

TEST_F(GridTest, TailCellsOfAPairingAreNotPicked) {
  StartGrid();
  const int row = BoardRowOf(doc(), p303, 6);
  ASSERT_GE(row, 0);
  EXPECT_EQ(doc().openBoard.At(7, row), -2);
  Pick(7, row);
  EXPECT_EQ(doc().selPair, -1);
  Pick(6, row);
  EXPECT_EQ(doc().selPair, p303);
}

TEST_F(GridTest, LeftHeldShowsLastMonthAndIgnoresOtherKeys) {
  StartGrid();
  doc().employees[alpha].prevDayCode[28] = "VAC";
  Key(QEvent::KeyPress, Qt::Key_Left);
  EXPECT_TRUE(grid().LastMonthView());
  // Esc does nothing while last month is shown; the mouse only describes days.
  Key(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_EQ(doc().allCredits, 0);
  doc().selPair = p101;
  Click(DayCell(alpha, 4));
  EXPECT_EQ(doc().employees[alpha].dayAssign[4], kDayEmpty);
  MoveTo(DayCell(alpha, 28));
  EXPECT_EQ(grid().StatusText(), "VAC  On 00:00  TAFB 00:00  Duty No");
  // Down still scrolls.
  Key(QEvent::KeyPress, Qt::Key_Down);
  EXPECT_EQ(grid().FirstRow(), 1);
  // The header names last month at column 12, in yellow.
  const QImage image = Render();
  bool yellow = false;
  for (int x = m().N + (12 - grid().FirstCol()) * m().W; x < m().N + (14 - grid().FirstCol()) * m().W; ++x) {
    for (int y = 0; y < m().T / 3; ++y) yellow = yellow || QColor(image.pixel(x, y)) == QColor(255, 255, 0);
  }
  EXPECT_TRUE(yellow);
  Key(QEvent::KeyRelease, Qt::Key_Left);
  EXPECT_FALSE(grid().LastMonthView());
  Key(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_EQ(doc().allCredits, 1);
  Key(QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_EQ(doc().allCredits, 0);
}

}  // namespace
}  // namespace qm::app::test
