// The month summary, the pairing report and the training report on the captains' April.
#include <gtest/gtest.h>

#include <algorithm>

#include "report_fixture.h"
#include "reports/blocks_text.h"
#include "reports/global_summary.h"
#include "reports/pairing_report.h"
#include "reports/training_report.h"
#include "rules/block_totals.h"
#include "rules/employee_info.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::CaptainsMonth;

TEST(GlobalSummary, LinesOfTheCaptainsMonth) {
  CaptainsMonth m;
  Schedule& doc = m.doc();
  doc.employees[m.alpha].SetBlockCredit(4900);  // above the maximum: gives 4:10 back to the pool
  doc.employees[m.alpha].creditCarriedIn = 90;
  doc.employees[m.bravo].SetBlockCredit(4600);  // completed, leaves the pool
  doc.employees[m.open].SetBlockCredit(300);    // the pool of 9:10 cannot bring it up to 75:00
  TPilot& charlie = doc.employees[m.charlie];
  charlie.minBlockOverride = 3000;
  charlie.maxBlockOverride = 3600;
  charlie.SetBlockCredit(3300);  // a completed reduced block
  const std::vector<std::string> expected = {
      "   40:00  Pairing Credit for Current Month",
      "",
      "   45:00  Pairing Credit for Month with Overlap",
      "",
      "    5:00  Hours currently in Open",
      "",
      "Last Blockholder is BRAVO with 09:10 in open",
      "",
      "   76:40  Avg for Completed Regular Blocks",
      "",
      "   55:00  Avg for Completed Reduced Blocks",
      "",
      "    1:30  Carry In",
      "",
      "    2:00  Draft Credits",
      "",
      "    0:00  Misc Hours",
      "",
      "   12:00 in 003 Occurrences of VAC",
      "    0:00 in 001 Occurrences of RES",
      "--------",
      "   55:30  Total Credits for Month",
      "",
      "   28:40  Total Hard Time",
      "",
      "Average Pairing Credit per day is 5:00",
  };
  EXPECT_EQ(GlobalSummaryLines(doc), expected);
  EXPECT_EQ(GlobalSummaryClipboardText({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(GlobalSummary, FirstOfficersReserveMarkedPairingsAndEmptyMonth) {
  test::ScheduleBuilder b(kFirstOfficers);
  const int p = b.AddPairing({.length = 3, .credit = 900, .days = {28, 5}});
  b.doc().pairings[p].daysOfOp[28] = -kPairOpen;  // marked for a second captain, two days inside
  b.doc().pairings[p].hardTime = {};
  const std::vector<std::string> lines = GlobalSummaryLines(b.doc());
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "   15:00  Pairing Credit for Current Month");
  EXPECT_EQ(lines[2], "   10:00  Pairing Credit Reserved for Two Capt Pairings");
  EXPECT_EQ(lines[4], "   15:00  Pairing Credit for Month with Overlap");
  EXPECT_EQ(lines[8], "No Blocks");
  EXPECT_EQ(lines.back(), "Average Pairing Credit per day is 5:00");

  test::ScheduleBuilder empty;
  const std::vector<std::string> none = GlobalSummaryLines(empty.doc());
  EXPECT_EQ(none[0], "    0:00  Pairing Credit for Current Month");
  EXPECT_EQ(none[6], "No Blocks");
  EXPECT_EQ(none.back(), "Average Pairing Credit per day is 0:00");
}

TEST(PairingReport, RunningTotalsAndOccurrencesTable) {
  CaptainsMonth m;
  Schedule& doc = m.doc();
  doc.routeSummary = "ROUTES";
  // A two-day pairing that spills overnight goes to C/D, a seven-day one to Seven+; a marked day counts
  // for OP and the totals but not in the table.
  const int cd = m.b.AddPairing(
      {.number = 201, .length = 2, .credit = 0, .hardPerDay = 0, .days = {0}, .spillsOvernight = 1});
  const int seven =
      m.b.AddPairing({.number = 202, .length = 7, .credit = 0, .hardPerDay = 0, .days = {0, 1}});
  doc.pairings[seven].daysOfOp[1] = -kPairOpen;
  (void)cd;
  const std::string body = PairingReportBody(doc);
  const std::string head =
      "Pairing Report for Apr 2026 Carry Over Removed from Running Total\r\n\r\n"
      "Pair 0101  Credit 05:00  Hard 04:00  OP 03  RT 15:00\r\n"
      "Pair 0102  Credit 15:00  Hard 10:00  OP 02  RT 40:00\r\n"
      "Pair 0201  Credit 00:00  Hard 00:00  OP 01  RT 40:00\r\n"
      "Pair 0202  Credit 00:00  Hard 00:00  OP 02  RT 40:00\r\n"
      "\r\n"
      "Total Hours including Carry Over 45:00\r\n\r\n"
      "Pairing Occurances Report\r\n\r\n"
      "        One    Two    Three  Four   Five   Six    C/D    Seven+\r\n"
      " 01 WE    0      0      0      0      0      0      1      1    \r\n"
      " 02 TH    1      0      0      0      0      0      0      0    \r\n"
      " 03 FR    0      0      1      0      0      0      0      0    \r\n";
  EXPECT_EQ(body.substr(0, head.size()), head);
  EXPECT_NE(body.find(" 29 WE    0      0      1      0      0      0      0      0    \r\n"
                      " 30 TH    0      0      0      0      0      0      0      0    \r\n\r\n"),
            std::string::npos);
  EXPECT_EQ(body.size(), head.size() + 27 * 66 + 2);
  EXPECT_EQ(PairingReportText(doc), body + "\n\nROUTES");
}

// The table's length classes come from the pairings' length and times, not from what the validation pass
// leaves behind: a schedule just opened (adjusted length 0, no overnight mark) gives the same table.
TEST(PairingReport, OccurrencesTableBeforeAndAfterValidation) {
  test::ScheduleBuilder b;
  // Two days released at 01:30: occupies one day (One). Two days from 22:00 for 13:20, released 11:20
  // the next day: spills overnight (C/D). Three days (Three), one occurrence held. Eight days (Seven+),
  // its second day marked for the crew complement (not counted).
  b.AddPairing({.number = 301, .onTime = 480, .tafb = 1440 + 1050, .length = 2, .days = {0, 2}});
  b.AddPairing({.number = 302, .onTime = 1320, .tafb = 800, .length = 2, .days = {1}});
  const int three = b.AddPairing({.number = 303, .onTime = 420, .tafb = 3000, .length = 3, .days = {0, 1}});
  const int eight =
      b.AddPairing({.number = 304, .onTime = 480, .tafb = 7 * 1440 + 600, .length = 8, .days = {2, 3}});
  Schedule& doc = b.doc();
  doc.pairings[three].daysOfOp[1] = kPairHeld;
  doc.pairings[eight].daysOfOp[3] = -kPairOpen;
  for (int p = 0; p <= doc.lastPairIndex; ++p) {
    doc.pairings[p].adjLength = 0;
    doc.pairings[p].spillsOvernight = 0;
  }
  const std::string table =
      "        One    Two    Three  Four   Five   Six    C/D    Seven+\r\n"
      " 01 WE    1      0      1      0      0      0      0      0    \r\n"
      " 02 TH    0      0      1      0      0      0      1      0    \r\n"
      " 03 FR    1      0      0      0      0      0      0      1    \r\n"
      " 04 SA    0      0      0      0      0      0      0      0    \r\n";
  const std::string opened = PairingReportBody(doc);
  EXPECT_NE(opened.find(table), std::string::npos) << opened;
  for (int p = 0; p <= doc.lastPairIndex; ++p) doc.pairings[p].Validate(doc.dayCount, doc.airportTable);
  EXPECT_EQ(doc.pairings[0].adjLength, 1);
  EXPECT_EQ(doc.pairings[1].spillsOvernight, 1);
  EXPECT_EQ(PairingReportBody(doc), opened);
}

// A draft credit the dialog could not read is stored as -1, "not set": no sum counts it and every text
// that shows the draft credit leaves it blank.
TEST(DraftCredit, NotSetEntersNoSumAndShowsBlank) {
  CaptainsMonth m;
  Schedule& doc = m.doc();
  test::FakeUi ui;
  doc.employees[m.bravo].draftCredit = -1;
  // BRAVO: V0102 (15:00) and a reserve day without credit.
  EXPECT_EQ(ComputeCredit(doc, ui, m.bravo, false), 900);
  EXPECT_EQ(doc.employees[m.bravo].BlockCredit(), 900);
  const std::vector<std::string> summary = GlobalSummaryLines(doc);
  EXPECT_NE(std::find(summary.begin(), summary.end(), "    0:00  Draft Credits"), summary.end());
  const std::string lines = CrewLinesText(doc, "APR26");
  const std::size_t bravo = lines.find("BRAVO");
  ASSERT_NE(bravo, std::string::npos);
  EXPECT_EQ(lines.substr(lines.find("DC  ", bravo), 11), "DC         ");
  EXPECT_EQ(EmployeeInfoOf(doc, m.bravo).draftCredit, "");
  doc.employees[m.bravo].draftCredit = 0;  // set, and zero: shown
  EXPECT_EQ(EmployeeInfoOf(doc, m.bravo).draftCredit, "00:00");
}

TEST(TrainingReport, IndocAndCheckLinesWithTotals) {
  CaptainsMonth m;
  Schedule& doc = m.doc();
  doc.pairings[m.p0].dayProperty[1] = kDayLineIndoc;
  doc.pairings[m.p1].dayProperty[2] = kDayLineCheck;
  doc.pairings[m.p1].dayProperty[28] = kDayRecurrentLck;  // neither listed nor counted
  EXPECT_EQ(TrainingReportText(doc),
            "Quillmarshal Training Report\n"
            "YULE75CAV,20260401,20260430\n"
            "INDOC,000012345,V 101,20260402\n"
            "CHECK,000023456,V 102,20260403\n"
            "TOTAL CREDIT MINS,INDOC,00000300,CHECK,00000900\n");

  // A short group code: right-aligned, and the pairing's own base letter names it.
  test::ScheduleBuilder b(kCaptains, Date::Make(28, 12, 2026), Date::Make(3, 1, 2027));
  b.doc().groupCode = "YUL";
  const int p = b.AddPairing({.number = 7, .days = {4}, .prefix = "W8"});
  const int e = b.AddEmployee("ANNE", 7);
  b.Hold(e, p, 4);
  b.doc().pairings[p].dayProperty[4] = kDayLineCheck;
  EXPECT_EQ(TrainingReportText(b.doc()),
            "Quillmarshal Training Report\n"
            "      YUL,20261228,20270103\n"
            "CHECK,000000007,W   7,20270101\n"
            "TOTAL CREDIT MINS,INDOC,00000000,CHECK,00000300\n");

  test::TempDir dir;
  test::FakeUi ui;
  EXPECT_TRUE(WriteTrainingReport(b.doc(), dir.File("t.csv"), ui));
  EXPECT_EQ(test::ReadAll(dir.File("t.csv")), TrainingReportText(b.doc()));
  EXPECT_TRUE(ui.events.empty());
  EXPECT_FALSE(WriteTrainingReport(b.doc(), dir.File("missing/t.csv"), ui));
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Cant create file for Exporting Data"});
}

}  // namespace
}  // namespace qm
