/*
 * Exercises the Schedule document: its constructor defaults and array sizes, CreateSchedule, the
 * DeleteAll and ZeroData resets, crew-type month defaults, month-span checks and proposals, and
 * the messages CheckInvariants returns. Most tests share one heap document from Doc() and call
 * DeleteAll before using it. DeleteAll keeps some fields, such as crewType and the days-off
 * limits, so values one test sets there stay in the shared document for the next. The defaults
 * test builds its own document so that nothing left in the shared one can reach it. Some tests
 * open the global Trace() log in a temporary folder and close it before reading the file back.
 */
#include "model/schedule.h"

#include <gtest/gtest.h>

#include "model/trace_log.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

// One document for the whole suite: it is large, and every test starts from DeleteAll anyway.
Schedule& Doc() {
  // Constructed on the first call and kept for the rest of the run, so every test gets the same
  // object and sees what the one before left in it unless it clears it.
  static std::unique_ptr<Schedule> doc = std::make_unique<Schedule>();
  return *doc;
}

TEST(ScheduleDocument, CapacitiesAndDefaults) {
  const Schedule doc;
  EXPECT_EQ(doc.employees.size(), 1000u);
  // There are 3001 pairing slots, while CheckInvariants allows lastPairIndex only up to 2999, so
  // slot 3000 lies outside the usable range; DeleteAll still zeroes it.
  EXPECT_EQ(doc.pairings.size(), 3001u);
  EXPECT_EQ(doc.absences.size(), 300u);
  EXPECT_EQ(doc.employeeCount, 0);
  EXPECT_EQ(doc.lastPairIndex, -1);
  EXPECT_EQ(doc.lastBasePairIndex, -1);
  EXPECT_EQ(doc.absenceCount, 0);
  EXPECT_EQ(doc.blockAvg, 4650);
  EXPECT_EQ(doc.blockMax, 4800);
  EXPECT_EQ(doc.blockMin, 4500);
  EXPECT_EQ(doc.reducedMax, 3420);
  EXPECT_EQ(doc.reducedMin, 2820);
  EXPECT_EQ(doc.reducedMinDaysOff, 12);
  EXPECT_EQ(doc.checkPilotMax, 5400);
  // Only word 0 starts at 1; after DeleteAll that word alone returns to 1 and the other four keep
  // their values.
  EXPECT_EQ(doc.reservedWords, (std::array<int32_t, 5>{1, 0, 0, 0, 0}));
  EXPECT_EQ(doc.showHeld, 1);
  EXPECT_EQ(doc.docState, kDocEmpty);
  EXPECT_EQ(doc.freshSchedule, 1);
  EXPECT_EQ(doc.autosaveCountdown, 20);
  EXPECT_EQ(doc.selPair, -1);
  EXPECT_EQ(doc.dayCount, 0);
  // dayAssign reaches index 61, so it has room past a 31-day month, and every slot starts as
  // kDayEmpty.
  EXPECT_EQ(doc.employees[999].dayAssign[61], kDayEmpty);
  EXPECT_EQ(doc.openBoard.At(35, 5999), -1);
  EXPECT_TRUE(CheckInvariants(doc).empty());
}

// CreateSchedule reports through the UI it is given; on success it returns a document and raises
// no event.
TEST(ScheduleDocument, CreateReportsNothingWhenMemorySuffices) {
  test::FakeUi ui;
  const std::unique_ptr<Schedule> doc = CreateSchedule(ui);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(ui.events.empty());
}

// Puts a non-default value into everything DeleteAll touches or keeps.
void Dirty(Schedule& doc) {
  // The calendar is built straight into the document, so its tables count among what DeleteAll
  // keeps; dayCount, firstWeekday and prevDate are the calendar values it resets.
  BuildMonthCalendar(doc, Date::Make(1, 4, 2024), Date::Make(30, 4, 2024));
  doc.employeeCount = 2;
  doc.employees[0].name = "A";
  // dayAssign holds a pairing index, so 0 here means pairing 0.
  doc.employees[0].dayAssign[3] = 0;
  doc.employees[999].empNumber = 7;
  doc.lastPairIndex = 1;
  doc.lastBasePairIndex = 0;
  doc.pairings[0].number = 8101;
  doc.pairings[0].daysOfOp[3] = 2;
  doc.pairings[3000].number = 1;
  doc.absenceCount = 5;
  doc.absences[0].code = "VAC";
  doc.crewType = kFlightAttendants;
  doc.groupCode = "YYZ320FAV";
  doc.blockAvg = doc.blockMax = doc.blockMin = 1;
  doc.daysOffBlockHolder = 9;
  doc.daysOffReserve = 13;
  doc.reducedMax = doc.reducedMin = doc.reducedMinDaysOff = 2;
  doc.checkPilotMax = 3;
  // Word 0 goes to 0 and the rest to 5, so the return of word 0 alone to its default shows after
  // DeleteAll.
  doc.reservedWords = {0, 5, 5, 5, 5};
  doc.pairFilters[19] = "YVR;";
  doc.toolboxDate = "Jan 5";
  doc.routeSummary = "route";
  doc.sharedNotes = "notes";
  doc.airportTable = "YYZ,05:00,00:30,Y,";
  doc.reservedFlags.fill(1);
  doc.reservedStrings.fill("r");
  doc.reservedWord = 6;
  doc.reservedText1 = "ab";
  doc.reservedText2 = "cd";
  doc.reservedTail.fill("t");
  doc.showHeld = 0;
  doc.filterView = 1;
  doc.blocksBuilt = 1;
  doc.modified = 1;
  doc.neverSaved = 1;
  doc.docState = kDocLoaded;
  doc.viewKind = 2;
  doc.viewerExportKind = 3;
  doc.fileName = "/home/s/april.qm2";
  doc.pairWindowOpen = doc.toolboxWindowOpen = doc.bidsWindowOpen = doc.pairFilterOn = 1;
  doc.undo.push_back(TAction{1, 3, 0, 0});
  doc.autosaveCountdown = 3;
  doc.assignsSinceReminder = 40;
  doc.freshSchedule = 0;
  doc.allCredits = doc.toolboxActive = 1;
  doc.selPair = doc.selDay = doc.selRow = 1;
  doc.lastPair = doc.lastDay = doc.lastRow = 1;
  doc.lineIndex = 4;
  doc.netCoverage.fill(2);
  doc.openBoard.At(0, 0) = 0;
  doc.openBoard.rowCount = 1;
  doc.pairingFileName = doc.rosterFileName = doc.absencesFileName = "f";
  doc.activityFileName = doc.priorPairingsFileName = "f";
}

// Fields are checked in three groups: arrays kept in place, values reset to constructor defaults
// or empty, and values DeleteAll leaves as they were.
TEST(ScheduleDocument, DeleteAllResetsAndKeepsExactly) {
  Schedule& doc = Doc();
  Dirty(doc);
  // Addresses are taken before the call so the test can prove the arrays are cleared in place; any
  // pointer into them stays valid across DeleteAll.
  const TPilot* firstEmployee = &doc.employees[0];
  const TPair* firstPairing = &doc.pairings[0];
  test::TempDir dir;
  // Opening the global log just around DeleteAll confines the file to four markers, a ZeroData
  // pair nested inside the DeleteAll pair.
  ASSERT_TRUE(Trace().Open(dir.File("QMDebug.txt")));
  doc.DeleteAll();
  Trace().Close();
  EXPECT_EQ(test::ReadAll(dir.File("QMDebug.txt")),
            "BeginDeleteAll\nZeroDataBegin\nZeroDataEnd\nEndDeleteAll\n");

  // Never reallocated.
  EXPECT_EQ(&doc.employees[0], firstEmployee);
  EXPECT_EQ(&doc.pairings[0], firstPairing);
  // Reset.
  EXPECT_EQ(doc.employeeCount, 0);
  EXPECT_EQ(doc.employees[0].name, "");
  EXPECT_EQ(doc.employees[0].dayAssign[3], kDayEmpty);
  EXPECT_EQ(doc.employees[999].empNumber, 0);
  EXPECT_EQ(doc.lastPairIndex, -1);
  EXPECT_EQ(doc.lastBasePairIndex, -1);
  EXPECT_EQ(doc.pairings[0].number, 0);
  EXPECT_EQ(doc.pairings[0].daysOfOp[3], 0);
  EXPECT_EQ(doc.pairings[3000].number, 0);
  EXPECT_EQ(doc.absenceCount, 0);
  EXPECT_EQ(doc.viewKind, 0);
  // Dirty set {0, 5, 5, 5, 5}; only word 0 goes back to its default of 1.
  EXPECT_EQ(doc.reservedWords, (std::array<int32_t, 5>{1, 5, 5, 5, 5}));
  // The block and reduced limits and checkPilotMax return to constructor defaults, while
  // daysOffBlockHolder and daysOffReserve, set with them by SetMonthDefaultsForCrew, are kept.
  EXPECT_EQ(doc.blockAvg, 4650);
  EXPECT_EQ(doc.blockMax, 4800);
  EXPECT_EQ(doc.blockMin, 4500);
  EXPECT_EQ(doc.reducedMax, 3420);
  EXPECT_EQ(doc.reducedMin, 2820);
  EXPECT_EQ(doc.reducedMinDaysOff, 12);
  EXPECT_EQ(doc.checkPilotMax, 5400);
  EXPECT_EQ(doc.fileName, "");
  EXPECT_EQ(doc.groupCode, "");
  // reservedStrings are cleared, while reservedFlags, reservedWord and reservedTail survive.
  EXPECT_EQ(doc.reservedStrings, (std::array<std::string, 3>{}));
  EXPECT_EQ(doc.routeSummary, "");
  EXPECT_EQ(doc.pairFilters[19], "");
  EXPECT_EQ(doc.reservedText1, "");
  EXPECT_EQ(doc.reservedText2, "");
  EXPECT_TRUE(doc.undo.empty());
  EXPECT_EQ(doc.autosaveCountdown, 20);
  EXPECT_EQ(doc.dayCount, 0);
  EXPECT_EQ(doc.firstWeekday, 0);
  // prevDate is cleared although dayDate and monthShort keep the April calendar.
  EXPECT_EQ(doc.prevDate[30], DayDate{});
  EXPECT_EQ(doc.showHeld, 1);
  EXPECT_EQ(doc.blocksBuilt, 0);
  EXPECT_EQ(doc.modified, 0);
  EXPECT_EQ(doc.filterView, 0);
  EXPECT_EQ(doc.pairWindowOpen + doc.toolboxWindowOpen + doc.bidsWindowOpen + doc.pairFilterOn, 0);
  EXPECT_EQ(doc.allCredits + doc.toolboxActive, 0);
  EXPECT_EQ(doc.selPair, -1);
  EXPECT_EQ(doc.selDay, -1);
  EXPECT_EQ(doc.selRow, -1);
  EXPECT_EQ(doc.lastPair, -1);
  EXPECT_EQ(doc.openBoard.rowCount, 0);
  EXPECT_EQ(doc.openBoard.At(0, 0), -1);
  EXPECT_EQ(doc.netCoverage, (std::array<int32_t, 31>{}));
  EXPECT_EQ(doc.assignsSinceReminder, 0);
  EXPECT_EQ(doc.freshSchedule, 1);
  EXPECT_EQ(doc.pairingFileName + doc.rosterFileName + doc.absencesFileName + doc.activityFileName +
                doc.priorPairingsFileName,
            "");
  // Kept.
  EXPECT_EQ(doc.daysOffBlockHolder, 9);
  EXPECT_EQ(doc.daysOffReserve, 13);
  EXPECT_EQ(doc.toolboxDate, "Jan 5");
  EXPECT_EQ(doc.sharedNotes, "notes");
  EXPECT_EQ(doc.airportTable, "YYZ,05:00,00:30,Y,");
  EXPECT_EQ(doc.monthShort, "Apr");  // calendar tables other than the count wait for the next month
  EXPECT_EQ(doc.dayDate[0], (DayDate{1, 4, 2024}));
  EXPECT_EQ(doc.crewType, kFlightAttendants);
  EXPECT_EQ(doc.neverSaved, 1);
  // docState keeps kDocLoaded even though the data are gone, and neverSaved likewise stays 1.
  EXPECT_EQ(doc.docState, kDocLoaded);
  EXPECT_EQ(doc.viewerExportKind, 3);
  EXPECT_EQ(doc.absences[0].code, "VAC");  // the count says none are in use
  EXPECT_EQ(doc.reservedFlags[9], 1);
  EXPECT_EQ(doc.reservedWord, 6);
  EXPECT_EQ(doc.reservedTail[18], "t");
  // The kept absence code does not break the invariants, since absenceCount is 0.
  EXPECT_TRUE(CheckInvariants(doc).empty());
}

// ZeroData's first flag clears the employees and the second clears the pairings; each clear keeps
// some fields, here creditClass, reservedD and warnings.
TEST(ScheduleDocument, ZeroDataClearsOnlyWhatItIsAskedTo) {
  Schedule& doc = Doc();
  // Cleared first, since the shared document carries whatever the previous test left.
  doc.DeleteAll();
  doc.employeeCount = 1;
  doc.employees[0].name = "A";
  doc.employees[0].reservedD = 3;
  doc.employees[0].warnings = "w+";
  doc.lastPairIndex = 0;
  doc.lastBasePairIndex = 0;
  doc.pairings[0].number = 1;
  doc.pairings[0].creditClass = 2;

  // Pairings only: both pairing indexes fall back to -1 and the numbers are zeroed, while the
  // employee count and name stay.
  doc.ZeroData(false, true);
  EXPECT_EQ(doc.employeeCount, 1);
  EXPECT_EQ(doc.employees[0].name, "A");
  EXPECT_EQ(doc.lastPairIndex, -1);
  EXPECT_EQ(doc.lastBasePairIndex, -1);
  EXPECT_EQ(doc.pairings[0].number, 0);
  EXPECT_EQ(doc.pairings[0].creditClass, 2);  // Clear keeps it

  doc.lastPairIndex = 0;
  doc.pairings[0].number = 5;
  // Employees only: count and name reset, reservedD and warnings kept, and the pairing values just
  // set are untouched.
  doc.ZeroData(true, false);
  EXPECT_EQ(doc.employeeCount, 0);
  EXPECT_EQ(doc.employees[0].name, "");
  EXPECT_EQ(doc.employees[0].reservedD, 3);
  EXPECT_EQ(doc.employees[0].warnings, "w+");
  EXPECT_EQ(doc.lastPairIndex, 0);
  EXPECT_EQ(doc.pairings[0].number, 5);
}

// Captains and first officers share one set of five values; flight attendants get fewer
// block-holder days off, a higher reducedMax and fewer reduced days off.
TEST(ScheduleDocument, MonthDefaultsByCrewType) {
  struct Case {
    int crew;
    int32_t blockHolder, reserve, reducedMax, reducedMin, reducedMinDaysOff;
  };
  const Case cases[] = {
      {kCaptains, 12, 12, 2700, 2400, 21},
      {kFirstOfficers, 12, 12, 2700, 2400, 21},
      {kFlightAttendants, 10, 12, 3000, 2400, 12},
  };
  Schedule& doc = Doc();
  // There is no DeleteAll between cases, so each call must overwrite all five fields itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crew);
    doc.SetMonthDefaultsForCrew(c.crew);
    EXPECT_EQ(doc.daysOffBlockHolder, c.blockHolder);
    EXPECT_EQ(doc.daysOffReserve, c.reserve);
    EXPECT_EQ(doc.reducedMax, c.reducedMax);
    EXPECT_EQ(doc.reducedMin, c.reducedMin);
    EXPECT_EQ(doc.reducedMinDaysOff, c.reducedMinDaysOff);
  }
  // crewType survives DeleteAll, so the value left here stays in the shared document.
  doc.crewType = kFlightAttendants;
  EXPECT_EQ(doc.CrewKind(), 'C');
  doc.crewType = kFirstOfficers;
  EXPECT_EQ(doc.CrewKind(), 'P');
}

// A refused span raises one UI message, leaves dayCount at 0 and returns false; an accepted one
// raises nothing.
TEST(ScheduleDocument, MonthDatesAtMostThirtyOneDays) {
  Schedule& doc = Doc();
  doc.DeleteAll();
  test::FakeUi ui;
  // In a leap year this span holds 1 January day, 29 February days and 2 March days, 32 in all,
  // one over the limit.
  EXPECT_FALSE(doc.SetMonthDates(Date::Make(31, 1, 2024), Date::Make(2, 3, 2024), ui));
  EXPECT_EQ(doc.dayCount, 0);
  EXPECT_FALSE(doc.SetMonthDates(Date::Make(10, 3, 2024), Date::Make(9, 3, 2024), ui));
  EXPECT_EQ(doc.dayCount, 0);
  ASSERT_EQ(ui.events.size(), 2u);
  EXPECT_EQ(ui.events[0].text, "The new Month cannot contain more than 31 days.");
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
  EXPECT_EQ(ui.events[1].text, "The new Month must end on or after its first day.");

  // One day shorter, 31 days, is accepted; 29 of them are in February, and monthShort is expected
  // to be Feb.
  EXPECT_TRUE(doc.SetMonthDates(Date::Make(31, 1, 2024), Date::Make(1, 3, 2024), ui));
  EXPECT_EQ(doc.dayCount, 31);
  EXPECT_EQ(doc.monthShort, "Feb");
  EXPECT_EQ(ui.events.size(), 2u);
}

// Outside the first quarter each span is the calendar month. January to March are split into spans
// of about 30 days: the 90 days of 2023 give 30, 30 and 30, and the 91 of 2024 give February the
// extra day, so February's span runs from the last day of January to the first of March.
TEST(MonthProposal, EveryMonthOf2023And2024) {
  struct Case {
    int month, year;
    DayDate first, last;
    int days;
  };
  const Case cases[] = {
      {1, 2023, {1, 1, 2023}, {30, 1, 2023}, 30},    {2, 2023, {31, 1, 2023}, {1, 3, 2023}, 30},
      {3, 2023, {2, 3, 2023}, {31, 3, 2023}, 30},    {4, 2023, {1, 4, 2023}, {30, 4, 2023}, 30},
      {5, 2023, {1, 5, 2023}, {31, 5, 2023}, 31},    {6, 2023, {1, 6, 2023}, {30, 6, 2023}, 30},
      {7, 2023, {1, 7, 2023}, {31, 7, 2023}, 31},    {8, 2023, {1, 8, 2023}, {31, 8, 2023}, 31},
      {9, 2023, {1, 9, 2023}, {30, 9, 2023}, 30},    {10, 2023, {1, 10, 2023}, {31, 10, 2023}, 31},
      {11, 2023, {1, 11, 2023}, {30, 11, 2023}, 30}, {12, 2023, {1, 12, 2023}, {31, 12, 2023}, 31},
      {1, 2024, {1, 1, 2024}, {30, 1, 2024}, 30},    {2, 2024, {31, 1, 2024}, {1, 3, 2024}, 31},
      {3, 2024, {2, 3, 2024}, {31, 3, 2024}, 30},    {4, 2024, {1, 4, 2024}, {30, 4, 2024}, 30},
      {5, 2024, {1, 5, 2024}, {31, 5, 2024}, 31},    {6, 2024, {1, 6, 2024}, {30, 6, 2024}, 30},
      {7, 2024, {1, 7, 2024}, {31, 7, 2024}, 31},    {8, 2024, {1, 8, 2024}, {31, 8, 2024}, 31},
      {9, 2024, {1, 9, 2024}, {30, 9, 2024}, 30},    {10, 2024, {1, 10, 2024}, {31, 10, 2024}, 31},
      {11, 2024, {1, 11, 2024}, {30, 11, 2024}, 30}, {12, 2024, {1, 12, 2024}, {31, 12, 2024}, 31},
  };
  for (const Case& c : cases) {
    // The trace key joins month and year: month 2 of 2024 gives 22024.
    SCOPED_TRACE(c.month * 10000 + c.year);
    const MonthSpan span = ProposeMonthDates(c.month, c.year);
    EXPECT_EQ(span.first, Date::Make(c.first.day, c.first.month, c.first.year));
    EXPECT_EQ(span.last, Date::Make(c.last.day, c.last.month, c.last.year));
    // Date subtraction counts the days between, so one is added to count both ends.
    EXPECT_EQ(span.last - span.first + 1, c.days);
  }
}

// Each proposal is the span for the calendar month after the given day; from the last day of
// January the February span already starts on that very day.
TEST(MonthProposal, TheMonthAfterToday) {
  EXPECT_EQ(ProposeNextMonth(Date::Make(15, 12, 2023)).first, Date::Make(1, 1, 2024));
  EXPECT_EQ(ProposeNextMonth(Date::Make(15, 12, 2023)).last, Date::Make(30, 1, 2024));
  EXPECT_EQ(ProposeNextMonth(Date::Make(31, 1, 2024)).first, Date::Make(31, 1, 2024));
  EXPECT_EQ(ProposeNextMonth(Date::Make(1, 2, 2023)).first, Date::Make(2, 3, 2023));
  EXPECT_EQ(ProposeNextMonth(Date::Make(30, 6, 2024)).last, Date::Make(31, 7, 2024));
}

// Each case breaks one rule on a cleared document and must yield exactly that message; afterwards
// a consistent document must yield none.
TEST(Invariants, EachBrokenRuleIsReported) {
  struct Case {
    const char* what;
    void (*breakIt)(Schedule&);
    const char* line;
  };
  const Case cases[] = {
      {"too many employees", [](Schedule& d) { d.employeeCount = 1001; },
       "employeeCount 1001 outside 0..1000"},
      {"negative employees", [](Schedule& d) { d.employeeCount = -1; }, "employeeCount -1 outside 0..1000"},
      {"pairing index past 2999",
       [](Schedule& d) {
         // lastBasePairIndex is set too, so that it stays at or below lastPairIndex and only the
         // range rule fails.
         d.lastPairIndex = 3000;
         d.lastBasePairIndex = 0;
       },
       "lastPairIndex 3000 outside -1..2999"},
      {"pairing index below -1",
       [](Schedule& d) {
         // Both go to -2, so the base index is not above the last one and only the range message
         // appears.
         d.lastPairIndex = -2;
         d.lastBasePairIndex = -2;
       },
       "lastPairIndex -2 outside -1..2999"},
      {"base pairings past the last", [](Schedule& d) { d.lastBasePairIndex = 0; },
       "lastBasePairIndex 0 above lastPairIndex -1"},
      {"too many definitions", [](Schedule& d) { d.absenceCount = 301; }, "absenceCount 301 outside 0..300"},
      {"assignment past the pairings",
       [](Schedule& d) {
         d.employeeCount = 1;
         d.employees[0].dayAssign[4] = 0;
       },
       "employee 0 day 4 holds pairing 0 above lastPairIndex -1"},
      {"held occurrence not marked held",
       [](Schedule& d) {
         // Employee 7 lies past employeeCount 0, yet its assignment is still checked; daysOfOp 1
         // on the held day is reported, where 2 and -2 pass below.
         d.lastPairIndex = 0;
         d.pairings[0].daysOfOp[4] = 1;
         d.employees[7].dayAssign[4] = 0;
       },
       "employee 7 day 4 holds pairing 0 whose daysOfOp is 1"},
      {"assignment starting after the pairing's days",
       [](Schedule& d) {
         d.lastPairIndex = 0;
         // Day 40 is past any month, and pairing 0 has no operating days after DeleteAll.
         d.employees[0].dayAssign[40] = 0;
       },
       "employee 0 day 40 holds pairing 0 outside its operating days"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Schedule& doc = Doc();
    doc.DeleteAll();
    c.breakIt(doc);
    EXPECT_EQ(CheckInvariants(doc), std::vector<std::string>{c.line});
  }

  // A consistent document: held and marked-held occurrences, codes and empty days.
  Schedule& doc = Doc();
  doc.DeleteAll();
  doc.employeeCount = 2;
  doc.lastPairIndex = 1;
  doc.lastBasePairIndex = 0;
  // Pairing 0 is held on day 2 with daysOfOp 2 and pairing 1 on day 30 with -2, while kDayCode
  // marks a coded day, which the check does not read as a pairing index.
  doc.pairings[0].daysOfOp[2] = 2;
  doc.pairings[1].daysOfOp[30] = -2;
  doc.employees[0].dayAssign[2] = 0;
  doc.employees[1].dayAssign[30] = 1;
  doc.employees[1].dayAssign[5] = kDayCode;
  EXPECT_TRUE(CheckInvariants(doc).empty());
}

}  // namespace
}  // namespace qm
