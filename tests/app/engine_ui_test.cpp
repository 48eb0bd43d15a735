/*
 * Tests undo, history, the other-assignment dialog and the tool bar's gauge and time-bank text
 * against a small schedule copied into the block window. Transactions are made by calling the
 * engine directly, and then the window's commands, dialogs and figure refresh are run over them.
 * The gauge shows the open credit as hours:minutes. The time-bank label sums the employees' banks
 * with their credited code days. Figures follow status change notes only after the event loop
 * runs. Pure helpers, HistoryLines, StoreOtherAssignment and ShowScheduleFigures, are checked on
 * their own.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>

#include "app/edit/history_dialog.h"
#include "app/grid/other_assignment_dialog.h"
#include "app/shell/toolbar_figures.h"
#include "app/shell/toolbar_gadgets.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "rules/assignment_engine.h"
#include "support/schedule_builder.h"

namespace qm::app::test {
namespace {

using qm::test::CodeSpec;
using qm::test::ReadAll;
using qm::test::ScheduleBuilder;
using qm::test::WriteAll;

// A small captains' month of April 2026 in the block window's document: pairing 101 (credit 25:00) open on
// days 4 and 10, pairing 202 (credit 41:40) open on day 4; ALPHA (time bank 1:30) and BRAVO (0:45), with a
// "TBB" code on BRAVO's day 12. Open credit 91:40 of 91:40.
class EngineUi : public AppTest {
 protected:
  void StartWithSchedule(const std::string& ini = "") {
    // The ini file is written before Start so that its settings are in place when the window
    // starts.
    if (!ini.empty()) WriteAll(IniPath(), ini);
    Start();
    ScheduleBuilder b;
    // Credits are in minutes: 1500 is 25:00 and 2500 is 41:40. Open credit is 25:00 on two days
    // plus 41:40 on one, which is 91:40.
    p101 = b.AddPairing({.number = 101, .credit = 1500, .days = {4, 10}});
    p202 = b.AddPairing({.number = 202, .onTime = 420, .credit = 2500, .days = {4}});
    alpha = b.AddEmployee("ALPHA");
    bravo = b.AddEmployee("BRAVO");
    b.doc().employees[alpha].timeBank = 90;
    b.doc().employees[bravo].timeBank = 45;
    b.Code(bravo, 12, {.code = "TBB", .companyCode = "TB", .start = 480, .duration = 480, .credit = 60});
    CopyMonth(b.doc());
    // DocumentChanged tells the window that the copied month is now its document.
    win->DocumentChanged();
  }

  // A vacation code on day d of employee e, put there without the engine.
  void CodeDay(int e, int d) {
    // The day is filled directly, without an undo entry or trace line.
    doc().employees[e].dayAssign[d] = kDayCode;
    doc().employees[e].dayCode[d] = "VAC";
  }

  Schedule& doc() { return win->Document(); }
  std::string GaugeText() const { return frame->Gauge()->format().toStdString(); }
  std::string TimeBankText() const { return frame->TimeBank()->text().toStdString(); }

  int p101 = -1, p202 = -1, alpha = -1, bravo = -1;
};

TEST_F(EngineUi, UndoCommandTakesBackTheNewestTransactionAndFeedsTheGauge) {
  StartWithSchedule("[QM]\nDebugFile=1\n");
  EXPECT_TRUE(win->Commands().IsEnabled(cmd::kUndo));
  EXPECT_TRUE(win->Commands().IsEnabled(cmd::kHistory));
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 4, false), kAssigned);
  ASSERT_EQ(AssignPairing(doc(), ui, bravo, p202, 4, false), kAssigned);
  // Modified is cleared so the check below shows that undo itself marks the schedule.
  doc().modified = 0;

  ASSERT_TRUE(win->Commands().Execute(cmd::kUndo));  // what F1 and "&Undo F1" run
  EXPECT_EQ(doc().employees[bravo].dayAssign[4], kDayEmpty);
  EXPECT_EQ(doc().pairings[p202].daysOfOp[4], kPairOpen);
  EXPECT_EQ(doc().employees[alpha].dayAssign[4], p101);
  ASSERT_EQ(doc().undo.size(), 1u);
  EXPECT_EQ(doc().modified, 1);
  // 25:00 of 101 held by ALPHA: 66:40 of 91:40 open.
  EXPECT_EQ(GaugeText(), "0066:40");
  EXPECT_EQ(frame->Gauge()->maximum(), 5);
  EXPECT_EQ(frame->Gauge()->value(), 4);
  // The TBB code credits 60 minutes, so 1:30 + 0:45 + 1:00 gives 3:15.
  EXPECT_EQ(TimeBankText(), " TB 3:15");  // 1:30 + 0:45 + BRAVO's "TBB" day, counted since BRAVO changed

  ASSERT_TRUE(win->Commands().Execute(cmd::kUndo));
  EXPECT_TRUE(doc().undo.empty());
  EXPECT_EQ(doc().pairings[p101].daysOfOp[4], kPairOpen);
  EXPECT_EQ(GaugeText(), "0091:40");
  EXPECT_EQ(frame->Gauge()->value(), 5);

  // Nothing left: a beep, no message, nothing written but the command's trace line.
  ASSERT_TRUE(win->Commands().Execute(cmd::kUndo));
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_TRUE(ui.Messages().empty());
  const std::string trace = ReadAll(TracePath());
  // Trace lines give days counted from one, so day 4 appears as 5. Each undo writes "Undo" before
  // its own removal line.
  const std::string tail =
      "AssignPair 101 to ALPHA on 5\nAssignPair 202 to BRAVO on 5\n"
      "Undo\nRemove Pair 202 from BRAVO on 5\nUndo\nRemove Pair 101 from ALPHA on 5\nUndo\n";
  ASSERT_GE(trace.size(), tail.size());
  EXPECT_EQ(trace.substr(trace.size() - tail.size()), tail);
}

TEST_F(EngineUi, UndoThatCannotBeDoneIsReportedAndDropped) {
  StartWithSchedule();
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 4, false), kAssigned);
  // The removal is the newest transaction, so undo would put 101 back on ALPHA's day 4.
  ASSERT_EQ(RemovePairing(doc(), ui, alpha, p101, 4), kRemoved);
  CodeDay(alpha, 4);  // the day has been filled since
  ASSERT_TRUE(win->Commands().Execute(cmd::kUndo));
  EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Unable to UNDO that Transaction"}));
  EXPECT_EQ(ui.events.back().caption, "Quillmarshal");
  ASSERT_EQ(doc().undo.size(), 1u);  // the assignment is still there
  // Only the failing removal was dropped; the assignment before it stays, and 101 stays open on
  // day 4.
  EXPECT_EQ(doc().undo.front().assign, 1);
  EXPECT_EQ(doc().pairings[p101].daysOfOp[4], kPairOpen);
}

TEST_F(EngineUi, HistoryCommandListsTheTransactionsNewestFirst) {
  StartWithSchedule();
  ASSERT_EQ(AssignPairing(doc(), ui, alpha, p101, 4, false), kAssigned);
  ASSERT_EQ(AssignPairing(doc(), ui, bravo, p101, 10, false), kAssigned);
  ASSERT_EQ(RemovePairing(doc(), ui, alpha, p101, 4), kRemoved);
  QStringList shown;
  QString title;
  WhenShown("DIALOG_31", [&](QWidget* dialog) {
    title = dialog->windowTitle();
    auto* list = Control<QListWidget>(dialog, 101);
    for (int i = 0; list != nullptr && i < list->count(); ++i) shown.append(list->item(i)->text());
    Click(dialog, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kHistory));
  EXPECT_EQ(title, "Pairing Transaction History. Use F1 to Undo these Items");
  // Dates are day/month/year with days counted from one, so day 4 shows as 05/04/2026 and day 10
  // as 11/04/2026.
  EXPECT_EQ(shown, (QStringList{"Remove\t101\t05/04/2026\tALPHA", "Assign\t101\t11/04/2026\tBRAVO",
                                "Assign\t101\t05/04/2026\tALPHA"}));
}

TEST(HistoryLines, EveryPlusEndsALine) {
  EXPECT_EQ(HistoryLines(""), QStringList{});
  // The '+' ends an entry and is not kept in the text.
  EXPECT_EQ(HistoryLines("Assign\t1\t01/04/2026\tA+"), QStringList{"Assign\t1\t01/04/2026\tA"});
  EXPECT_EQ(HistoryLines("a+b+"), (QStringList{"a", "b"}));
}

TEST_F(EngineUi, OtherAssignmentDialogShowsTheCodeDay) {
  StartWithSchedule();
  TPilot& b = doc().employees[bravo];
  // A hard time of 75 minutes is shown as 01:15 in edit 107.
  b.dayDetail[12][kDetailHardTime] = 75;
  b.dayDetail[12][kDetailReserve] = 1;
  b.dayDetail[12][kDetailCarsDuty] = 1;
  OtherAssignmentDialog dialog(doc(), bravo, 12);
  EXPECT_EQ(dialog.objectName(), "DIALOG_20");
  EXPECT_EQ(dialog.windowTitle(), "BRAVO Assignment Details");
  EXPECT_EQ(Control<QLabel>(&dialog, 101)->text(), "Apr 13");
  EXPECT_EQ(Control<QLabel>(&dialog, 102)->text(), "TBB");
  EXPECT_EQ(Control<QLabel>(&dialog, 103)->text(), "TB");
  const std::pair<int, const char*> edits[] = {
      {104, "08:00"}, {105, "08:00"}, {106, "01:00"}, {107, "01:15"}};
  for (const auto& [id, text] : edits) EXPECT_EQ(Control<QLineEdit>(&dialog, id)->text(), text) << id;
  const std::pair<int, bool> boxes[] = {{108, true}, {109, false}, {110, true}, {111, false}, {112, false}};
  for (const auto& [id, checked] : boxes)
    EXPECT_EQ(Control<QCheckBox>(&dialog, id)->isChecked(), checked) << id;
  // The checkbox label's spelling is what the dialog shows, and the test matches it as it is.
  EXPECT_EQ(Control<QCheckBox>(&dialog, 111)->text(), "Exlcude Credit from Block");
  EXPECT_FALSE(Control<QCheckBox>(&dialog, 112)->isEnabled());
  EXPECT_TRUE(Control<QCheckBox>(&dialog, 108)->isEnabled());
}

// Each field is read as hours:minutes. A start that is not a time of day gives 0, but the hours at
// work are kept, so 25:00 and 30:00 give 0 and 1800. An empty start zeroes both. Bad minutes such
// as 7:60 give 0. Missing digits are read by position: 7:5 is 425, 1: is 60 and 12 is 720.
TEST(StoreOtherAssignment, FieldsAreReadAsHoursAndMinutes) {
  const struct {
    OtherAssignmentFields fields;
    std::array<int32_t, 4> expected;  // start, hours at work, credit, hard time
  } cases[] = {
      {{"07:30", "10:15", "05:00", "04:10"}, {450, 615, 300, 250}},
      {{":", "10:15", "05:00", ""}, {0, 0, 300, 0}},              // an empty start clears the hours too
      {{"  :  ", "10:15", ":", ":"}, {0, 0, 0, 0}},               // blanks of the mask are empty
      {{"25:00", "30:00", "7:60", "99:59"}, {0, 1800, 0, 5999}},  // no such time of day, bad minutes
      {{"7:5", "1:", "12", "0:45"}, {425, 60, 720, 45}},          // digits left out of the picture
  };
  for (const auto& c : cases) {
    TPilot emp;
    // Slots 4 to 9 are filled so the second check shows that slots 4 to 7 are rewritten from the
    // flags and slots 8 and 9 are left alone.
    emp.dayDetail[3] = {1, 2, 3, 4, 0, 1, 1, 0, 9, 9};
    OtherAssignmentFields f = c.fields;
    f.reserve = true;
    f.carsDuty = true;
    StoreOtherAssignment(emp, 3, f);
    const auto& d = emp.dayDetail[3];
    EXPECT_EQ((std::array<int32_t, 4>{d[0], d[1], d[2], d[3]}), c.expected) << c.fields.start.toStdString();
    EXPECT_EQ((std::array<int32_t, 6>{d[4], d[5], d[6], d[7], d[8], d[9]}),
              (std::array<int32_t, 6>{1, 0, 0, 1, 9, 9}));
  }
}

TEST_F(EngineUi, OtherAssignmentOkRecomputesTheBlockAndTheTimeBank) {
  StartWithSchedule();
  doc().modified = 0;
  WhenShown("DIALOG_20", [](QWidget* dialog) {
    // An empty start clears both the start and the duration.
    Control<QLineEdit>(dialog, 104)->setText("");
    Control<QLineEdit>(dialog, 106)->setText("02:30");
    Control<QCheckBox>(dialog, 111)->setChecked(true);
    Click(dialog, 1);
  });
  ASSERT_TRUE(EditOtherAssignment(win->Context(), bravo, 12));
  const auto& detail = doc().employees[bravo].dayDetail[12];
  EXPECT_EQ(detail[kDetailStart], 0);
  EXPECT_EQ(detail[kDetailDuration], 0);
  EXPECT_EQ(detail[kDetailCredit], 150);
  EXPECT_EQ(detail[kDetailExcludeCredit], 1);
  EXPECT_EQ(doc().modified, 1);
  EXPECT_EQ(doc().employees[bravo].timeBankCredit, 150);
  // Checkbox 111 excludes the day's 150 minutes from BRAVO's block credit, leaving only the 45 of
  // the time bank, while the time bank still counts them: 1:30 + 0:45 + 2:30.
  EXPECT_EQ(doc().employees[bravo].BlockCredit(), 45);  // the time bank alone: the day is excluded
  EXPECT_EQ(TimeBankText(), " TB 4:45");                // 1:30 + 0:45 + 2:30
  EXPECT_EQ(GaugeText(), "0091:40");

  // Cancel changes nothing; a day without a code opens nothing.
  doc().modified = 0;
  WhenShown("DIALOG_20", [](QWidget* dialog) {
    Control<QLineEdit>(dialog, 106)->setText("09:00");
    Click(dialog, 2);
  });
  EXPECT_FALSE(EditOtherAssignment(win->Context(), bravo, 12));
  EXPECT_EQ(detail[kDetailCredit], 150);
  EXPECT_EQ(doc().modified, 0);
  // ALPHA has no code on day 12, and employee 5 and day 62 are beyond this schedule's two
  // employees and its days, so all three return false.
  EXPECT_FALSE(EditOtherAssignment(win->Context(), alpha, 12));
  EXPECT_FALSE(EditOtherAssignment(win->Context(), 5, 12));
  EXPECT_FALSE(EditOtherAssignment(win->Context(), bravo, 62));
}

TEST_F(EngineUi, StatusNotesRefreshTheToolBarOnceBackInTheEventLoop) {
  StartWithSchedule();
  EXPECT_EQ(TimeBankText(), " TB 000:00");  // nothing computed yet
  // Marking 202 held on day 4 takes 41:40 off the open credit once figures are refreshed: 91:40 -
  // 41:40 = 50:00.
  doc().pairings[p202].daysOfOp[4] = kPairHeld;
  win->Figures().Follow(Ui::ChangeNote{Ui::ChangeNote::Rows, {0}, {}});
  QCoreApplication::processEvents();
  // A Rows note, even after the event loop runs, changes nothing on the tool bar.
  EXPECT_EQ(TimeBankText(), " TB 000:00");  // not a status note
  win->Figures().Follow(Ui::ChangeNote{Ui::ChangeNote::Status, {}, {}});
  win->Figures().Follow(Ui::ChangeNote{});
  // A status note only schedules the refresh, so nothing changes until the loop runs.
  EXPECT_EQ(TimeBankText(), " TB 000:00");  // not yet
  QCoreApplication::processEvents();
  // Only the two banks are summed here, 1:30 + 0:45.
  EXPECT_EQ(TimeBankText(), " TB 2:15");
  EXPECT_EQ(GaugeText(), "0050:00");
  EXPECT_EQ(frame->Gauge()->maximum(), 5);
  EXPECT_EQ(frame->Gauge()->value(), 3);
}

TEST(ScheduleFigures, AnEmptyMonthShowsAnEmptyGauge) {
  qm::test::FakeUi ui;
  auto doc = CreateSchedule(ui);
  MonthGauge gauge;
  TimeBankStatic timeBank;
  ShowScheduleFigures(*doc, &gauge, &timeBank);
  EXPECT_EQ(gauge.format().toStdString(), "0000:00");
  // A maximum of 0 would turn the bar into a busy indicator, so an empty month shows 0 of 1.
  EXPECT_EQ(gauge.maximum(), 1);  // not a busy bar
  EXPECT_EQ(gauge.value(), 0);
  EXPECT_EQ(timeBank.text().toStdString(), " TB 0:00");
}

}  // namespace
}  // namespace qm::app::test
