/*
 * Tests block building and the pairing validation report. BuildBlocks builds once, then returns
 * AlreadyBuilt and leaves the employees untouched until CloseBuiltView clears the built state.
 * Pairings that never operate go to the options.showValidation callback, and a Yes/No question
 * follows only if a pairing is still invalid after it: Yes calls editPairings with the first bad
 * index and leaves the blocks unbuilt. The view settings come from the preferences and depend on
 * crew type, and a duplicate hold is repaired with a message. PairingValidationLines writes the
 * report lines, and PairingOfValidationLine maps a report line back to a pairing index.
 */
#include "rules/build_blocks.h"

#include <gtest/gtest.h>

#include "files/preferences.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::FakeUi;
using test::PairingSpec;
using test::ScheduleBuilder;

// April 2026: day index d is the (d + 1)th.

TEST(BuildBlocks, BuildsOnceAndCloseViewSetsItBack) {
  ScheduleBuilder b;
  int p = b.AddPairing({.number = 101, .days = {3}});
  int e = b.AddEmployee("ALPHA");
  b.Hold(e, p, 3);
  // selPair is set so the build can be seen resetting it to -1.
  Schedule& doc = b.doc();
  doc.selPair = p;
  doc.selDay = 3;
  // Day 5 has a duty start but no at-base start, and day 6 has both; the build copies 420 into day
  // 5 and keeps day 6's own 400.
  doc.employees[e].prevDay[5][kPrevDutyStart] = 420;
  doc.employees[e].prevDay[6][kPrevDutyStart] = 420;
  doc.employees[e].prevDay[6][kPrevDutyStartAtBase] = 400;

  FakeUi ui;
  BuildOptions options{.showPairingWindow = true, .showToolbox = false, .showBids = true};
  BuildResult r = BuildBlocks(doc, ui, options);
  EXPECT_EQ(r.outcome, BuildResult::Outcome::Built);
  EXPECT_EQ(doc.blocksBuilt, 1);
  EXPECT_EQ(doc.selPair, -1);
  EXPECT_EQ(doc.toolboxActive, 1);
  // 300 is the builder's default credit, shown as 05:00 in the validation report below.
  EXPECT_EQ(doc.employees[e].BlockCredit(), 300);
  EXPECT_EQ(doc.employees[e].prevDay[5][kPrevDutyStartAtBase], 420);  // history fix-up
  EXPECT_EQ(doc.employees[e].prevDay[6][kPrevDutyStartAtBase], 400);
  EXPECT_EQ(doc.pairWindowOpen, 1);
  EXPECT_EQ(doc.toolboxWindowOpen, 0);
  EXPECT_EQ(doc.bidsWindowOpen, 1);
  EXPECT_TRUE(ui.Questions().empty());
  EXPECT_TRUE(ui.Messages().empty());

  // Second build: nothing happens, not even a recheck.
  doc.employees[e].illegalities = "untouched+";
  FakeUi again;
  EXPECT_EQ(BuildBlocks(doc, again, options).outcome, BuildResult::Outcome::AlreadyBuilt);
  EXPECT_EQ(doc.employees[e].illegalities, "untouched+");
  EXPECT_TRUE(again.events.empty());
  EXPECT_TRUE(again.changes.empty());

  // CloseBuiltView returns true only when blocks were built, so a second call returns false.
  EXPECT_TRUE(CloseBuiltView(doc, again));
  EXPECT_EQ(doc.blocksBuilt, 0);
  EXPECT_EQ(doc.pairWindowOpen + doc.toolboxWindowOpen + doc.bidsWindowOpen, 0);
  EXPECT_FALSE(CloseBuiltView(doc, again));
  EXPECT_EQ(BuildBlocks(doc, again, options).outcome, BuildResult::Outcome::Built);
  EXPECT_EQ(doc.employees[e].illegalities, "");
}

TEST(BuildBlocks, CabinSchedulesNeverOpenTheBidsWindow) {
  ScheduleBuilder b(kFlightAttendants);
  b.AddPairing({.days = {1}, .position = "PU"});
  FakeUi ui;
  // showBids is asked for, yet a flight attendant schedule leaves the bids window closed and
  // bidCheck false.
  BuildResult r = BuildBlocks(b.doc(), ui, {.showBids = true});
  EXPECT_EQ(b.doc().bidsWindowOpen, 0);
  EXPECT_FALSE(r.view.bidCheck);
}

TEST(BuildBlocks, ViewSettingsComeFromThePreferences) {
  test::TempDir dir;
  ProfileFile prefs(dir.File("qmarsh.ini"));
  // Values are read differently per key: any nonzero ShowLTC counts as on, but PairCheck "2"
  // counts as off because search boxes are on only at 1.
  prefs.WriteString("QM", "HideLeaveBlocks", "1");
  prefs.WriteString("QM", "ShowLTC", "2");  // on when not 0
  prefs.WriteString("QM", "NameCheck", "0");
  prefs.WriteString("QM", "PairCheck", "2");  // the search boxes are on only when 1
  for (int8_t crew : {kCaptains, kFlightAttendants}) {
    ScheduleBuilder b(crew);
    FakeUi ui;
    BuildOptions options;
    options.view = ReadBlockViewSetup(prefs, true);
    BlockViewSetup expected;
    expected.hideLeaveBlocks = true;
    expected.showLTC = true;
    expected.nameCheck = false;
    expected.pairCheck = false;
    // bidCheck follows the crew type, not the preferences.
    expected.bidCheck = crew == kCaptains;
    EXPECT_EQ(BuildBlocks(b.doc(), ui, options).view, expected) << int(crew);
  }
}

TEST(BuildBlocks, DaylightSavingProblemIsShownAndTheBuildGoesOn) {
  // Day 14 of this month is in March but the month ends before the change on the 8th.
  ScheduleBuilder b(kCaptains, Date::Make(20, 2, 2026), Date::Make(7, 3, 2026));
  FakeUi ui;
  BuildResult r = BuildBlocks(b.doc(), ui, {});
  EXPECT_EQ(r.outcome, BuildResult::Outcome::Built);
  EXPECT_TRUE(r.daylightProblem);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(
      ui.Messages()[0],
      "Problem occured in Setting up Daylight Savings Time Data. Please contact support. You may continue "
      "to Build Blocks");
  // The message is informational, and the build still returns Built.
  EXPECT_EQ(ui.events[0].icon, Ui::Icon::Info);
}

TEST(BuildBlocks, InvalidPairingAnswerNoBuildsAnswerYesStaysUnbuilt) {
  for (Ui::Answer answer : {Ui::Answer::No, Ui::Answer::Yes}) {
    SCOPED_TRACE(answer == Ui::Answer::Yes ? "Yes" : "No");
    ScheduleBuilder b;
    b.AddPairing({.number = 101, .days = {3}});
    // A pairing with no days never operates, which makes the schedule invalid.
    int bad = b.AddPairing({.number = 55});  // never operates
    FakeUi ui;
    ui.Answer(answer);
    // -2 is neither -1 nor a pairing index, so it stays only if editPairings is never called.
    int shown = 0, editAt = -2;
    BuildOptions options;
    options.showValidation = [&](Schedule&, Ui&) { ++shown; };
    options.editPairings = [&](Schedule&, Ui&, int32_t first) { editAt = first; };
    BuildResult r = BuildBlocks(b.doc(), ui, options);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(ui.Questions().size(), 1u);
    EXPECT_EQ(ui.events[0].text,
              "Not all Pairings are Valid. Do you want to edit the pairings to correct the errors as noted.");
    EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
    EXPECT_EQ(ui.events[0].buttons, Ui::Buttons::YesNo);
    if (answer == Ui::Answer::No) {
      EXPECT_EQ(r.outcome, BuildResult::Outcome::Built);
      EXPECT_EQ(b.doc().blocksBuilt, 1);
      EXPECT_EQ(editAt, -2);
    } else {
      EXPECT_EQ(r.outcome, BuildResult::Outcome::EditRequested);
      EXPECT_EQ(b.doc().blocksBuilt, 0);
      EXPECT_EQ(editAt, bad);
    }
  }
}

TEST(BuildBlocks, PairingMendedInTheValidationDialogBuildsWithoutQuestion) {
  ScheduleBuilder b;
  int bad = b.AddPairing({.number = 55});
  FakeUi ui;
  BuildOptions options;
  // The callback gives the bad pairing an open day, so the check after it finds nothing and no
  // question is asked.
  options.showValidation = [&](Schedule& doc, Ui&) { doc.pairings[bad].daysOfOp[4] = kPairOpen; };
  EXPECT_EQ(BuildBlocks(b.doc(), ui, options).outcome, BuildResult::Outcome::Built);
  EXPECT_TRUE(ui.Questions().empty());
}

TEST(BuildBlocks, OnlyTheFirstOfTwoHoldersKeepsTheOccurrence) {
  ScheduleBuilder b;
  int p = b.AddPairing({.number = 101, .days = {3}});
  int first = b.AddEmployee("ALPHA");
  int second = b.AddEmployee("BRAVO");
  b.Hold(first, p, 3);
  b.Hold(second, p, 3);
  FakeUi ui;
  BuildResult r = BuildBlocks(b.doc(), ui, {});
  EXPECT_EQ(r.repaired, 1);
  EXPECT_EQ(b.doc().employees[first].dayAssign[3], p);
  EXPECT_EQ(b.doc().employees[second].dayAssign[3], kDayEmpty);
  EXPECT_EQ(b.doc().pairings[p].daysOfOp[3], kPairHeld);
  ASSERT_EQ(ui.Messages().size(), 1u);
  // The message names day index 3 as "Day 4", because day index d is the (d + 1)th of April.
  EXPECT_EQ(ui.Messages()[0], "Error 101 Emp BRAVO Day 4 Errors Corrected OK to proceed");
  EXPECT_TRUE(CheckInvariants(b.doc()).empty());
}

TEST(PairingValidation, ReportLinesOfASmallSchedule) {
  ScheduleBuilder b;
  b.AddPairing({.number = 101, .credit = 300, .days = {2, 9, 16}});
  // Three days from the 29th: only the first two days' credit falls inside April.
  b.AddPairing({.number = 7, .length = 3, .credit = 900, .hardPerDay = 200, .days = {28}});
  // No days: reported as Never Operates, OPER 00 and a running total that does not change.
  b.AddPairing({.number = 55, .credit = 300});
  std::vector<std::string> expected{
      "Number of Pairings 3  Average Pairing Credit per day is 5:00",
      "",
      "====== Pairing Warnings Report ======",
      "",
      "Pair 0055  Never Operates ",
      "",
      "====== End of Pairing Warnings ======",
      "",
      "====== Begin Pairing Report ======",
      "Pairing Report for Apr 2026 Carry Over Removed from Running Total",
      "Pair 0101  Credit 05:00  Hard 04:00  OPER 03  Running Total 15:00",
      "Pair 0007  Credit 15:00  Hard 10:00  OPER 01  Running Total 25:00",
      "Pair 0055  Credit 05:00  Hard 04:00  OPER 00  Running Total 25:00",
      "Total Hours including Carry Over 30:00",
  };
  EXPECT_EQ(PairingValidationLines(b.doc()), expected);
}

TEST(PairingValidation, EmptyScheduleAverageIsZero) {
  // With no pairings the average is written as 0:00.
  ScheduleBuilder b;
  EXPECT_EQ(PairingValidationLines(b.doc()).front(),
            "Number of Pairings 0  Average Pairing Credit per day is 0:00");
}

TEST(PairingValidation, DoubleClickedLineNamesThePairing) {
  ScheduleBuilder b;
  b.AddPairing({.number = 101, .days = {2}});
  int seven = b.AddPairing({.number = 7, .days = {3}});
  // The copy shares number 7, yet a line for pair 0007 still maps to the first index, seven.
  b.AddCopy(seven, "FO");
  struct Case {
    const char* line;
    int32_t pairing;
  } cases[] = {
      {"Pair 0007  Credit 05:00  Hard 04:00  OPER 01  Running Total 5:00", seven},
      {"Pair 0055  Never Operates ", -1},
      {"Pairing Report for Apr 2026 Carry Over Removed from Running Total", -1},
      {"Number of Pairings 3  Average Pairing Credit per day is 5:00", -1},
      {"", -1},
      {"Pair ", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(PairingOfValidationLine(b.doc(), c.line), c.pairing) << c.line;
}

}  // namespace
}  // namespace qm
