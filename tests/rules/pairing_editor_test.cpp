/*
 * Tests the pairing editor's logic without a window: the fields shown for a pairing, storing
 * edited fields and daily rows, the problem list and its question, day changes that unassign a
 * holder, the per-day properties with excluded credit, and the detail caption. Each test starts
 * from one two-day pairing held on one day, and goes through a fake UI that records messages and
 * questions and returns queued answers. Several tests build blocks or call PairingEdited first so
 * that the holder's credit and illegalities are recomputed.
 */
#include "model/pairing_editor.h"

#include <gtest/gtest.h>

#include "files/schedule_file.h"
#include "rules/assignment_engine.h"
#include "rules/build_blocks.h"
#include "rules/editor_effects.h"
#include "rules/pairing_properties.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ScheduleBuilder;

// An empty entry gives view access; only the all-lowercase and all-uppercase spellings unlock
// editing, so mixed case, truncation and padding are all rejected.
TEST(PairEditPassword, OnlyTheTwoFormsUnlock) {
  EXPECT_EQ(CheckPairEditPassword(""), PairEditAccess::View);
  EXPECT_EQ(CheckPairEditPassword("quince"), PairEditAccess::Edit);
  EXPECT_EQ(CheckPairEditPassword("QUINCE"), PairEditAccess::Edit);
  for (const char* wrong : {"Quince", "quinc", "quince ", " ", "QUINCe"}) {
    EXPECT_EQ(CheckPairEditPassword(wrong), PairEditAccess::Wrong) << wrong;
  }
}

// The fixture's pairing runs two days from 06:00 with 34:00 away and 10:00 credit, on days 3 and
// 10, and its employee holds it on day 10.
class PairingEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p = b.AddPairing(
        {.number = 345, .onTime = 360, .tafb = 2040, .length = 2, .credit = 600, .days = {3, 10}});
    e = b.AddEmployee("HOLDER");
    b.Hold(e, p, 10);
    // Setting up marks the document modified, so the flag is cleared here to let each test check
    // whether a store set it.
    doc().modified = 0;
  }
  Schedule& doc() { return b.doc(); }
  PairEditTexts Texts() { return PairingTexts(doc(), p); }

  ScheduleBuilder b;
  FakeUi ui;
  int p = 0;
  int e = 0;
};

TEST_F(PairingEditorTest, ShowingAPairingFillsTheFields) {
  const PairEditTexts t = Texts();
  // The number is padded to four digits; off is (360 + 2040) mod 1440 = 960, shown as 16:00.
  EXPECT_EQ(t.number, "0345");
  EXPECT_EQ(t.on, "06:00");
  EXPECT_EQ(t.off, "16:00");
  EXPECT_EQ(t.credit, "10:00");
  EXPECT_EQ(t.tafb, "034:00");
  EXPECT_EQ(t.length, "2");
  EXPECT_TRUE(t.days[3] && t.days[10] && !t.days[4]);
  EXPECT_EQ(DailyTextsOf(doc().pairings[p], 1), (DailyTexts{"08:00", "10:00", "04:00", "05:00"}));
  // A pairing with no credit shows empty fields and no day.
  doc().pairings[p].credit = 0;
  doc().pairings[p].number = 0;
  const PairEditTexts empty = Texts();
  EXPECT_EQ(empty.number, "0");
  EXPECT_EQ(empty.on, "");
  EXPECT_EQ(empty.tafb, "");
  EXPECT_FALSE(empty.days[3]);
}

// With editing off, every store call reports success but changes neither the pairing nor the
// modified flag, and asks nothing.
TEST_F(PairingEditorTest, ViewModeStoresNothing) {
  PairEditTexts t = Texts();
  t.number = "777";
  t.on = "07:00";
  const TPair before = doc().pairings[p];
  EXPECT_EQ(StorePairInfo(doc(), ui, p, t, false).outcome, PairStoreResult::Outcome::Stored);
  EXPECT_TRUE(StoreDailyData(doc().pairings[p], 0, {"01:00", "02:00", "03:00", "04:00"}, false));
  EXPECT_EQ(doc().pairings[p], before);
  EXPECT_EQ(doc().modified, 0);
  EXPECT_TRUE(ui.events.empty());
}

// On at 1410 plus 60 minutes reaches 1470, which crosses midnight, so off wraps to 30 and the
// length becomes 2.
TEST_F(PairingEditorTest, OnLateWithAnHourAwayGivesTwoDaysAndOffAfterMidnight) {
  PairEditTexts t = Texts();
  t.on = "23:30";
  t.tafb = "001:00";
  const PairStoreResult r = StorePairInfo(doc(), ui, p, t, true);
  ASSERT_EQ(r.outcome, PairStoreResult::Outcome::Stored) << r.problems;
  const TPair& q = doc().pairings[p];
  EXPECT_EQ(q.length, 2);
  EXPECT_EQ(q.offTime, 30);
  EXPECT_EQ(q.onTime, 1410);
  EXPECT_EQ(q.tafb, 60);
  EXPECT_EQ(doc().modified, 1);
}

TEST_F(PairingEditorTest, ProblemsAreListedAndTheAnswerDecides) {
  struct Case {
    std::string on, credit, tafb, number;
    bool anyDay;
    std::string problems;
  };
  // Each expected problem text is the labels of all failing fields joined in order; one entry can
  // carry several problems.
  const Case cases[] = {
      {"06:00", "10:00", "150:00", "345", true, "TAFB?  Calculated Length?"},
      {"24:00", "86:00", "034:00", "0", true, "Time On ? Credit ? Pair Number Not Valid 1-9999"},
      {"06:00", "10:00", "034:00", "10000", false, "Never Operates? Pair Number Not Valid 1-9999"},
      {":", "10:00", "034:00", "345", true, "Time On ? "},
  };
  for (const Case& c : cases) {
    PairEditTexts t = Texts();
    t.on = c.on;
    t.credit = c.credit;
    t.tafb = c.tafb;
    t.number = c.number;
    if (!c.anyDay) t.days.fill(false);
    FakeUi said;
    // Yes means the user wants to fix the entry, so the result is FixNow and nothing is stored;
    // the caption names the pairing's index padded to three digits.
    said.Answer(Ui::Answer::Yes);
    const PairStoreResult r = StorePairInfo(doc(), said, p, t, true);
    EXPECT_EQ(r.problems, c.problems);
    EXPECT_EQ(r.outcome, PairStoreResult::Outcome::FixNow);
    ASSERT_EQ(said.Questions(), std::vector<std::string>{c.problems + "- Fix Now?"});
    EXPECT_EQ(said.events[0].caption, "Errors in this Pairing at Index 000!");
  }
  // No goes on without storing.
  PairEditTexts t = Texts();
  t.number = "0";
  // No means the user gives up on the edit: the result is Unchanged and the old number stays.
  ui.Answer(Ui::Answer::No);
  EXPECT_EQ(StorePairInfo(doc(), ui, p, t, true).outcome, PairStoreResult::Outcome::Unchanged);
  EXPECT_EQ(doc().pairings[p].number, 345);
  EXPECT_EQ(doc().modified, 0);
}

TEST_F(PairingEditorTest, UncheckingAHeldDayTakesThePairingOffItsHolder) {
  // Day 10 is the held day, so dropping it removes the pairing from its holder; adding day 12
  // makes it open there.
  PairEditTexts t = Texts();
  t.days[10] = false;
  t.days[12] = true;
  const PairStoreResult r = StorePairInfo(doc(), ui, p, t, true);
  EXPECT_EQ(r.outcome, PairStoreResult::Outcome::Stored);
  EXPECT_EQ(r.removedFrom, std::vector<int32_t>{e});
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Removing Pairing 0345 from HOLDER"});
  EXPECT_EQ(ui.events[0].caption, "Change made to Days of Operation!");
  EXPECT_EQ(doc().employees[e].dayAssign[10], kDayEmpty);
  EXPECT_EQ(doc().pairings[p].daysOfOp[10], kPairNotOperating);
  EXPECT_EQ(doc().pairings[p].daysOfOp[12], kPairOpen);
  EXPECT_EQ(doc().pairings[p].daysOfOp[3], kPairOpen);
  // Clearing the employee's day and the pairing's day together keeps the schedule's cross-checks
  // consistent.
  EXPECT_TRUE(CheckInvariants(doc()).empty());
}

TEST_F(PairingEditorTest, DailyDataAreCheckedBeforeTheyAreStored) {
  TPair& q = doc().pairings[p];
  // The first field is parsed as the start time (07:15 is 435 minutes) and the fourth as the day's
  // credit (06:00 is 360).
  EXPECT_TRUE(StoreDailyData(q, 1, {"07:15", "11:00", "05:30", "06:00"}, true));
  EXPECT_EQ(q.startTime[1], 435);
  EXPECT_EQ(q.dayCredit[1], 360);
  for (const DailyTexts& bad :
       {DailyTexts{"24:00", "1:00", "1:00", "1:00"}, DailyTexts{"07:00", "18:01", "1:00", "1:00"},
        DailyTexts{"07:00", "1:00", "-1:00", "1:00"}}) {
    // Each bad row has one field out of range: a start of 24:00, a second field past 18:00, or a
    // negative third field.
    EXPECT_FALSE(StoreDailyData(q, 1, bad, true)) << bad[0] << " " << bad[1];
  }
  // A two-day pairing has duty days 0 and 1 only; the failed stores leave the earlier start of 435
  // in place.
  EXPECT_FALSE(StoreDailyData(q, 2, {"07:00", "1:00", "1:00", "1:00"}, true));  // not a duty day
  EXPECT_EQ(q.startTime[1], 435);
}

TEST_F(PairingEditorTest, AnEditedTimeRerunsValidationAndTheHoldersChecks) {
  // Building the blocks first gives the holder a credit of 600 from the held day, to compare after
  // the edit.
  ASSERT_EQ(BuildBlocks(doc(), ui, {}).outcome, BuildResult::Outcome::Built);
  const int32_t creditBefore = doc().employees[e].BlockCredit();
  ASSERT_EQ(creditBefore, 600);
  // A pairing that now goes invalid (no credit per duty day) and earns more.
  PairEditTexts t = Texts();
  t.credit = "12:00";
  ASSERT_EQ(StorePairInfo(doc(), ui, p, t, true).outcome, PairStoreResult::Outcome::Stored);
  doc().pairings[p].dayCredit[0] = 420;
  doc().pairings[p].dayCredit[1] = 300;
  // Daily credits of 420 + 300 match the new total of 720, so revalidation passes and the holder's
  // block credit follows the new total.
  PairingEdited(doc(), ui, p, {});
  EXPECT_EQ(doc().employees[e].BlockCredit(), 720);
  EXPECT_EQ(doc().pairings[p].valid, 1) << doc().pairings[p].validationMsg;
  // A duty start that makes the rest too short for the holder's next pairing is flagged at once.
  const int next = b.AddPairing({.number = 400, .onTime = 300, .tafb = 600, .days = {12}});
  b.Hold(e, next, 12);
  PairingEdited(doc(), ui, next, {});
  const std::string before = doc().employees[e].illegalities;
  t = Texts();
  t.on = "20:00";  // release on day 11 at 06:00, report on day 12 at 05:00
  ASSERT_EQ(StorePairInfo(doc(), ui, p, t, true).outcome, PairStoreResult::Outcome::Stored);
  PairingEdited(doc(), ui, p, {});
  // The later start shortens the rest before day 12, so the holder's illegality text changes and
  // is no longer empty.
  EXPECT_NE(doc().employees[e].illegalities, before);
  EXPECT_FALSE(doc().employees[e].illegalities.empty());
}

// Properties of one day of operation.
TEST_F(PairingEditorTest, PropertiesSetupCaptionAndExcludedCreditRule) {
  doc().groupCode = "YULA32CAV";
  const PairPropsSetup setup = SetUpPairProps(doc(), p, 10);
  // Day index 10 is shown as the 11th of the month.
  EXPECT_EQ(setup.caption, "Properties for V0345 on APR 11");
  EXPECT_TRUE(setup.excludedAllowed);
  EXPECT_EQ(setup.excludedText, "00:00");
  // Whether excluded credit is offered depends on the pairing number and the crew type: 512
  // refuses it, 345 and 445 allow it, and flight attendant schedules never offer it and show no
  // text.
  doc().pairings[p].number = 512;
  EXPECT_FALSE(SetUpPairProps(doc(), p, 10).excludedAllowed);
  doc().pairings[p].number = 445;
  EXPECT_TRUE(SetUpPairProps(doc(), p, 10).excludedAllowed);
  doc().crewType = kFlightAttendants;
  EXPECT_FALSE(SetUpPairProps(doc(), p, 10).excludedAllowed);
  EXPECT_EQ(SetUpPairProps(doc(), p, 10).excludedText, "");
}

TEST_F(PairingEditorTest, ExcludedCreditIsCheckedConfirmedAndCounted) {
  ASSERT_EQ(BuildBlocks(doc(), ui, {}).outcome, BuildResult::Outcome::Built);
  const PairPropsSetup setup = SetUpPairProps(doc(), p, 10);
  // Invalid, too large: the dialog stays open, the type is stored all the same.
  EXPECT_FALSE(ApplyPairProps(doc(), ui, p, 10, setup, kDayLineCheck, "1:99"));
  EXPECT_EQ(doc().pairings[p].dayProperty[10], kDayLineCheck);
  // 25:30 is 1530 minutes, more than the pairing's 600 of credit in the month.
  EXPECT_FALSE(ApplyPairProps(doc(), ui, p, 10, setup, kDayLineCheck, "25:30"));
  EXPECT_EQ(ui.Messages(),
            (std::vector<std::string>{
                "Invalid Excluded Credits Entry. Please Correct",
                "Excluded Credits is More Than Total Pairing Credits in this Month. Please Correct Entry"}));
  // No to the confirmation keeps it open; Yes stores and recomputes the holder's credit.
  ui.Answers({Ui::Answer::No, Ui::Answer::Yes});
  EXPECT_FALSE(ApplyPairProps(doc(), ui, p, 10, setup, kDayLineCheck, "02:30"));
  EXPECT_TRUE(ApplyPairProps(doc(), ui, p, 10, setup, kDayLineCheck, "02:30"));
  EXPECT_EQ(ui.Questions().at(0), "Confirm - Total Pairing Credit 10:00.  Excluded 02:30.  Included 07:30");
  // 02:30 is 150 minutes; the holder's block credit drops from 600 to 450.
  EXPECT_EQ(doc().pairings[p].excludedCredit[10], 150);
  EXPECT_EQ(doc().employees[e].BlockCredit(), 450);
  // The value already shown closes without a question.
  const std::size_t asked = ui.Questions().size();
  // Since the entry equals the value the setup shows, the dialog closes with no confirmation even
  // though the day type changes.
  EXPECT_TRUE(ApplyPairProps(doc(), ui, p, 10, SetUpPairProps(doc(), p, 10), kDayNormal, "02:30"));
  EXPECT_EQ(ui.Questions().size(), asked);
}

TEST_F(PairingEditorTest, CreditInTheMonthCountsOnlyDaysInsideIt) {
  doc().pairings[p].daysOfOp[29] = kPairOpen;
  // Day 29 starts on the month's last day, so only its first duty day, worth 300, falls inside;
  // starting on day 28 keeps both days and all 600.
  EXPECT_EQ(CreditInMonth(doc(), p, 29), 300);  // the second duty day is in May
  EXPECT_EQ(CreditInMonth(doc(), p, 28), 600);
}

TEST_F(PairingEditorTest, PropertiesSurviveSaveAndLoad) {
  const PairPropsSetup setup = SetUpPairProps(doc(), p, 10);
  ui.Answer(Ui::Answer::Yes);
  // 01:15 is stored as 75 minutes; both days' properties are written to a temporary file and read
  // back.
  ASSERT_TRUE(ApplyPairProps(doc(), ui, p, 10, setup, kDayRecurrentLck, "01:15"));
  ASSERT_TRUE(ApplyPairProps(doc(), ui, p, 3, SetUpPairProps(doc(), p, 3), kDayLineIndoc, "00:00"));
  test::TempDir dir;
  const std::string path = dir.File("props.qm2");
  ASSERT_TRUE(SaveSchedule(doc(), path, ScheduleFileKind::Schedule, ui));
  Schedule loaded;
  const LoadResult load = OpenSchedule(loaded, path, ui);
  ASSERT_TRUE(load.loaded && !load.damaged);
  EXPECT_EQ(loaded.pairings[p].dayProperty[10], kDayRecurrentLck);
  EXPECT_EQ(loaded.pairings[p].excludedCredit[10], 75);
  EXPECT_EQ(loaded.pairings[p].dayProperty[3], kDayLineIndoc);
  EXPECT_EQ(loaded.pairings[p].excludedCredit[3], 0);
}

TEST_F(PairingEditorTest, DetailCaptionSumsUpThePairing) {
  TPair& q = doc().pairings[p];
  q.offTime = 1380;
  q.restAfter = 660;
  q.position = "CA";
  q.fatUnits = 95;
  // OFF 23:00 plus a 660-minute rest gives LEGAL AT 10:00 the next day; 95 fat units are shown as
  // 01:35.
  EXPECT_EQ(PairDetailCaption(doc(), p),
            "ON 06:00 OFF 23:00 CREDIT 10:00 LEGAL AT 10:00 Type CA Fat Unit 01:35 Duty 20:00");
  doc().crewType = kFlightAttendants;
  q.offTime = 600;
  // Only the leading on, off, credit and legal-at parts are compared for the flight attendant
  // form.
  EXPECT_EQ(PairDetailCaption(doc(), p).substr(0, 46), "ON 06:00 OFF 10:00 CREDIT 10:00 LEGAL AT 22:00");
}

}  // namespace
}  // namespace qm
