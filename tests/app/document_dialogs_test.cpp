/*
 * Tests the month dates dialog, the month setup dialog and the shared notes dialog on a schedule
 * made fresh for each test, then drives the setup and notes dialogs through the menu commands of
 * an open window. Controls are found by their numeric ids through the driver helpers; labels carry
 * the figures the dialogs show. Clicking id 1 stands for OK and id 2 for Cancel. Each test reads
 * the dialog's labels or the document's fields and the fake Ui's recorded messages after each
 * step. A modal dialog opened by a command is answered from a WhenShown callback registered before
 * the command runs.
 */
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/edit/shared_notes_dialog.h"
#include "app/file/month_dates_dialog.h"
#include "app/file/month_setup_dialog.h"
#include "app_fixture.h"
#include "dialog_driver.h"

namespace qm::app::test {
namespace {

// Dereferences the label without a check, so a wrong id crashes the test instead of failing it.
QString Text(QWidget* dialog, int id) {
  return Control<QLabel>(dialog, id)->text();
}

// Each test gets its own fake Ui, which records messages, questions and beeps, and an empty
// schedule built on it, so nothing carries over between tests.
class DocumentDialogs : public ::testing::Test {
 protected:
  qm::test::FakeUi ui;
  std::unique_ptr<Schedule> doc = CreateSchedule(ui);
};

// The dialog proposes a span starting the day after the month containing today. For example, 15
// December 2023 gives January 1 to January 30, 2024. Some spans cross calendar months, such as
// January 31 to March 1.
TEST_F(DocumentDialogs, NewMonthProposesTheMonthAfterToday) {
  const struct {
    Date today;
    const char* first;
    const char* last;
  } cases[] = {
      {Date::Make(15, 12, 2023), "January 1, 2024", "January 30, 2024"},
      {Date::Make(3, 1, 2024), "January 31, 2024", "March 1, 2024"},  // leap year
      {Date::Make(31, 1, 2023), "January 31, 2023", "March 1, 2023"},
      {Date::Make(28, 2, 2023), "March 2, 2023", "March 31, 2023"},
      {Date::Make(1, 4, 2024), "May 1, 2024", "May 31, 2024"},
      {Date::Make(30, 8, 2024), "September 1, 2024", "September 30, 2024"},
  };
  for (const auto& c : cases) {
    MonthDatesDialog dialog(*doc, ui, c.today);
    // The object name is how WhenShown finds this dialog when a command opens it.
    EXPECT_EQ(dialog.objectName(), "DIALOG_30");
    EXPECT_EQ(dialog.windowTitle(), "Set Start and End Dates for the New Month");
    // Label 101 holds the first day and label 102 the last; the streamed today names the failing
    // case.
    EXPECT_EQ(Text(&dialog, 101), c.first) << c.today.Text();
    EXPECT_EQ(Text(&dialog, 102), c.last) << c.today.Text();
  }
}

TEST_F(DocumentDialogs, NewMonthButtonsMoveTheDatesAndTheMonth) {
  // The steps run in order on one dialog, so each row's dates follow from the row before. For
  // example, 104 moves the start forward a day from November 30 to December 1.
  MonthDatesDialog dialog(*doc, ui, Date::Make(10, 11, 2023));  // proposes December 2023
  const struct {
    int button;
    const char* first;
    const char* last;
  } steps[] = {
      {103, "November 30, 2023", "December 31, 2023"},  // start one day back
      {104, "December 1, 2023", "December 31, 2023"},
      {104, "December 2, 2023", "December 31, 2023"},
      {106, "December 2, 2023", "January 1, 2024"},  // end one day forward
      {105, "December 2, 2023", "December 31, 2023"},
      {108, "January 1, 2024", "January 30, 2024"},  // >> December to January of the next year
      {108, "January 31, 2024", "March 1, 2024"},
      {108, "March 2, 2024", "March 31, 2024"},
      {107, "January 31, 2024", "March 1, 2024"},  // <<
      {107, "January 1, 2024", "January 30, 2024"},
      {107, "December 1, 2023", "December 31, 2023"},
  };
  for (const auto& s : steps) {
    // ASSERT stops the loop when a button id is missing, since the text checks after it would be
    // meaningless.
    ASSERT_TRUE(Click(&dialog, s.button)) << s.button;
    EXPECT_EQ(Text(&dialog, 101), s.first) << s.button;
    EXPECT_EQ(Text(&dialog, 102), s.last) << s.button;
  }
  EXPECT_EQ(Control<QPushButton>(&dialog, 107)->text(), "<<");
  EXPECT_EQ(Control<QPushButton>(&dialog, 108)->text(), ">>");
}

// January 31 to March 1, 2024 is already 31 days, so one press of 106 makes 32. OK is then refused
// with a message and nothing is stored. Pressing 105 goes back to 31 days, and the next OK closes
// the dialog and fills the calendar.
TEST_F(DocumentDialogs, NewMonthOfMoreThan31DaysIsRefusedAndTheDialogStaysOpen) {
  MonthDatesDialog dialog(*doc, ui, Date::Make(5, 1, 2024));  // February 2024: 31 days
  dialog.show();
  Click(&dialog, 106);  // 32 days
  Click(&dialog, 1);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(ui.Messages(), (std::vector<std::string>{"The new Month cannot contain more than 31 days."}));
  // The message's caption is the application name.
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
  EXPECT_EQ(doc->dayCount, 0);

  Click(&dialog, 105);
  Click(&dialog, 1);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(doc->dayCount, 31);
  EXPECT_EQ(doc->monthShort, "Feb");
  // DayDate is day, month and year, so the first stored day is 31 January and the 31st (index 30)
  // is 1 March.
  EXPECT_EQ(doc->dayDate[0], (DayDate{31, 1, 2024}));
  EXPECT_EQ(doc->dayDate[30], (DayDate{1, 3, 2024}));
  // The accepted OK adds no second message.
  EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST_F(DocumentDialogs, NewMonthCancelLeavesTheCalendarAlone) {
  MonthDatesDialog dialog(*doc, ui, Date::Make(5, 6, 2024));
  dialog.show();
  Click(&dialog, 2);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(doc->dayCount, 0);
  // No message or question at all was recorded.
  EXPECT_TRUE(ui.events.empty());
}

// The bars show minutes as hours:minutes, except 101, 102 and 109, which show plain counts. Each
// move is written to the document at once. For example, bar 103 starts at 4650 (77:30); a page
// step of 60 makes it 4710 (78:30), and one single step back makes 4709.
TEST_F(DocumentDialogs, MonthSetupBarsHaveTheirRangesAndStoreEveryMoveAtOnce) {
  doc->monthShort = "Mar";
  doc->yearText = "2024";
  MonthSetupDialog dialog(*doc, {});
  EXPECT_EQ(dialog.objectName(), "DIALOG_4");
  EXPECT_EQ(dialog.windowTitle(), "Quillmarshal - Setup Mar 2024");
  const struct {
    int id;
    int minimum, maximum, page;
    const char* shown;  // the document's defaults
  } bars[] = {
      {101, 8, 14, 10, "12"},         {102, 8, 14, 10, "12"},      {103, 3000, 6000, 60, "77:30"},
      {104, 3000, 7200, 60, "80:00"}, {105, 0, 6000, 60, "75:00"}, {106, 1800, 7200, 60, "90:00"},
      {107, 1800, 7200, 60, "57:00"}, {108, 0, 6000, 60, "47:00"}, {109, 8, 30, 1, "12"},
  };
  for (const auto& b : bars) {
    auto* bar = Control<QScrollBar>(&dialog, b.id);
    ASSERT_NE(bar, nullptr) << b.id;
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(bar->minimum(), b.minimum) << b.id;
    EXPECT_EQ(bar->maximum(), b.maximum) << b.id;
    EXPECT_EQ(bar->pageStep(), b.page) << b.id;
    // Each bar's text label has the bar's id plus 100.
    EXPECT_EQ(Text(&dialog, b.id + 100), b.shown) << b.id;
  }
  // Building the dialog alone leaves the schedule unmodified.
  EXPECT_EQ(doc->modified, 0);

  auto* avg = Control<QScrollBar>(&dialog, 103);
  avg->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(doc->blockAvg, 4710);
  EXPECT_EQ(Text(&dialog, 203), "78:30");
  avg->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(doc->blockAvg, 4709);
  EXPECT_EQ(Text(&dialog, 203), "78:29");
  Control<QScrollBar>(&dialog, 105)->setValue(0);
  EXPECT_EQ(doc->blockMin, 0);
  EXPECT_EQ(Text(&dialog, 205), "00:00");
  Control<QScrollBar>(&dialog, 101)->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(doc->daysOffBlockHolder, 14);
  EXPECT_EQ(Text(&dialog, 201), "14");
  Control<QScrollBar>(&dialog, 109)->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(doc->reducedMinDaysOff, 13);
  // The bar clamps 9000 to its maximum of 7200, which is shown as 120:00.
  Control<QScrollBar>(&dialog, 106)->setValue(9000);  // kept inside the range
  EXPECT_EQ(doc->checkPilotMax, 7200);
  EXPECT_EQ(Text(&dialog, 206), "120:00");
  // After several moves, modified is 1, not a count of changes.
  EXPECT_EQ(doc->modified, 1);

  EXPECT_EQ(
      Text(&dialog, 300),
      "Set these values before selecting Reduced Block in the employee info dialog as no change is made "
      "until reduced block is reselected.");
  QStringList groups;
  for (auto* g : dialog.findChildren<QGroupBox*>()) groups << g->title();
  EXPECT_EQ(groups, (QStringList{"Days Off Required", "Blocking Rules", "Check Pilot Max Hours",
                                 "Reduced Blocks Defaults."}));
}

TEST_F(DocumentDialogs, MonthSetupInfoWorksOnlyWithASummary) {
  {
    MonthSetupDialog dialog(*doc, {});
    EXPECT_FALSE(Control<QPushButton>(&dialog, 110)->isEnabled());
  }
  int summaries = 0;
  MonthSetupDialog dialog(*doc, [&] { ++summaries; });
  ASSERT_TRUE(Control<QPushButton>(&dialog, 110)->isEnabled());
  Click(&dialog, 110);
  EXPECT_EQ(summaries, 1);
}

// The edit shows CRLF line ends as plain newlines. OK with the text unchanged keeps the stored
// CRLF bytes. Cancel drops the edit.
TEST_F(DocumentDialogs, SharedNotesAreStoredOnOkOnlyAndNeverMarkTheScheduleModified) {
  doc->sharedNotes = "Line one\r\nLine two";
  {
    SharedNotesDialog dialog(*doc);
    EXPECT_EQ(dialog.objectName(), "DIALOG_52");
    EXPECT_EQ(dialog.windowTitle(), "Shared Notes for File");
    auto* edit = Control<QPlainTextEdit>(&dialog, 101);
    EXPECT_EQ(edit->toPlainText(), "Line one\nLine two");
    Click(&dialog, 1);  // unchanged: the stored bytes stay as they were
    EXPECT_EQ(doc->sharedNotes, "Line one\r\nLine two");
  }
  {
    SharedNotesDialog dialog(*doc);
    Control<QPlainTextEdit>(&dialog, 101)->setPlainText("Discarded");
    Click(&dialog, 2);
    EXPECT_EQ(doc->sharedNotes, "Line one\r\nLine two");
  }
  {
    SharedNotesDialog dialog(*doc);
    auto* edit = Control<QPlainTextEdit>(&dialog, 101);
    edit->setPlainText(QString(32005, 'x') + QChar(0xE9));
    // The edit cuts a 32006-character paste down to 31999 characters.
    EXPECT_EQ(edit->toPlainText().size(), 31999);
    edit->setPlainText(QString("Caf") + QChar(0xE9) + "\nCrew");
    Click(&dialog, 1);
  }
  // é is stored as the single byte 0xE9, and the newline stays a bare LF.
  EXPECT_EQ(doc->sharedNotes, "Caf\xE9\nCrew");
  EXPECT_EQ(doc->modified, 0);
}

// Through the menu commands of an open schedule.
TEST_F(AppTest, MonthSetupOnABuiltScheduleClosesTheViewAndBuildsAgain) {
  // WhenShown is registered before Execute because the command blocks in the dialog's own event
  // loop; the timer fires inside that loop.
  Start();
  SetState(true, false, true, false);
  std::vector<std::string> seen;
  QObject::connect(&win->Context().Notes(), &ChangeNotes::builtViewClosing,
                   [&] { seen.push_back("closed"); });
  win->Commands().SetHandler(cmd::kBuildBlocks, [&] {
    seen.push_back("build");
    win->Document().blocksBuilt = 1;
  });
  WhenShown("DIALOG_4", [&](QWidget* dialog) {
    seen.push_back("dialog");
    Control<QScrollBar>(dialog, 102)->setValue(9);
    Click(dialog, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kEditMonth));
  // The view is closed before the dialog opens, and the build runs only after OK.
  EXPECT_EQ(seen, (std::vector<std::string>{"closed", "dialog", "build"}));
  // Bar 102 was set to 9 in the dialog, and that value lands in daysOffReserve.
  EXPECT_EQ(win->Document().daysOffReserve, 9);

  // Not built: no close, no build.
  seen.clear();
  SetState(true, false, false, false);
  // Clicking OK here lets the command return, even though nothing else is checked inside the
  // dialog.
  WhenShown("DIALOG_4", [&](QWidget* dialog) { Click(dialog, 1); });
  ASSERT_TRUE(win->Commands().Execute(cmd::kEditMonth));
  EXPECT_TRUE(seen.empty());
}

TEST_F(AppTest, SharedNotesCommandEditsTheDocumentsNotes) {
  Start();
  SetState(true, false, false, false);
  WhenShown("DIALOG_52", [&](QWidget* dialog) {
    Control<QPlainTextEdit>(dialog, 101)->setPlainText("Crew room moved");
    Click(dialog, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kSharedNotes));
  EXPECT_EQ(win->Document().sharedNotes, "Crew room moved");
  // Storing the notes leaves the schedule unmodified.
  EXPECT_EQ(win->Document().modified, 0);
}

}  // namespace
}  // namespace qm::app::test
