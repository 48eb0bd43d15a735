/*
 * Tests reading CrewTrac BAW and LIN files back into a schedule. One test exports the captains'
 * April, clears every block of a second copy, imports, and compares each day's assignment, code
 * details and the pairings' occurrences; a second import then finds nothing free. The other test
 * checks refusals: a header of another month, a LIN file without a header, a missing LIN file, and
 * how LinPathOf forms the LIN path.
 */
#include "reports/crewtrac_import.h"

#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/crewtrac_export.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::CaptainsMonth;
using test::FakeUi;
using test::TempDir;

// The captains' April with the two codes it uses defined in its toolbox.
struct DefinedMonth : CaptainsMonth {
  // Both the exporting and the importing month get these two entries; VC and RB are the company
  // codes of the fixture's VAC and RES days.
  DefinedMonth() {
    Schedule& d = doc();
    d.absences[0] = TAbsence{.code = "VAC", .companyCode = "VC", .caption = "Vacation", .credit = 240};
    d.absences[1] =
        TAbsence{.code = "RES", .companyCode = "RB", .caption = "Reserve", .startTime = 1200, .endTime = 360};
    d.absenceCount = 2;
  }
  // Every block emptied and every occurrence open again, as before anything was assigned.
  void ClearBlocks() {
    Schedule& d = doc();
    for (int e = 0; e < d.employeeCount; ++e) {
      TPilot& emp = d.employees[e];
      emp.dayAssign.fill(kDayEmpty);
      for (auto& c : emp.dayCode) c.clear();
      for (auto& c : emp.dayCompanyCode) c.clear();
      for (auto& detail : emp.dayDetail) detail = {};
    }
    // Only held occurrences turn open; marked or already open ones keep their value.
    for (int p = 0; p <= d.lastPairIndex; ++p) {
      for (int32_t& s : d.pairings[p].daysOfOp) {
        if (s == kPairHeld) s = kPairOpen;
      }
    }
  }
};

TEST(CrewTracImport, ExportedBlocksComeBackToTheSameDays) {
  DefinedMonth exported;
  TempDir dir;
  exported.doc().fileName = dir.File("APR.qm2");
  FakeUi ui;
  const CrewTracResult files = ExportCrewTrac(exported.doc(), {.name = "X", .base = "V", .eqp = "8"}, ui);
  ASSERT_TRUE(files.done);

  DefinedMonth back;
  back.ClearBlocks();
  FakeUi importUi;
  const CrewTracImportResult r =
      ImportCrewTrac(back.doc(), files.bawPath, LinPathOf(files.bawPath), importUi);
  ASSERT_TRUE(r.read);
  EXPECT_TRUE(r.remarks.empty()) << r.remarks.front();
  // Four pairings: ALPHA days 1 and 28, BRAVO day 2, OPEN day 4. Four codes: ALPHA's three VAC
  // days, written as one record, come back one per day, plus BRAVO's reserve day 19.
  EXPECT_EQ(r.pairingsPlaced, 4);
  EXPECT_EQ(r.codesPlaced, 4);
  EXPECT_EQ(importUi.Texts("list"), std::vector<std::string>{"Placed 4 pairings and 4 codes. "});
  const Schedule& a = exported.doc();
  const Schedule& b = back.doc();
  for (int e = 0; e < a.employeeCount; ++e) {
    for (int d = 0; d < a.dayCount; ++d) {
      const TPilot& x = a.employees[e];
      const TPilot& y = b.employees[e];
      EXPECT_EQ(y.dayAssign[d], x.dayAssign[d]) << x.name << " day " << d;
      // Only code days carry a company code and start and duration to compare.
      if (x.dayAssign[d] != kDayCode) continue;
      EXPECT_EQ(y.dayCompanyCode[d], x.dayCompanyCode[d]) << x.name << " day " << d;
      EXPECT_EQ(y.dayDetail[d][kDetailStart], x.dayDetail[d][kDetailStart]) << x.name << " day " << d;
      EXPECT_EQ(y.dayDetail[d][kDetailDuration], x.dayDetail[d][kDetailDuration]) << x.name << " day " << d;
    }
  }
  for (int p = 0; p <= a.lastPairIndex; ++p) EXPECT_EQ(b.pairings[p].daysOfOp, a.pairings[p].daysOfOp);

  // Read again, nothing more fits: every day is taken and every occurrence held, and each is reported.
  const CrewTracImportResult again = ImportCrewTrac(back.doc(), files.bawPath, files.linPath, importUi);
  EXPECT_EQ(again.pairingsPlaced, 0);
  // Eight remarks: each of the four pairings and four codes is refused once.
  EXPECT_EQ(again.remarks.size(), 8u);
  EXPECT_EQ(again.remarks.front(), "ALPHA: pairing V0101 of day 2 could not be placed");
}

TEST(CrewTracImport, RefusesFilesOfAnotherMonthOrWithoutHeader) {
  DefinedMonth m;
  TempDir dir;
  test::WriteAll(dir.File("A.BAW"), "000012345 PV8001CA\r\n");
  // The header month 2605 differs from the schedule's April 2026.
  test::WriteAll(dir.File("A.LIN"), "0QK 2605PV8\r\n");
  FakeUi ui;
  EXPECT_FALSE(ImportCrewTrac(m.doc(), dir.File("A.BAW"), dir.File("A.LIN"), ui).read);
  EXPECT_EQ(ui.Messages(),
            std::vector<std::string>{"The CrewTrac files are for 05/26; the schedule is for 04/26"});
  test::WriteAll(dir.File("A.LIN"), "1PV8001L");
  EXPECT_FALSE(ImportCrewTrac(m.doc(), dir.File("A.BAW"), dir.File("A.LIN"), ui).read);
  EXPECT_FALSE(ImportCrewTrac(m.doc(), dir.File("A.BAW"), dir.File("none.LIN"), ui).read);
  EXPECT_EQ(ui.Messages().back(), "Cannot read " + dir.File("none.LIN"));
  // The extension is replaced or appended; the dot in the folder name is left alone.
  EXPECT_EQ(LinPathOf("/a.b/X.BAW"), "/a.b/X.LIN");
  EXPECT_EQ(LinPathOf("/a.b/X"), "/a.b/X.LIN");
}

}  // namespace
}  // namespace qm
