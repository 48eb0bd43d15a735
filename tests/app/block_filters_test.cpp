// The block filters on the tool bar driven offscreen: a toggle hides rows and the grid's clicks map
// through the display rows to the right employee; the View entries follow the buttons; the search edit
// marks and, with the search toggle, narrows the rows; the switches survive in the preferences.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>

#include "app/build/build_commands.h"
#include "app/grid/block_filter_controls.h"
#include "app/grid/block_grid.h"
#include "app/widgets/window_caption.h"
#include "app/windows/filter_win.h"
#include "app/windows/pair_win.h"
#include "app_fixture.h"
#include "rules/open_time_board.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::app::test {
namespace {

using qm::test::ScheduleBuilder;

// A captains' month of April 2026 with pairing 101 open on day 4; ALPHA, BRAVO (a check pilot), CHARLIE
// and DELTA. Built, in a 1700 x 900 frame.
class BlockFiltersTest : public AppTest {
 protected:
  void StartBuilt(int8_t crew = kCaptains) {
    Start();
    ScheduleBuilder b(crew);
    p101 = b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {4}, .listing = "V8101 YYZ YVR"});
    for (const char* name : {"ALPHA", "BRAVO", "CHARLIE", "DELTA"}) b.AddEmployee(name);
    b.doc().employees[1].specialQual = 3;
    LoadBuilt(b.doc());
  }

  Schedule& doc() { return win->Document(); }
  BlockGrid& grid() { return win->Grid(); }
  QPoint DayCell(int r, int d) {
    const GridMetrics& m = grid().Metrics();
    return {m.N + 1 + (d - grid().FirstCol()) * m.W + m.W / 2,
            m.T + (r - grid().FirstRow()) * m.H + m.H / 2 + 2};
  }
  void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
  }
  void Click(QWidget* w, QPoint at) {
    Mouse(w, QEvent::MouseButtonPress, at);
    Mouse(w, QEvent::MouseButtonRelease, at);
  }
  void PickP101() {
    TPairWin& pw = win->Pairs();
    const GridMetrics& m = grid().Metrics();
    const int row = BoardRowOf(doc(), p101, 4);
    ASSERT_GE(row, 0);
    Click(pw.Body(), {(4 - pw.FirstColumn()) * m.W + m.W / 2, (row - pw.FirstRow()) * m.H + 2});
    ASSERT_EQ(doc().selPair, p101);
  }

  int p101 = -1;
};

TEST_F(BlockFiltersTest, AToggleHidesRowsAndAClickOnTheRowBelowMapsToTheRightEmployee) {
  StartBuilt();
  EXPECT_EQ(grid().DisplayOrder(), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_TRUE(win->SearchEdit()->isVisible());
  ASSERT_TRUE(win->Commands().Execute(cmd::kHideCheckPilots));
  EXPECT_TRUE(win->Commands().Action(cmd::kHideCheckPilots)->isChecked());
  EXPECT_EQ(grid().DisplayOrder(), (std::vector<int32_t>{0, 2, 3}));
  // Display row 1 now shows CHARLIE, not BRAVO.
  EXPECT_EQ(grid().CellAt(DayCell(1, 4)).employee, 2);
  PickP101();
  Click(win->viewport(), DayCell(1, 4));
  EXPECT_EQ(doc().employees[2].dayAssign[4], p101);
  EXPECT_EQ(doc().employees[1].dayAssign[4], kDayEmpty);
  // A show toggle releases the hide toggle; pressing it again shows everybody.
  ASSERT_TRUE(win->Commands().Execute(cmd::kShowCCP));
  EXPECT_FALSE(win->Commands().Action(cmd::kHideCheckPilots)->isChecked());
  EXPECT_EQ(grid().DisplayOrder(), (std::vector<int32_t>{1}));
  EXPECT_EQ(grid().CellAt(DayCell(0, 4)).employee, 1);
  EXPECT_EQ(grid().CellAt(DayCell(1, 4)).employee, -1);
  ASSERT_TRUE(win->Commands().Execute(cmd::kShowCCP));
  EXPECT_EQ(grid().DisplayOrder(), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(BlockFiltersTest, SearchMarksMatchesAndTheSearchToggleKeepsOnlyThem) {
  StartBuilt();
  win->SearchEdit()->setText("delta, charlie");
  EXPECT_EQ(doc().employees[3].filterMarks[kMarkPasses], 1);
  EXPECT_EQ(doc().employees[0].filterMarks[kMarkPasses], 0);
  EXPECT_EQ(grid().DisplayOrder().size(), 4u);  // only highlighted while the toggle is up
  ASSERT_TRUE(win->Commands().Execute(cmd::kFilterSearch));
  EXPECT_EQ(grid().DisplayOrder(), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(grid().CellAt(DayCell(1, 4)).employee, 3);
  // Unchecking "Names" leaves nothing matching; an empty text lets everybody through.
  win->SearchScopeBox(560)->click();
  EXPECT_TRUE(grid().DisplayOrder().empty());
  win->SearchEdit()->clear();
  EXPECT_EQ(grid().DisplayOrder(), (std::vector<int32_t>{0, 1, 2, 3}));
  // The edit takes at most 99 characters.
  win->SearchEdit()->setText(QString(150, 'A'));
  EXPECT_EQ(win->SearchEdit()->text().size(), 99);
}

TEST_F(BlockFiltersTest, SwitchesAreWrittenWhenTheViewClosesAndReadAtTheNextBuild) {
  StartBuilt();
  ASSERT_TRUE(win->Commands().Execute(cmd::kHideCompleted));
  win->SearchScopeBox(561)->click();
  win->CloseBuiltView();
  QApplication::processEvents();
  EXPECT_FALSE(win->SearchEdit()->isVisible());
  EXPECT_FALSE(win->Commands().Action(cmd::kHideCompleted)->isChecked());
  EXPECT_TRUE(win->SearchScopeBox(561)->isChecked());
  ASSERT_EQ(win->Build().Build(true, true, false).outcome, BuildResult::Outcome::Built);
  EXPECT_TRUE(win->Commands().Action(cmd::kHideCompleted)->isChecked());
  EXPECT_TRUE(win->FilterControls().Switches().hideCompleted);
  EXPECT_FALSE(win->SearchScopeBox(561)->isChecked());
}

TEST_F(BlockFiltersTest, CabinFilterSavedOnOneEmployeeIsRecalledAndSavedOnAnother) {
  StartBuilt(kFlightAttendants);
  ASSERT_TRUE(win->Commands().Execute(cmd::kFilterWindow));
  TFilterWin* fw = &win->FilterWindow();
  ASSERT_NE(fw, nullptr);
  ASSERT_TRUE(fw->isVisible());
  FilterNumberGrid* numbers = fw->Grid();
  ASSERT_EQ(numbers->Numbers(), std::vector<int32_t>{101});
  Click(numbers, {numbers->CellWidth() / 2, numbers->CellHeight() / 2});
  EXPECT_EQ(doc().pairings[p101].filterMark, 1);
  fw->TextCombo()->setEditText("YVR;");
  // Save with nobody chosen says so.
  fw->EmployeeList()->setCurrentIndex(-1);
  fw->findChild<QPushButton*>("303")->click();
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"You have not selected the name to Save Filters to"});
  fw->EmployeeList()->setCurrentIndex(0);
  fw->findChild<QPushButton*>("303")->click();
  EXPECT_EQ(doc().employees[0].bidText, "0101TEXTYVR;");
  EXPECT_EQ(fw->windowTitle(), "Filters Saved to ALPHA");
  // Recall from somebody without a filter changes nothing but the caption.
  fw->Invert();
  fw->TextCombo()->setEditText("");
  fw->EmployeeList()->setCurrentIndex(2);
  fw->Recall();
  EXPECT_EQ(fw->windowTitle(), "No Filters to Recall from CHARLIE");
  EXPECT_EQ(doc().pairings[p101].filterMark, 0);
  // Recall from ALPHA, save on CHARLIE.
  fw->EmployeeList()->setCurrentIndex(0);
  fw->findChild<QPushButton*>("302")->click();
  EXPECT_EQ(fw->windowTitle(), "Filters Recalled from ALPHA");
  EXPECT_EQ(doc().pairings[p101].filterMark, 1);
  EXPECT_EQ(fw->TextCombo()->currentText(), "YVR;");
  fw->EmployeeList()->setCurrentIndex(2);
  fw->Save();
  EXPECT_EQ(doc().employees[2].bidText, "0101TEXTYVR;");
  // Apply: the filters go on, the pairing window says so and the filter window hides.
  fw->Apply();
  EXPECT_EQ(doc().pairFilterOn, 1);
  EXPECT_EQ(doc().pairFilters[0], "YVR;");
  EXPECT_EQ(win->Pairs().Caption(), "Filters On");
  EXPECT_FALSE(fw->isVisible());
  fw->Remove();
  EXPECT_EQ(doc().pairFilterOn, 0);
  EXPECT_EQ(win->Pairs().Caption(), "Filters Off");
}

// The cabin filter window opens beside the block window (on its day columns, under the header), never
// over the menu bar; once moved it opens where it was left, also in the next run. Its caption reads empty
// until an operation writes one, and again after a number click or Invert.
TEST_F(BlockFiltersTest, CabinFilterWindowOpensBesideTheGridAndKeepsWhereItWasMoved) {
  StartBuilt(kFlightAttendants);
  TFilterWin* fw = &win->FilterWindow();
  ASSERT_TRUE(win->Commands().Execute(cmd::kFilterWindow));
  ASSERT_TRUE(fw->isVisible());
  EXPECT_TRUE(CaptionEmpty(*fw));
  const QPoint grid = win->viewport()->mapToGlobal(QPoint(0, 0));
  EXPECT_GE(fw->y(), grid.y());  // below the menu and tool bars
  EXPECT_GT(fw->x(), 0);
  fw->setWindowTitle("Filters Saved to ALPHA");
  fw->Invert();
  EXPECT_TRUE(CaptionEmpty(*fw));

  fw->move(300, 350);
  ASSERT_TRUE(win->Commands().Execute(cmd::kFilterWindow));  // hides
  ASSERT_FALSE(fw->isVisible());
  ASSERT_TRUE(win->Commands().Execute(cmd::kFilterWindow));
  EXPECT_EQ(fw->pos(), QPoint(300, 350));
  fw->move(320, 360);
  fw->Apply();  // hides too
  Stop();

  StartBuilt(kFlightAttendants);
  ASSERT_TRUE(win->Commands().Execute(cmd::kFilterWindow));
  EXPECT_EQ(win->FilterWindow().pos(), QPoint(320, 360));
}

// "Maximun of 20 Search Strings allowed" once while the text holds 20 strings, not at every keystroke;
// again after the text went below 20 and back.
TEST_F(BlockFiltersTest, TheTooManyStringsMessageIsShownOncePerEdit) {
  StartBuilt();
  QString text;
  for (int i = 0; i < 19; ++i) text += QString("W%1 ").arg(i);
  win->SearchEdit()->setText(text);
  EXPECT_TRUE(ui.Messages().empty());
  for (const char* typed : {"X", "XY", "XYZ", "XYZ ", "XYZ Q"}) win->SearchEdit()->setText(text + typed);
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Maximun of 20 Search Strings allowed"});
  win->SearchEdit()->setText(text);
  win->SearchEdit()->setText(text + "X");
  EXPECT_EQ(ui.Messages().size(), 2u);
}

// F2: block filters off, remembering which were on, and on again; with none to bring back, a beep.
TEST_F(BlockFiltersTest, F2TurnsTheBlockFiltersOffAndOnAgain) {
  StartBuilt();
  ASSERT_TRUE(win->Commands().Execute(cmd::kHideCheckPilots));
  win->SearchEdit()->setText("delta, charlie");
  ASSERT_TRUE(win->Commands().Execute(cmd::kFilterSearch));
  ASSERT_EQ(grid().DisplayOrder(), (std::vector<int32_t>{2, 3}));
  auto* f2 = win->findChild<QShortcut*>("key11850");
  ASSERT_NE(f2, nullptr);
  EXPECT_EQ(f2->key(), QKeySequence(Qt::Key_F2));

  emit f2->activated();
  EXPECT_EQ(grid().DisplayOrder(), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_FALSE(win->Commands().Action(cmd::kHideCheckPilots)->isChecked());
  EXPECT_FALSE(win->Commands().Action(cmd::kFilterSearch)->isChecked());
  emit f2->activated();
  EXPECT_EQ(grid().DisplayOrder(), (std::vector<int32_t>{2, 3}));
  EXPECT_TRUE(win->Commands().Action(cmd::kHideCheckPilots)->isChecked());
  EXPECT_TRUE(win->Commands().Action(cmd::kFilterSearch)->isChecked());
  EXPECT_EQ(ui.beeps, 0);

  // Switched off by hand, nothing is left for F2 to bring back.
  ASSERT_TRUE(win->Commands().Execute(cmd::kHideCheckPilots));
  ASSERT_TRUE(win->Commands().Execute(cmd::kFilterSearch));
  emit f2->activated();
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(grid().DisplayOrder(), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(BlockFiltersTest, PilotFilterButtonsStoreTheFilterAndThePairingWindowAppliesIt) {
  StartBuilt();
  {
    TFilterButtonsWin buttons(win->Context(), 1);
    EXPECT_EQ(buttons.windowTitle(), "Filters for BRAVO");
    FilterNumberGrid* numbers = buttons.Grid();
    Click(numbers, {numbers->CellWidth() / 2, numbers->CellHeight() / 2});
    buttons.TextCombo()->setEditText("YVR");  // ";" is added silently
    buttons.accept();
  }
  EXPECT_EQ(doc().employees[1].bidText, "0101TEXTYVR;");
  ApplyPilotFilterFor(win->Context(), win->Pairs(), 1);
  EXPECT_EQ(doc().pairFilterOn, 1);
  EXPECT_EQ(doc().pairings[p101].filterMark, 1);
  EXPECT_EQ(win->Pairs().Caption(), "Filters On for BRAVO");
  // Command 103 is for cabin schedules.
  win->Commands().Execute(cmd::kFilterWindow);
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Please Select the Filter Window from the Bids Window"});
  RemovePilotFiltersIn(win->Context(), win->Pairs());
  EXPECT_EQ(doc().pairFilterOn, 0);
  EXPECT_EQ(win->Pairs().Caption(), "Filters Off");
}

TEST_F(BlockFiltersTest, WizardNeedsAnInclusionAndJoinsTheEdits) {
  StartBuilt(kFlightAttendants);
  FilterWizDialog wizard(win->Context(), win);
  EXPECT_EQ(wizard.windowTitle(), "Quillmarshal Pairing Filter Wizard");
  wizard.findChild<QLineEdit*>("205")->setText("YTZ");
  wizard.accept();
  EXPECT_EQ(ui.Messages(),
            std::vector<std::string>{"You need at least 1 Key word or Letter in a left edit box"});
  EXPECT_NE(wizard.result(), QDialog::Accepted);
  wizard.findChild<QLineEdit*>("202")->setText("YUL");
  wizard.accept();
  EXPECT_EQ(wizard.result(), QDialog::Accepted);
  EXPECT_EQ(wizard.Result(), "YUL,!YTZ;");
}

}  // namespace
}  // namespace qm::app::test
