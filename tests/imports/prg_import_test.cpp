/*
 * Checks LoadPrgPairings, which reads a PRG file of header, duty, leg, deadhead and other records
 * into the schedule's pairing table for the crew group. Input comes from fixture files or from
 * lines built with PrgHeader, PrgDuty and PrgLeg and written to a temporary file by LoadText. Each
 * test loads into a fresh April schedule with a fresh FakeUi, then checks the table fields, the
 * employees' day assignments and the UI events. Failed loads must leave the previous table, route
 * summary and assignments in place, and CheckInvariants must find nothing after any load. The key
 * and option helpers are tested on their own.
 */
#include "imports/prg_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "imports/prg_test_records.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm::test {
namespace {

using Icon = Ui::Icon;

// Loads `text` as a PRG file into `doc`.
bool LoadText(Schedule& doc, const std::string& text, FakeUi& ui, const PrgLoadOptions& options = {}) {
  TempDir dir;
  const std::string path = dir.File("month.prg");
  WriteAll(path, text);
  // The options default to automatic settings, which take the base and equipment from the
  // schedule's group code.
  return LoadPrgPairings(doc, path, options, ui);
}

// Day indices count from the schedule's first date, so with an April schedule index 5 is 6 April.
// Any nonzero mark counts, open or held.
std::vector<int> OperatingDays(const TPair& pair) {
  std::vector<int> days;
  for (int d = 0; d < TPair::kDays; ++d)
    if (pair.daysOfOp[d] != 0) days.push_back(d);
  return days;
}

TEST(PrgImport, CaptainFileKeepsTheGroupsPairingsOneEntryPerCaptain) {
  auto doc = AprilCaptains();
  FakeUi ui;
  ASSERT_TRUE(LoadPrgPairings(*doc, ImportData("captains_apr.prg"), {}, ui));
  EXPECT_TRUE(ui.Messages().empty());
  // Z8101 (CA02, three dates), Z8102, Z8103, then Z8101 again as a second set; the YUL pairing, the
  // first-officer-only pairing and the other equipment's pairing are not kept.
  ASSERT_EQ(doc->lastPairIndex, 5);
  EXPECT_EQ(doc->lastBasePairIndex, 5);
  // The complement CA02 stores each Z8101 occurrence twice, so entries 0-1 and 4-5 are copies.
  // Z8102 and Z8103 are single.
  const std::vector<int> numbers = {8101, 8101, 8102, 8103, 8101, 8101};
  for (int i = 0; i <= 5; ++i) {
    EXPECT_EQ(doc->pairings[i].number, numbers[i]) << i;
    EXPECT_EQ(doc->pairings[i].position, "CA") << i;
    EXPECT_EQ(doc->pairings[i].prefix, "Z8") << i;
  }
  EXPECT_EQ(OperatingDays(doc->pairings[0]), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(OperatingDays(doc->pairings[1]), (std::vector<int>{5, 6, 7}));
  // The second Z8101 set operates on one day only, index 19, which is 20 April.
  EXPECT_EQ(OperatingDays(doc->pairings[4]), (std::vector<int>{19}));
  EXPECT_EQ(doc->modified, 1);

  const TPair& p = doc->pairings[0];
  // Times are in minutes: report at 420 is 07:00.
  EXPECT_EQ(p.onTime, 420);
  EXPECT_EQ(p.tafb, 1920);
  // 420 + 1920 = 2340 minutes, which is 900 (15:00) on the second day, so length is 2.
  EXPECT_EQ(p.offTime, 900);
  EXPECT_EQ(p.length, 2);
  EXPECT_EQ(p.credit, 320);
  // Pilot rest follows the last duty's unpaid time; see the rest test below.
  EXPECT_EQ(p.restAfter, 660);
  EXPECT_EQ(p.startTime[0], 420);
  EXPECT_EQ(p.startTime[1], 660);
  EXPECT_EQ(p.dutyTime[0], 165);
  EXPECT_EQ(p.dutyTime[1], 240);
  EXPECT_EQ(p.hardTime[0], 80);
  EXPECT_EQ(p.hardTime[1], 70);
  // Daily credits 300 and 0 against a total of 320: the last day has none, so day 1 gets the 20 minutes.
  EXPECT_EQ(p.dayCredit[0], 320);
  EXPECT_EQ(p.dayCredit[1], 0);
  // Each day's duty time plus 60 per day: 165 + 60 and 240 + 60.
  EXPECT_EQ(p.fatUnits, 165 + 60 + 240 + 60);
  EXPECT_EQ(p.layovers, "YUL");
  // The raw records of the first occurrence only.
  const std::string file = ReadAll(ImportData("captains_apr.prg"));
  std::size_t fifth = 0;
  // Stops after the fifth newline: the header and the records of the first occurrence.
  for (int n = 0; n < 5; ++n) fifth = file.find('\n', fifth) + 1;
  // The first five lines of the file are the raw records of the first occurrence.
  EXPECT_EQ(p.detailText, file.substr(0, fifth));
  // Copies are whole copies.
  EXPECT_EQ(doc->pairings[1].listingText, p.listingText);
  EXPECT_EQ(doc->pairings[1].detailText, p.detailText);
  EXPECT_TRUE(CheckInvariants(*doc).empty());
}

TEST(PrgImport, FirstOfficerFileTakesTheFirstOfficerCounts) {
  auto doc = AprilCaptains(kFirstOfficers);
  FakeUi ui;
  // The same file with a first-officer schedule: copies come from the FO part of the complement,
  // so Z8101 is stored once and Z8104 appears.
  ASSERT_TRUE(LoadPrgPairings(*doc, ImportData("captains_apr.prg"), {}, ui));
  ASSERT_EQ(doc->lastPairIndex, 4);
  const std::vector<int> numbers = {8101, 8102, 8103, 8104, 8101};
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(doc->pairings[i].number, numbers[i]);
    EXPECT_EQ(doc->pairings[i].position, "FO");
  }
}

TEST(PrgImport, CabinFilePutsPursersBeforeAttendantsAndIgnoresTheEquipment) {
  auto doc = AprilCaptains(kFlightAttendants);
  FakeUi ui;
  ASSERT_TRUE(LoadPrgPairings(*doc, ImportData("cabin_apr.prg"), {}, ui));
  ASSERT_EQ(doc->lastPairIndex, 3);
  // Pursers come before attendants, and 4302 is kept although its equipment differs from the
  // group's.
  const char* positions[] = {"PU", "FA", "FA", "FA"};
  const int numbers[] = {8301, 8301, 8301, 4302};
  for (int i = 0; i <= 3; ++i) {
    EXPECT_EQ(doc->pairings[i].position, positions[i]);
    EXPECT_EQ(doc->pairings[i].number, numbers[i]);
  }
  // Flight attendants keep the header's rest; CR LF line ends are not part of the records.
  EXPECT_EQ(doc->pairings[0].restAfter, 700);
  EXPECT_EQ(doc->pairings[0].detailText.find('\r'), std::string::npos);
}

TEST(PrgImport, FileNotStartingWithAHeaderIsRejectedAndThePairingsStay) {
  auto doc = AprilCaptains();
  // A previous table of one entry, numbered 7777, which the rejected load must leave as it was.
  doc->lastPairIndex = 0;
  doc->pairings[0].number = 7777;
  FakeUi ui;
  EXPECT_FALSE(LoadPrgPairings(*doc, ImportData("starts_with_leg.prg"), {}, ui));
  ASSERT_EQ(ui.events.size(), 1u);
  // One event only: the check on the first character happens before anything is read into the
  // table.
  EXPECT_EQ(ui.events[0].text, "This does not appear to be a valid PRG file. The first char should be 1");
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
  EXPECT_EQ(doc->lastPairIndex, 0);
  EXPECT_EQ(doc->pairings[0].number, 7777);
  EXPECT_EQ(doc->modified, 0);
}

TEST(PrgImport, MissingFileIsReportedWithItsPath) {
  auto doc = AprilCaptains();
  FakeUi ui;
  EXPECT_FALSE(LoadPrgPairings(*doc, "/nonexistent/month.prg", {}, ui));
  ASSERT_EQ(ui.events.size(), 1u);
  // The message is the path followed by the system's error text.
  EXPECT_EQ(ui.events[0].text, "/nonexistent/month.prg: No such file or directory");
  EXPECT_EQ(ui.events[0].caption, "Unable to Open File");
  EXPECT_EQ(ui.events[0].icon, Icon::Error);
}

TEST(PrgImport, ShortHeaderAbortsWithTwoMessagesAndKeepsThePreviousTable) {
  auto doc = AprilCaptains();
  doc->employeeCount = 2;
  doc->employees[0].empNumber = 1;
  doc->employees[1].empNumber = 2;
  {
    FakeUi first;
    ASSERT_TRUE(LoadPrgPairings(*doc, ImportData("captains_apr.prg"), {}, first));
  }
  const int32_t last = doc->lastPairIndex;
  ASSERT_GE(last, 3);
  const int32_t number3 = doc->pairings[3].number;
  const std::string listing = doc->pairings[last].detailText;
  const std::string routes = doc->routeSummary;
  // An assignment made after the good load. A failed load must keep it, so the old table and the
  // assignments stay consistent.
  doc->employees[1].dayAssign[11] = 3;  // an entry of the table the failed load must not take away
  FakeUi ui;
  EXPECT_FALSE(LoadPrgPairings(*doc, ImportData("short_header.prg"), {}, ui));
  const auto messages = ui.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0],
            "File Error - Unable to Load Pairings from this file. See Next Message Box for Progress");
  // The progress message lists the pairing numbers, each followed by a blank.
  EXPECT_EQ(messages[1], "8102 8106 ");
  EXPECT_EQ(ui.events.back().caption, "Pair Loading Progress");
  EXPECT_EQ(ui.events.back().icon, Icon::Error);
  EXPECT_EQ(doc->lastPairIndex, last);
  // lastBasePairIndex is restored together with lastPairIndex.
  EXPECT_EQ(doc->lastBasePairIndex, last);
  EXPECT_EQ(doc->pairings[3].number, number3);
  EXPECT_EQ(doc->pairings[last].detailText, listing);
  EXPECT_EQ(doc->routeSummary, routes);
  EXPECT_EQ(doc->employees[1].dayAssign[11], 3);
}

TEST(PrgImport, ShortDetailRecordsAbortTheLoad) {
  struct Case {
    const char* what;
    std::string record;
  };
  const std::string op = "20260406";
  const std::vector<Case> cases = {
      {"duty with a start", PrgDuty{}.Line().substr(0, 58)},
      {"leg", PrgLeg(op, op, "YYZ", "YUL", 60).substr(0, 42)},
      {"deadhead", PrgDeadhead(op, op, "YUL", "YYZ").substr(0, 82)},
      {"other segment", Record(43, {{0, "5Z8"}})},
  };
  for (const Case& c : cases) {
    auto doc = AprilCaptains();
    FakeUi ui;
    // Each cut record sits between a valid header and a valid duty, so only its length makes the
    // load fail. The second message is the progress one.
    EXPECT_FALSE(LoadText(*doc, Lines({PrgHeader{}.Line(), c.record, PrgDuty{}.Line()}), ui)) << c.what;
    EXPECT_EQ(ui.Messages().size(), 2u) << c.what;
    EXPECT_TRUE(CheckInvariants(*doc).empty()) << c.what;
  }
  // A duty line without a duty start is not cut, however short.
  auto doc = AprilCaptains();
  FakeUi ui;
  // Without a duty start no field past the record's end is needed, so the short line loads.
  EXPECT_TRUE(LoadText(*doc, Lines({PrgHeader{}.Line(), "3Z8   short", PrgDuty{}.Line()}), ui));
}

TEST(PrgImport, LengthOffTimeAndOvernightFromReportTimeAndTimeAway) {
  struct Case {
    int report, tafb;
    int length, offTime, spills;
  };
  // 1320 + 120 = 1440 ends exactly at midnight and stays 1440 on day 1. 1380 + 150 = 1530 passes
  // midnight by 90, giving offTime 90 on a second day with spillsOvernight 1. 1200 + 1500 = 2700
  // is 1260 on day 2.
  const Case cases[] = {
      {1200, 1500, 2, 1260, 0},
      {1320, 120, 1, 1440, 0},  // 2 days by the header's count, 1 after the load
      {1380, 150, 2, 90, 1},    // released between midnight and 02:00
      {420, 600, 1, 1020, 0},
  };
  for (const Case& c : cases) {
    auto doc = AprilCaptains();
    FakeUi ui;
    PrgHeader h;
    h.report = c.report;
    h.tafb = c.tafb;
    ASSERT_TRUE(LoadText(*doc, Lines({h.Line(), PrgDuty{}.Line()}), ui));
    const TPair& p = doc->pairings[0];
    EXPECT_EQ(p.length, c.length) << c.report << "/" << c.tafb;
    EXPECT_EQ(p.offTime, c.offTime) << c.report << "/" << c.tafb;
    EXPECT_EQ(p.spillsOvernight, c.spills) << c.report << "/" << c.tafb;
  }
}

// A report time of 1440 on 31 January is 00:00 on 1 February, so onTime is 0 and the only
// operating day is index 1.
TEST(PrgImport, ReportAtMidnightOperatesTheNextDate) {
  auto doc = MakeSchedule("YYZDH8CAZ", kCaptains, Date::Make(31, 1, 2026), Date::Make(1, 3, 2026));
  FakeUi ui;
  PrgHeader h;
  h.date = "20260131";
  h.report = 1440;
  PrgDuty duty;
  duty.date = "20260201";
  duty.start = 0;
  duty.end = 600;
  ASSERT_TRUE(LoadText(*doc, Lines({h.Line(), duty.Line()}), ui));
  const TPair& p = doc->pairings[0];
  EXPECT_EQ(p.onTime, 0);
  EXPECT_EQ(OperatingDays(p), (std::vector<int>{1}));
  EXPECT_EQ(p.dutyTime[0], 600);  // the duty of 1 February is the pairing's first day
}

TEST(PrgImport, DailyCreditsAreReconciledWithTheTotal) {
  struct Case {
    std::vector<int> daily;
    int credit;
    std::vector<int> expected;
  };
  // The difference between the total and the sum of the dailies goes to the last day, or to the
  // day before it when the last day has no credit. For example, 250 - 200 = 50 turns 100, 100, 0
  // into 100, 150, 0, and a sum equal to the total is left alone.
  const Case cases[] = {
      {{300, 0}, 320, {320, 0}},  // the last day has no credit: the day before takes it
      {{300, 10}, 320, {300, 20}},         {{200}, 250, {250}},  // one day
      {{100, 100, 0}, 250, {100, 150, 0}}, {{200, 120}, 320, {200, 120}},
  };
  for (const Case& c : cases) {
    auto doc = AprilCaptains();
    FakeUi ui;
    PrgHeader h;
    h.credit = c.credit;
    // Sizes the time away so that the pairing spans as many days as there are daily credits: (n -
    // 1) * 1440 + 600.
    h.tafb = static_cast<int>(c.daily.size() - 1) * 1440 + 600;
    std::vector<std::string> lines = {h.Line()};
    for (std::size_t k = 0; k < c.daily.size(); ++k) {
      PrgDuty duty;
      // Dates run 6, 7, 8 April; only single digits occur because the longest case has three days.
      duty.date = "2026040" + std::to_string(6 + k);
      duty.credit = c.daily[k];
      if (k + 1 < c.daily.size()) duty.text = "HOTEL";
      lines.push_back(duty.Line());
    }
    ASSERT_TRUE(LoadText(*doc, Lines(lines), ui));
    for (std::size_t k = 0; k < c.expected.size(); ++k)
      EXPECT_EQ(doc->pairings[0].dayCredit[k], c.expected[k]) << c.credit << " day " << k;
  }
}

TEST(PrgImport, DayWithoutDutyRepeatsTheLayoverStation) {
  auto doc = AprilCaptains();
  FakeUi ui;
  PrgHeader h;
  // Three days. The second duty is dated 8 April, so 7 April has no duty record.
  h.tafb = 2 * 1440 + 600;
  PrgDuty first;
  first.station = "YUL";
  first.text = "HOTEL";
  PrgDuty last;
  last.date = "20260408";
  ASSERT_TRUE(LoadText(*doc, Lines({h.Line(), first.Line(), last.Line()}), ui));
  // The first day's YUL, then YUL again for the day without a duty.
  EXPECT_EQ(doc->pairings[0].layovers, "YULYUL");
}

TEST(PrgImport, RestAfterFollowsTheLastDutysUnpaidTimeForPilots) {
  struct Case {
    int start, end, duty, rest;
  };
  // Unpaid time is the span from start to end minus the duty time. 780 - 600 = 180 gives 780, and
  // 179 gives 660. For the overnight 20:00-05:00 span of 540, a duty of 540 leaves 0 and gives
  // 660, while 359 leaves 181 and gives 780.
  const Case cases[] = {
      {420, 1200, 600, 780}, {420, 1200, 601, 660}, {1200, 300, 540, 660}, {1200, 300, 359, 780}};
  for (const Case& c : cases) {
    auto doc = AprilCaptains();
    FakeUi ui;
    PrgDuty duty;
    duty.start = c.start;
    duty.end = c.end;
    duty.dutyTime = c.duty;
    ASSERT_TRUE(LoadText(*doc, Lines({PrgHeader{}.Line(), duty.Line()}), ui));
    EXPECT_EQ(doc->pairings[0].restAfter, c.rest) << c.start << "-" << c.end << " " << c.duty;
  }
}

TEST(PrgImport, DaylightSavingChangeMovesTheReleaseOfPairingsSpanningIt) {
  // 26 February .. 27 March 2026: the second Sunday of March (8 March) is day index 10.
  auto doc = MakeSchedule("YYZDH8CAZ", kCaptains, Date::Make(26, 2, 2026), Date::Make(27, 3, 2026));
  FakeUi ui;
  PrgHeader spanning;
  spanning.date = "20260308";
  spanning.report = 60;
  // Reports at 01:00 and runs to 06:00, across the 02:00 change.
  spanning.tafb = 300;
  PrgDuty spanningDuty;
  spanningDuty.date = "20260308";
  PrgHeader after = spanning;
  after.number = 8102;
  // Reports at 03:00, after the change, so its release is not moved.
  after.report = 180;
  ASSERT_TRUE(
      LoadText(*doc, Lines({spanning.Line(), spanningDuty.Line(), after.Line(), spanningDuty.Line()}), ui));
  // Day index 10 times 1440 plus 120: 02:00 on 8 March.
  ASSERT_EQ(doc->dstChangeMinute, 10 * 1440 + 120);
  // 60 + 300 = 360 is moved one hour to 420, while tafb keeps the 300 read.
  EXPECT_EQ(doc->pairings[0].offTime, 420);
  EXPECT_EQ(doc->pairings[0].length, 1);
  EXPECT_EQ(doc->pairings[0].tafb, 300);
  // 180 + 300 = 480 unchanged.
  EXPECT_EQ(doc->pairings[1].offTime, 480);
}

TEST(PrgImport, HeldAssignmentsAreRelinkedByIndex) {
  auto doc = AprilCaptains();
  doc->employeeCount = 2;
  doc->employees[0].dayAssign[5] = 0;   // Z8101 operates on day 5: held again
  doc->employees[0].dayAssign[12] = 1;  // Z8101 does not operate on day 12: dropped
  doc->employees[1].dayAssign[5] = 0;   // the same occurrence twice: the second holder loses it
  doc->employees[1].dayAssign[40] = 2;  // a pairing index past the month: dropped
  FakeUi ui;
  ASSERT_TRUE(LoadPrgPairings(*doc, ImportData("captains_apr.prg"), {}, ui));
  EXPECT_EQ(doc->employees[0].dayAssign[5], 0);
  // The kept hold marks the pairing's day as held.
  EXPECT_EQ(doc->pairings[0].daysOfOp[5], kPairHeld);
  EXPECT_EQ(doc->employees[0].dayAssign[12], kDayEmpty);
  EXPECT_EQ(doc->employees[1].dayAssign[5], kDayEmpty);
  EXPECT_EQ(doc->employees[1].dayAssign[40], kDayEmpty);
  EXPECT_TRUE(CheckInvariants(*doc).empty());
}

// Old Macintosh files end their lines with a lone CR; Windows ones with CR LF: each loads as LF does.
TEST(PrgImport, EveryLineEndReadsTheSamePairings) {
  std::string text;
  {
    std::ifstream in(ImportData("captains_apr.prg"), std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The fixture must use LF only, so that the loop below rewrites every line end.
  ASSERT_EQ(text.find('\r'), std::string::npos);
  auto numbers = [](const std::string& path) {
    auto doc = AprilCaptains();
    FakeUi ui;
    EXPECT_TRUE(LoadPrgPairings(*doc, path, {}, ui));
    std::vector<std::string> names;
    // Walks the table while IsPairingIndex holds, pairing each name with its listing so that any
    // difference in parsing shows.
    for (int p = 0; doc->IsPairingIndex(p); ++p)
      names.push_back(doc->pairings[p].Name() + doc->pairings[p].listingText);
    return names;
  };
  const auto expected = numbers(ImportData("captains_apr.prg"));
  ASSERT_GE(expected.size(), 2u);
  TempDir dir;
  for (const char* end : {"\r", "\r\n"}) {
    std::string converted;
    for (char c : text) converted += c == '\n' ? std::string(end) : std::string(1, c);
    const std::string path = dir.File("converted.prg");
    WriteAll(path, converted);
    // end[1] is nonzero only for "\r\n".
    EXPECT_EQ(numbers(path), expected) << (end[1] ? "CR LF" : "CR");
  }
}

TEST(PrgImport, NoPairingOfTheGroupLeavesTheScheduleUnchanged) {
  auto doc = AprilCaptains();
  doc->employeeCount = 1;
  FakeUi ui;
  ASSERT_TRUE(LoadPrgPairings(*doc, ImportData("captains_apr.prg"), {}, ui));
  doc->employees[0].dayAssign[5] = 0;
  doc->pairings[0].daysOfOp[5] = kPairHeld;
  const int32_t last = doc->lastPairIndex;
  const std::string routes = doc->routeSummary;
  const std::string listing = doc->pairings[last].detailText;
  // The hold and the held mark are set by hand, so the second load must keep a state it did not
  // make.
  ASSERT_GE(last, 0);
  PrgLoadOptions options;
  options.useManualSettings = true;
  options.baseCode = "Q";
  options.eqpCode = "8";
  FakeUi other;
  // Base Q matches no record in the file, so nothing is stored and the load returns false.
  EXPECT_FALSE(LoadPrgPairings(*doc, ImportData("captains_apr.prg"), options, other));
  EXPECT_EQ(other.Messages(), (std::vector<std::string>{"Unable to load pairings from this file"}));
  EXPECT_EQ(doc->lastPairIndex, last);
  EXPECT_EQ(doc->routeSummary, routes);
  EXPECT_EQ(doc->pairings[last].detailText, listing);
  EXPECT_EQ(doc->employees[0].dayAssign[5], 0);
  EXPECT_EQ(doc->pairings[0].daysOfOp[5], kPairHeld);
  EXPECT_TRUE(CheckInvariants(*doc).empty());
}

TEST(PrgImport, NoStaleEntryIsLeftAnywhereInTheTable) {
  // Slots past the table in use (left by an earlier, longer table) and the spare slot are emptied too;
  // Clear keeps the credit class.
  auto doc = AprilCaptains();
  // Slot 2500 lies far past the six entries the load will use.
  TPair& stale = doc->pairings[2500];
  stale.number = 4321;
  stale.listingText = "stale";
  stale.creditClass = 2;
  // The last slot of the table, which no load of this size reaches.
  doc->pairings[Schedule::kPairingSlots - 1].daysOfOp[4] = kPairOpen;
  FakeUi ui;
  ASSERT_TRUE(LoadPrgPairings(*doc, ImportData("captains_apr.prg"), {}, ui));
  EXPECT_EQ(doc->lastPairIndex, 5);
  EXPECT_EQ(stale.number, 0);
  EXPECT_EQ(stale.listingText, "");
  EXPECT_EQ(stale.creditClass, 2);
  EXPECT_EQ(doc->pairings[Schedule::kPairingSlots - 1].daysOfOp[4], 0);

  // A load that fails after storing three copies where the table had one: the table comes back and the
  // two slots past it are empty again.
  auto one = AprilCaptains();
  PrgHeader kept;
  kept.number = 8105;
  ASSERT_TRUE(LoadText(*one, Lines({kept.Line(), PrgDuty{}.Line()}), ui));
  ASSERT_EQ(one->lastPairIndex, 0);
  PrgHeader three, next;
  // Three captain copies of 8101 where the table held one.
  three.complement = "CA03FO01";
  next.number = 8102;
  const std::string op = "20260406";
  EXPECT_FALSE(LoadText(
      *one,
      Lines({three.Line(), PrgDuty{}.Line(), next.Line(), PrgLeg(op, op, "YYZ", "YUL", 60).substr(0, 42)}),
      ui));
  EXPECT_EQ(one->lastPairIndex, 0);
  EXPECT_EQ(one->pairings[0].number, 8105);
  for (int i : {1, 2}) {
    EXPECT_EQ(one->pairings[i].number, 0) << i;
    EXPECT_EQ(one->pairings[i].detailText, "") << i;
    EXPECT_EQ(one->pairings[i].position, "") << i;
  }
}

TEST(PrgImport, ManualSettingsChooseTheBaseAndEquipment) {
  struct Case {
    const char* base;
    const char* eqp;
    std::vector<int> numbers;
  };
  // Manual base M selects only the YUL pairing, base Z with equipment 7 only 7105, and an empty
  // equipment every Z pairing in file order.
  const Case cases[] = {
      {"M", "8", {8201}},
      {"Z", "7", {7105}},
      {"Z", "", {8101, 8101, 8102, 8103, 7105, 8101, 8101}},  // every equipment of the base
  };
  for (const Case& c : cases) {
    auto doc = AprilCaptains();
    FakeUi ui;
    PrgLoadOptions options;
    options.useManualSettings = true;
    options.baseCode = c.base;
    options.eqpCode = c.eqp;
    ASSERT_TRUE(LoadPrgPairings(*doc, ImportData("captains_apr.prg"), options, ui));
    std::vector<int> numbers;
    for (int i = 0; i <= doc->lastPairIndex; ++i) numbers.push_back(doc->pairings[i].number);
    EXPECT_EQ(numbers, c.numbers) << c.base << c.eqp;
  }
}

TEST(PrgImport, ManualSettingsWithoutABaseCodeAreRefused) {
  PrgLoadOptions options;
  options.useManualSettings = true;
  options.eqpCode = "8";
  FakeUi ui;
  EXPECT_FALSE(CheckPrgLoadOptions(options, ui));
  EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"You have not entered a Base Code."}));
  // Refused before any file is read, with the program's own caption.
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
}

TEST(PrgImport, SelectionKeysFromTheGroupCodeOrTheOverride) {
  struct Case {
    const char* groupCode;
    PrgSelection selection;
    char base, equipment, alternate;
  };
  // The base letter comes from the group code's station and the equipment letter from its type. A
  // station not in the table keeps the group's last letter, while a type not in the table gives 0.
  // An override's first letter replaces the base and its second the equipment, and an override
  // with only a base behaves like the equipment being ignored.
  const Case cases[] = {
      {"YYZDH8CAZ", {"", false}, 'Z', '8', 'X'},
      {"YULCRJFOX", {"", false}, 'M', '7', '2'},
      {"YHZE75CAH", {"", false}, 'H', '5', 'X'},
      {"YOWDH4CAW", {"", false}, 'W', '4', 'X'},  // a base not in the table keeps the group's letter
      {"YYZB73CAZ", {"", false}, 'Z', 0, 'X'},    // an equipment not in the table takes nothing
      {"YYZDH8FAZ", {"", true}, 'Z', 0, 'X'},     // flight attendants: equipment ignored
      {"YYZDH8CAZ", {"Q5", false}, 'Q', '5', 'X'},
      {"YYZCRJCAZ", {"Q", true}, 'Q', 0, 'X'},
  };
  for (const Case& c : cases) {
    const PrgRecordKeys keys = ResolvePrgKeys(c.groupCode, c.selection);
    EXPECT_EQ(keys.base, c.base) << c.groupCode << c.selection.overrideCode;
    EXPECT_EQ(keys.equipment, c.equipment) << c.groupCode << c.selection.overrideCode;
    EXPECT_EQ(keys.alternate, c.alternate) << c.groupCode << c.selection.overrideCode;
  }
  const PrgRecordKeys crj = ResolvePrgKeys("YULCRJCAM", {});
  // Takes checks the base at offset 1 and, at offset 2, either the equipment or the alternate
  // letter. A record too short for offset 2 is refused.
  EXPECT_TRUE(crj.Takes("1M7001"));
  EXPECT_TRUE(crj.Takes("1M2001"));
  EXPECT_FALSE(crj.Takes("1M8001"));
  EXPECT_FALSE(crj.Takes("1Z7001"));
  EXPECT_FALSE(crj.Takes("1M"));

  PrgLoadOptions manual;
  manual.useManualSettings = true;
  manual.baseCode = "Q";
  EXPECT_EQ(SelectionFor(manual, kCaptains).overrideCode, "Q");
  // Manual settings without an equipment code ignore the equipment.
  EXPECT_TRUE(SelectionFor(manual, kCaptains).ignoreEquipment);
  EXPECT_TRUE(SelectionFor({}, kFlightAttendants).ignoreEquipment);
  EXPECT_FALSE(SelectionFor({}, kFirstOfficers).ignoreEquipment);
  EXPECT_EQ(SelectionFor({}, kFirstOfficers).overrideCode, "");
}

TEST(PrgImport, ValidationRunsAfterRelinkingWhenGiven) {
  auto doc = AprilCaptains();
  doc->employeeCount = 1;
  doc->employees[0].dayAssign[5] = 0;
  FakeUi ui;
  int calls = 0;
  PrgLoadOptions options;
  // The check runs after the assignments are relinked, so the hold on day 5 is already marked.
  options.validate = [&](Schedule& s) {
    ++calls;
    EXPECT_EQ(s.pairings[0].daysOfOp[5], kPairHeld);
    EXPECT_EQ(s.lastPairIndex, 5);
  };
  ASSERT_TRUE(LoadPrgPairings(*doc, ImportData("captains_apr.prg"), options, ui));
  EXPECT_EQ(calls, 1);
}

// A file of `pairings` one-day pairings of `copies` captains each, then one of `lastCopies`.
std::string ManyPairings(int pairings, int copies, int lastCopies) {
  std::string text;
  // The loop runs pairings + 1 times, and the last pass gets lastCopies. Numbers wrap every 1000
  // and dates cycle through 1-30 April.
  for (int i = 0; i <= pairings; ++i) {
    PrgHeader h;
    h.number = 8000 + i % 1000;
    h.date = "202604" + Num(1 + i % 30, 2);
    h.complement = "CA" + Num(i == pairings ? lastCopies : copies, 2);
    PrgDuty duty;
    duty.date = h.date;
    text += h.Line() + "\n" + duty.Line() + "\n";
  }
  return text;
}

TEST(PrgImport, TableStopsAt3000EntriesAndKeepsThemFinished) {
  struct Case {
    const char* what;
    int pairings, copies, lastCopies;
  };
  // 1000 x 3 = 3000 fills the table, so pairing 1001 starts with no room. 999 x 3 = 2997 leaves 3
  // slots for a last pairing of 5 copies.
  const Case cases[] = {
      {"a pairing starts with the table full", 1000, 3, 1},
      {"the last pairing's copies do not fit", 999, 3, 5},
  };
  for (const Case& c : cases) {
    auto doc = AprilCaptains();
    doc->employeeCount = 1;
    doc->employees[0].dayAssign[0] = 0;
    FakeUi ui;
    EXPECT_FALSE(LoadText(*doc, ManyPairings(c.pairings, c.copies, c.lastCopies), ui)) << c.what;
    EXPECT_EQ(ui.Messages(),
              (std::vector<std::string>{"Maximum Number of Pairings Reached. Not all Pairings Loaded"}))
        << c.what;
    EXPECT_EQ(doc->lastPairIndex, 2999) << c.what;
    EXPECT_EQ(doc->lastBasePairIndex, 2999) << c.what;
    // The entries stored before the stop are finished, and holds are relinked, as in a complete
    // load.
    EXPECT_EQ(doc->pairings[2999].length, 1) << c.what;  // finished like a complete load
    EXPECT_EQ(doc->pairings[0].daysOfOp[0], kPairHeld) << c.what;
    EXPECT_TRUE(CheckInvariants(*doc).empty()) << c.what;
  }
  // Exactly 3000 at the end of the file is a complete load.
  auto doc = AprilCaptains();
  FakeUi ui;
  // 999 x 3 + 3 = 3000 fits exactly.
  EXPECT_TRUE(LoadText(*doc, ManyPairings(999, 3, 3), ui));
  EXPECT_EQ(doc->lastPairIndex, 2999);

  // The route summary still takes the records after the point where the full table ended the import.
  const std::string op = "20260406";
  FakeUi fullUi;
  EXPECT_FALSE(
      LoadText(*doc, ManyPairings(1000, 3, 1) + PrgLeg(op, op, "YYZ", "BOS", 90, "Z8") + "\n", fullUi));
  EXPECT_EQ(doc->routeSummary,
            "         ----- Z8 ----- \n"
            "YYZ-BOS    01:30  DH  0\n");
}

TEST(PrgImport, UntrustedRecordsNeverWriteOutsideThePairing) {
  auto doc = AprilCaptains();
  doc->employeeCount = 1;
  doc->employees[0].dayAssign[61] = 5;
  FakeUi ui;
  PrgHeader huge;
  huge.tafb = 99999;
  // CA99 asks for 99 copies and the hard times are far out of range.
  huge.complement = "CA99";
  huge.hard = {9999, 9999, 9999, 9999, 9999, 9999};
  PrgDuty before;  // dated before the pairing's start
  before.date = "20260301";
  before.text = "HOTEL";
  PrgDuty farAfter;  // more than 30 days after it
  farAfter.date = "20260601";
  farAfter.text = "HOTEL";
  PrgDuty badDate;
  badDate.date = "20261399";
  badDate.text = "HOTEL";
  PrgHeader negative;
  negative.number = 8102;
  negative.report = 9999;
  negative.tafb = -9999;
  // A negative copy count, with report and time away out of range.
  negative.complement = "CA-1FO";
  const std::string longLine = "3Z8" + std::string(5000, '9');
  const std::string text = Lines({huge.Line(), before.Line(), farAfter.Line(), badDate.Line(), longLine,
                                  PrgDuty{}.Line(), negative.Line(), PrgDuty{}.Line(), "1", "", "9garbage"});
  EXPECT_TRUE(LoadText(*doc, text, ui));
  // The 99 copies of the first header fill indices 0 to 98. The header with a negative count adds
  // none.
  ASSERT_EQ(doc->lastPairIndex, 98);
  const TPair& p = doc->pairings[0];
  EXPECT_EQ(p.dutyTime[0], 600);  // only the duty of the start date reached the per-day values
  for (int k = 1; k < TPair::kDays; ++k) EXPECT_EQ(p.dutyTime[k], 0) << k;
  // 99999 minutes is about 69.4 days, read as a length of 70.
  EXPECT_EQ(p.length, 70);  // kept as read; the validation pass reports it
  // Day 61 is past the 30-day month, so the hold is dropped.
  EXPECT_EQ(doc->employees[0].dayAssign[61], kDayEmpty);
  EXPECT_TRUE(CheckInvariants(*doc).empty());
}

TEST(PrgImport, ProgressIsShownWhileLoading) {
  auto doc = AprilCaptains();
  FakeUi ui;
  ASSERT_TRUE(LoadPrgPairings(*doc, ImportData("captains_apr.prg"), {}, ui));
  const auto progress = ui.Texts("progress");
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), "Loading PRG Pairings");
  // The counter reaches 100 of 100, and the scan for USA segments also reports progress.
  EXPECT_NE(std::find(progress.begin(), progress.end(), "Completed 100 of 100"), progress.end());
  EXPECT_NE(std::find(progress.begin(), progress.end(), "Scanning for USA Segments"), progress.end());
}

}  // namespace
}  // namespace qm::test
