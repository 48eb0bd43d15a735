// The block grid and the pairing window driven offscreen with mouse and key events: assigning, dragging,
// removing, locking, the status texts, the board of open occurrences, the held keys; and the grid rendered
// to an image whose pixel positions and colours are measured against the layout arithmetic.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>

#include "app/build/build_commands.h"
#include "app/edit/editor_commands.h"
#include "app/grid/block_grid.h"
#include "app/widgets/window_caption.h"
#include "app/windows/filter_win.h"
#include "app/windows/pair_win.h"
#include "app_fixture.h"
#include "dialog_driver.h"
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
// day 12. Built, in a 1700 x 900 frame.
class GridTest : public AppTest {
 protected:
  void StartGrid(const std::string& ini = "", int8_t crew = kCaptains, const std::string& position = "CA") {
    if (!ini.empty()) qm::test::WriteAll(IniPath(), ini);
    Start();
    ScheduleBuilder b(crew);
    p101 = b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {4, 10}, .position = position});
    p303 = b.AddPairing({.number = 303, .onTime = 360, .tafb = 2 * 1440 + 720, .length = 3, .days = {6}});
    b.doc().pairings[p303].layovers = "YVRLHR";
    alpha = b.AddEmployee("ALPHA");
    bravo = b.AddEmployee("BRAVO");
    charlie = b.AddEmployee("CHARLIE");
    b.Code(bravo, 12, {.code = "VAC", .companyCode = "VC"});
    LoadBuilt(b.doc());
  }

  Schedule& doc() { return win->Document(); }
  BlockGrid& grid() { return win->Grid(); }
  const GridMetrics& m() { return grid().Metrics(); }
  TPairWin& pairWin() { return win->Pairs(); }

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

// A drop that fails is no change: the pairing stays with its holder (also one holding it with a rest
// that only a forced assignment allowed, and one bidding reserve, who is not asked again), the undo list
// is as it was, and F1 then undoes the change before the drag.
TEST_F(GridTest, AFailedDropLeavesThePairingWithItsHolderAndTheUndoListAsItWas) {
  StartGrid();
  // ALPHA holds pairing 101 on day 4 (a normal assignment); CHARLIE holds it on day 10 with a short rest
  // that only a forced assignment allowed (a duty ending at 23:00 on day 9); BRAVO is busy on days 4 and
  // 10.
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 4, false), kAssigned);
  TPilot& c = doc().employees[charlie];
  c.dayAssign[9] = kDayCode;
  c.dayCode[9] = "SIM";
  c.dayDetail[9][0] = 13 * 60;
  c.dayDetail[9][1] = 10 * 60;
  c.dayDetail[9][5] = 1;
  ASSERT_EQ(AssignPairing(doc(), ui, charlie, p101, 10, true), kAssigned);
  c.bidReserveOrLOA = 1;
  for (int d : {4, 10}) {
    doc().employees[bravo].dayAssign[d] = kDayCode;
    doc().employees[bravo].dayCode[d] = "VAC";
  }
  doc().modified = false;
  doc().selPair = p303;
  const std::vector<TAction> undo = doc().undo;
  ui.events.clear();

  struct Case {
    int holder;
    int day;
  };
  for (const Case k : {Case{alpha, 4}, Case{charlie, 10}}) {
    Mouse(win->viewport(), QEvent::MouseButtonPress, DayCell(k.holder, k.day), Qt::LeftButton);
    Mouse(win->viewport(), QEvent::MouseButtonRelease, DayCell(bravo, k.day), Qt::LeftButton);
    EXPECT_EQ(doc().employees[k.holder].dayAssign[k.day], p101) << k.holder;
    EXPECT_EQ(doc().pairings[p101].daysOfOp[k.day], kPairHeld) << k.holder;
    EXPECT_EQ(doc().undo, undo) << k.holder;
  }
  EXPECT_EQ(ui.beeps, 2);
  EXPECT_TRUE(ui.Questions().empty());
  EXPECT_FALSE(doc().modified);
  EXPECT_EQ(doc().selPair, p303);

  // F1 undoes CHARLIE's assignment, the last change before the drags; ALPHA keeps the pairing.
  ASSERT_TRUE(win->Commands().Execute(cmd::kUndo));
  EXPECT_EQ(doc().employees[charlie].dayAssign[10], kDayEmpty);
  EXPECT_EQ(doc().employees[alpha].dayAssign[4], p101);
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
  // The pairing's one duty day: 10:00 from 08:00, the only duty, so it is also the 7- and 28-day sums.
  EXPECT_EQ(
      grid().StatusText(),
      "Pair 0101  On 08:00  Off 18:00  Credit 05:00  Type CA  Duty 10:00 10:00 10:00  KSS 4.1 at 08:00");
  EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), grid().StatusText());
  // Day 21 (index 20): no duty that day nor in the 7 days to it; the 28 days to it hold the 10:00.
  MoveTo(DayCell(alpha, 20));
  EXPECT_EQ(grid().StatusText(), " Duty  0:00  0:00 10:00");
  // After the month: 1 May still has the duty in its 28 days; 5 May (index 34) has none, so nothing shows.
  MoveTo(DayCell(alpha, 30));
  EXPECT_EQ(grid().StatusText(), " Duty  0:00  0:00 10:00");
  MoveTo(DayCell(alpha, 34));
  EXPECT_EQ(grid().StatusText(), "");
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
  // A second click on it opens the detail window of that occurrence.
  Pick(4, held);
  const TPairTextWin* detail = win->Editors().PairTextWin();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->Pairing(), p101);
  EXPECT_EQ(detail->Day(), 4);
  EXPECT_EQ(ui.beeps, 0);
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

// Releasing Left takes last month's status text away with the view.
TEST_F(GridTest, ReleasingLeftClearsLastMonthsStatusText) {
  StartGrid();
  doc().employees[alpha].prevDayCode[28] = "VAC";
  Key(QEvent::KeyPress, Qt::Key_Left);
  MoveTo(DayCell(alpha, 28));
  ASSERT_EQ(grid().StatusText(), "VAC  On 00:00  TAFB 00:00  Duty No");
  // A release and press pair (a held key repeating) keeps the view and its text.
  const auto settle = [] {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 400) QApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  Key(QEvent::KeyRelease, Qt::Key_Left);
  Key(QEvent::KeyPress, Qt::Key_Left);
  settle();
  EXPECT_EQ(grid().StatusText(), "VAC  On 00:00  TAFB 00:00  Duty No");
  Key(QEvent::KeyRelease, Qt::Key_Left);
  settle();
  EXPECT_EQ(grid().StatusText(), "");
  EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty());
}

TEST(GridMetricsTest, CellSizesFollowTheFontAndThePaddings) {
  // Arial-like metrics 7 x 16 with paddings 9 and 5.
  EXPECT_EQ(ComputeGridMetrics(7, 16, 9, 5), (GridMetrics{7, 16, 34, 23, 204, 49, 160, 132}));
  // Small fonts: the name column, header and text offsets keep their minimums.
  const GridMetrics small = ComputeGridMetrics(3, 8, 0, 0);
  EXPECT_EQ(small.W, 13);
  EXPECT_EQ(small.H, 10);
  EXPECT_EQ(small.N, 120);
  EXPECT_EQ(small.T, 40);
  EXPECT_EQ(small.Cx, 100);
  EXPECT_EQ(small.Dx, 84);
}

// Whether some pixel of `r` in `image` has exactly colour `c`.
bool HasColour(const QImage& image, const QRect& r, const QColor& c) {
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (image.rect().contains(x, y) && QColor(image.pixel(x, y)) == c) return true;
    }
  }
  return false;
}

TEST_F(GridTest, RenderedGridHasTheLayoutGeometryAndTheTableColours) {
  StartGrid();
  const QFontMetrics fm(win->GridFont());
  EXPECT_EQ(m(), ComputeGridMetrics(fm.averageCharWidth(), fm.height(), 9, 5));
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 4, false), kAssigned);
  doc().employees[bravo].dayIllegal[6] = 1;
  doc().employees[bravo].dayWarn[8] = 1;
  doc().employees[charlie].illegalities.clear();
  doc().employees[bravo].illegalities = "Too few days off+";
  doc().employees[alpha].belowLine = 0;  // a block holder's credit, not a reserve block's
  const QImage image = Render();
  const int W = m().W, H = m().H, N = m().N, T = m().T;
  auto rowTop = [&](int r) { return T + r * H; };
  auto x0 = [&](int d) { return N + d * W; };
  const QColor yellow(255, 255, 0), red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), grey(192, 192, 192);

  // Saturday 4 April (day 3) and Monday 6 April (day 5): 2-pixel yellow lines at N + 1 + cW (pixels x-1, x).
  for (int c : {3, 5}) {
    const int x = N + 1 + c * W;
    EXPECT_EQ(QColor(image.pixel(x - 1, rowTop(1) + 8)), yellow) << c;
    EXPECT_EQ(QColor(image.pixel(x, rowTop(1) + 8)), yellow) << c;
    EXPECT_NE(QColor(image.pixel(x + 1, rowTop(1) + 8)), yellow) << c;
  }
  // Tuesday has no line while "Grid" is off. Month end (30 days): red at x - 1 and x + 1.
  EXPECT_EQ(QColor(image.pixel(N + 1 + 6 * W, rowTop(2) + 8)), grey);
  const int end = N + 1 + 30 * W;
  ASSERT_LT(end + 1, image.width());
  EXPECT_EQ(QColor(image.pixel(end - 1, rowTop(1) + 8)), red);
  EXPECT_EQ(QColor(image.pixel(end + 1, rowTop(1) + 8)), red);
  EXPECT_EQ(QColor(image.pixel(end, rowTop(1) + 8)), grey);

  // ALPHA's bar from 08:00 to 18:00 of day 4, text top + 0 .. H - 6 high, then 11 hours of rest in yellow.
  const int tt = rowTop(0) + 4;
  const double start = x0(4) + 480.0 * W / 1440;
  const double stop = x0(4) + 1080.0 * W / 1440;
  const int mid = tt + (H - 6) / 2;
  EXPECT_NE(QColor(image.pixel(static_cast<int>(start) - 1, tt + H - 8)), green);
  EXPECT_EQ(QColor(image.pixel(static_cast<int>(start) + 1, tt + H - 8)), green);
  EXPECT_EQ(QColor(image.pixel(static_cast<int>(stop) - 1, tt + H - 8)), green);
  EXPECT_EQ(QColor(image.pixel(static_cast<int>(stop) + 1, mid)), yellow);
  EXPECT_EQ(QColor(image.pixel(static_cast<int>(stop + 660.0 * W / 1440) - 1, mid)), yellow);
  EXPECT_NE(QColor(image.pixel(static_cast<int>(stop + 660.0 * W / 1440) + 1, mid)), yellow);
  EXPECT_NE(QColor(image.pixel(static_cast<int>(start) + 1, tt - 1)), green);
  EXPECT_NE(QColor(image.pixel(static_cast<int>(start) + 1, tt + H - 6)), green);
  // Illegal day 6 of BRAVO: red lines at text top - 2 and - 1 from x0 + 3 to x0 + W; warning day 8 blue.
  const int bt = rowTop(1) + 4;
  EXPECT_EQ(QColor(image.pixel(x0(6) + 3, bt - 2)), red);
  EXPECT_EQ(QColor(image.pixel(x0(6) + W - 1, bt - 1)), red);
  EXPECT_NE(QColor(image.pixel(x0(6) + 2, bt - 2)), red);
  EXPECT_EQ(QColor(image.pixel(x0(8) + 10, bt - 1)), blue);
  // BRAVO's "VAC" in black; ALPHA's credit 05:00 is below the month's minimum: colour[10] red; a name
  // with exceptions in colour[10], one without exceptions or bid summary in dark green.
  EXPECT_TRUE(HasColour(image, QRect(x0(12) + 2, bt, W, H - 4), QColor(0, 0, 0)));
  EXPECT_TRUE(HasColour(image, QRect(m().Cx, tt, 5 * m().a, H - 4), red));
  EXPECT_TRUE(HasColour(image, QRect(0, bt, m().Dx - 3, H - 4), red));
  EXPECT_FALSE(HasColour(image, QRect(0, bt, m().Dx - 3, H - 4), QColor(0, 100, 0)));
  EXPECT_TRUE(HasColour(image, QRect(0, rowTop(2) + 4, m().Dx - 3, H - 4), QColor(0, 100, 0)));
  // Below the line BRAVO's block is a reserve block: colour[8] "Reserve".
  EXPECT_TRUE(HasColour(image, QRect(m().Cx, bt, 5 * m().a, H - 4), blue));
  // Header: "SA" of day 3 in blue, "WE" of day 0 in black.
  EXPECT_TRUE(HasColour(image, QRect(x0(3), 0, W, T / 3), blue));
  EXPECT_FALSE(HasColour(image, QRect(x0(0), 0, W, T / 3), blue));

  // The colour table drives the bars: a new "Duty Time" colour.
  win->Colors()[kDutyTimeColor] = Rgb{10, 20, 30};
  EXPECT_EQ(QColor(Render().pixel(static_cast<int>(start) + 1, mid)), QColor(10, 20, 30));
}

TEST_F(GridTest, DrawsCrisplyAtADevicePixelRatioOfTwo) {
  StartGrid();
  QImage image(win->viewport()->size() * 2, QImage::Format_RGB32);
  image.setDevicePixelRatio(2);
  QPainter painter(&image);
  PaintBlockGrid(painter, grid().PaintInput(), QRect(QPoint(0, 0), win->viewport()->size()));
  painter.end();
  // Saturday's 2-pixel line covers exactly four device pixels, without blending at its sides.
  const int x = m().N + 1 + 3 * m().W;
  const int y = 2 * (m().T + m().H + 8);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(QColor(image.pixel(2 * (x - 1) + k, y)), QColor(255, 255, 0)) << k;
  EXPECT_EQ(QColor(image.pixel(2 * (x - 1) - 1, y)), QColor(192, 192, 192));
  EXPECT_EQ(QColor(image.pixel(2 * (x + 1), y)), QColor(192, 192, 192));
}

TEST_F(GridTest, ScrollingKeepsTheNameColumnAndMovesTheDays) {
  StartGrid();
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 10, false), kAssigned);
  grid().ScrollTo(5, 1);
  EXPECT_EQ(win->horizontalScrollBar()->value(), 5);
  EXPECT_EQ(pairWin().FirstColumn(), 5);
  // BRAVO is now the first row; the click on day 10 of ALPHA's row is above the rows.
  EXPECT_EQ(grid().CellAt(NameCell(1)).employee, bravo);
  EXPECT_EQ(grid().CellAt(DayCell(1, 10)).day, 10);
  // The wheel scrolls a row per notch.
  QWheelEvent wheel(QPointF(300, 300), QPointF(300, 300), QPoint(), QPoint(0, -240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(win->viewport(), &wheel);
  EXPECT_EQ(grid().FirstRow(), 3);
  grid().ScrollTo(-4, -9);
  EXPECT_EQ(grid().FirstCol(), 0);
  EXPECT_EQ(grid().FirstRow(), 0);
}

TEST_F(GridTest, CornerIconsToggleTheWindowsAndClicksOfLaterWindowsBeep) {
  StartGrid();
  ASSERT_TRUE(pairWin().isVisible());
  Click(QPoint(10, 10));  // the pairing-window icon
  EXPECT_FALSE(pairWin().isVisible());
  EXPECT_EQ(doc().pairWindowOpen, 0);
  EXPECT_FALSE(win->Commands().IsEnabled(cmd::kOpenPairingsOnly));  // only while the window is shown
  ASSERT_TRUE(win->Commands().Execute(cmd::kPairingsWindow));       // F4, View "&Pairings Window"
  EXPECT_TRUE(pairWin().isVisible());
  EXPECT_EQ(pairWin().x(), m().N);
  EXPECT_TRUE(win->Commands().IsEnabled(cmd::kOpenPairingsOnly));

  // A name opens the employee info dialog (Esc closes it), a right click on it the move dialog; a day
  // holding a pairing opens the pairing detail window.
  ui.beeps = 0;
  QString infoTitle;
  WhenShown("DIALOG_6", [&](QWidget* dialog) {
    infoTitle = dialog->windowTitle();
    static_cast<QDialog*>(dialog)->reject();
  });
  Click(NameCell(alpha));
  EXPECT_EQ(infoTitle.toStdString(), "Employee Info");
  bool moveShown = false;
  WhenShown("DIALOG_23", [&](QWidget* dialog) {
    moveShown = true;
    qm::app::test::Click(dialog, 2);
  });
  Click(NameCell(alpha), Qt::RightButton);
  EXPECT_TRUE(moveShown);
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 4, false), kAssigned);
  Click(DayCell(alpha, 4));
  EXPECT_EQ(ui.beeps, 0);
  ASSERT_NE(win->Editors().PairTextWin(), nullptr);
  int opened = -1;
  QObject::connect(&grid(), &BlockGrid::pairingDetailRequested, &grid(),
                   [&](int32_t p, int d) { opened = p * 100 + d; });
  Click(DayCell(alpha, 4));
  EXPECT_EQ(opened, p101 * 100 + 4);
}

// The third corner icon shows whether its window is open: the bids window on pilot schedules, the pairing
// filter window on cabin schedules; the first two icons stay as they were.
TEST_F(GridTest, TheThirdCornerIconFollowsTheBidsOrFilterWindow) {
  for (const int8_t crew : {kCaptains, kFlightAttendants}) {
    StartGrid("", crew);
    const QRect third(84, 4, 32, 32), firstTwo(4, 4, 72, 32);
    const QImage hidden = Render();
    EXPECT_FALSE(grid().PaintInput().thirdWindowShown);
    if (crew == kCaptains) {
      ASSERT_TRUE(win->Commands().Execute(cmd::kBidsWindow));
    } else {
      Click(QPoint(100, 10));  // the icon itself opens the pairing filter window
      ASSERT_TRUE(win->FilterWindow().isVisible());
    }
    EXPECT_TRUE(grid().PaintInput().thirdWindowShown) << int(crew);
    const QImage shown = Render();
    EXPECT_NE(shown.copy(third), hidden.copy(third)) << int(crew);
    EXPECT_EQ(shown.copy(firstTwo), hidden.copy(firstTwo)) << int(crew);
    Stop();
  }
}

// Picking a pairing clears the toolbox's caption: it reads empty, not the program's name (which the
// platform puts in place of an empty caption).
TEST_F(GridTest, PickingAPairingLeavesTheToolboxWithAnEmptyCaption) {
  StartGrid();
  QWidget* box = win->findChild<QWidget*>("TButtonWin");
  ASSERT_NE(box, nullptr);
  Pick(4, BoardRowOf(doc(), p101, 4));
  ASSERT_EQ(doc().selPair, p101);
  EXPECT_TRUE(CaptionEmpty(*box));
  EXPECT_EQ(ShownCaption(QString()), " ");
  EXPECT_EQ(box->windowTitle(), ShownCaption(QString()));
}

TEST_F(GridTest, ToolboxClicksPutTheCodeOrTheRequestMarkNeverThePickedPairing) {
  StartGrid();
  ASSERT_EQ(doc().toolboxActive, 1);  // as after Build Blocks
  doc().selPair = p101;
  Click(DayCell(charlie, 4));  // the first request mark of the toolbox
  EXPECT_EQ(doc().employees[charlie].dayAssign[4], kDayEmpty);
  EXPECT_EQ(doc().employees[charlie].dayOffRequest[4], 1);
  const QImage image = Render();
  EXPECT_TRUE(HasColour(image, QRect(m().N + 4 * m().W + 6, m().T + 2 * m().H + 4, m().W - 6, m().H - 6),
                        QColor(0, 0, 255)));
}

TEST_F(GridTest, RightClickOnTheBoardAsksWhoIsLegalAndACodeDayClickOpensItsDetails) {
  StartGrid();
  const int row = BoardRowOf(doc(), p303, 6);
  QString legalTitle;
  WhenShown("DIALOG_32", [&](QWidget* dialog) {
    legalTitle = dialog->windowTitle();
    static_cast<QDialog*>(dialog)->reject();
  });
  const QPoint at((6 - pairWin().FirstColumn()) * m().W + m().W / 2,
                  (row - pairWin().FirstRow()) * m().H + 2);
  Mouse(pairWin().Body(), QEvent::MouseButtonPress, at, Qt::RightButton);
  EXPECT_EQ(legalTitle.toStdString(), "Quillmarshal - 0303 on 07 April");

  QString codeTitle;
  WhenShown("DIALOG_20", [&](QWidget* dialog) {
    codeTitle = dialog->windowTitle();
    static_cast<QDialog*>(dialog)->reject();
  });
  Click(DayCell(bravo, 12));
  EXPECT_EQ(codeTitle.toStdString(), "BRAVO Assignment Details");
}

// Collects the regions the viewport is asked to paint.
class PaintSpy : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

TEST_F(GridTest, AnAssignmentRepaintsOnlyWhatTheEngineNames) {
  StartGrid();
  const int row = BoardRowOf(doc(), p101, 4);
  Pick(4, row);
  QApplication::processEvents();
  PaintSpy spy;
  win->viewport()->installEventFilter(&spy);
  Click(DayCell(alpha, 4));
  QApplication::processEvents();
  win->viewport()->removeEventFilter(&spy);
  ASSERT_EQ(doc().employees[alpha].dayAssign[4], p101);
  ASSERT_FALSE(spy.painted.isEmpty());
  // ALPHA's row (cells and credit) and header cells; nothing of CHARLIE's row, nor the reserve rows.
  EXPECT_TRUE(spy.painted.contains(DayCell(alpha, 4)));
  EXPECT_TRUE(spy.painted.contains(QPoint(m().Cx + 5, DayCell(alpha, 4).y())));
  EXPECT_FALSE(spy.painted.intersects(QRect(0, m().T + 2 * m().H + 2, win->viewport()->width(), m().H - 4)));
  EXPECT_LT(spy.painted.boundingRect().bottom(), m().T + 2 * m().H);
}

TEST_F(GridTest, CabinPurserCopyHasAYellowBarALineAboveItsNumberAndADutyColouredRest) {
  StartGrid("", kFlightAttendants, "PU");
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 4, true), kAssigned);
  const QImage image = Render();
  const int W = m().W;
  const int x0 = m().N + 4 * W;
  const int tt = m().T + 4;
  const double stop = x0 + 1080.0 * W / 1440;
  const int mid = tt + (m().H - 6) / 2;
  EXPECT_EQ(QColor(image.pixel(x0 + W / 2 + 2, tt + m().H - 8)), QColor(255, 255, 0));
  // Cabin crew rest: 12 hours in "Duty Time" green.
  EXPECT_EQ(QColor(image.pixel(static_cast<int>(stop) + 1, mid)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(image.pixel(static_cast<int>(stop + 720.0 * W / 1440) - 1, mid)), QColor(0, 255, 0));
  EXPECT_NE(QColor(image.pixel(static_cast<int>(stop + 720.0 * W / 1440) + 1, mid)), QColor(0, 255, 0));
  for (int x = x0 + 3; x < x0 + W - 3; ++x) EXPECT_EQ(QColor(image.pixel(x, tt + 1)), QColor(0, 0, 0)) << x;
}

TEST(GridFigures, RequestTextsAndWatermarks) {
  const std::pair<int, const char*> cases[] = {{0, ""},     {1, "X1"},   {9, "X9"},   {10, "XA"}, {11, "XP"},
                                               {12, "XM"},  {13, "RGD"}, {14, "RPD"}, {15, ""},   {20, "X1"},
                                               {51, "X32"}, {52, ""},    {-3, ""}};
  for (const auto& [mark, text] : cases) EXPECT_EQ(RequestText(mark), text) << mark;
  EXPECT_EQ(WatermarkText(0), "");
  const std::string prebuild = WatermarkText(1);
  ASSERT_EQ(prebuild.size(), 176u);
  EXPECT_EQ(prebuild.substr(0, 30), "P  R  E  B  U  I  L  D  P  R  ");
  EXPECT_EQ(WatermarkText(3).substr(0, 20), "F  I  N  A  L   F  I");
}

TEST_F(GridTest, RequestUnderACodeIsRedUnlessGrantedAndAReducedBlockIsFramed) {
  StartGrid();
  TPilot& charlieRec = doc().employees[charlie];
  charlieRec.dayAssign[2] = kDayCode;
  charlieRec.dayCode[2] = "VAC";
  charlieRec.dayOffRequest[2] = 2;  // X2 under VAC: red
  charlieRec.dayAssign[8] = kDayCode;
  charlieRec.dayCode[8] = "GDO";
  charlieRec.dayOffRequest[8] = 13;  // RGD on GDO: black
  charlieRec.maxBlockOverride = 4499;
  doc().employees[bravo].maxBlockOverride = 4500;
  const QImage image = Render();
  const int top = m().T + 2 * m().H + 4;
  const QColor red(255, 0, 0), black(0, 0, 0), frame(102, 178, 255);
  EXPECT_TRUE(HasColour(image, QRect(m().N + 2 * m().W + 2, top, m().W - 2, m().H - 6), red));
  EXPECT_FALSE(HasColour(image, QRect(m().N + 8 * m().W + 2, top, m().W - 2, m().H - 6), red));
  EXPECT_TRUE(HasColour(image, QRect(m().N + 8 * m().W + 2, top, m().W - 2, m().H - 6), black));
  // The frame's left edge runs down the name cell of the 4499 block only.
  EXPECT_EQ(QColor(image.pixel(0, m().T + 2 * m().H + m().H / 2)), frame);
  EXPECT_NE(QColor(image.pixel(0, m().T + m().H + m().H / 2)), frame);
}

TEST(GridFigures, DaysOffCountColourFollowsTheDaysOffRule) {
  ScheduleBuilder b;  // captains, 30 days; 12 days off required of block holders and of reserve blocks
  Schedule& doc = b.doc();
  doc.daysOffBlockHolder = 12;
  doc.daysOffReserve = 12;
  const int e = b.AddEmployee("ALPHA");
  TPilot& emp = doc.employees[e];
  EXPECT_EQ(DaysOffColor(doc, e, 12), kTotalInRangeColor);
  EXPECT_EQ(DaysOffColor(doc, e, 11), kTotalOutOfRangeColor);
  // Time-bank credit of two 4:30 units raises the requirement by two.
  emp.timeBankCredit = 540;
  EXPECT_EQ(DaysOffColor(doc, e, 13), kTotalOutOfRangeColor);
  EXPECT_EQ(DaysOffColor(doc, e, 14), kTotalInRangeColor);
  emp.timeBankCredit = 0;
  // Two "DFD" days: each lowers the count by one, the pair lowers the requirement by one.
  b.Code(e, 3, {.code = "DFD"});
  b.Code(e, 4, {.code = "DFD"});
  EXPECT_EQ(DaysOffColor(doc, e, 13), kTotalInRangeColor);
  EXPECT_EQ(DaysOffColor(doc, e, 12), kTotalOutOfRangeColor);
  // Three "LOA" days: the requirement is 3 + ceil(27/30 x 12) = 3 + ceil(10.80) = 14, less the DFD pair.
  for (int d : {10, 11, 12}) b.Code(e, d, {.code = "LOA"});
  EXPECT_EQ(DaysOffColor(doc, e, 15), kTotalInRangeColor);
  EXPECT_EQ(DaysOffColor(doc, e, 14), kTotalOutOfRangeColor);
  // A reserve block must match its requirement exactly.
  const int r = b.AddEmployee("BRAVO");
  doc.employees[r].bidReserveOrLOA = 1;
  EXPECT_EQ(DaysOffColor(doc, r, 12), kReserveColor);
  EXPECT_EQ(DaysOffColor(doc, r, 13), kTotalOutOfRangeColor);
  doc.employees[r].draftCredit = 300;  // two started 4:30 units
  EXPECT_EQ(DaysOffColor(doc, r, 14), kReserveColor);
}

TEST(GridFigures, OrdinalSuffixes) {
  const std::pair<int, const char*> cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},
                                               {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                                               {22, "nd"}, {23, "rd"}, {30, "th"}, {31, "st"}};
  for (const auto& [day, suffix] : cases) EXPECT_STREQ(OrdinalSuffix(day), suffix) << day;
}

TEST_F(GridTest, ABarRunningPastTheMonthEndTakesTheDutyColourAfterIt) {
  StartGrid();
  // A three-day line-check pairing starting on the month's last day (day 29).
  TPair& p = doc().pairings[p303];
  p.daysOfOp[29] = kPairOpen;
  p.dayProperty[29] = kDayLineCheck;
  ASSERT_EQ(AssignPairing(doc(), ui, charlie, p303, 29, true), kAssigned);
  grid().ScrollTo(20, 0);
  win->Settings().layovers = false;  // no station texts over the bar
  const QImage image = Render();
  const GridPaintInput in = grid().PaintInput();
  const int mid = m().T + 2 * m().H + 4 + (m().H - 6) / 2;
  const int monthEnd = m().N + (30 - grid().FirstCol()) * m().W;
  EXPECT_EQ(QColor(image.pixel(static_cast<int>(GridTimeX(in, 29, 720)), mid)), QColor(255, 51, 153));
  EXPECT_EQ(QColor(image.pixel(monthEnd + 5, mid)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(image.pixel(static_cast<int>(GridTimeX(in, 31, 600)), mid)), QColor(0, 255, 0));
}

}  // namespace
}  // namespace qm::app::test
