// The bids window and the Employee Info dialog driven offscreen: the pilot-only command, the tabs and
// panes, Guess the Bid turned into day-off requests and a saved filter, committing an edited bid, and the
// dialog's OK (stored, checks rerun) and Esc (nothing stored but the scrolled history).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

#include "app/grid/block_grid.h"
#include "app/windows/bids_win.h"
#include "app/windows/pair_win.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "files/profile_file.h"
#include "rules/employee_info.h"
#include "support/schedule_builder.h"

namespace qm::app::test {
namespace {

using qm::test::ScheduleBuilder;

// April 2026: pairings V0101 (day 4, credit 5:00) and V0102; ALPHA bids days off and V0101, BRAVO is a
// check pilot holding V0101 on day 4 with no bid.
class BidsWindowTest : public AppTest {
 protected:
  void StartMonth(int8_t crew = kCaptains, bool showBids = false) {
    Start();
    ScheduleBuilder b(crew);
    b.doc().groupCode = "YULE75CAV";
    p101 = b.AddPairing({.number = 101, .days = {3, 4}, .prefix = "V8"});
    b.AddPairing({.number = 102, .days = {5}, .prefix = "V8"});
    alpha = b.AddEmployee("ALPHA", 1001);
    bravo = b.AddEmployee("BRAVO", 1002);
    b.doc().employees[alpha].bidSummary = "ALPHA    001001\n(1). OFF 3-5\n(2). V0101 OFF 20\n\nCOMMENTS\n";
    b.doc().employees[alpha].dayOffRequest[3] = 13;  // RGD from the bids import
    b.doc().employees[bravo].specialQual = kQualChecker;
    b.Hold(bravo, p101, 4);
    LoadBuilt(b.doc(), {.showBids = showBids});
  }
  Schedule& doc() { return win->Document(); }
  TBidsWindow& bids() { return win->Bids(); }
  void Key(QObject* to, QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
  }
  void ClickName(int row) {
    const GridMetrics& m = win->Grid().Metrics();
    const QPoint at(20, m.T + row * m.H + m.H / 2 + 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, QPointF(at), QPointF(win->viewport()->mapToGlobal(at)), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(win->viewport(), &event);
    }
  }

  int p101 = 0, alpha = 0, bravo = 0;
};

TEST_F(BidsWindowTest, CabinSchedulesGetTheMessageAndPilotsTheWindow) {
  StartMonth(kFlightAttendants);
  ASSERT_TRUE(win->Commands().Execute(cmd::kBidsWindow));
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"This Feauture is for Pilot use only."});
  Key(win, QEvent::KeyPress, Qt::Key_Insert);
  EXPECT_FALSE(bids().isVisible());
  EXPECT_EQ(ui.Messages().size(), 1u);  // the Insert key does nothing there
  Stop();

  StartMonth(kCaptains);
  Key(win, QEvent::KeyPress, Qt::Key_Insert);
  ASSERT_TRUE(bids().isVisible());
  EXPECT_EQ(doc().bidsWindowOpen, 1);
  EXPECT_EQ(bids().windowTitle(), "Bids");
  ASSERT_EQ(bids().Tabs()->count(), 2);
  EXPECT_EQ(bids().Tabs()->tabText(0), "1. ALPHA");
  EXPECT_EQ(bids().Tabs()->tabText(1), "2. BRAVO");
  EXPECT_EQ(bids().BidsPane()->toPlainText().toStdString(), doc().employees[alpha].bidSummary);
  EXPECT_EQ(bids().GuessPane()->toPlainText().toStdString(),
            "--- Requested Days Off ---\n03, 04, 05, \n20, \n\n--- Requested Pairings ---\n0101, \n");
  EXPECT_EQ(bids().FiltersPane()->toPlainText().toStdString(),
            "--- Pairing Filters: ---\nNo Filters. Click to Edit\n");
  EXPECT_EQ(bids().Button(605)->text(), "SET FILTERS ON");
  EXPECT_TRUE(win->Commands().Action(cmd::kBidsWindow)->isChecked());
  ASSERT_TRUE(win->Commands().Execute(cmd::kBidsWindow));
  EXPECT_FALSE(bids().isVisible());
  EXPECT_TRUE(ui.events.empty());
}

TEST_F(BidsWindowTest, GuessTheBidSetsDayOffRequestsAndTheFilter) {
  StartMonth(kCaptains, true);
  ASSERT_TRUE(bids().isVisible());
  doc().modified = false;
  ASSERT_TRUE(Click(&bids(), 604));
  const TPilot& a = doc().employees[alpha];
  EXPECT_EQ(a.dayOffRequest[2], 20);  // X1 on the 3rd to the 5th, but the 4th keeps its RGD
  EXPECT_EQ(a.dayOffRequest[3], 13);
  EXPECT_EQ(a.dayOffRequest[4], 20);
  EXPECT_EQ(a.dayOffRequest[19], 21);  // X2 on the 20th
  ASSERT_TRUE(Click(&bids(), 603));
  EXPECT_EQ(a.bidText, "0101TEXT");
  EXPECT_EQ(bids().FiltersPane()->toPlainText().toStdString(),
            "--- Pairing Filters: ---\nAlways Show:\n0101, \n");
  EXPECT_TRUE(doc().modified);

  // SET FILTERS ON applies the saved filter; the pairing window then keeps V0101 only.
  ASSERT_TRUE(Click(&bids(), 605));
  EXPECT_EQ(doc().pairFilterOn, 1);
  EXPECT_EQ(bids().Button(605)->text(), "SET FILTERS OFF");
  EXPECT_EQ(doc().pairings[p101].filterMark, 1);
  ASSERT_TRUE(Click(&bids(), 605));
  EXPECT_EQ(doc().pairFilterOn, 0);
  // A right click on an empty place of the pairing window removes them too; the button follows.
  ASSERT_TRUE(Click(&bids(), 605));
  const GridMetrics& m = win->Grid().Metrics();
  win->Pairs().RightClickAt(QPoint(20 * m.W + 5, 3 * m.H + 5));
  EXPECT_EQ(doc().pairFilterOn, 0);
  EXPECT_EQ(bids().Button(605)->text(), "SET FILTERS ON");
}

TEST_F(BidsWindowTest, AnEditedBidIsGuessedOnKeyReleaseAndCommittedOnTabChange) {
  StartMonth(kCaptains, true);
  QPlainTextEdit* pane = bids().BidsPane();
  pane->setPlainText("(1). off 7-8\n");
  Key(pane, QEvent::KeyRelease, Qt::Key_A);
  EXPECT_EQ(bids().Guess().days[0], (std::vector<int>{7, 8}));

  ui.Answer(Ui::Answer::No);
  bids().Tabs()->setCurrentIndex(1);
  EXPECT_EQ(ui.Questions(), std::vector<std::string>{"Save Changes to Bid for ALPHA"});
  EXPECT_EQ(doc().employees[alpha].bidSummary.substr(0, 5), "ALPHA");  // No keeps the stored bid
  EXPECT_TRUE(pane->toPlainText().isEmpty());                          // BRAVO has none

  bids().Tabs()->setCurrentIndex(0);
  pane->setPlainText("(1). off 7-8\n");
  ui.Answer(Ui::Answer::Yes);
  doc().modified = false;
  ASSERT_TRUE(win->Commands().Execute(cmd::kBidsWindow));  // closing commits
  EXPECT_EQ(doc().employees[alpha].bidSummary, "(1). OFF 7-8\n");
  EXPECT_TRUE(doc().modified);

  // A click on a name while the window is open selects that employee's tab.
  ASSERT_TRUE(win->Commands().Execute(cmd::kBidsWindow));
  ClickName(1);
  EXPECT_EQ(bids().SelectedEmployee(), bravo);
}

// Quitting with the window open and its bid edited: the bid's question comes first, so that the save
// question knows of the edit and Yes to both saves it; the window's place and size are written although
// the window never closed.
TEST_F(BidsWindowTest, QuittingWithTheWindowOpenCommitsTheBidBeforeTheSaveQuestionAndWritesItsPlace) {
  StartMonth(kCaptains, true);
  doc().fileName = home.File("april.qm2");
  SetState(true, false, true, false);  // saved and unmodified but for the bid being edited
  bids().BidsPane()->setPlainText("(1). off 7-8\n");
  bids().resize(bids().minimumWidth() + 40, 260);
  bids().move(250, 320);
  std::string savedBid = "<not saved>";
  win->Commands().SetHandler(cmd::kSave, [&] {
    savedBid = doc().employees[alpha].bidSummary;
    doc().modified = false;
  });
  ui.Answers({Ui::Answer::Yes, Ui::Answer::Yes});
  EXPECT_TRUE(win->CanClose());
  EXPECT_EQ(ui.Questions(), (std::vector<std::string>{"Save Changes to Bid for ALPHA",
                                                      "File has been modified. DO YOU WANT TO SAVE IT?"}));
  EXPECT_EQ(savedBid, "(1). OFF 7-8\n");
  const ProfileFile prefs(IniPath());
  EXPECT_EQ(prefs.ReadString("QM", "BidWinX", ""), "250");
  EXPECT_EQ(prefs.ReadString("QM", "BidWinY", ""), "320");
  EXPECT_EQ(prefs.ReadString("QM", "BidWinW", ""), std::to_string(bids().minimumWidth() + 40));
  EXPECT_EQ(prefs.ReadString("QM", "BidWinH", ""), "260");
}

// At the size it opens with when nothing is stored, every button shows its whole label.
TEST_F(BidsWindowTest, DefaultSizeShowsEveryButtonLabelWhole) {
  StartMonth(kCaptains, true);
  for (int id : {603, 604, 605, 606, 607}) {
    QPushButton* b = bids().Button(id);
    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << b->text().toStdString();
  }
  EXPECT_GE(bids().Button(605)->width(),
            bids().Button(605)->fontMetrics().horizontalAdvance("SET FILTERS OFF"));
}

TEST_F(BidsWindowTest, EmployeeInfoOkStoresAndRechecksEscStoresOnlyScrolledHistory) {
  StartMonth();
  EXPECT_EQ(doc().employees[bravo].illegalities, "");
  const int32_t creditBefore = doc().employees[bravo].BlockCredit();
  ui.Answer(Ui::Answer::Yes);  // keep the check pilot's own Max Blk
  WhenShown("DIALOG_6", [this](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Employee Info");
    EXPECT_EQ(win->Context().infoRow, bravo);
    Control<QLineEdit>(dialog, 103)->setText("90:00");
    Control<QScrollBar>(dialog, 127)->setValue(5000);
    EXPECT_EQ(Control<QLabel>(dialog, 132)->text(), "83:20");
    EXPECT_EQ(Control<QListWidget>(dialog, 111)->count(), 0);
    Click(dialog, 1);
  });
  ClickName(1);
  const TPilot& b = doc().employees[bravo];
  EXPECT_EQ(win->Context().infoRow, -1);
  EXPECT_EQ(b.creditCarriedIn, 5400);
  EXPECT_EQ(b.maxBlockOverride, 5000);
  EXPECT_EQ(b.minBlockOverride, 0);  // the month's Min Blk, kept by Yes
  EXPECT_EQ(b.BlockCredit(), creditBefore + 5400);
  EXPECT_EQ(b.illegalities, "Check Pilot Pair Credit > 90:00+");
  EXPECT_EQ(ui.Questions(),
            std::vector<std::string>{
                "Do you want to Override the Default Min and Max Block Time for this Check Pilot."});

  // Esc: the credit typed is dropped, the history slot left by scrolling is kept.
  WhenShown("DIALOG_6", [](QWidget* dialog) {
    EXPECT_EQ(Control<QListWidget>(dialog, 111)->item(0)->text(), "Check Pilot Pair Credit > 90:00");
    Control<QLineEdit>(dialog, 103)->setText("10:00");
    Control<QLineEdit>(dialog, 208)->setText("07:00");
    Control<QScrollBar>(dialog, 211)->setValue(30);
    qobject_cast<QDialog*>(dialog)->reject();
  });
  ClickName(1);
  EXPECT_EQ(b.creditCarriedIn, 5400);
  EXPECT_EQ(b.prevDay[31][kPrevDutyStart], 420);
}

TEST_F(BidsWindowTest, EmployeeInfoRefusalsKeepTheDialogOpen) {
  StartMonth();
  WhenShown("DIALOG_6", [this](QWidget* dialog) {
    Control<QLineEdit>(dialog, 102)->setText("6:00:00");
    Click(dialog, 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"C/I Days > 5 or Hr:Min not correct on one field"});
    // A wrong history entry holds the scroll bar on its slot.
    Control<QLineEdit>(dialog, 209)->setText("25:00");
    Control<QScrollBar>(dialog, 211)->setValue(32);
    EXPECT_EQ(Control<QScrollBar>(dialog, 211)->value(), 31);
    EXPECT_EQ(ui.Messages().back(), " ,Duty Length Time Error");
    Control<QLineEdit>(dialog, 102)->setText("1:06:00");
    Click(dialog, 1);  // OK takes 25:00 as a time on duty
    EXPECT_FALSE(dialog->isVisible());
  });
  ClickName(0);
  EXPECT_EQ(doc().employees[alpha].legalForCheckin, 360);
  EXPECT_EQ(doc().employees[alpha].prevDay[31][kPrevTimeOnDuty], 1500);
}

}  // namespace
}  // namespace qm::app::test
