/*
 * Tests the rules that decide whether a pairing occurrence may go to an employee on a day, and
 * what a commit, a removal or a code does to the schedule. Each test builds a small month with
 * ScheduleBuilder and answers or counts questions through FakeUi. Several tests work from a
 * pairing released at 18:00, so minutes from midnight translate directly to rest, and assert on
 * the exact question text. Refusals must leave no UI events, no undo record and no modified flag.
 */
#include "rules/assignment_engine.h"

#include <gtest/gtest.h>

#include "model/trace_log.h"
#include "rules/block_totals.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::CodeSpec;
using test::FakeUi;
using test::PairingSpec;
using test::ScheduleBuilder;

// Each loop queues its answer before calling AssignPairing, so FakeUi can answer the rest, reserve
// or French question if one is asked.
constexpr Ui::Answer kYes = Ui::Answer::Yes;
constexpr Ui::Answer kNo = Ui::Answer::No;

// Rest before a new duty: a pairing held on day 2 releasing at 18:00; the new one on day 3 reports at
// `onTime`, so the rest is 360 + onTime minutes.
struct RestCase {
  int8_t crew;
  int32_t newOnTime;
  AssignResult expected;
  // An empty string here means the case expects no question; the loop only pushes non-empty text
  // into the expected list.
  const char* question;  // the short-rest question, or "" for none
};

// Worked case: pairing 101 releases at 480 + 600 = 1080 (18:00) on day 2, so onTime 300 leaves 360
// + 300 = 660 minutes (11:00). Captains pass at 660 with a question and fail at 659, and get no
// question at 720. Flight attendants pass at 600 (10:00) and fail at 599.
TEST(AssignPairing, RestBeforeLimitsAndNotes) {
  const RestCase cases[] = {
      {kCaptains, 300, kAssigned,
       "This Assignment Provides Only  11:00 Crew Rest Before .  Do You want to Assign It Anyway"},
      {kCaptains, 299, kAssignDayTaken, ""},
      {kFirstOfficers, 299, kAssignDayTaken, ""},
      {kCaptains, 359, kAssigned,
       "This Assignment Provides Only  11:59 Crew Rest Before .  Do You want to Assign It Anyway"},
      {kCaptains, 360, kAssigned, ""},
      {kFlightAttendants, 240, kAssigned,
       "This Assignment Provides Only  10:00 Crew Rest Before .  Do You want to Assign It Anyway"},
      {kFlightAttendants, 239, kAssignDayTaken, ""},
      {kFlightAttendants, 360, kAssigned, ""},
  };
  for (const RestCase& c : cases) {
    // Names the crew and report time in any failure, because every case shares the same
    // expectations.
    SCOPED_TRACE(testing::Message() << "crew " << int(c.crew) << " onTime " << c.newOnTime);
    ScheduleBuilder b(c.crew);
    int held = b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {2}});
    int next = b.AddPairing({.number = 102, .onTime = c.newOnTime, .tafb = 500, .days = {3}});
    int e = b.AddEmployee("ALPHA");
    b.Hold(e, held, 2);
    FakeUi ui;
    ui.Answer(kYes);
    // A rest below the crew's minimum is reported as kAssignDayTaken, not as a separate result.
    EXPECT_EQ(AssignPairing(b.doc(), ui, e, next, 3, false), c.expected);
    std::vector<std::string> expectedQuestions;
    if (*c.question) expectedQuestions.push_back(c.question);
    EXPECT_EQ(ui.Questions(), expectedQuestions);
    EXPECT_TRUE(ui.Messages().empty());
    // The day holds the new pairing only when it was committed, and stays kDayEmpty when refused.
    EXPECT_EQ(b.doc().employees[e].dayAssign[3], c.expected == kAssigned ? next : kDayEmpty);
  }
}

// The same limits, measured forward: the new pairing releases at 18:00 on day 3, so a held report
// at 300 on day 4 again gives 660 minutes.
TEST(AssignPairing, RestAfterLimitsAndNotes) {
  // The new pairing on day 3 releases at 18:00; the held one on day 4 reports at `onTime`.
  const RestCase cases[] = {
      {kCaptains, 300, kAssigned,
       "This Assignment Provides Only  11:00 Crew Rest After .  Do You want to Assign It Anyway"},
      {kCaptains, 299, kAssignDayTaken, ""},
      {kCaptains, 359, kAssigned,
       "This Assignment Provides Only  11:59 Crew Rest After .  Do You want to Assign It Anyway"},
      {kCaptains, 360, kAssigned, ""},
      {kFlightAttendants, 240, kAssigned,
       "This Assignment Provides Only  10:00 Crew Rest After .  Do You want to Assign It Anyway"},
      {kFlightAttendants, 239, kAssignDayTaken, ""},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "crew " << int(c.crew) << " onTime " << c.newOnTime);
    ScheduleBuilder b(c.crew);
    int p = b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {3}});
    int held = b.AddPairing({.number = 102, .onTime = c.newOnTime, .tafb = 500, .days = {4}});
    int e = b.AddEmployee("ALPHA");
    b.Hold(e, held, 4);
    FakeUi ui;
    ui.Answer(kYes);
    EXPECT_EQ(AssignPairing(b.doc(), ui, e, p, 3, false), c.expected);
    std::vector<std::string> expectedQuestions;
    if (*c.question) expectedQuestions.push_back(c.question);
    EXPECT_EQ(ui.Questions(), expectedQuestions);
  }
}

// Before: 18:00 to 05:40 is 360 + 340 = 700 minutes (11:40). After: p releases at 340 + 600 = 940,
// and 1440 - 940 + 170 = 670 (11:10). Both shortfalls go into one question, and answering No must
// leave the pairing open, undo empty and modified at 0.
TEST(AssignPairing, BothNotesAreJoinedAndNoRefusesTheAssignment) {
  ScheduleBuilder b;
  int before = b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {2}});
  int p = b.AddPairing({.number = 102, .onTime = 340, .tafb = 600, .days = {3}});
  int after = b.AddPairing({.number = 103, .onTime = 170, .tafb = 500, .days = {4}});
  int e = b.AddEmployee("ALPHA");
  b.Hold(e, before, 2);
  b.Hold(e, after, 4);
  FakeUi ui;
  ui.Answer(kNo);
  EXPECT_EQ(AssignPairing(b.doc(), ui, e, p, 3, false), kAssignDayTaken);
  ASSERT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(
      ui.events[0].text,
      "This Assignment Provides Only  11:40 Crew Rest Before  11:10 Crew Rest After .  Do You want to Assign "
      "It Anyway");
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
  EXPECT_EQ(ui.events[0].buttons, Ui::Buttons::YesNo);
  EXPECT_EQ(ui.events[0].icon, Ui::Icon::Question);
  EXPECT_EQ(b.doc().employees[e].dayAssign[3], kDayEmpty);
  EXPECT_EQ(b.doc().pairings[p].daysOfOp[3], kPairOpen);
  EXPECT_TRUE(b.doc().undo.empty());
  EXPECT_EQ(b.doc().modified, 0);
}

// legalForCheckin counts minutes from the start of the month: 2 * 1440 + 600 is day 2 at 10:00.
// Captains pass at 600 and fail at 599, and cabin crew pass 120 minutes earlier at 480.
TEST(AssignPairing, LegalForCheckinWithoutEarlierDuty) {
  // Legal for check-in on day 2 at 10:00; a pilot may report then, a cabin member up to 120 minutes before.
  struct Case {
    int8_t crew;
    int32_t onTime;
    AssignResult expected;
  } cases[] = {
      {kCaptains, 600, kAssigned},
      {kCaptains, 599, kAssignDayTaken},
      {kFlightAttendants, 480, kAssigned},
      {kFlightAttendants, 479, kAssignDayTaken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "crew " << int(c.crew) << " onTime " << c.onTime);
    ScheduleBuilder b(c.crew);
    int p = b.AddPairing({.onTime = c.onTime, .days = {2}});
    int e = b.AddEmployee("ALPHA");
    // No pairing is held, so only this earliest check-in can refuse the assignment.
    b.doc().employees[e].legalForCheckin = 2 * 1440 + 600;
    FakeUi ui;
    ui.Answer(kYes);
    EXPECT_EQ(AssignPairing(b.doc(), ui, e, p, 2, false), c.expected);
  }
}

// The rest is 1440 - 1000 + 250 = 690 minutes (11:30). The code counts as an earlier duty only
// when containsDuty is set, so only then is the short-rest question asked. Either way the
// assignment goes through.
TEST(AssignPairing, CodeWithoutDutyRaisesNoBeforeNote) {
  // A code starting day 2 at 16:40; the pairing reports on day 3 at 04:10, 11:30 after the code's start.
  for (bool duty : {false, true}) {
    SCOPED_TRACE(duty);
    ScheduleBuilder b;
    int p = b.AddPairing({.onTime = 250, .days = {3}});
    int e = b.AddEmployee("ALPHA");
    // Duration 0 keeps the code's end at its start, so the rest is measured from 16:40.
    b.Code(e, 2, {.code = "SIM", .start = 1000, .duration = 0, .containsDuty = duty});
    FakeUi ui;
    ui.Answer(kYes);
    EXPECT_EQ(AssignPairing(b.doc(), ui, e, p, 3, false), kAssigned);
    EXPECT_EQ(ui.Questions().size(), duty ? 1u : 0u);
  }
}

// The rest here is 660 minutes, which asks the question of a numbered captain. With empNumber 0 no
// question is asked, and the FakeUi queues no answer.
TEST(AssignPairing, EmployeeWithoutNumberIsNeverAskedAboutShortRest) {
  ScheduleBuilder b;
  int held = b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {2}});
  int p = b.AddPairing({.number = 102, .onTime = 300, .days = {3}});
  int e = b.AddEmployee("ALPHA");
  b.doc().employees[e].empNumber = 0;
  b.Hold(e, held, 2);
  FakeUi ui;
  EXPECT_EQ(AssignPairing(b.doc(), ui, e, p, 3, false), kAssigned);
  EXPECT_TRUE(ui.Questions().empty());
}

// The reserve question comes even with force set. No returns kAssignReserveRefused, and the
// message has an empty caption.
TEST(AssignPairing, BiddingReserveIsAskedEvenWhenForced) {
  for (Ui::Answer answer : {kNo, kYes}) {
    ScheduleBuilder b;
    int p = b.AddPairing({.days = {3}});
    int e = b.AddEmployee("ALPHA");
    b.doc().employees[e].bidReserveOrLOA = 1;
    FakeUi ui;
    ui.Answer(answer);
    EXPECT_EQ(AssignPairing(b.doc(), ui, e, p, 3, true), answer == kNo ? kAssignReserveRefused : kAssigned);
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].text, "Employee Bidding Reserve. Do you want to assign this pairing anyways");
    EXPECT_EQ(ui.events[0].caption, "");
    EXPECT_EQ(ui.events[0].buttons, Ui::Buttons::YesNo);
  }
}

// The rest is 360 + 0 = 360 minutes, well under any minimum. Unforced it is refused, and forced it
// is assigned without asking anything.
TEST(AssignPairing, ForcedSkipsRestAndQuestions) {
  ScheduleBuilder b;
  int held = b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {2}});
  int p = b.AddPairing({.number = 102, .onTime = 0, .days = {3}});
  int e = b.AddEmployee("ALPHA");
  b.Hold(e, held, 2);
  FakeUi ui;
  EXPECT_EQ(AssignPairing(b.doc(), ui, e, p, 3, false), kAssignDayTaken);
  EXPECT_EQ(AssignPairing(b.doc(), ui, e, p, 3, true), kAssigned);
  EXPECT_TRUE(ui.Questions().empty());
}

// BRAVO holds p on day 4, and ALPHA has a code on day 5. Every case below is refused before any
// question, so the shared document must end with no undo record and modified at 0.
TEST(AssignPairing, Refusals) {
  ScheduleBuilder b;
  int p = b.AddPairing({.days = {3, 4}});
  int other = b.AddPairing({.number = 2002, .days = {5}});
  int e = b.AddEmployee("ALPHA");
  int f = b.AddEmployee("BRAVO");
  b.Code(e, 5, {});
  b.Hold(f, p, 4);
  Schedule& doc = b.doc();
  struct Case {
    // Indexes of employee, pairing and day passed straight to AssignPairing, including values
    // outside their ranges.
    int e, p, d;
    AssignResult expected;
  } cases[] = {
      {e, other, 5, kAssignDayTaken},                                    // a code that day
      {e, p, 2, kAssignNotOperating},                                    // not operating
      {e, p, 4, kAssignHeld},                                            // held by BRAVO
      {2, p, 3, kAssignBadEmployee},                                     // one past the roster
      {-1, p, 3, kAssignBadEmployee},  {e, 2, 3, kAssignBadPairing},     // one past the last pairing
      {e, -1, 3, kAssignBadPairing},   {e, p, 30, kAssignNotOperating},  // after the month
      {e, p, -1, kAssignNotOperating},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.e << " " << c.p << " " << c.d);
    FakeUi ui;
    EXPECT_EQ(AssignPairing(doc, ui, c.e, c.p, c.d, false), c.expected);
    EXPECT_TRUE(ui.events.empty());
  }
  EXPECT_TRUE(doc.undo.empty());
  EXPECT_EQ(doc.modified, 0);
  // The result texts are compared exactly, including their spelling. A refused reserve question
  // has no text, since the user already answered.
  EXPECT_EQ(AssignResultText(kAssignHeld), "Can't Assign. Pairing allready Assigned");
  EXPECT_EQ(AssignResultText(kAssignDayTaken), "Can't Assign. Previous Assignment that day");
  EXPECT_EQ(AssignResultText(kAssignNotOperating), "Can't Assign. Pairing not Operating that day");
  EXPECT_EQ(AssignResultText(kAssignBadEmployee), "Can't Assign. Employee out of Range");
  EXPECT_EQ(AssignResultText(kAssignBadPairing), "Can't Assign. Pairing out of Range");
  EXPECT_EQ(AssignResultText(kAssignReserveRefused), "");
}

// Day 0 of the month is the month's first day, so the clock change lands between day 5's release
// and day 6's report. A nominal 720-minute rest loses an hour, leaving 660. Report 360 then just
// passes for captains and 359 fails, in either direction. April has no change, so 300 (660
// minutes) passes.
TEST(AssignPairing, DaylightSavingShortensTheRestAcrossTheChange) {
  // March 2026 from 2 March: the change is on Sunday 8 March (day 6) at 02:00, clocks forward an hour.
  struct Case {
    Date first, last;
    bool newIsLater;  // the new duty after the held one (else before it)
    int32_t onTime;   // of the later duty, day 6
    AssignResult expected;
  } cases[] = {
      {Date::Make(2, 3, 2026), Date::Make(31, 3, 2026), true, 360, kAssigned},
      {Date::Make(2, 3, 2026), Date::Make(31, 3, 2026), true, 359, kAssignDayTaken},
      {Date::Make(2, 3, 2026), Date::Make(31, 3, 2026), false, 360, kAssigned},
      {Date::Make(2, 3, 2026), Date::Make(31, 3, 2026), false, 359, kAssignDayTaken},
      {Date::Make(2, 4, 2026), Date::Make(30, 4, 2026), true, 300, kAssigned},  // no change in April
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.newIsLater << " " << c.onTime);
    ScheduleBuilder b(kCaptains, c.first, c.last);
    int early = b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {5}});
    int late = b.AddPairing({.number = 102, .onTime = c.onTime, .tafb = 400, .days = {6}});
    int e = b.AddEmployee("ALPHA");
    // With newIsLater set the earlier duty is held and the later one assigned; otherwise the later
    // one is held and the earlier one assigned.
    b.Hold(e, c.newIsLater ? early : late, c.newIsLater ? 5 : 6);
    FakeUi ui;
    ui.Answer(kYes);
    EXPECT_EQ(AssignPairing(b.doc(), ui, e, c.newIsLater ? late : early, c.newIsLater ? 6 : 5, false),
              c.expected);
  }
}

// A negative daysOfOp marks a crew-complement occurrence. Assigning flips it to -kPairHeld and
// keeps the sign. The undo record starts with 1 for an assignment, and selPair, selDay and selRow
// move into lastPair, lastDay and lastRow, with selPair cleared to -1.
TEST(AssignPairing, CommitsRecordsAndUpdatesTotals) {
  ScheduleBuilder b;
  int p = b.AddPairing({.credit = 330, .days = {3}});
  int e = b.AddEmployee("ALPHA");
  Schedule& doc = b.doc();
  doc.pairings[p].daysOfOp[3] = -kPairOpen;  // crew-complement mark
  doc.selPair = p;
  doc.selDay = 3;
  doc.selRow = 7;
  FakeUi ui;
  ASSERT_EQ(AssignPairing(doc, ui, e, p, 3, false), kAssigned);
  EXPECT_EQ(doc.employees[e].dayAssign[3], p);
  EXPECT_EQ(doc.pairings[p].daysOfOp[3], -kPairHeld);
  ASSERT_EQ(doc.undo.size(), 1u);
  EXPECT_EQ(doc.undo[0], (TAction{1, 3, e, p}));
  EXPECT_EQ(doc.employees[e].BlockCredit(), 330);
  EXPECT_EQ(doc.modified, 1);
  EXPECT_EQ(doc.selPair, -1);
  EXPECT_EQ(doc.lastPair, p);
  EXPECT_EQ(doc.lastDay, 3);
  EXPECT_EQ(doc.lastRow, 7);

  // New selection values show that removal copies selDay and selRow into lastDay and lastRow
  // again.
  doc.selDay = 9;
  doc.selRow = 1;
  doc.modified = 0;
  ASSERT_EQ(RemovePairing(doc, ui, e, p, 3), kRemoved);
  EXPECT_EQ(doc.employees[e].dayAssign[3], kDayEmpty);
  EXPECT_EQ(doc.pairings[p].daysOfOp[3], -kPairOpen);  // the mark survives
  // After the removal, the first undo entry is the removal record, whose leading field is 0.
  EXPECT_EQ(doc.undo[0], (TAction{0, 3, e, p}));
  EXPECT_EQ(doc.employees[e].BlockCredit(), 0);
  EXPECT_EQ(doc.modified, 1);
  EXPECT_EQ(doc.lastPair, p);
  // lastPair stays p even though selPair was -1 before the removal.
  EXPECT_EQ(doc.lastDay, 9);
  EXPECT_EQ(doc.lastRow, 1);
}

// The trace prints day index 3 as 4. Only the committed assignment and the removal are written;
// the refused day-4 assignment stops before tracing.
TEST(AssignPairing, TraceLinesForAssignAndRemove) {
  test::TempDir dir;
  ASSERT_TRUE(Trace().Open(dir.File("trace.txt")));
  ScheduleBuilder b;
  int p = b.AddPairing({.number = 8101, .days = {3}});
  int e = b.AddEmployee("ALPHA");
  FakeUi ui;
  ASSERT_EQ(AssignPairing(b.doc(), ui, e, p, 3, false), kAssigned);
  ASSERT_EQ(RemovePairing(b.doc(), ui, e, p, 3), kRemoved);
  EXPECT_EQ(AssignPairing(b.doc(), ui, e, p, 4, false), kAssignNotOperating);  // refused before the trace
  Trace().Close();
  EXPECT_EQ(test::ReadAll(dir.File("trace.txt")),
            "AssignPair 8101 to ALPHA on 4\nRemove Pair 8101 from ALPHA on 4\n");
}

// ALPHA holds p on day 3 and a code on day 6, and BRAVO holds q on day 3. A removal needs the day
// to hold exactly that pairing, and the pairing to operate that day.
TEST(RemovePairing, Refusals) {
  ScheduleBuilder b;
  int p = b.AddPairing({.days = {3, 4}});
  int q = b.AddPairing({.number = 2002, .days = {3}});
  int r = b.AddPairing({.number = 2003, .days = {9}});
  int e = b.AddEmployee("ALPHA");
  int f = b.AddEmployee("BRAVO");
  b.Hold(e, p, 3);
  b.Hold(f, q, 3);
  b.Code(e, 6, {});
  Schedule& doc = b.doc();
  struct Case {
    int e, p, d;
    RemoveResult expected;
  } cases[] = {
      {e, p, 4, kRemoveNoPairing},      // empty day
      {e, p, 6, kRemoveNoPairing},      // a code
      {e, q, 3, kRemoveNoPairing},      // BRAVO holds q; ALPHA's day holds p
      {e, r, 3, kRemoveNotOperating},   // r doesn't operate that day
      {e, p, 30, kRemoveNotOperating},  // after the month
      {2, p, 3, kRemoveBadEmployee},   {e, 3, 3, kRemoveBadPairing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.e << " " << c.p << " " << c.d);
    FakeUi ui;
    EXPECT_EQ(RemovePairing(doc, ui, c.e, c.p, c.d), c.expected);
  }
  // A day holding the pairing whose occurrence is open again (a damaged state).
  doc.pairings[p].daysOfOp[3] = kPairOpen;
  FakeUi ui;
  EXPECT_EQ(RemovePairing(doc, ui, e, p, 3), kRemoveOpen);
  EXPECT_EQ(doc.pairings[q].daysOfOp[3], kPairHeld);
  EXPECT_EQ(doc.employees[f].dayAssign[3], q);
  EXPECT_TRUE(doc.undo.empty());
}

// Cabin crew on a French pairing: a purser copy and an attendant copy of pairing 301.
struct FrenchFixture {
  ScheduleBuilder b{kFlightAttendants};
  int pu, fa, senior, junior;
  FrenchFixture() {
    pu = b.AddPairing({.number = 301, .days = {3}, .position = "PU", .listing = "301 FRENCH PAIRING"});
    fa = b.AddCopy(pu, "FA");
    senior = b.AddEmployee("SENIOR");
    junior = b.AddEmployee("JUNIOR");
  }
};

// One employee holds the FA copy and the other is assigned the PU copy. When the holder has
// ageMedFlags 0, neither is French qualified, so a question names whichever is not qualified by
// seniority. A qualified holder (flag 1) satisfies the pairing with no question.
TEST(AssignPairing, FrenchComplementQuestions) {
  struct Case {
    bool seniorAssigns;
    int32_t holderFrench;
    const char* question;
  } cases[] = {
      {true, 0,
       "Employee SENIOR is not French Qualified and is Senior to JUNIOR. One Cabin Member must be French for "
       "this "
       "pairing. Do you want to assign it anyway"},
      {false, 0,
       "Employee JUNIOR is not French Qualified and is the Junior Cabin Member. One Cabin Member must be "
       "French "
       "for this pairing. Do you want to assign it anyway"},
      {true, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    FrenchFixture f;
    int assignee = c.seniorAssigns ? f.senior : f.junior;
    int holder = c.seniorAssigns ? f.junior : f.senior;
    f.b.Hold(holder, f.fa, 3);
    f.b.doc().employees[holder].ageMedFlags = c.holderFrench;
    FakeUi ui;
    ui.Answer(kNo);
    AssignResult result = AssignPairing(f.b.doc(), ui, assignee, f.pu, 3, false);
    if (*c.question) {
      EXPECT_EQ(result, kAssignDayTaken);
      ASSERT_EQ(ui.events.size(), 1u);
      EXPECT_EQ(ui.events[0].text, c.question);
      EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
      EXPECT_EQ(ui.events[0].icon, Ui::Icon::Question);
      // Answering No leaves the holder's frenchUpToDate cleared.
      EXPECT_EQ(f.b.doc().employees[holder].frenchUpToDate, 0);  // left cleared after No
    } else {
      EXPECT_EQ(result, kAssigned);
      EXPECT_TRUE(ui.Questions().empty());
    }
  }
}

// With no second position to look at, the check reports the employee as its own other member. It
// holds once that employee's ageMedFlags is 1.
TEST(AssignPairing, FrenchPairingWithNoOtherPositionAsksAsJuniorMember) {
  ScheduleBuilder b(kFlightAttendants);
  int p = b.AddPairing({.number = 301, .days = {3}, .listing = "FRENCH PAIRING"});
  int e = b.AddEmployee("ALONE");
  const FrenchComplement junior = CheckFrenchComplement(b.doc(), e, p, 3);
  EXPECT_FALSE(junior.holds);
  EXPECT_EQ(junior.other, e);
  b.doc().employees[e].ageMedFlags = 1;
  EXPECT_TRUE(CheckFrenchComplement(b.doc(), e, p, 3).holds);
}

// The three-day pairing held from day 5 covers days 5 to 7, so a code on day 5 or 6 is refused, as
// is any code for LINE. A placed code fills dayDetail with start time, hours at work and value, in
// that order, and adds its 170 to the pairing's 300 of credit.
TEST(PutCode, CodesAndRequestMarks) {
  ScheduleBuilder b;
  int p = b.AddPairing({.length = 3, .days = {5}});
  int e = b.AddEmployee("ALPHA");
  int line = b.AddEmployee("LINE", -1);
  b.Hold(e, p, 5);
  Schedule& doc = b.doc();
  ToolboxSelection vac{
      .code = "VAC", .companyCode = "VC", .value = 170, .startTime = 720, .hoursAtWork = 240};
  FakeUi ui;
  EXPECT_FALSE(PutCode(doc, ui, e, 6, vac));  // the second day of the three-day pairing
  EXPECT_FALSE(PutCode(doc, ui, e, 5, vac));  // its first day
  EXPECT_FALSE(PutCode(doc, ui, line, 2, vac));
  EXPECT_EQ(doc.employees[e].dayAssign[6], kDayEmpty);
  EXPECT_EQ(doc.modified, 0);

  ASSERT_TRUE(PutCode(doc, ui, e, 2, vac));
  const TPilot& emp = doc.employees[e];
  EXPECT_EQ(emp.dayAssign[2], kDayCode);
  EXPECT_EQ(emp.dayCode[2], "VAC");
  EXPECT_EQ(emp.dayCompanyCode[2], "VC");
  EXPECT_EQ((std::array<int32_t, 10>{720, 240, 170, 0, 0, 0, 0, 0, 0, 0}), emp.dayDetail[2]);
  EXPECT_EQ(emp.BlockCredit(), 300 + 170);
  EXPECT_EQ(doc.modified, 1);
  // Unlike assignments, placing a code adds no undo record.
  EXPECT_TRUE(doc.undo.empty());              // codes are not recorded
  EXPECT_FALSE(PutCode(doc, ui, e, 2, vac));  // the day is taken now

  // A negative value is a request mark, not a code. Putting X3 on a day sets dayOffRequest to 3,
  // and putting it again clears it.
  ToolboxSelection x3{.code = "X3", .value = -3};
  ASSERT_TRUE(PutCode(doc, ui, e, 10, x3));
  EXPECT_EQ(emp.dayOffRequest[10], 3);
  ASSERT_TRUE(PutCode(doc, ui, e, 10, x3));
  EXPECT_EQ(emp.dayOffRequest[10], 0);
  EXPECT_FALSE(ToggleRequestMark(doc, ui, e, 2, -3));  // a code day
  // Mark -52 on a free day is refused and leaves the request at 0.
  EXPECT_FALSE(ToggleRequestMark(doc, ui, e, 11, -52));
  EXPECT_EQ(emp.dayOffRequest[11], 0);
}

}  // namespace
}  // namespace qm
