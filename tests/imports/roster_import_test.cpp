/*
 * Tests for ImportRoster, which fills doc->employees and employeeCount from an employee extract
 * file for the document's crew group. The tests check the fields decoded from each taken line,
 * including qualification codes mapped to specialQual and reduced-block overrides. They also cover
 * the validity question, imports that leave the roster unchanged, duplicate employee numbers,
 * lines too short, and the 1000-employee capacity. Messages and questions are read back from
 * FakeUi, and several tests write their own extract lines built by Person into a TempDir.
 */
#include "imports/roster_import.h"

#include <gtest/gtest.h>

#include "imports/import_test_support.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm::test {
namespace {

TEST(RosterImport, CaptainExtractTakesTheGroupInFileOrderUntilABlankLine) {
  auto doc = AprilCaptains();
  // The document's reduced block values are what an employee with the LCRB code receives, as the D
  // ROY row expects 2400, 2700 and 21.
  doc->reducedMin = 2400;
  doc->reducedMax = 2700;
  doc->reducedMinDaysOff = 21;
  FakeUi ui;
  ASSERT_TRUE(ImportRoster(*doc, ImportData("yyzperp.ext"), ui));
  EXPECT_TRUE(ui.events.empty());

  struct Row {
    int number;
    const char* name;
    int specialQual, minBlock, maxBlock, minDaysOff, trn, ageMed, noTZ, noYCG;
  };
  const Row rows[] = {
      {100001, "J SMITH", 4, 4800, 5100, 0, 0, 0, 0, 0},   // LALC, lower case in the file
      {100003, "B JONES", 3, 4800, 5100, 0, 0, 0, 0, 0},   // LA
      {100005, "D ROY", 1, 2400, 2700, 21, 0, 0, 0, 0},    // LCRB: reduced block
      {100006, "E GAGNON", 3, 4800, 5100, 0, 0, 0, 0, 0},  // ALAB: LA across two codes
      {100007, "F LEE", 0, 0, 0, 0, 1, 3, 1, 1},           // ZTARMRPTPC
      {100008, "G PARK", 2, 0, 0, 0, 0, 0, 0, 0},          // LB
  };
  // The blank line ends the group, so the extract's later lines are never read.
  ASSERT_EQ(doc->employeeCount, 6);  // the line after the blank line is not read
  for (int i = 0; i < 6; ++i) {
    const TPilot& e = doc->employees[i];
    const Row& r = rows[i];
    EXPECT_EQ(e.empNumber, r.number) << i;
    EXPECT_EQ(e.name, r.name) << i;
    EXPECT_EQ(e.specialQual, r.specialQual) << r.name;
    EXPECT_EQ(e.minBlockOverride, r.minBlock) << r.name;
    EXPECT_EQ(e.maxBlockOverride, r.maxBlock) << r.name;
    EXPECT_EQ(e.minDaysOffOverride, r.minDaysOff) << r.name;
    EXPECT_EQ(e.trn, r.trn) << r.name;
    EXPECT_EQ(e.ageMedFlags, r.ageMed) << r.name;
    EXPECT_EQ(e.noTZ, r.noTZ) << r.name;
    EXPECT_EQ(e.noYCG, r.noYCG) << r.name;
  }
  // Qualification codes are kept as read, padded with spaces to 12 characters.
  EXPECT_EQ(doc->employees[0].quals, "LALC        ");
}

TEST(RosterImport, CabinExtractMatchesTheBaseOnly) {
  // A cabin document is matched on its base alone, and its reduced maximum of 3000 reaches the
  // first employee's maxBlockOverride.
  auto doc = AprilCaptains(kFlightAttendants);
  doc->reducedMin = 2400;
  doc->reducedMax = 3000;
  doc->reducedMinDaysOff = 12;
  FakeUi ui;
  ASSERT_TRUE(ImportRoster(*doc, ImportData("yyzperc.ext"), ui));
  ASSERT_EQ(doc->employeeCount, 3);
  const TPilot& french = doc->employees[0];
  EXPECT_EQ(french.name, "A MARTIN");
  EXPECT_EQ(french.ageMedFlags, 1);
  EXPECT_EQ(french.specialQual, 0);
  EXPECT_EQ(french.maxBlockOverride, 3000);
  EXPECT_EQ(doc->employees[1].empNumber, 200002);
  EXPECT_EQ(doc->employees[1].specialQual, 2);  // IT: no FAMs
  EXPECT_EQ(doc->employees[2].empNumber, 200004);
}

TEST(RosterImport, ValidityQuestionOnAnOddSecondLine) {
  // Each answer is tried on a fresh document. Yes loads the two employees and returns true, while
  // No returns false and leaves the count at zero.
  for (Ui::Answer answer : {Ui::Answer::Yes, Ui::Answer::No}) {
    auto doc = AprilCaptains();
    FakeUi ui;
    ui.Answer(answer);
    EXPECT_EQ(ImportRoster(*doc, ImportData("second_line_101.ext"), ui), answer == Ui::Answer::Yes);
    ASSERT_EQ(ui.Questions().size(), 1u);
    EXPECT_EQ(ui.Questions()[0],
              "This May Not Be a Valid Employee Record Extract! Do You Want to Try Load it Anyway");
    EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
    EXPECT_EQ(ui.events[0].buttons, Ui::Buttons::YesNo);
    EXPECT_EQ(doc->employeeCount, answer == Ui::Answer::Yes ? 2 : 0);  // No: the empty roster stays
  }
}

// An import that reads no employee of the group leaves the roster (and its blocks) as it was.
TEST(RosterImport, RefusalsAndFilesWithoutTheGroupLeaveTheRosterUnchanged) {
  // A first load gives six employees, and a day assignment is then set by hand so that any roster
  // replacement in the later calls would show.
  auto doc = AprilCaptains();
  FakeUi ui;
  ASSERT_TRUE(ImportRoster(*doc, ImportData("yyzperp.ext"), ui));
  ASSERT_EQ(doc->employeeCount, 6);
  doc->employees[0].dayAssign[3] = kDayCode;
  auto unchanged = [&doc] {
    EXPECT_EQ(doc->employeeCount, 6);
    EXPECT_EQ(doc->employees[0].name, "J SMITH");
    EXPECT_EQ(doc->employees[0].dayAssign[3], kDayCode);
  };

  FakeUi other;
  // The message names the group that was searched for and the groups the file does hold.
  EXPECT_FALSE(ImportRoster(*doc, ImportData("other_groups.ext"), other));
  EXPECT_EQ(
      other.Messages(),
      (std::vector<std::string>{
          "No employee of the crew group YYZDH8CA was found in this file (it lists YYZDH8FO, YULDH8CA). The "
          "roster is unchanged."}));
  unchanged();

  FakeUi prg;  // a pairing file chosen as the roster, and loaded anyway
  prg.Answer(Ui::Answer::Yes);
  // The pairing file is loaded after a Yes answer, yet it yields no employee of the group, so the
  // call returns false.
  EXPECT_FALSE(ImportRoster(*doc, ImportData("captains_apr.prg"), prg));
  EXPECT_EQ(prg.Questions().size(), 1u);
  unchanged();

  // With the group code set to exactly this string, the extract that loaded six employees yields
  // none.
  doc->groupCode = "YYZDH8CA";
  EXPECT_FALSE(ImportRoster(*doc, ImportData("yyzperp.ext"), ui));
  unchanged();

  doc->groupCode = "YYZDH8CAZ";
  FakeUi missing;
  // A path that cannot be opened produces one message, with the system's error text and the
  // caption checked below.
  EXPECT_FALSE(ImportRoster(*doc, "/nonexistent/yyzperp.ext", missing));
  ASSERT_EQ(missing.events.size(), 1u);
  EXPECT_EQ(missing.events[0].text, "/nonexistent/yyzperp.ext: No such file or directory");
  EXPECT_EQ(missing.events[0].caption, "Unable to Open File");
  unchanged();
}

// Builds one extract line: a 9-digit number, a name at column 9, one character at 29 and the group
// code at 31, padded to length characters.
std::string Person(int number, const std::string& group, std::size_t length = 102) {
  return Record(length, {{0, Num(number, 9)}, {9, "NAME"}, {29, "X"}, {31, group}});
}

TEST(RosterImport, AnEmployeeNumberListedTwiceIsKeptAndReported) {
  auto doc = AprilCaptains();
  TempDir dir;
  const std::string path = dir.File("twice.ext");
  WriteAll(path, Person(7, "YYZDH8CA") + "\n" + Person(8, "YYZDH8CA") + "\n" + Person(7, "YYZDH8CA") + "\n");
  FakeUi ui;
  ASSERT_TRUE(ImportRoster(*doc, path, ui));
  EXPECT_EQ(doc->employeeCount, 3);
  ASSERT_EQ(ui.events.size(), 1u);
  // Rows are counted from 1 in file order, and both lines with number 7 stay in the roster.
  EXPECT_EQ(ui.events[0].text, "Employee Number 7 Listed Twice (Rows 1 and 3), Both Kept.");
  EXPECT_EQ(ui.events[0].caption, "Warnings from Roster Extract Load");
}

TEST(RosterImport, TakenLineTooShortForItsQualificationsStopsWithAnError) {
  auto doc = AprilCaptains();
  TempDir dir;
  const std::string path = dir.File("short.ext");
  // The third line is only 76 characters long, shorter than the 102 the other lines use.
  WriteAll(path, Person(1, "YYZDH8CA") + "\n" + Person(2, "YYZDH8CA") + "\n" + Person(3, "YYZDH8CA", 76) +
                     "\n" + Person(4, "YYZDH8CA") + "\n");
  FakeUi ui;
  EXPECT_FALSE(ImportRoster(*doc, path, ui));
  EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"File Error - Unable to Load Roster from this file."}));
  EXPECT_EQ(ui.events.back().icon, Ui::Icon::Error);
  // The two lines read before the short one stay loaded, and the fourth is never reached.
  EXPECT_EQ(doc->employeeCount, 2);
}

TEST(RosterImport, RosterStopsAtItsCapacity) {
  auto doc = AprilCaptains();
  TempDir dir;
  const std::string path = dir.File("big.ext");
  std::string text;
  for (int i = 1; i <= 1001; ++i) text += Person(i, "YYZDH8CA") + "\n";
  text += Person(5000, "YYZDH8CA", 600) + "\n";  // an oversized line is cut, not overrun
  WriteAll(path, text);
  FakeUi ui;
  EXPECT_FALSE(ImportRoster(*doc, path, ui));
  EXPECT_EQ(ui.Messages(),
            (std::vector<std::string>{"Maximum Number of Employees Reached. Not all Employees Loaded"}));
  // Only the first 1000 lines are taken, so employees[999] holds number 1000.
  EXPECT_EQ(doc->employeeCount, 1000);
  EXPECT_EQ(doc->employees[999].empNumber, 1000);
}

}  // namespace
}  // namespace qm::test
