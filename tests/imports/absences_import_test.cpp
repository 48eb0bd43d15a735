#include "imports/absences_import.h"

#include <gtest/gtest.h>

#include "imports/import_test_support.h"
#include "imports/summary_list.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm::test {
namespace {

// April captains with four employees; the first holds pairing 0 on day index 2.
std::unique_ptr<Schedule> WithRoster(int crewType = kCaptains) {
  auto doc = AprilCaptains(crewType);
  const int numbers[] = {100001, 100003, 100005, 99999};
  const char* names[] = {"J SMITH", "B JONES", "D ROY", "Z LAST"};
  doc->employeeCount = 4;
  for (int i = 0; i < 4; ++i) {
    doc->employees[i].empNumber = numbers[i];
    doc->employees[i].name = names[i];
  }
  doc->lastPairIndex = 0;
  doc->pairings[0].daysOfOp[2] = kPairHeld;
  doc->employees[0].dayAssign[2] = 0;
  return doc;
}

std::string AbsenceLine(int number, const std::string& entries, std::size_t length = 443) {
  return Record(length, {{0, std::to_string(number)}, {9, entries}});
}

bool ImportText(Schedule& doc, const std::string& text, FakeUi& ui, AbsenceImportOptions options = {}) {
  TempDir dir;
  const std::string path = dir.File("absp.ext");
  WriteAll(path, text);
  return ImportAbsences(doc, path, options, ui);
}

TEST(AbsencesImport, ExtractPutsTranslatedCodesAroundHeldPairings) {
  auto doc = WithRoster();
  FakeUi ui;
  ASSERT_TRUE(ImportAbsences(*doc, ImportData("yyzabsp.ext"), {}, ui));
  EXPECT_TRUE(ui.Questions().empty());  // a fresh schedule asks nothing
  EXPECT_EQ(doc->freshSchedule, 0);

  const TPilot& smith = doc->employees[0];
  for (int d : {0, 1, 3, 4}) {
    EXPECT_EQ(smith.dayAssign[d], kDayCode) << d;
    EXPECT_EQ(smith.dayCode[d], "VAC") << d;
    EXPECT_EQ(smith.dayCompanyCode[d], "VC") << d;
    EXPECT_EQ(smith.dayDetail[d][kDetailCredit], 170) << d;
  }
  EXPECT_EQ(smith.dayAssign[2], 0);  // the pairing stays
  EXPECT_EQ(smith.dayAssign[5], kDayEmpty);
  // A code without translation is put on the day with the company code and no values.
  EXPECT_EQ(smith.dayAssign[9], kDayCode);
  EXPECT_EQ(smith.dayCode[9], "XX");
  EXPECT_EQ(smith.dayDetail[9], (std::array<int32_t, 10>{360, 480, 0, 0, 0, 0, 0, 0, 0, 0}));

  const TPilot& jones = doc->employees[1];
  for (int d : {6, 7}) {
    EXPECT_EQ(jones.dayCode[d], "RA") << d;
    // start 23:00, end 02:00: 180 minutes; reserve, duty and CARs duty from the pilots' row.
    EXPECT_EQ(jones.dayDetail[d], (std::array<int32_t, 10>{1380, 180, 0, 0, 1, 1, 0, 1, 0, 0})) << d;
  }
  EXPECT_EQ(jones.dayCode[8], "SIM");
  EXPECT_EQ(jones.dayDetail[8], (std::array<int32_t, 10>{540, 360, 240, 0, 0, 1, 0, 1, 0, 0}));

  // First day after the last: nothing. The line after employee 99999 is not read.
  for (int d = 0; d < TPilot::kSlots; ++d) EXPECT_EQ(doc->employees[2].dayAssign[d], kDayEmpty) << d;
  EXPECT_EQ(doc->employees[3].dayCode[19], "VAC");

  ASSERT_EQ(ui.Texts("list").size(), 1u);
  EXPECT_EQ(ui.Texts("list")[0],
            "Cannot Assign Code VC in 1 J SMITH on day 03 Due Pairing Assigned. "
            "No Matching Code for XX. No Credit or Duty Info Recorded");
  EXPECT_EQ(ui.events.back().caption, "Warnings from Absences Extract Load");
  EXPECT_TRUE(CheckInvariants(*doc).empty());
}

// An extract that names nobody of the roster changes nothing and says so.
TEST(AbsencesImport, ExtractOfNobodyInTheRosterChangesNothing) {
  auto doc = WithRoster();
  doc->blocksBuilt = 1;
  FakeUi ui;
  EXPECT_FALSE(
      ImportText(*doc, AbsenceLine(123456, "VA0105") + "\n" + AbsenceLine(234567, "VA0105") + "\n", ui));
  EXPECT_EQ(
      ui.Messages(),
      (std::vector<std::string>{"No employee of the roster was found in this file. Nothing was changed."}));
  EXPECT_EQ(doc->blocksBuilt, 1);
  EXPECT_EQ(doc->modified, 0);
}

TEST(AbsencesImport, ConfirmationAndValidityQuestions) {
  // Not fresh: the confirmation is asked; No changes nothing.
  auto doc = WithRoster();
  doc->freshSchedule = 0;
  doc->blocksBuilt = 1;
  FakeUi ui;
  ui.Answer(Ui::Answer::No);
  EXPECT_FALSE(ImportAbsences(*doc, ImportData("yyzabsp.ext"), {}, ui));
  EXPECT_EQ(ui.Questions(),
            (std::vector<std::string>{"This will erase all conflicting Toolbox assignments. Proceed"}));
  EXPECT_EQ(ui.events[0].icon, Ui::Icon::Error);
  EXPECT_EQ(doc->employees[0].dayAssign[0], kDayEmpty);
  EXPECT_EQ(doc->blocksBuilt, 1);

  // The next month asks no confirmation; a first line of 442 characters asks the validity question.
  for (Ui::Answer answer : {Ui::Answer::No, Ui::Answer::Yes}) {
    auto next = WithRoster();
    next->freshSchedule = 0;
    FakeUi asked;
    asked.Answer(answer);
    AbsenceImportOptions options;
    options.nextMonth = true;
    EXPECT_EQ(ImportText(*next, AbsenceLine(100001, "VC010100000000", 442) + "\n", asked, options),
              answer == Ui::Answer::Yes);
    EXPECT_EQ(asked.Questions(),
              (std::vector<std::string>{
                  "This May Not Be a Valid Crew Absence Extract! Do You Want to Try Load it Anyway"}));
    EXPECT_EQ(next->employees[0].dayAssign[30], answer == Ui::Answer::Yes ? kDayCode : kDayEmpty);
  }
}

TEST(AbsencesImport, NextMonthDaysLandAfterTheMonth) {
  auto doc = WithRoster();
  FakeUi ui;
  AbsenceImportOptions options;
  options.nextMonth = true;
  ASSERT_TRUE(ImportAbsences(*doc, ImportData("next_month_absp.ext"), options, ui));
  const TPilot& e = doc->employees[0];
  for (int d = 0; d < TPilot::kSlots; ++d) {
    const bool expected = d == 30 || d == 60 || d == 61;  // days 01, 31, 32; day 33 has no slot
    EXPECT_EQ(e.dayAssign[d], expected ? kDayCode : (d == 2 ? 0 : kDayEmpty)) << d;
  }
}

TEST(AbsencesImport, DayNumbersOutsideTheMonthAreSkipped) {
  auto doc = WithRoster();
  FakeUi ui;
  ASSERT_TRUE(ImportText(*doc, AbsenceLine(100003, "VC000000000000VC309900000000VC-50200000000") + "\n", ui));
  const TPilot& e = doc->employees[1];
  for (int d = 0; d < TPilot::kSlots; ++d)
    EXPECT_EQ(e.dayAssign[d], d == 29 || d == 30 || d == 0 || d == 1 ? kDayCode : kDayEmpty) << d;
}

TEST(AbsencesImport, ReserveFlagFromDefinitionsOrTheDefaultTable) {
  struct Case {
    const char* what;
    int crewType;
    bool definitions;
    const char* companyCode;
    const char* code;
    int reserve, credit, cars, exclude;
  };
  const Case cases[] = {
      {"pilot default RA", kCaptains, false, "RA", "RA", 1, 0, 1, 0},
      {"cabin default RA", kFlightAttendants, false, "RA", "RA", 1, 240, 0, 0},
      {"cabin default VC", kFlightAttendants, false, "VC", "VAC", 0, 170, 0, 0},
      {"definition RTB for RA", kCaptains, true, "RA", "RTB", 0, 100, 1, 1},
      {"definition RSV for RA", kCaptains, true, "RK", "RSV", 1, 0, 0, 0},
      {"cabin definition for RK", kFlightAttendants, true, "RK", "RSV", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    auto doc = AprilCaptains(c.crewType);
    if (c.definitions) {
      doc->absenceCount = 2;
      doc->absences[0] = TAbsence{"RTB", "RA", "Return to base", 0, 0, 100, 0, 1, 1, 0, 1};
      doc->absences[1] = TAbsence{"RSV", "RK", "Reserve", 0, 0, 0, 0, 0, 0, 1, 1};
    }
    const AbsenceTranslation t = TranslateAbsenceCode(*doc, c.companyCode);
    ASSERT_TRUE(t.found) << c.what;
    EXPECT_EQ(t.code, c.code) << c.what;
    EXPECT_EQ(t.reserve, c.reserve) << c.what;
    EXPECT_EQ(t.credit, c.credit) << c.what;
    EXPECT_EQ(t.carsDuty, c.cars) << c.what;
    EXPECT_EQ(t.excludeCredit, c.exclude) << c.what;
  }
  auto doc = AprilCaptains();
  EXPECT_FALSE(TranslateAbsenceCode(*doc, "QQ").found);
}

TEST(AbsencesImport, WholeMonthOfLeaveMarksTheEmployee) {
  auto doc = WithRoster();
  FakeUi ui;
  ASSERT_TRUE(ImportText(
      *doc, AbsenceLine(100003, "LA013000000000") + "\n" + AbsenceLine(100005, "LA012900000000"), ui));
  EXPECT_EQ(doc->employees[1].bidReserveOrLOA, 1);
  EXPECT_EQ(doc->employees[2].bidReserveOrLOA, 0);
}

TEST(AbsencesImport, OversizedAndShortLinesAreHandled) {
  auto doc = WithRoster();
  FakeUi ui;
  ui.Answer(Ui::Answer::Yes);
  const std::string text = AbsenceLine(100003, "VC010100000000", 2000) + "\n" +
                           AbsenceLine(100005, "VC0", 12) + "\n" + "short\n" +
                           AbsenceLine(100001, "VC101000000000") + "\n";
  ASSERT_TRUE(ImportText(*doc, text, ui));
  EXPECT_EQ(doc->employees[1].dayAssign[0], kDayCode);
  EXPECT_EQ(doc->employees[2].dayAssign[0], kDayEmpty);
  EXPECT_EQ(doc->employees[0].dayAssign[9], kDayEmpty);  // after the short line nothing is read
}

TEST(SummaryList, TextIsCutAtFullStops) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"No Matching Code for XX. No Credit or Duty Info RecordedCannot Assign Code VC in 1 J SMITH on day 03 "
       "Due "
       "Pairing Assigned. ",
       {"No Matching Code for XX",
        " No Credit or Duty Info RecordedCannot Assign Code VC in 1 J SMITH on day 03 Due Pairing Assigned"}},
      {".starts with a stop.", {"", "starts with a stop"}},
      {"no stop at all", {}},
      {"", {}},
      {"a..b", {"a", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitListText(c.text), c.lines) << c.text;
  EXPECT_EQ(ListClipboardText({"a", " b"}), "a\n b\n");
}

}  // namespace
}  // namespace qm::test
