#include "reports/crewtrac_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "report_fixture.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::CaptainsMonth;
using test::FakeUi;
using test::LinRecord;
using test::ReadAll;
using test::TempDir;

const std::string k20 = std::string(20, ' ');
const std::string k12 = std::string(12, ' ');
const std::string kHeadTail = "01" + std::string(48, ' ');

TEST(CrewTracExport, WritesBawAndLinRecordsOfACaptainsMonth) {
  CaptainsMonth m;
  Schedule& doc = m.doc();
  doc.employees[m.alpha].SetBlockCredit(1620);
  doc.employees[m.bravo].SetBlockCredit(1020);
  doc.employees[m.open].SetBlockCredit(300);
  doc.employees[m.alpha].prevDay[31][kPrevHardTime] = 30;  // carried in on the month's first day
  TempDir dir;
  doc.fileName = dir.File("APR26.qm2");
  FakeUi ui;
  CrewTracResult r = ExportCrewTrac(doc, {.name = "AP26V8CAEXTRA", .base = "V", .eqp = "8"}, ui);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(r.bawPath, dir.File("Export/AP26V8CA.BAW"));
  EXPECT_EQ(r.linPath, dir.File("Export/AP26V8CA.LIN"));
  // The two files and nothing else (no temporary file left beside them).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("Export")),
                          std::filesystem::directory_iterator()),
            2);

  EXPECT_EQ(ReadAll(r.bawPath),
            "000012345 PV8001CA\r\n"
            "000023456 PV8002CA\r\n"
            "000000000 PV8003CA\r\n"
            "000034567 PV8004CA\r\n");

  const std::string expected =
      LinRecord("0QK 2604PV8") +
      // ALPHA: hard 0:30 carried in + 4:00 + 3 x 3:20; VAC days 10-12 April in one record.
      LinRecord("1PV8001L08701620CA" + kHeadTail + "10QK  V0101 260402" + k20 + "99VC  " + k12 +
                "26041000002604121440" + "10QK  V0102 260429" + k20) +
      // BRAVO: the draft-credit day on the first free day; the reserve day past midnight ends the next day.
      LinRecord("1PV8002P06001020CA" + kHeadTail + "99DC  " + k12 + "26040207202604020721" +
                "10QK  V0102 260403" + k20 + "R2QK  " + k12 + "26042012002604210360") +
      LinRecord("1PV8000O02400300CA" + kHeadTail + "10QK  V0101 260405" + k20) +
      LinRecord("1PV8004L00000000CA" + kHeadTail);
  const std::string lin = ReadAll(r.linPath);
  EXPECT_EQ(lin, expected);
  EXPECT_EQ(lin.size(), 5u * 1322u);

  EXPECT_EQ(r.summary,
            (std::vector<std::string>{"Blk 3 is Exported as OpenTime. Emp Num is 0",
                                      "Blk 4 Capt Pairings-LineIndoc. Not Exported", "Export Completed"}));
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Finished Exporting to CrewTrac format"});
  EXPECT_TRUE(ui.Questions().empty());
  // The draft-credit day was put on a copy; the schedule is unchanged.
  EXPECT_EQ(doc.employees[m.bravo].dayAssign[1], kDayEmpty);
  EXPECT_EQ(doc.employees[m.capt].exported, 0);
  EXPECT_EQ(doc.employees[m.charlie].exported, 1);
}

TEST(CrewTracExport, CabinCrewOnlyReserveBlocksAndFaPositions) {
  test::ScheduleBuilder b(kFlightAttendants, Date::Make(28, 12, 2026), Date::Make(3, 1, 2027));
  Schedule& doc = b.doc();
  const int p = b.AddPairing({.number = 7, .days = {4}});
  const int fa = b.AddCopy(p, "FA");
  const int reserve = b.AddEmployee("RESERVE", 501);
  const int line = b.AddEmployee("LINEHOLDER", 502);
  b.Hold(reserve, fa, 4);
  b.Code(reserve, 1, {.code = "RES", .companyCode = "RB", .start = 1200, .duration = 600, .reserve = true});
  b.Code(reserve, 5, {.code = "TRN", .companyCode = "TR", .start = -5, .duration = 60});
  b.Code(reserve, 6, {.code = "OFF", .companyCode = "--"});
  b.Hold(line, p, 4);
  doc.employees[reserve].draftCredit = 60;  // cabin crew get no draft-credit day
  TempDir dir;
  doc.fileName = dir.File("DEC.qm2");
  FakeUi ui;
  ui.Answer(Ui::Answer::Yes);
  CrewTracResult r = ExportCrewTrac(
      doc, {.name = "JA27V8C8", .base = "V", .eqp = "8", .crew = ExportCrew::FlightAttendants}, ui);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(ui.Questions(),
            std::vector<std::string>{"Do you want to Export ONLY Reserve and Partial Blocks"});
  EXPECT_EQ(ReadAll(r.bawPath), "000000501 FV8001PU\r\n");
  // The month of 12 January 2027 (day 0 + 15); the reserve day past midnight on a cabin schedule ends at
  // 1440 of its own day; a start before midnight is written 0001 to 1440.
  EXPECT_EQ(ReadAll(r.linPath),
            LinRecord("0QK 2701FV8") +
                LinRecord("1FV8001P02400000PU" + kHeadTail + "R2QK  " + k12 + "26122912002612291440" +
                          "10QKFAV0007 270101" + k20 + "99TR  " + k12 + "27010200012701021440"));
  EXPECT_EQ(r.summary, (std::vector<std::string>{"LINEHOLDER. Not Exported", "Export Completed"}));
}

TEST(CrewTracExport, FirstOfficersWithACaptainPairingLine) {
  // The pairing line of the second-captain copies (number -1) is listed but not exported; a block whose
  // draft credit follows carried-in duty gets its day after that duty.
  test::ScheduleBuilder b(kFirstOfficers, Date::Make(2, 3, 2026), Date::Make(31, 3, 2026));
  const int p = b.AddPairing({.number = 8101, .length = 2, .credit = 600, .hardPerDay = 150, .days = {0, 3}});
  const int copy = b.AddCopy(p, "FO");
  const int fo = b.AddEmployee("FOXTROT", 777);
  const int line = b.AddEmployee("CAPT PAIRINGS", 1);
  b.doc().employees[line].empNumber = -1;
  b.Hold(fo, copy, 3);
  b.Hold(line, p, 0);
  TPilot& f = b.doc().employees[fo];
  f.draftCredit = 90;
  f.creditCarriedIn = 60;
  f.legalForCheckin = 1440 + 300;  // after day 2; the pairing of day 3 moves it past day 5: day 6 (8 March)
  f.SetBlockCredit(690);
  CrewTracFiles files = BuildCrewTracFiles(
      b.doc(), {.name = "X", .base = "V", .eqp = "8", .crew = ExportCrew::FirstOfficers}, false);
  EXPECT_EQ(files.baw, "000000777 PV8001FO\r\n");
  EXPECT_EQ(files.lin,
            LinRecord("0QK 2603PV8") + LinRecord("1PV8001L03000690FO" + kHeadTail + "10QK  V8101 260305" +
                                                 k20 + "99DC  " + k12 + "26030807202603080721"));
  EXPECT_EQ(files.summary, std::vector<std::string>{"Blk 2 Capt Pairings-LineIndoc. Not Exported"});
}

TEST(CrewTracExport, RefusalsLeaveNoFiles) {
  CaptainsMonth m;
  Schedule& doc = m.doc();
  TempDir dir;
  {
    FakeUi ui;
    CrewTracResult r = ExportCrewTrac(doc, {.name = "", .base = "", .eqp = "8"}, ui);
    EXPECT_FALSE(r.done);
    const std::string text = "FileName needs to be 1-8 char long. Base Code needs to be 1 char long. ";
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{text});
    EXPECT_EQ(ui.events[0].caption, "Export Error");
    EXPECT_EQ(r.summary, std::vector<std::string>{text});
  }
  {
    FakeUi ui;
    EXPECT_FALSE(ExportCrewTrac(doc, {.name = "AB/../X", .base = "V", .eqp = "8"}, ui).done);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"FileName accepts only the characters A-Z and 0-9. "});
  }
  {
    FakeUi ui;  // never saved under a name
    EXPECT_FALSE(ExportCrewTrac(doc, {.name = "X", .base = "V", .eqp = "8"}, ui).done);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"File Must be Named First, Select Save As"});
  }
  doc.fileName = dir.File("APR.qm2");
  {
    // A credit that does not fit its four digits refuses the whole export before anything is written.
    doc.employees[m.alpha].SetBlockCredit(10000);
    FakeUi ui;
    EXPECT_FALSE(ExportCrewTrac(doc, {.name = "X", .base = "V", .eqp = "8"}, ui).done);
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string>{"ALPHA: the block's hard time (840) or credit (10000 minutes) "
                                       "does not fit the 4-digit field of the LIN record"});
    EXPECT_FALSE(std::filesystem::exists(dir.File("Export/X.BAW")));
    doc.employees[m.alpha].SetBlockCredit(0);
  }
  {
    // The Export folder cannot be made (a file of that name is in the way).
    std::filesystem::remove_all(dir.File("Export"));
    test::WriteAll(dir.File("Export"), "in the way");
    FakeUi ui;
    EXPECT_FALSE(ExportCrewTrac(doc, {.name = "X", .base = "V", .eqp = "8"}, ui).done);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Cant create BAW file for Exporting Blocks"});
    EXPECT_EQ(ui.events[0].caption, "File Error");
  }
}

TEST(CrewTracExport, DraftCreditDayAndAbsorbedCodes) {
  CaptainsMonth m;
  Schedule& doc = m.doc();
  TPilot& a = doc.employees[m.alpha];
  // Carried-in duty up to day 2 and an "RB" day before every free day: no day qualifies.
  a.draftCredit = 60;
  a.creditCarriedIn = 100;
  a.legalForCheckin = 2 * 1440 + 600;  // s = 3
  for (int d = 0; d < 30; ++d) {
    if (a.dayAssign[d] == kDayEmpty)
      m.b.Code(m.alpha, d, {.code = "RB", .companyCode = "RB", .reserve = true});
  }
  CrewTracFiles f = BuildCrewTracFiles(doc, {.name = "X", .base = "V", .eqp = "8"}, false);
  EXPECT_EQ(f.summary.front(), "ALPHA No Draft Credit Code Inserted");

  // A run of codes outside the absorbed list gives one record per day; VAC days join.
  EXPECT_TRUE(IsAbsorbedExportCode("VAC"));
  EXPECT_TRUE(IsAbsorbedExportCode("MAT"));
  EXPECT_FALSE(IsAbsorbedExportCode("RB"));
  EXPECT_FALSE(IsAbsorbedExportCode("TRN"));
}

TEST(CrewTracExport, DialogDefaults) {
  struct Case {
    int8_t crew;
    std::string prefix;
    std::string name, base, eqp;
    ExportCrew radio;
  };
  const Case cases[] = {
      {kCaptains, "V8", "MA26V8CA", "V", "8", ExportCrew::Captains},
      {kFirstOfficers, "V8", "MA26V8FO", "V", "8", ExportCrew::FirstOfficers},
      {kFlightAttendants, "V8", "MA26V8C8FA", "V", "8", ExportCrew::FlightAttendants},
      {kCaptains, "V2", "MA26V7CA", "V", "7", ExportCrew::Captains},
      {kCaptains, "", "MA26CA", "?", "?", ExportCrew::Captains},
  };
  for (const Case& c : cases) {
    test::ScheduleBuilder b(c.crew, Date::Make(2, 3, 2026), Date::Make(31, 3, 2026));
    if (!c.prefix.empty()) b.AddPairing({.days = {1}, .prefix = c.prefix});
    ExportSettings s = ExportDefaults(b.doc());
    EXPECT_EQ(s.name, c.name) << c.prefix;
    EXPECT_EQ(s.base, c.base) << c.prefix;
    EXPECT_EQ(s.eqp, c.eqp) << c.prefix;
    EXPECT_EQ(s.crew, c.radio) << c.prefix;
  }
}

}  // namespace
}  // namespace qm
