/*
 * Tests the crew complement session, which lists pairing days, lets the user select those that
 * need an extra crew member, and on Done adds copy pairings or extra rows, sign-marks the days of
 * operation and appends a day list to the listing text. Constructing a CrewComplementSession
 * detaches the existing copies, their holders and the suffix, so Done rebuilds the complement,
 * while Cancel, or destruction without Done, puts the previous schedule back. ComplementState
 * snapshots compare schedules before and after a session. FlagTwoCaptPairs is tested as the load
 * pass that restores negative marks from unsigned day values.
 */
#include "rules/crew_complement.h"

#include <gtest/gtest.h>

#include "rules/assignment_engine.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::FakeUi;
using test::PairingSpec;
using test::ScheduleBuilder;

// April 2026: day index d is the (d + 1)th.

// What the crew complement decides: the pairings in use and every row's day assignments.
struct ComplementState {
  int32_t lastPairIndex, employeeCount;
  std::vector<TPair> pairings;
  std::vector<std::array<int32_t, kDaySlots>> dayAssign;
  std::vector<std::string> names;
  // Defaulted equality compares every field, so a test fails if a session changes either count,
  // any pairing in use, or any row's assignments or name.
  bool operator==(const ComplementState&) const = default;
};

// Copies only pairings up to lastPairIndex and rows below employeeCount, so entries past those
// bounds never affect equality.
ComplementState StateOf(const Schedule& doc) {
  ComplementState s{doc.lastPairIndex, doc.employeeCount, {}, {}, {}};
  for (int p = 0; p <= doc.lastPairIndex; ++p) s.pairings.push_back(doc.pairings[p]);
  for (int e = 0; e < doc.employeeCount; ++e) {
    s.dayAssign.push_back(doc.employees[e].dayAssign);
    s.names.push_back(doc.employees[e].name);
  }
  return s;
}

// Gives the selected flags in Lines() order, so a vector comparison shows which lines the session
// preselected.
std::vector<bool> Selection(const CrewComplementSession& s) {
  std::vector<bool> v;
  for (const auto& line : s.Lines()) v.push_back(line.selected);
  return v;
}

// Selects the line of (pairing, day).
void SelectLine(CrewComplementSession& s, int p, int d) {
  // Scans every line instead of stopping at the first match, so every line with this pairing and
  // day is selected.
  for (std::size_t i = 0; i < s.Lines().size(); ++i)
    if (s.Lines()[i].pairing == p && s.Lines()[i].day == d) s.Select(i, true);
}

// A captain schedule with pairing 101 on days 2 and 16 and 102 on day 5; second-captain copies of 101 on
// both days, the one of day 2 held by BRAVO.
struct CaptainMonth {
  ScheduleBuilder b;
  int p101, p102, alpha, bravo;
  FakeUi ui;
  // Runs a full Done and an assignment in the constructor, so each test starts from a schedule
  // that already holds the copies and BRAVO's hold.
  CaptainMonth() {
    p101 = b.AddPairing({.number = 101, .days = {2, 16}, .listing = "LISTING"});
    p102 = b.AddPairing({.number = 102, .days = {5}});
    alpha = b.AddEmployee("ALPHA");
    bravo = b.AddEmployee("BRAVO");
    // ALPHA holds the base pairing on day 2, so the day-2 copy is the one left for BRAVO.
    b.Hold(alpha, p101, 2);
    CrewComplementSession s(b.doc());
    SelectLine(s, p101, 2);
    SelectLine(s, p101, 16);
    s.Done(ui);
    // Index 2 is the first copy appended after the two base pairings, and it is the day-2 copy, as
    // the next test asserts.
    EXPECT_EQ(AssignPairing(b.doc(), ui, bravo, 2, 2, false), kAssigned);
  }
};

TEST(CrewComplement, CaptainLinesCopiesMarksAndSuffix) {
  CaptainMonth m;
  Schedule& doc = m.b.doc();
  // Two base pairings plus one copy per selected line give indices 0 to 3.
  ASSERT_EQ(doc.lastPairIndex, 3);
  const TPair& copy2 = doc.pairings[2];
  const TPair& copy16 = doc.pairings[3];
  EXPECT_EQ(copy2.number, 101);
  EXPECT_EQ(copy2.position, "CA");
  // A negative state marks a day that carries a second captain; the day-2 copy runs only on that
  // day, so its day 16 is 0.
  EXPECT_EQ(copy2.daysOfOp[2], -kPairHeld);
  EXPECT_EQ(copy2.daysOfOp[16], 0);
  EXPECT_EQ(copy16.daysOfOp[16], -kPairOpen);
  EXPECT_EQ(doc.pairings[m.p101].daysOfOp[2], -kPairHeld);
  EXPECT_EQ(doc.pairings[m.p101].daysOfOp[16], -kPairOpen);
  EXPECT_EQ(doc.pairings[m.p102].daysOfOp[5], kPairOpen);
  // The suffix names the marked days one-based, so day indices 2 and 16 read 3 and 17.
  EXPECT_EQ(doc.pairings[m.p101].listingText, "LISTING TWO CAPTS ON 3 17");
  EXPECT_EQ(copy2.listingText, "LISTING TWO CAPTS ON 3 17");
  EXPECT_TRUE(CheckInvariants(doc).empty());

  // Constructing the session changes the schedule at once, as the checks after the line list show.
  CrewComplementSession s(doc);
  EXPECT_FALSE(s.Cabin());
  EXPECT_EQ(s.Caption(), "Change Crew Required for Pairings");
  ASSERT_EQ(s.Lines().size(), 3u);
  EXPECT_EQ(s.Lines()[0].text, " V0101   April 3, 2026                 00002001");
  EXPECT_EQ(s.Lines()[1].text, " V0101   April 17, 2026                00016");
  EXPECT_EQ(s.Lines()[2].text, " V0102   April 6, 2026                 00105");
  // Lines are preselected from the marks, so both marked 101 days come back selected and 102 does
  // not.
  EXPECT_EQ(Selection(s), (std::vector<bool>{true, true, false}));
  // Setup detached the copies and their holder, and cut the suffix.
  EXPECT_EQ(doc.lastPairIndex, 1);
  EXPECT_EQ(doc.employees[m.bravo].dayAssign[2], kDayEmpty);
  EXPECT_EQ(doc.pairings[m.p101].listingText, "LISTING");
  EXPECT_EQ(doc.pairings[m.p101].daysOfOp[16], kPairOpen);
  s.Cancel();
}

TEST(CrewComplement, CaptainDoneWithoutChangesReproducesTheComplement) {
  CaptainMonth m;
  Schedule& doc = m.b.doc();
  ComplementState before = StateOf(doc);
  {
    CrewComplementSession s(doc);
    // Done with the untouched preselection rebuilds the copies, the holder and the suffix. A later
    // Cancel returns false and leaves the snapshot matching.
    EXPECT_TRUE(s.Done(m.ui));
    EXPECT_FALSE(s.Cancel());
  }
  EXPECT_EQ(StateOf(doc), before);
}

TEST(CrewComplement, EscAndAnUnfinishedSessionKeepEverything) {
  // Runs once with an explicit Cancel and once by letting the session go out of scope, so
  // destruction without Done must restore the schedule the same way.
  for (bool explicitCancel : {true, false}) {
    CaptainMonth m;
    Schedule& doc = m.b.doc();
    ComplementState before = StateOf(doc);
    {
      CrewComplementSession s(doc);
      s.Toggle(0);
      s.Toggle(2);
      if (explicitCancel) {
        EXPECT_TRUE(s.Cancel());
      }
    }
    EXPECT_EQ(StateOf(doc), before);
  }
}

TEST(CrewComplement, DeselectedCopyLeavesItsHolderWithoutTheDay) {
  CaptainMonth m;
  Schedule& doc = m.b.doc();
  CrewComplementSession s(doc);
  // Deselecting the day-2 line drops that copy, leaving only the day-16 copy at index 2.
  s.Select(0, false);
  s.Done(m.ui);
  EXPECT_EQ(doc.lastPairIndex, 2);
  EXPECT_EQ(doc.pairings[2].daysOfOp[16], -kPairOpen);
  EXPECT_EQ(doc.employees[m.bravo].dayAssign[2], kDayEmpty);
  EXPECT_EQ(doc.pairings[m.p101].daysOfOp[2], kPairHeld);  // ALPHA's, unmarked
  // Only the still-marked day 16, shown as 17, remains in the suffix.
  EXPECT_EQ(doc.pairings[m.p101].listingText, "LISTING TWO CAPTS ON 17");
  EXPECT_TRUE(m.ui.Messages().empty());
  EXPECT_TRUE(CheckInvariants(doc).empty());
}

TEST(CrewComplement, LoadPassRestoresCaptainMarks) {
  CaptainMonth m;
  Schedule& doc = m.b.doc();
  ComplementState marked = StateOf(doc);
  // The file keeps no sign.
  for (int p = 0; p <= doc.lastPairIndex; ++p)
    for (int32_t& s : doc.pairings[p].daysOfOp) s = std::abs(s);
  // On unsigned values FlagTwoCaptPairs must find the base pairing and its copies and put the
  // negative marks back.
  FlagTwoCaptPairs(doc);
  EXPECT_EQ(StateOf(doc), marked);
  FlagTwoCaptPairs(doc);  // a second pass keeps the marks
  EXPECT_EQ(StateOf(doc), marked);
}

// A first-officer schedule: FOXTROT holds 201 on day 3 (locked). 202 overlaps 201; 203 on day 4 reports
// 14 hours after 201's release.
struct OfficerMonth {
  // Uses the first-officer crew type, under which Done places the selected pairings on added rows,
  // as the officer test shows.
  ScheduleBuilder b{kFirstOfficers};
  int p201, p202, p203, p204, fox;
  FakeUi ui;
  OfficerMonth() {
    // Times are in minutes. 201 reports at 480 and is released at 480 + 600 = 1080. 203 reports at
    // 1440 + 480 the next day, 840 minutes later. 202 reports at 600, inside 201's span.
    p201 = b.AddPairing({.number = 201, .onTime = 480, .tafb = 600, .days = {3}, .position = "FO"});
    p202 = b.AddPairing({.number = 202, .onTime = 600, .tafb = 600, .days = {3}, .position = "FO"});
    p203 = b.AddPairing({.number = 203, .onTime = 480, .tafb = 600, .days = {4}, .position = "FO"});
    p204 = b.AddPairing({.number = 204, .onTime = 480, .tafb = 600, .days = {9}, .position = "FO"});
    fox = b.AddEmployee("FOXTROT");
    b.Hold(fox, p201, 3);
    // The lock lets the test show that Done also clears dayLocked on the day it takes from
    // FOXTROT.
    b.doc().employees[fox].dayLocked[3] = 1;
  }
};

TEST(CrewComplement, OfficerPairingLinesFillFirstFit) {
  OfficerMonth m;
  Schedule& doc = m.b.doc();
  {
    CrewComplementSession s(doc);
    // There is one line per day of operation: 201/3, 202/3, 203/4 and 204/9.
    ASSERT_EQ(s.Lines().size(), 4u);
    SelectLine(s, m.p201, 3);
    SelectLine(s, m.p202, 3);
    SelectLine(s, m.p203, 4);
    s.Done(m.ui);
  }
  // FOXTROT's row plus two added rows: 202 overlaps 201, so it cannot share the first added row.
  ASSERT_EQ(doc.employeeCount, 3);
  const TPilot& line1 = doc.employees[1];
  const TPilot& line2 = doc.employees[2];
  EXPECT_EQ(line1.name, "CAPT PAIRINGS");
  EXPECT_EQ(line1.empNumber, -1);
  EXPECT_EQ(line2.name, "CAPT PAIRINGS");
  EXPECT_EQ(line1.dayAssign[3], m.p201);
  EXPECT_EQ(line2.dayAssign[3], m.p202);
  EXPECT_EQ(line1.dayAssign[4], m.p203);  // fits after 201 on the first line
  EXPECT_EQ(doc.employees[m.fox].dayAssign[3], kDayEmpty);
  EXPECT_EQ(doc.employees[m.fox].dayLocked[3], 0);
  EXPECT_EQ(doc.pairings[m.p201].daysOfOp[3], -kPairHeld);
  // 202 had no listing text, so its text is only the suffix with its leading space, and day 3
  // reads 4.
  EXPECT_EQ(doc.pairings[m.p202].listingText, " TWO CAPTS ON 4");
  EXPECT_EQ(doc.pairings[m.p204].daysOfOp[9], kPairOpen);
  EXPECT_TRUE(CheckInvariants(doc).empty());

  // Reopening and Done gives the same lines; Esc keeps them; the load pass restores the marks.
  ComplementState before = StateOf(doc);
  {
    CrewComplementSession s(doc);
    // Construction removed the added rows, leaving only FOXTROT's.
    EXPECT_EQ(doc.employeeCount, 1);
    EXPECT_EQ(Selection(s), (std::vector<bool>{true, true, true, false}));
    s.Done(m.ui);
  }
  EXPECT_EQ(StateOf(doc), before);
  { CrewComplementSession s(doc); }
  EXPECT_EQ(StateOf(doc), before);
  for (int p = 0; p <= doc.lastPairIndex; ++p)
    for (int32_t& st : doc.pairings[p].daysOfOp) st = std::abs(st);
  // The load pass must restore the officer marks as well as the captain ones checked earlier.
  FlagTwoCaptPairs(doc);
  EXPECT_EQ(StateOf(doc), before);
}

TEST(CrewComplement, CabinExtraAttendantCopies) {
  ScheduleBuilder b(kFlightAttendants);
  int pu = b.AddPairing({.number = 301, .days = {5, 6}, .position = "PU", .listing = "L"});
  int fa = b.AddCopy(pu, "FA");
  // With the FA copy counted among the base pairings, the session still lists only the purser's
  // two days.
  b.doc().lastBasePairIndex = fa;
  b.doc().pairings[fa].listingText = "L";
  FakeUi ui;
  {
    CrewComplementSession s(b.doc());
    EXPECT_TRUE(s.Cabin());
    EXPECT_EQ(s.Caption(), "Change FA Crew Required for Pairings");
    EXPECT_EQ(s.Prompt(), "Select All PU Pairings that have an additional Flight Attendant");
    ASSERT_EQ(s.Lines().size(), 2u);  // the purser's days only
    s.Select(0, true);
    // Selecting day 5 adds one more FA copy and marks that day on all three pairings of 301.
    s.Done(ui);
  }
  Schedule& doc = b.doc();
  ASSERT_EQ(doc.lastPairIndex, 2);
  EXPECT_EQ(doc.pairings[2].position, "FA");
  EXPECT_EQ(doc.pairings[2].daysOfOp[5], -kPairOpen);
  EXPECT_EQ(doc.pairings[pu].daysOfOp[5], -kPairOpen);
  EXPECT_EQ(doc.pairings[fa].daysOfOp[5], -kPairOpen);
  // Cabin suffixes read EXTRA FA; day 5 reads 6, and the same text goes on every pairing of 301.
  EXPECT_EQ(doc.pairings[pu].listingText, "L EXTRA FA ON 6");
  EXPECT_EQ(doc.pairings[fa].listingText, "L EXTRA FA ON 6");
  EXPECT_EQ(doc.pairings[2].listingText, "L EXTRA FA ON 6");

  // After a load cabin schedules show no marks.
  for (int p = 0; p <= doc.lastPairIndex; ++p)
    for (int32_t& st : doc.pairings[p].daysOfOp) st = std::abs(st);
  FlagTwoCaptPairs(doc);
  // The load pass restores no cabin marks, so day 5 comes back positive.
  EXPECT_EQ(doc.pairings[pu].daysOfOp[5], kPairOpen);
}

TEST(CrewComplement, CommandRebuildsAfterEsc) {
  CaptainMonth m;
  Schedule& doc = m.b.doc();
  ComplementState before = StateOf(doc);
  // Blocks are built first, so the test can check that the command leaves blocksBuilt at 1.
  BuildBlocks(doc, m.ui, {});
  ASSERT_EQ(doc.blocksBuilt, 1);
  bool shown = false;
  // The callback only records whether any lines were offered and never calls Done, as when the
  // user presses Esc.
  ChangeCrewComplement(doc, m.ui, [&](CrewComplementSession& s) { shown = !s.Lines().empty(); }, {});
  EXPECT_TRUE(shown);
  EXPECT_EQ(doc.blocksBuilt, 1);
  EXPECT_EQ(doc.pairWindowOpen, 1);
  // After Esc the restored complement stays in place, so the assignments and the pairing count
  // match the snapshot taken before the command.
  EXPECT_EQ(StateOf(doc).dayAssign, before.dayAssign);
  EXPECT_EQ(doc.lastPairIndex, before.lastPairIndex);
}

}  // namespace
}  // namespace qm
