/*
 * Drives the block-building windows, both through the running main window and on their own: the
 * pairing validation report, the crew complement dialogs, the who-is-legal dialog and the warnings
 * report. BuildUiTest saves a ScheduleBuilder schedule into the test home and opens it with Start,
 * so each check goes through the same loading path as a file a user opens. Callbacks registered
 * with WhenShown before a command runs inspect each dialog and close it with a button click or
 * Esc. Lines, SelectedLines and RowStarting read a list control by id, and Said narrows the fake
 * UI's event log to questions and messages.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>

#include "app/build/build_commands.h"
#include "app/build/crew_required_dialog.h"
#include "app/build/pairing_validation_dialog.h"
#include "app/build/warnings_dialog.h"
#include "app/build/whos_legal_dialog.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "files/profile_file.h"
#include "files/schedule_file.h"
#include "rules/assignment_engine.h"
#include "rules/build_blocks.h"
#include "rules/crew_complement.h"
#include "rules/warnings_report.h"
#include "support/schedule_builder.h"

namespace qm::app::test {
namespace {

using qm::test::PairingSpec;
using qm::test::ScheduleBuilder;

QStringList Lines(QWidget* dialog, int id) {
  QStringList out;
  auto* list = Control<QListWidget>(dialog, id);
  // A null list gives an empty result instead of a crash, so a caller can compare it with an empty
  // QStringList.
  for (int i = 0; list != nullptr && i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

QStringList SelectedLines(QWidget* dialog, int id) {
  QStringList out;
  auto* list = Control<QListWidget>(dialog, id);
  // There is no null check here, so the id must name an existing QListWidget in the dialog.
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->isSelected()) out << list->item(i)->text();
  }
  return out;
}

int RowStarting(QWidget* dialog, int id, const QString& start) {
  const QStringList lines = Lines(dialog, id);
  // The match is by prefix, so it does not depend on a report line's padding or trailing text:
  // "Pair 0102  Never" finds "Pair 0102  Never Operates ". It returns -1 when no row matches, and
  // tests use that to assert that a line has gone.
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i].startsWith(start)) return i;
  }
  return -1;
}

// The texts of every question and message, in order.
std::vector<std::string> Said(const qm::test::FakeUi& ui) {
  std::vector<std::string> out;
  for (const auto& e : ui.events) {
    if (e.kind == "ask" || e.kind == "message") out.push_back(e.text);
  }
  return out;
}

void PressEsc(QWidget* dialog) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key event goes straight to the dialog, so it reacts as it would to a user pressing Esc
  // rather than to a button click.
  QApplication::sendEvent(dialog, &press);
}

// Block windows over schedules made by ScheduleBuilder: the schedule is saved to a file and opened from
// the command line, as a person would open it.
class BuildUiTest : public AppTest {
 protected:
  void StartWith(ScheduleBuilder& b, bool built = false, bool toolboxOpen = true) {
    Schedule& doc = b.doc();
    const std::string path = home.File("month.qm2");
    doc.fileName = path;
    // The built and window flags are written into the document before it is saved, so Start reads
    // them back as saved state. The toolbox flag is set only when built is also true.
    doc.blocksBuilt = built ? 1 : 0;
    doc.pairWindowOpen = built ? 1 : 0;
    doc.toolboxWindowOpen = built && toolboxOpen ? 1 : 0;
    // A separate quiet FakeUi keeps any output of the save out of the fixture's ui, whose events
    // the tests later count and compare.
    qm::test::FakeUi quiet;
    ASSERT_TRUE(SaveSchedule(doc, path, ScheduleFileKind::Schedule, quiet));
    Start(path);
    ASSERT_TRUE(win->ScheduleOpen());
  }
};

// April 2026 (day index 0 is 1 April): pairing 0101 on days 3, 4, 5 held by ALPHA on day 3, and pairing
// 0102 that never operates (invalid).
void InvalidMonth(ScheduleBuilder& b) {
  // AddPairing returns indices, so good is 0 and the never-operating 0102 is index 1, the pairing
  // the editor receives in the Yes test.
  const int good = b.AddPairing({.number = 101, .days = {3, 4, 5}});
  b.AddPairing({.number = 102});
  const int alpha = b.AddEmployee("ALPHA");
  b.AddEmployee("BRAVO");
  b.Hold(alpha, good, 3);
}

TEST_F(BuildUiTest, BuildShowsTheValidationReportAndNoBuildsAnyway) {
  ScheduleBuilder b;
  InvalidMonth(b);
  StartWith(b);
  ProfileFile(IniPath()).WriteString("QM", "NameCheck", "0");
  ASSERT_TRUE(win->Commands().IsEnabled(cmd::kBuildBlocks));
  int builtSignals = 0;
  // Counts blocksBuilt emissions. The build runs once even though the answer is No, and the second
  // Execute must not emit again.
  QObject::connect(&win->Build(), &BuildCommands::blocksBuilt, [&] { ++builtSignals; });

  QStringList shown, report;
  WhenShown("DIALOG_29", [&](QWidget* dialog) {
    // The expected lines come from PairingValidationLines of the window's own document. They are
    // read while the dialog is shown, so both sides describe the same state.
    for (const std::string& line : PairingValidationLines(win->Document()))
      report << QString::fromStdString(line);
    EXPECT_EQ(dialog->windowTitle(), "Pairing Warnings and Report");
    EXPECT_EQ(Control<QLabel>(dialog, 102)->text(), "DoubleClick on any one of the pairings to edit it.");
    EXPECT_FALSE(Control<QPushButton>(dialog, 9)->isEnabled());
    shown = Lines(dialog, 101);
    // A double-click on a pairing line asks for the editor's password (cancelled here); on a heading it
    // beeps.
    auto* report = static_cast<PairingValidationDialog*>(dialog);
    // This is registered before OpenLine, so the password window is cancelled as soon as it
    // appears and no editing follows.
    WhenShown("DIALOG_35", [](QWidget* password) { Click(password, 2); });
    report->OpenLine(RowStarting(dialog, 101, "Pair 0102  Never"));
    // Row 0 is a heading. Opening it beeps instead of opening anything, which gives the single
    // beep checked after the command.
    report->OpenLine(0);
    Click(dialog, 1);
  });
  // The answer is queued before Execute because the question is asked during the command. With No,
  // the blocks are built despite the invalid pairing.
  ui.Answer(Ui::Answer::No);
  ASSERT_TRUE(win->Commands().Execute(cmd::kBuildBlocks));

  // The report of the window's schedule, line for line, with the invalid pairing among them.
  EXPECT_EQ(shown, report);
  EXPECT_TRUE(shown.contains("Pair 0102  Never Operates "));
  EXPECT_EQ(ui.beeps, 1);
  ASSERT_EQ(
      ui.Questions(),
      (std::vector<std::string>{
          "Not all Pairings are Valid. Do you want to edit the pairings to correct the errors as noted."}));
  // Only "ask" events are checked, so messages with another caption would not fail this loop.
  for (const auto& e : ui.events) {
    if (e.kind == "ask") {
      EXPECT_EQ(e.caption, "Quillmarshal");
    }
  }
  EXPECT_EQ(win->Document().blocksBuilt, 1);
  EXPECT_EQ(builtSignals, 1);
  // The search scope from the preferences file.
  EXPECT_FALSE(win->SearchScopeBox(560)->isChecked());
  EXPECT_TRUE(win->SearchScopeBox(561)->isChecked());
  EXPECT_TRUE(win->SearchScopeBox(563)->isChecked());

  // Building again does nothing: no report, no question.
  const std::size_t events = ui.events.size();
  ASSERT_TRUE(win->Commands().Execute(cmd::kBuildBlocks));
  EXPECT_EQ(ui.events.size(), events);
  EXPECT_EQ(builtSignals, 1);

  // Closing the view leaves the document's built state.
  win->CloseBuiltView();
  // All three flags go back to 0, the same values StartWith writes for an unbuilt schedule.
  EXPECT_EQ(win->Document().blocksBuilt, 0);
  EXPECT_EQ(win->Document().pairWindowOpen, 0);
  EXPECT_EQ(win->Document().toolboxWindowOpen, 0);
}

TEST_F(BuildUiTest, YesToTheInvalidPairingsQuestionLeavesTheBlocksUnbuiltAndStartsTheEditing) {
  ScheduleBuilder b;
  InvalidMonth(b);
  StartWith(b);
  std::vector<int32_t> edited;
  // The pairing editor is replaced with a recorder. Its argument is the first pairing to edit,
  // here index 1, which is pairing 0102.
  win->Build().SetPairingEditCommand([&](int32_t first) { edited.push_back(first); });
  WhenShown("DIALOG_29", [](QWidget* dialog) { Click(dialog, 1); });
  // Yes takes the editing path instead of the build, so blocksBuilt stays 0.
  ui.Answer(Ui::Answer::Yes);
  ASSERT_TRUE(win->Commands().Execute(cmd::kBuildBlocks));
  EXPECT_EQ(win->Document().blocksBuilt, 0);
  EXPECT_EQ(edited, (std::vector<int32_t>{1}));
}

TEST_F(BuildUiTest, OpeningAScheduleSavedBuiltBuildsIt) {
  ScheduleBuilder b;
  const int p = b.AddPairing({.number = 101, .days = {3}});
  b.Hold(b.AddEmployee("ALPHA"), p, 3);
  // Saves with blocksBuilt 1, pairWindowOpen 1 and toolboxWindowOpen 0, so opening the file has to
  // rebuild the blocks from these flags alone.
  StartWith(b, true, false);
  EXPECT_EQ(win->Document().blocksBuilt, 1);
  EXPECT_TRUE(ui.Questions().empty());  // every pairing valid: no report
  // After the rebuild, ALPHA's day 3 holds the pairing index that ScheduleBuilder gave it.
  EXPECT_EQ(win->Document().employees[0].dayAssign[3], p);
  // The windows come back as they were saved: the pairing window open, the toolbox closed.
  EXPECT_EQ(win->Document().pairWindowOpen, 1);
  EXPECT_EQ(win->Document().toolboxWindowOpen, 0);
}

// Opened from the command line (as the run command opens the demo month), a built schedule shows the
// search scope boxes, "Bids" only on pilot schedules; closing a cabin schedule leaves the pilots' "Bids"
// setting as it found it.
TEST_F(BuildUiTest, ABuiltScheduleOpenedFromTheCommandLineShowsItsScopeBoxesAndKeepsThePilotsBidsSetting) {
  struct Case {
    int8_t crew;
    bool bidsShown;
  };
  // Each crew kind is a full Start and Stop cycle. BidCheck is reset to "1" first, so if closing
  // one schedule changed it, that change could not carry into the next case.
  for (const Case c : {Case{kCaptains, true}, Case{kFlightAttendants, false}}) {
    ProfileFile(IniPath()).WriteString("QM", "BidCheck", "1");
    ScheduleBuilder b(c.crew);
    const int p = b.AddPairing({.number = 101, .days = {3}});
    b.Hold(b.AddEmployee("ALPHA"), p, 3);
    StartWith(b, true, false);
    ASSERT_EQ(win->Document().blocksBuilt, 1);
    std::vector<int> shown;
    QToolBar* bar = frame->ToolBar();
    for (QAction* a : bar->actions()) {
      // Only visible check boxes are collected. Each box's object name is its numeric scope id, so
      // 563 is expected only when bidsShown is true.
      if (auto* box = qobject_cast<QCheckBox*>(bar->widgetForAction(a)); box != nullptr && a->isVisible())
        shown.push_back(box->objectName().toInt());
    }
    const std::vector<int> expected =
        c.bidsShown ? std::vector<int>{560, 561, 562, 563} : std::vector<int>{560, 561, 562};
    EXPECT_EQ(shown, expected) << int(c.crew);
    // Clearing modified lets CanClose succeed without a save question, so no answer needs to be
    // queued.
    win->Document().modified = false;
    EXPECT_TRUE(win->CanClose());
    EXPECT_EQ(ProfileFile(IniPath()).ReadString("QM", "BidCheck", ""), "1") << int(c.crew);
    Stop();
  }
}

TEST(PairingValidationDialogTest, DoubleClickOpensTheEditorAndRebuildsTheReport) {
  ScheduleBuilder b;
  InvalidMonth(b);
  qm::test::FakeUi ui;
  std::vector<int32_t> opened;
  // The edit callback makes 0102 operate on day 10 by writing kPairOpen. The report rebuilt after
  // it should then list 0102 as a normal pairing.
  PairingValidationDialog dialog(b.doc(), ui, [&](int32_t p) {
    opened.push_back(p);
    b.doc().pairings[p].daysOfOp[10] = kPairOpen;  // the edit makes it operate
  });
  const int row = RowStarting(&dialog, 101, "Pair 0102  Never");
  ASSERT_GE(row, 0);
  dialog.OpenLine(row);
  EXPECT_EQ(opened, (std::vector<int32_t>{1}));
  // The report is rebuilt after the edit: the "Never" line is gone and 0102 shows one operation.
  EXPECT_EQ(RowStarting(&dialog, 101, "Pair 0102  Never"), -1);
  EXPECT_TRUE(
      Lines(&dialog, 101).contains("Pair 0102  Credit 05:00  Hard 04:00  OPER 01  Running Total 20:00"));
  // A heading names no pairing.
  dialog.OpenLine(0);
  // Opening the heading at row 0 calls no editor and beeps once.
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(ui.beeps, 1);
}

// Crew complement. Captain schedule: pairing 0101 on days 3 and 17 (4 and 18 April), captains ALPHA and
// BRAVO.
class CrewComplementUi : public BuildUiTest {
 protected:
  // Runs the command; `act` works the dialog.
  void RunDialog(const QString& name, std::function<void(QWidget*)> act) {
    // seen proves that the named dialog actually opened. Without it, a command that returned
    // without showing the dialog would still pass.
    bool seen = false;
    WhenShown(name, [&](QWidget* dialog) {
      seen = true;
      act(dialog);
    });
    ASSERT_TRUE(win->Commands().Execute(cmd::kCrewComplement));
    ASSERT_TRUE(seen);
  }
  void Toggle(QWidget* dialog, int row) {
    auto* list = Control<QListWidget>(dialog, 101);
    // Flips the row's selection, the way a click does in a MultiSelection list.
    list->item(row)->setSelected(!list->item(row)->isSelected());
  }
};

TEST_F(CrewComplementUi, CaptainCopiesAreMadeKeptByEscAndRemadeByDone) {
  ScheduleBuilder b(kCaptains);
  const int p = b.AddPairing({.number = 101, .days = {3, 17}});
  b.AddEmployee("ALPHA");
  b.AddEmployee("BRAVO");
  StartWith(b, true);
  Schedule& doc = win->Document();
  ASSERT_EQ(doc.blocksBuilt, 1);

  // Mark day 17 (18 April): a copy of its own.
  RunDialog("DIALOG_34", [&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Change Crew Required for Pairings");
    EXPECT_EQ(Control<QLabel>(dialog, 102)->text(), "Select All Pairings that have 2 Captains");
    EXPECT_EQ(Control<QPushButton>(dialog, 1)->text(), "Done");
    EXPECT_EQ(Control<QListWidget>(dialog, 101)->selectionMode(), QAbstractItemView::MultiSelection);
    ASSERT_EQ(Lines(dialog, 101), (QStringList{" V0101   April 4, 2026                 00003",
                                               " V0101   April 18, 2026                00017"}));
    EXPECT_TRUE(SelectedLines(dialog, 101).isEmpty());
    // Selects only the second row, the day-17 occurrence.
    Toggle(dialog, 1);
    Click(dialog, 1);
  });
  // lastPairIndex rising from 0 to 1 means one pairing was appended: the copy for the marked day.
  ASSERT_EQ(doc.lastPairIndex, 1);
  const TPair& copy = doc.pairings[1];
  EXPECT_EQ(copy.number, 101);
  // The copy operates only on the marked day: -kPairOpen on day 17 and 0 on day 3. The base
  // pairing still shows day 17 as open as well.
  EXPECT_EQ(copy.daysOfOp[17], -kPairOpen);
  EXPECT_EQ(copy.daysOfOp[3], 0);
  EXPECT_EQ(doc.pairings[p].daysOfOp[17], -kPairOpen);
  EXPECT_TRUE(doc.pairings[p].listingText.ends_with(" TWO CAPTS ON 18"));
  EXPECT_EQ(doc.blocksBuilt, 1);  // built again

  // BRAVO takes the copy.
  ASSERT_EQ(AssignPairing(doc, ui, 1, 1, 17, false), kAssigned);
  // The listing is captured after the assignment, so the Esc and Done runs below can be compared
  // against it.
  const std::string listing = doc.pairings[p].listingText;

  // Esc after changing the selection: everything as before the dialog.
  RunDialog("DIALOG_34", [&](QWidget* dialog) {
    // The held copy's line now ends in 00017001 instead of 00017 and comes up selected. This shows
    // the dialog reads the copy's current state.
    EXPECT_EQ(SelectedLines(dialog, 101), (QStringList{" V0101   April 18, 2026                00017001"}));
    Toggle(dialog, 0);
    Toggle(dialog, 1);
    // Esc after two toggles: none of the selection changes may reach the document.
    PressEsc(dialog);
  });
  EXPECT_EQ(doc.lastPairIndex, 1);
  EXPECT_EQ(doc.employees[1].dayAssign[17], 1);
  // The copy is still there, now marked -kPairHeld because BRAVO holds it.
  EXPECT_EQ(doc.pairings[1].daysOfOp[17], -kPairHeld);
  EXPECT_EQ(doc.pairings[p].listingText, listing);
  EXPECT_EQ(doc.blocksBuilt, 1);

  // Done without a change: the same copy with the same holder and suffix.
  RunDialog("DIALOG_34", [&](QWidget* dialog) { Click(dialog, 1); });
  EXPECT_EQ(doc.lastPairIndex, 1);
  EXPECT_EQ(doc.employees[1].dayAssign[17], 1);
  EXPECT_EQ(doc.pairings[1].daysOfOp[17], -kPairHeld);
  EXPECT_EQ(doc.pairings[p].listingText, listing);

  // Deselecting the line drops the copy; BRAVO loses the day.
  RunDialog("DIALOG_34", [&](QWidget* dialog) {
    Toggle(dialog, 1);
    Click(dialog, 1);
  });
  // lastPairIndex back at 0 means the copy was removed, and its holder's day 17 is emptied with
  // it.
  EXPECT_EQ(doc.lastPairIndex, 0);
  EXPECT_EQ(doc.employees[1].dayAssign[17], kDayEmpty);
  // None of these runs raised a question or a message.
  EXPECT_TRUE(Said(ui).empty());
}

TEST_F(CrewComplementUi, FirstOfficerOccurrencesGoToPairingLinesAndEscKeepsThem) {
  ScheduleBuilder b(kFirstOfficers);
  const int p = b.AddPairing({.number = 101, .days = {3}, .position = "FO"});
  const int alpha = b.AddEmployee("ALPHA");
  b.Hold(alpha, p, 3);
  StartWith(b, true);
  Schedule& doc = win->Document();

  // On a first-officer schedule, selecting the only row moves the occurrence from ALPHA to an
  // added employee, CAPT PAIRINGS, numbered -1.
  RunDialog("DIALOG_34", [&](QWidget* dialog) {
    Toggle(dialog, 0);
    Click(dialog, 1);
  });
  ASSERT_EQ(doc.employeeCount, 2);
  EXPECT_EQ(doc.employees[1].name, "CAPT PAIRINGS");
  EXPECT_EQ(doc.employees[1].empNumber, -1);
  EXPECT_EQ(doc.employees[1].dayAssign[3], p);
  EXPECT_EQ(doc.employees[alpha].dayAssign[3], kDayEmpty);

  // Esc after deselecting keeps the added employee and leaves the pairing held on day 3.
  RunDialog("DIALOG_34", [&](QWidget* dialog) {
    EXPECT_EQ(SelectedLines(dialog, 101).size(), 1);
    Toggle(dialog, 0);
    PressEsc(dialog);
  });
  ASSERT_EQ(doc.employeeCount, 2);
  EXPECT_EQ(doc.employees[1].name, "CAPT PAIRINGS");
  EXPECT_EQ(doc.employees[1].dayAssign[3], p);
  EXPECT_EQ(doc.pairings[p].daysOfOp[3], -kPairHeld);
}

TEST_F(CrewComplementUi, CabinSchedulesListPurserPairingsInTheirOwnDialog) {
  ScheduleBuilder b(kFlightAttendants);
  const int pu = b.AddPairing({.number = 101, .days = {3}, .position = "PU"});
  b.AddCopy(pu, "FA");  // the flight attendants' record of the same pairing, a base pairing too
  // Index 1 is the FA record of the same pairing. lastBasePairIndex 1 counts it as a base pairing,
  // so any new copy goes to index 2.
  b.doc().lastBasePairIndex = 1;
  b.AddEmployee("ALPHA");
  StartWith(b, true);
  Schedule& doc = win->Document();
  RunDialog("DIALOG_50", [&](QWidget* dialog) {
    // A cabin schedule opens DIALOG_50, a CrewRequiredDialogFA, instead of the pilots' DIALOG_34.
    EXPECT_NE(qobject_cast<CrewRequiredDialogFA*>(dialog), nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Change FA Crew Required for Pairings");
    EXPECT_EQ(Control<QLabel>(dialog, 102)->text(),
              "Select All PU Pairings that have an additional Flight Attendant");
    // Only the PU pairing is listed, even though the FA record has the same number and day.
    ASSERT_EQ(Lines(dialog, 101), (QStringList{" V0101   April 4, 2026                 00003"}));
    Toggle(dialog, 0);
    Click(dialog, 1);
  });
  // The added copy has position FA and is open on day 3.
  ASSERT_EQ(doc.lastPairIndex, 2);
  EXPECT_EQ(doc.pairings[2].position, "FA");
  EXPECT_EQ(doc.pairings[2].daysOfOp[3], -kPairOpen);
}

// Who is legal: pairing 0101 on day 10 (11 April).
class WhosLegalTest : public ::testing::Test {
 protected:
  WhosLegalTest() {
    // Three employees are set up. CHARLIE is marked belowLine, ALPHA and CHARLIE get bid text and
    // BRAVO gets none. The tests below expect ALPHA and BRAVO in the legal list and ALPHA and
    // CHARLIE in the bidder list.
    pairing = b.AddPairing({.number = 101, .days = {10}});
    alpha = b.AddEmployee("ALPHA");
    bravo = b.AddEmployee("BRAVO");
    charlie = b.AddEmployee("CHARLIE");
    b.doc().employees[charlie].belowLine = 1;
    b.doc().employees[charlie].bidText = "01010999TEXT";
    b.doc().employees[alpha].bidText = "0101TEXT";
  }
  ScheduleBuilder b;
  qm::test::FakeUi ui;
  int pairing = 0, alpha = 0, bravo = 0, charlie = 0;
};

TEST_F(WhosLegalTest, ListsTheLegalAndTheBiddersAndAssignsTheSelected) {
  // Day 10 is the pairing's only operating day.
  WhosLegalDialog dialog(b.doc(), ui, pairing, 10);
  dialog.show();
  EXPECT_EQ(dialog.objectName(), "DIALOG_32");
  EXPECT_EQ(dialog.windowTitle(), "Quillmarshal - 0101 on 11 April");
  EXPECT_EQ(Control<QLabel>(&dialog, 104)->text(), "Who Is Legal");
  EXPECT_EQ(Control<QLabel>(&dialog, 105)->text(), "Who Bid this Pairing Number");
  EXPECT_EQ(Control<QPushButton>(&dialog, 1)->text(), "Assign...");
  EXPECT_EQ(Lines(&dialog, 102), (QStringList{"001 ALPHA", "002 BRAVO"}));
  // ALPHA is in both lists, and in the bidder list ALPHA's line carries a "<<<" mark.
  EXPECT_EQ(Lines(&dialog, 103), (QStringList{"001 <<< ALPHA", "003 CHARLIE"}));

  // Nothing selected.
  Click(&dialog, 1);
  EXPECT_EQ(Said(ui), (std::vector<std::string>{"You have not Selected an Employee"}));
  EXPECT_EQ(ui.events.back().caption, "Quillmarshal");
  EXPECT_TRUE(dialog.isVisible());

  // ALPHA has been given a code that day since the dialog opened.
  b.Code(alpha, 10, {});
  Control<QListWidget>(&dialog, 102)->setCurrentRow(0);
  Click(&dialog, 1);
  EXPECT_EQ(Said(ui).back(), "Can't Assign. Previous Assignment that day");
  EXPECT_TRUE(dialog.isVisible());

  // Row 1 is BRAVO, who is free that day. The dialog accepts, hides and gives BRAVO the pairing on
  // day 10.
  Control<QListWidget>(&dialog, 102)->setCurrentRow(1);
  Click(&dialog, 1);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(b.doc().employees[bravo].dayAssign[10], pairing);
  // No new text was added: a successful assignment says nothing.
  EXPECT_EQ(Said(ui).size(), 2u);
}

TEST_F(WhosLegalTest, CancelAssignsNothing) {
  WhosLegalDialog dialog(b.doc(), ui, pairing, 10);
  dialog.show();
  Control<QListWidget>(&dialog, 102)->setCurrentRow(0);
  // Button 2 cancels, so even with a row selected nothing is assigned.
  Click(&dialog, 2);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(b.doc().employees[alpha].dayAssign[10], kDayEmpty);
}

// Warnings report: the dialog lists the report's lines (empty ones included) and copies them with CR LF.
TEST(WarningsDialogTest, ListsTheReportAndCopiesItWithCrLf) {
  ScheduleBuilder b;
  b.AddPairing({.number = 101, .days = {3}});
  b.AddEmployee("ALPHA");
  qm::test::FakeUi quiet;
  QStringList expected;
  // A separate quiet UI builds the expected lines, so the dialog's ui records only its own
  // message.
  for (const std::string& line : WarningsReportLines(b.doc(), quiet))
    expected << QString::fromStdString(line);
  qm::test::FakeUi ui;
  WarningsDialog dialog(b.doc(), ui);
  EXPECT_EQ(dialog.objectName(), "DIALOG_24");
  EXPECT_EQ(dialog.windowTitle(), "Quillmarshal Exceptions and Warnings Report");
  EXPECT_EQ(Control<QPushButton>(&dialog, 102)->text(), "Copy to Clipboard");
  EXPECT_EQ(Lines(&dialog, 101), expected);

  QApplication::clipboard()->clear();
  Click(&dialog, 102);
  // Every line, the last one included, ends with CR LF.
  EXPECT_EQ(QApplication::clipboard()->text(), expected.join("\r\n") + "\r\n");
  EXPECT_EQ(Said(ui), (std::vector<std::string>{"Copied to Clipboard."}));
  EXPECT_EQ(ui.events.back().caption, "Quillmarshal");
  EXPECT_EQ(ui.events.back().buttons, Ui::Buttons::OkCancel);
}

TEST_F(BuildUiTest, WarningsCommandShowsTheFindingsOfTheRoster) {
  ScheduleBuilder b;
  // ALPHA is released at 23:00 on 4 April and reports at 05:00 the next morning.
  const int late = b.AddPairing({.number = 101, .onTime = 480, .tafb = 900, .days = {3}});
  const int early = b.AddPairing({.number = 102, .onTime = 300, .tafb = 600, .days = {4}});
  const int alpha = b.AddEmployee("ALPHA");
  b.Hold(alpha, late, 3);
  b.Hold(alpha, early, 4);
  StartWith(b, true);
  QStringList shown;
  WhenShown("DIALOG_24", [&](QWidget* dialog) {
    shown = Lines(dialog, 101);
    // Copies before closing, so the clipboard holds exactly the lines the dialog showed.
    Click(dialog, 102);
    Click(dialog, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kWarnings));
  ASSERT_GT(shown.size(), 2);
  qm::test::FakeUi quiet;
  QStringList report;
  for (const std::string& line : WarningsReportLines(win->Document(), quiet))
    report << QString::fromStdString(line);
  EXPECT_EQ(shown, report);
  // The third row is the first finding, numbered 1 and naming ALPHA.
  EXPECT_TRUE(shown[2].startsWith("1  ALPHA: ")) << shown[2].toStdString();
  EXPECT_EQ(QApplication::clipboard()->text(), shown.join("\r\n") + "\r\n");
  // Showing and copying the report leave the document unmodified.
  EXPECT_EQ(win->Document().modified, 0);
}

}  // namespace
}  // namespace qm::app::test
