#include "imports/activity_import.h"

#include <gtest/gtest.h>

#include "imports/import_test_support.h"
#include "model/trace_log.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm::test {
namespace {

// Dates are (year, month, day); April 2026 has March 1..31 on history slots 0..30.
struct Ymd {
  int year, month, day;
};
std::string DateText(Ymd d) {
  return Num(d.year, 4) + Num(d.month, 2) + Num(d.day, 2);
}

std::string PairingEntry(const std::string& name, Ymd date) {
  return "  " + name + " " + DateText(date);
}
std::string CodeEntry(const std::string& code, Ymd from, int start, Ymd to, int end) {
  return code + std::string(14, ' ') + DateText(from) + Num(start, 4) + DateText(to) + Num(end, 4);
}

// An activity record: the employee number and the entries at their columns, the 89 hard times from 1249.
std::string ActivityRecord(int number, const std::vector<std::string>& entries, std::size_t length = 1605) {
  std::string line = Record(1605, {{0, std::to_string(number)}});
  for (std::size_t k = 0; k < entries.size(); ++k) line.replace(9 + 40 * k, entries[k].size(), entries[k]);
  for (int i = 0; i < 89; ++i) line.replace(1249 + 4 * static_cast<std::size_t>(i), 4, Num(i, 4));
  line.resize(length, ' ');
  return line;
}

struct Duty {
  Ymd from;
  int start;
  Ymd to;
  int end;
};
struct PerDay {
  std::string station;
  int hard, credit;
};
struct PriorPairing {
  std::string name;
  Ymd date;  // as the activity extract names it
  Ymd start;
  int report = 0, credit = 0, away = 0, onDuty = 0, rest = 0;
  std::vector<Duty> duties;
  std::vector<PerDay> days;
};
std::string PriorRecord(const PriorPairing& p) {
  std::string line = Record(1177, {{0, p.name},
                                   {6, DateText(p.date)},
                                   {14, DateText(p.start)},
                                   {22, Num(p.report, 4)},
                                   {44, Num(p.credit, 6)},
                                   {50, Num(p.away, 8)},
                                   {58, Num(p.onDuty, 8)},
                                   {66, Num(p.rest, 4)}});
  for (std::size_t r = 0; r < p.duties.size(); ++r) {
    const Duty& d = p.duties[r];
    line.replace(70 + 24 * r, 24, DateText(d.from) + Num(d.start, 4) + DateText(d.to) + Num(d.end, 4));
  }
  for (std::size_t n = 0; n < p.days.size(); ++n) {
    const PerDay& d = p.days[n];
    line.replace(814 + 11 * n, 11, (d.station + "   ").substr(0, 3) + Num(d.hard, 4) + Num(d.credit, 4));
  }
  return line;
}

// A pairing record none of the entries names.
PriorPairing Unrelated() {
  PriorPairing p;
  p.name = "Z0000";
  p.date = p.start = {2026, 1, 1};
  return p;
}

std::unique_ptr<Schedule> WithRoster(int crewType = kCaptains) {
  auto doc = AprilCaptains(crewType);
  doc->employeeCount = 2;
  doc->employees[0].empNumber = 100001;
  doc->employees[0].name = "J SMITH";
  doc->employees[1].empNumber = 100003;
  doc->employees[1].name = "B JONES";
  doc->airportTable = "YYZ,05:00,00:30,Y,YVR,08:00,00:45,Y,";
  return doc;
}

struct Files {
  TempDir dir;
  std::string activity, prior;
  Files(const std::vector<std::string>& activityLines, const std::vector<std::string>& priorLines) {
    activity = dir.File("yyzactp.ext");
    prior = dir.File("yyzprgp.ext");
    std::string a, p;
    for (const auto& l : activityLines) a += l + "\n";
    for (const auto& l : priorLines) p += l + "\n";
    WriteAll(activity, a);
    WriteAll(prior, p);
  }
  ActivityImportOptions Options() const {
    ActivityImportOptions o;
    o.choosePriorPairings = [this] { return std::optional<std::string>(prior); };
    return o;
  }
};

std::string Errors(const FakeUi& ui) {
  const auto lists = ui.Texts("list");
  return lists.empty() ? "" : lists.front();
}

TEST(ActivityImport, EarliestLegalCheckInAfterAPairingEndingBeforeTheMonth) {
  struct Case {
    const char* what;
    int crewType;
    int startDay;  // of March
    int rest;
    int32_t legal;
  };
  const Case cases[] = {
      {"pilot, short rest", kCaptains, 31, 600, 600},  // 44580 + 660 - 44640
      {"pilot, long rest", kCaptains, 31, 900, 781},   // 44580 + 900 - 59 - 44640
      {"cabin", kFlightAttendants, 31, 600, 660},      // 44580 + 720 - 44640
      {"cabin, a day earlier", kFlightAttendants, 30, 600, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = WithRoster(c.crewType);
    PriorPairing p{"Z1001", {2026, 3, c.startDay}, {2026, 3, c.startDay}, 600, 300, 780, 700, c.rest, {}, {}};
    Files files({ActivityRecord(100001, {PairingEntry("Z1001", {2026, 3, c.startDay})})}, {PriorRecord(p)});
    FakeUi ui;
    ASSERT_TRUE(ImportLastMonthsData(*doc, files.activity, files.Options(), ui));
    const TPilot& e = doc->employees[0];
    EXPECT_EQ(e.legalForCheckin, c.legal);
    const int g = c.startDay - 1;
    EXPECT_EQ(e.prevDayCode[g], "Z1001");
    EXPECT_EQ(e.prevDay[g][kPrevPairingStart], 600);
    EXPECT_EQ(e.prevDay[g][kPrevPairingTafb], 780);
    EXPECT_EQ(e.prevDay[g][kPrevWorked], 1);
    EXPECT_EQ(e.prevDay[g + 1][kPrevWorked], 0);
  }
}

TEST(ActivityImport, AReleaseBefore0200DoesNotCountItsDay) {
  auto doc = WithRoster();
  // Reports 10:00 on 29 March, released 01:30 two calendar days later.
  PriorPairing p{"Z1002", {2026, 3, 29}, {2026, 3, 29}, 600, 600, 2370, 900, 720, {}, {}};
  Files files({ActivityRecord(100001, {PairingEntry("Z1002", {2026, 3, 29})})}, {PriorRecord(p)});
  FakeUi ui;
  ASSERT_TRUE(ImportLastMonthsData(*doc, files.activity, files.Options(), ui));
  const TPilot& e = doc->employees[0];
  EXPECT_EQ(e.prevDay[28][kPrevWorked], 1);
  EXPECT_EQ(e.prevDay[29][kPrevWorked], 1);
  EXPECT_EQ(e.prevDay[30][kPrevWorked], 0);
}

TEST(ActivityImport, PairingIntoTheMonthCarriesCreditAndConvertsDutyStartsOnceAnAirportIsKnown) {
  auto doc = WithRoster();
  // 20:00 on 31 March for 1800 minutes away; per-day entry n lands on slot 29 + n.
  PriorPairing p{"Z2002",
                 {2026, 3, 31},
                 {2026, 3, 31},
                 1200,
                 900,
                 1800,
                 1000,
                 720,
                 {{{2026, 3, 31}, 1200, {2026, 4, 1}, 60},
                  {{2026, 4, 1}, 1080, {2026, 4, 2}, 120},
                  {{2026, 4, 2}, 600, {2026, 4, 2}, 780}},
                 {{"", 0, 0}, {"LAX", 240, 300}, {"YVR", 200, 300}, {"", 100, 200}}};
  Files files({ActivityRecord(100001, {PairingEntry("Z2002", {2026, 3, 31})}),
               ActivityRecord(100003, {PairingEntry("Z2002", {2026, 3, 31})})},
              {PriorRecord(p)});
  FakeUi ui;
  ASSERT_TRUE(ImportLastMonthsData(*doc, files.activity, files.Options(), ui));
  const TPilot& e = doc->employees[0];
  // Slots 31 (300) and 32 (200) are in the month; the 100 the per-day entries leave of the total is added.
  EXPECT_EQ(e.prevDay[31][kPrevCredit], 300);
  EXPECT_EQ(e.prevDay[32][kPrevCredit], 200);
  EXPECT_EQ(e.creditCarriedIn, 600);
  EXPECT_EQ(e.prevDay[30][kPrevCredit], 300);
  EXPECT_EQ(e.prevDay[30][kPrevHardTime], 88);  // from the 89-day block
  EXPECT_EQ(e.prevDay[31][kPrevHardTime], 200);
  for (int s : {30, 31, 32}) EXPECT_EQ(e.prevDay[s][kPrevWorked], 1) << s;
  // Duty starts: the first is at base; LAX is not in the airport table; YVR is 3 hours behind.
  EXPECT_EQ(e.prevDay[30][kPrevDutyStart], 1200);
  EXPECT_EQ(e.prevDay[30][kPrevDutyStartAtBase], 1200);
  EXPECT_EQ(e.prevDay[31][kPrevDutyStartAtBase], 1080);
  EXPECT_EQ(e.prevDay[32][kPrevDutyStart], 600);
  EXPECT_EQ(e.prevDay[32][kPrevDutyStartAtBase], 780);
  EXPECT_EQ(e.prevDayCode[31], "LAX");
  EXPECT_EQ(e.prevDayCode[32], "YVR");
  // Times on duty: 300; 480 ending at YVR (+180); 180 starting there (-180); the extract's total 1000 puts
  // the missing 40 minutes on the last period.
  EXPECT_EQ(e.prevDay[30][kPrevTimeOnDuty], 300);
  EXPECT_EQ(e.prevDay[31][kPrevTimeOnDuty], 660);
  EXPECT_EQ(e.prevDay[32][kPrevTimeOnDuty], 40);
  // The unknown airport is reported once for both employees.
  EXPECT_EQ(
      Errors(ui),
      "Could not find Airport LAX to Convert to Home Base time. Using same Time Zone as Home Base -> Update "
      "Airports in Toolbox.");
  EXPECT_EQ(ui.Texts("list").size(), 1u);
}

TEST(ActivityImport, CodeEntriesFillTheirSlotsAndSetTheCheckInAfterTheDayBefore) {
  auto doc = WithRoster();
  doc->absenceCount = 3;
  doc->absences[0] = TAbsence{"VAC", "VC", "Vacation", 0, 0, 240, 0, 0, 0, 1, 1};
  doc->absences[1] = TAbsence{"RSV", "RA", "Reserve", 0, 0, 200, 0, 1, 1, 1, 1};
  doc->absences[2] = TAbsence{"TRN", "TR", "Training", 0, 0, 300, 0, 1, 1, 1, 1};
  Files files({ActivityRecord(100001, {CodeEntry("VC", {2026, 3, 28}, 0, {2026, 3, 31}, 0),
                                       CodeEntry("XX", {2026, 3, 2}, 0, {2026, 3, 2}, 100),
                                       CodeEntry("TR", {2025, 1, 1}, 60, {2025, 1, 1}, 120)}),
               ActivityRecord(100003, {CodeEntry("RA", {2026, 3, 31}, 360, {2026, 3, 31}, 1080)})},
              {PriorRecord(Unrelated())});
  FakeUi ui;
  ASSERT_TRUE(ImportLastMonthsData(*doc, files.activity, files.Options(), ui));
  const TPilot& smith = doc->employees[0];
  for (int s = 27; s <= 30; ++s) {
    EXPECT_EQ(smith.prevDayCode[s], "VAC") << s;
    EXPECT_EQ(smith.prevDay[s][kPrevCredit], 240) << s;
    EXPECT_EQ(smith.prevDay[s][kPrevWorked], 0) << s;
  }
  EXPECT_EQ(smith.prevDayCode[26], "");
  EXPECT_EQ(smith.legalForCheckin, 0);
  EXPECT_EQ(smith.prevDayCode[1], "XX");
  EXPECT_EQ(smith.prevDay[1][kPrevTimeOnDuty], 100);
  // A date without a history slot is written on the month's first day.
  EXPECT_EQ(smith.prevDayCode[31], "TRN");
  EXPECT_EQ(smith.prevDay[31][kPrevDutyStart], 60);
  EXPECT_EQ(Errors(ui),
            "No Matching Code for XX Last Month J SMITH day 02 - No Duty Info loaded."
            "Could not assign TR code to J SMITH from 01 01 2025 to 01 01 2025 Last Month.");

  const TPilot& jones = doc->employees[1];
  EXPECT_EQ(jones.prevDay[30][kPrevWorked], 2);
  EXPECT_EQ(jones.prevDay[30][kPrevTimeOnDuty], 840);
  EXPECT_EQ(jones.legalForCheckin, 299);
}

TEST(ActivityImport, DutyCodeOnTheDayBeforeSetsTheCheckIn) {
  for (int crewType : {kCaptains, kFlightAttendants}) {
    auto doc = WithRoster(crewType);
    doc->absenceCount = 1;
    doc->absences[0] = TAbsence{"TRN", "TR", "Training", 0, 0, 300, 0, 1, 1, 1, 1};
    Files files({ActivityRecord(100001, {CodeEntry("TR", {2026, 3, 31}, 480, {2026, 3, 31}, 1080)})},
                {PriorRecord(Unrelated())});
    FakeUi ui;
    ASSERT_TRUE(ImportLastMonthsData(*doc, files.activity, files.Options(), ui));
    EXPECT_EQ(doc->employees[0].legalForCheckin, crewType == kCaptains ? 300 : 360);
    EXPECT_EQ(doc->employees[0].prevDay[30][kPrevTimeOnDuty], 600);
  }
}

TEST(ActivityImport, MissingPairingsShortRecordsAndTheHistoryReset) {
  auto doc = WithRoster();
  TPilot& smith = doc->employees[0];
  smith.last89HardText = "old";
  smith.creditCarriedIn = 99;
  doc->employees[1].prevDay[5][kPrevCredit] = 77;  // not in the extract: history emptied
  PriorPairing p{"Z1001", {2026, 3, 31}, {2026, 3, 31}, 600, 300, 780, 700, 600, {}, {}};
  Files files(
      {ActivityRecord(100001, {PairingEntry("Z9999", {2026, 3, 31}), PairingEntry("Z1001", {2026, 3, 31})},
                      1500)},
      {PriorRecord(p)});
  FakeUi ui;
  ui.Answer(Ui::Answer::Yes);  // load the record that is not 1605 characters long anyway
  TempDir traceDir;
  ASSERT_TRUE(Trace().Open(traceDir.File("trace.txt")));
  ASSERT_TRUE(ImportLastMonthsData(*doc, files.activity, files.Options(), ui));
  Trace().Close();
  const std::string trace = ReadAll(traceDir.File("trace.txt"));
  EXPECT_NE(
      trace.find("Crew Activity Record Line Not Correct Length\nLoadingLastMonthsDataFor J SMITH 100001\n"),
      std::string::npos)
      << trace;
  EXPECT_NE(trace.find("Substring out of Range\n"), std::string::npos);
  EXPECT_EQ(smith.prevDayCode[30], "Z1001");  // the entries that fit are read
  EXPECT_EQ(smith.last89HardText, "old");     // the 89-day block is not in a 1500-character record
  EXPECT_EQ(smith.creditCarriedIn, 0);
  EXPECT_EQ(doc->employees[1].prevDay[5][kPrevCredit], 0);
  EXPECT_EQ(Errors(ui), "Could not find Pairing Z9999 to Assign to J SMITH.");

  Files full({ActivityRecord(100001, {})}, {PriorRecord(p)});
  ASSERT_TRUE(ImportLastMonthsData(*doc, full.activity, full.Options(), ui));
  ASSERT_EQ(smith.last89HardText.size(), 356u);
  EXPECT_EQ(smith.last89HardText.substr(0, 8), "00000001");
  EXPECT_EQ(smith.prevDay[0][kPrevHardTime], 58);  // slot s: number 58 + s of the 89
  EXPECT_EQ(smith.prevDay[30][kPrevHardTime], 88);
}

TEST(ActivityImport, RefusalsChangeNothing) {
  PriorPairing p{"Z1001", {2026, 3, 31}, {2026, 3, 31}, 600, 300, 780, 700, 600, {}, {}};
  struct Case {
    const char* what;
    std::string activity;
    std::string prior;
    bool choosePrior;
    std::vector<std::string> questions;
  };
  const std::string question =
      "This May Not Be a Valid Crew Activity Extract! Do You Want to Try Load it Anyway";
  const Case cases[] = {
      {"short activity record", ActivityRecord(100001, {}, 1604), PriorRecord(p), true, {question}},
      {"short pairing record", ActivityRecord(100001, {}), PriorRecord(p).substr(0, 1000), true, {question}},
      {"second file not chosen", ActivityRecord(100001, {}), PriorRecord(p), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = WithRoster();
    doc->employees[0].prevDay[30][kPrevCredit] = 55;
    doc->freshSchedule = 1;
    Files files({c.activity}, {c.prior});
    ActivityImportOptions options = files.Options();
    if (!c.choosePrior) options.choosePriorPairings = [] { return std::optional<std::string>(); };
    FakeUi ui;
    EXPECT_FALSE(ImportLastMonthsData(*doc, files.activity, options, ui));
    EXPECT_EQ(ui.Questions(), c.questions);
    EXPECT_EQ(doc->employees[0].prevDay[30][kPrevCredit], 55);
    EXPECT_EQ(doc->freshSchedule, 1);
  }
  auto doc = WithRoster();
  FakeUi ui;
  EXPECT_FALSE(ImportLastMonthsData(*doc, "/nonexistent/actp.ext", {}, ui));
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"/nonexistent/actp.ext"});
}

}  // namespace
}  // namespace qm::test
