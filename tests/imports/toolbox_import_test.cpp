/*
 * Tests for LoadToolbox, which reads a toolbox file into the document's absence definitions,
 * toolbox date and airport table. Each outcome is a ToolboxLoadResult value, shown with one FakeUi
 * message on failure. The tests also check which of absenceCount, toolboxDate and airportTable
 * each failure leaves or clears. The file layout, traced from the cases, is a QMToolBox line, a
 * title, a date line and a definition count. Then come 13 lines per definition, an airport count
 * and four lines per airport.
 */
#include "imports/toolbox_import.h"

#include <gtest/gtest.h>

#include "imports/import_test_support.h"
#include "model/airport_table.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm::test {
namespace {

// Expected message text for the Corrupt result, compared exactly as written.
constexpr const char* kCorrupt = "Error Loading Absences. File may be Currupt";

// The TempDir and its file stay alive until LoadToolbox returns, because both are locals of this
// helper.
ToolboxLoadResult LoadText(Schedule& doc, const std::string& text, FakeUi& ui) {
  TempDir dir;
  const std::string path = dir.File("t.box");
  WriteAll(path, text);
  return LoadToolbox(doc, path, ui);
}

// Only definitions whose kind matches the document's crew kind are kept, in file order. The cabin
// document below receives the two others from the same file.
TEST(ToolboxImport, KeepsTheDefinitionsOfTheCrewKindInFileOrderAndBuildsTheAirportTable) {
  auto doc = AprilCaptains();
  FakeUi ui;
  EXPECT_EQ(LoadToolbox(*doc, ImportData("captains.box"), ui), ToolboxLoadResult::Loaded);
  EXPECT_TRUE(ui.events.empty());
  EXPECT_EQ(doc->toolboxDate, "March 2026");
  ASSERT_EQ(doc->absenceCount, 3);
  EXPECT_EQ(doc->absences[0].code, "VAC");
  EXPECT_EQ(doc->absences[1].code, "RSV");
  EXPECT_EQ(doc->absences[2].code, "TRN");
  const TAbsence& vac = doc->absences[0];
  EXPECT_EQ(vac.companyCode, "VC");
  EXPECT_EQ(vac.caption, "Vacation");
  EXPECT_EQ(vac.startTime, -1);  // 25:00 is no time of day
  // Times are held in minutes: 17:00 is 1020, the 7:30 credit is 450, and the TRN hard time of
  // 1:15 is 75.
  EXPECT_EQ(vac.endTime, 1020);
  EXPECT_EQ(vac.credit, 450);
  EXPECT_EQ((std::array{vac.containsDuty, vac.carsDuty, vac.includeCredit, vac.showInToolbox}),
            (std::array<uint8_t, 4>{0, 0, 1, 1}));
  const TAbsence& trn = doc->absences[2];
  EXPECT_EQ(trn.hardTime, 75);
  EXPECT_EQ((std::array{trn.containsDuty, trn.carsDuty, trn.includeCredit, trn.showInToolbox}),
            (std::array<uint8_t, 4>{1, 0, 0, 0}));
  // Each airport becomes four comma-terminated fields, and AirportTransitTime reads the third,
  // 00:30 for YYZ, as 30 minutes.
  EXPECT_EQ(doc->airportTable, "YYZ,05:00,00:30,Y,YUL,05:00,00:45,Y,YQR,06:00,00:40,N,");
  EXPECT_EQ(AirportTransitTime(doc->airportTable, "YYZ"), 30);
  EXPECT_EQ(doc->modified, 1);

  auto cabin = AprilCaptains(kFlightAttendants);
  EXPECT_EQ(LoadToolbox(*cabin, ImportData("captains.box"), ui), ToolboxLoadResult::Loaded);
  ASSERT_EQ(cabin->absenceCount, 2);
  EXPECT_EQ(cabin->absences[0].code, "CFA");
  EXPECT_EQ(cabin->absences[1].code, "FRS");
}

TEST(ToolboxImport, FailuresShowTheirMessageAndLeaveTheirState) {
  struct Case {
    const char* what;
    std::string text;
    ToolboxLoadResult result;
    const char* message;
    const char* toolboxDate;  // after the load
  };
  const std::string head = "QMToolBox\nTitle\nJune\n";
  const std::string oneDefinition = "VAC\nPilot\nVC\nVacation\n8:00\n16:00\n7:30\n0:00\nN\nN\nY\nY\n\n";
  // Each definition takes 13 lines: code, crew kind, company code, caption, start, end, credit,
  // hard time, four Y/N flags and a blank line.
  const Case cases[] = {
      {"trailing blank", "QMToolBox \nTitle\nJune\n1\n\n" + oneDefinition, ToolboxLoadResult::NotAToolbox,
       "Not a Valid ToolBox. Using default ToolBox. Import new ToolBox File.", "old"},
      {"empty file", "", ToolboxLoadResult::NotAToolbox,
       "Not a Valid ToolBox. Using default ToolBox. Import new ToolBox File.", "old"},
      {"no definitions", head + "0\n\n", ToolboxLoadResult::NoDefinitions, "No Absences to Load from File",
       "June"},
      {"no airports", head + "1\n\n" + oneDefinition + "0\n", ToolboxLoadResult::NoAirports,
       "No Airport Details to Load from File", "June"},
      {"ends in an airport", head + "1\n\n" + oneDefinition + "1\n\nYYZ\n05:00\n", ToolboxLoadResult::Corrupt,
       kCorrupt, ""},
      {"thousands declared", head + "5000\n\n" + oneDefinition, ToolboxLoadResult::Corrupt, kCorrupt, ""},
  };
  // Every case starts with two absences, an old date and a one-airport table. Only NoAirports
  // keeps the one definition it read; every other result leaves absenceCount at zero, and only
  // Corrupt clears the date.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = AprilCaptains();
    doc->absenceCount = 2;
    doc->toolboxDate = "old";
    doc->airportTable = "YUL,05:00,00:45,Y,";
    FakeUi ui;
    EXPECT_EQ(LoadText(*doc, c.text, ui), c.result);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(doc->toolboxDate, c.toolboxDate);
    EXPECT_EQ(doc->absenceCount, c.result == ToolboxLoadResult::NoAirports ? 1 : 0);
    EXPECT_EQ(doc->airportTable, "YUL,05:00,00:45,Y,");  // only a whole airport list replaces the table
  }
}

TEST(ToolboxImport, FileEndingInsideADefinitionLeavesNoDefinitions) {
  auto doc = AprilCaptains();
  FakeUi ui;
  EXPECT_EQ(LoadToolbox(*doc, ImportData("mid_block.box"), ui), ToolboxLoadResult::Corrupt);
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{kCorrupt});
  EXPECT_EQ(doc->absenceCount, 0);
  EXPECT_EQ(doc->toolboxDate, "");
}

TEST(ToolboxImport, CountsMayStandOnTheNextLineAndAtMost300DefinitionsAreKept) {
  // The count may come after a blank line and carry leading spaces; 302 definitions are declared
  // and all are present.
  std::string text = "QMToolBox\nTitle\nJune\n\n   302\n\n";
  for (int i = 0; i < 302; ++i)
    text += "C" + std::to_string(i) + "\nPilot\nXX\nCaption\n8:00\n16:00\n7:30\n0:00\nN\nN\nY\nY\n\n";
  text += "1\n\nYYZ\n05:00\n00:30\nY\n\n\n\n\n";
  auto doc = AprilCaptains();
  FakeUi ui;
  EXPECT_EQ(LoadText(*doc, text, ui), ToolboxLoadResult::Loaded);
  // Definitions beyond 300 are read past but not kept, so the airport list after them still fills
  // the table.
  EXPECT_EQ(doc->absenceCount, 300);
  EXPECT_EQ(doc->absences[299].code, "C299");
  EXPECT_EQ(ui.Messages(),
            std::vector<std::string>{
                "The ToolBox File holds more than 300 definitions. Only the first 300 were loaded."});
  EXPECT_EQ(doc->airportTable, "YYZ,05:00,00:30,Y,");
}

TEST(ToolboxImport, MissingFileChangesNothing) {
  auto doc = AprilCaptains();
  doc->absenceCount = 1;
  FakeUi ui;
  // An unopened file changes neither the absence count nor the modified flag.
  EXPECT_EQ(LoadToolbox(*doc, "/nonexistent/t.box", ui), ToolboxLoadResult::NotOpened);
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Unable to Open File /nonexistent/t.box"});
  EXPECT_EQ(doc->absenceCount, 1);
  EXPECT_EQ(doc->modified, 0);
}

}  // namespace
}  // namespace qm::test
