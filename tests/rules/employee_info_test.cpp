// The Employee Info dialog's validation and storing, on a small schedule: what the controls show, the
// refusals of OK, the overrides, the check pilot's limits and the history slots.
#include <gtest/gtest.h>

#include "rules/employee_info.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ScheduleBuilder;

// Each test builds a fresh fixture: a schedule with SMITH numbered 4321 and JONES numbered 5555,
// and a FakeUi that records messages and questions and hands back the answers queued with Answer.
struct InfoFixture {
  InfoFixture() {
    e = b.AddEmployee("SMITH", 4321);
    other = b.AddEmployee("JONES", 5555);
  }
  Schedule& doc() { return b.doc(); }
  // Returns a reference into doc().employees at index e, so reading it after ApplyEmployeeInfo
  // shows what OK stored.
  TPilot& pilot() { return b.doc().employees[e]; }
  ScheduleBuilder b;
  FakeUi ui;
  int e = 0, other = 0;
};

TEST(EmployeeInfo, OpeningShowsTheRecord) {
  InfoFixture f;
  TPilot& p = f.pilot();
  // 1 whole day, 10 hours and 30 minutes is 2070 minutes, and it opens as "2:10:30": the day field
  // shows one more than the stored whole days.
  p.legalForCheckin = 1 * 1440 + 10 * 60 + 30;
  // 125 minutes opens as "02:05", with the hours padded to two digits.
  p.creditCarriedIn = 125;
  p.specialQual = 7;
  // A flag value of 3 ticks both the age 65 and the medical boxes; a stored 7 in specialQual opens
  // as kQualNone.
  p.ageMedFlags = 3;
  // A set maximum override opens as itself, while the unset minimum and days-off overrides open as
  // the month's blockMin and daysOffBlockHolder.
  p.maxBlockOverride = 5000;
  // 425 minutes opens as "07:05" and 6000 as "100:00", so history hours are not capped at two
  // digits; slot 31 is dated April 1, 2026 and slot 30 the day before.
  p.prevDay[31][kPrevDutyStart] = 7 * 60 + 5;
  p.prevDay[31][kPrevPairingTafb] = 100 * 60;
  p.prevDay[31][kPrevWorked] = 2;
  EmployeeInfoEntries in = EmployeeInfoOf(f.doc(), f.e);
  EXPECT_EQ(in.legalForCheckin, "2:10:30");
  EXPECT_EQ(in.creditCarriedIn, "02:05");
  EXPECT_EQ(in.empNumber, "4321");
  EXPECT_EQ(in.specialQual, kQualNone);
  EXPECT_TRUE(in.age65 && in.med);
  EXPECT_EQ(in.maxBlock, 5000);
  EXPECT_EQ(in.minBlock, f.doc().blockMin);
  EXPECT_EQ(in.minDaysOff, f.doc().daysOffBlockHolder);
  EXPECT_EQ(in.history.dutyStart, "07:05");
  EXPECT_EQ(in.history.pairingTafb, "100:00");
  EXPECT_EQ(in.history.worked, 2);
  EXPECT_EQ(HistorySlotDate(f.doc(), 31), "April 1, 2026");
  EXPECT_EQ(HistorySlotDate(f.doc(), 30), "March 31, 2026");
}

TEST(EmployeeInfo, OkStoresOrRefusesTheCreditsAndCheckin) {
  struct Case {
    std::string checkin, carried, draft;
    bool stored;
    int32_t legalForCheckin, creditCarriedIn, draftCredit;
  };
  // Check-in reads D:HH:MM with day 0 taken as day 1, so "1:07:00" and "0:07:00" both store 420,
  // and "5:23:59" stores 4 * 1440 + 1439. Carried credit reads H:MM ("12:30" is 750; empty is 0).
  // Draft credit takes decimal hours ("7.5" is 450) or H:MM ("1:15" is 75). Day 6, hour 24, minute
  // 60 or a negative time refuses OK.
  const std::vector<Case> cases = {
      {"1:07:00", "12:30", "7.5", true, 420, 750, 450},
      {"0:07:00", "12:30", "8", true, 420, 750, 480},  // day 0 counts as day 1
      {"5:23:59", "", "1:15", true, 4 * 1440 + 23 * 60 + 59, 0, 75},
      {"2:1", ":", "", true, 0, 0, 0},  // three characters or fewer read as zero
      {"6:07:00", "12:30", "0", false, 0, 0, 0},
      {"1:24:00", "12:30", "0", false, 0, 0, 0},
      {"1:07:00", "12:60", "0", false, 0, 0, 0},
      {"1:07:00", "-1:30", "0", false, 0, 0, 0},
  };
  // A fresh fixture per case keeps a refused case from seeing values stored by an earlier one.
  for (const Case& c : cases) {
    InfoFixture f;
    EmployeeInfoEntries in = EmployeeInfoOf(f.doc(), f.e);
    in.legalForCheckin = c.checkin;
    in.creditCarriedIn = c.carried;
    in.draftCredit = c.draft;
    EXPECT_EQ(ApplyEmployeeInfo(f.doc(), f.e, in, f.ui), c.stored) << c.checkin << " " << c.carried;
    if (c.stored) {
      EXPECT_EQ(f.pilot().legalForCheckin, c.legalForCheckin) << c.checkin;
      EXPECT_EQ(f.pilot().creditCarriedIn, c.creditCarriedIn) << c.carried;
      EXPECT_EQ(f.pilot().draftCredit, c.draftCredit) << c.draft;
      EXPECT_TRUE(f.ui.Messages().empty());
    } else {
      // Every refusal here gives the same single message, and the carried credit keeps the
      // fixture's 0.
      EXPECT_EQ(f.ui.Messages(), std::vector<std::string>{"C/I Days > 5 or Hr:Min not correct on one field"});
      EXPECT_EQ(f.pilot().creditCarriedIn, 0);
    }
    // modified is expected to be set after both a stored and a refused OK.
    EXPECT_TRUE(f.doc().modified);
  }
}

TEST(EmployeeInfo, NameAndEmployeeNumber) {
  InfoFixture f;
  EmployeeInfoEntries in = EmployeeInfoOf(f.doc(), f.e);
  // An empty name refuses OK with "Pilot Name Error" and leaves SMITH in place.
  in.name = "";
  EXPECT_FALSE(ApplyEmployeeInfo(f.doc(), f.e, in, f.ui));
  EXPECT_EQ(f.ui.Messages().back(), "Pilot Name Error");
  EXPECT_EQ(f.pilot().name, "SMITH");

  // A 19-character name is stored as its first 15 characters, and it stays stored even though the
  // call then fails on the number.
  in.name = "ABCDEFGHIJKLMNOPQRS";  // cut to 15 characters
  in.empNumber = "5555";            // JONES's
  // Yes to the change question makes the number count; 5555 belongs to JONES, so OK is refused and
  // 4321 stays.
  f.ui.Answer(Ui::Answer::Yes);
  EXPECT_FALSE(ApplyEmployeeInfo(f.doc(), f.e, in, f.ui));
  EXPECT_EQ(f.ui.Messages().back(),
            "You Have Entered an Employee Number that is being used by JONES. Enter a Valid Number");
  EXPECT_EQ(f.pilot().name, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(f.pilot().empNumber, 4321);

  // No keeps the stored 4321, so the duplicate entry no longer blocks OK.
  f.ui.Answer(Ui::Answer::No);  // keeps the number and goes on
  EXPECT_TRUE(ApplyEmployeeInfo(f.doc(), f.e, in, f.ui));
  EXPECT_EQ(f.pilot().empNumber, 4321);
  // With JONES also at 0, entering 0 still succeeds, so 0 is exempt from the duplicate check.
  in.empNumber = "0";  // 0 is never taken
  f.doc().employees[f.other].empNumber = 0;
  f.ui.Answer(Ui::Answer::Yes);
  EXPECT_TRUE(ApplyEmployeeInfo(f.doc(), f.e, in, f.ui));
  EXPECT_EQ(f.pilot().empNumber, 0);
  EXPECT_EQ(f.ui.Questions().back(),
            "You have entered a different Employee Number. Do you want to change the Employee Number");
  // -2 lies below the accepted range of -1 to 999999999.
  in.empNumber = "-2";
  EXPECT_FALSE(ApplyEmployeeInfo(f.doc(), f.e, in, f.ui));
  EXPECT_EQ(f.ui.Messages().back(), "Invalid Employee Number. -1 - 999999999 only");
}

TEST(EmployeeInfo, OverridesEqualToTheMonthStoreZeroAndCheckPilotsGetTheirLimits) {
  struct Case {
    int32_t qual;
    int32_t minBlock, maxBlock, minDaysOff;
    std::vector<Ui::Answer> answers;
    int32_t minOverride, maxOverride, daysOverride;
    size_t questions;
  };
  // An entry equal to the month's value stores 0, meaning no override; 4000 and 14 differ and are
  // stored. A checker stores 4800/5100 without a question when given the month values or those
  // limits. A checker minimum of 4000 asks once: Yes stores 4000, No falls back to 4800.
  const int32_t min = Schedule::kDefaultBlockMin, max = Schedule::kDefaultBlockMax;
  const std::vector<Case> cases = {
      {kQualNone, min, max, 12, {}, 0, 0, 0, 0},
      {kQualNone, 4000, max, 14, {}, 4000, 0, 14, 0},
      {kQualChecker, min, max, 12, {}, 4800, 5100, 0, 0},  // month values: no question
      {kQualChecker, 4800, 5100, 12, {}, 4800, 5100, 0, 0},
      {kQualChecker, 4000, 5100, 12, {Ui::Answer::Yes}, 4000, 5100, 0, 1},
      {kQualChecker, 4000, 5100, 12, {Ui::Answer::No}, 4800, 5100, 0, 1},
  };
  for (const Case& c : cases) {
    InfoFixture f;
    EmployeeInfoEntries in = EmployeeInfoOf(f.doc(), f.e);
    in.specialQual = c.qual;
    in.minBlock = c.minBlock;
    in.maxBlock = c.maxBlock;
    in.minDaysOff = c.minDaysOff;
    // The answers are queued before the call, and the question count shows how many were asked.
    for (Ui::Answer a : c.answers) f.ui.Answer(a);
    ASSERT_TRUE(ApplyEmployeeInfo(f.doc(), f.e, in, f.ui));
    EXPECT_EQ(f.pilot().minBlockOverride, c.minOverride) << c.minBlock;
    EXPECT_EQ(f.pilot().maxBlockOverride, c.maxOverride) << c.maxBlock;
    EXPECT_EQ(f.pilot().minDaysOffOverride, c.daysOverride);
    EXPECT_EQ(f.ui.Questions().size(), c.questions);
  }
  InfoFixture f;
  int32_t lo = 0, hi = 0;
  // DefaultBlockLimits writes through lo and hi: a checker gets 4800/5100, an LTC gets the month
  // defaults.
  DefaultBlockLimits(f.doc(), kQualChecker, lo, hi);
  EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(4800, 5100));
  DefaultBlockLimits(f.doc(), kQualLtc, lo, hi);
  EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(min, max));
  // "Reset to Default" with "Checker" selected on a cabin schedule shows the check limits too: they are
  // what OK stores for a checker on any schedule, so the bars show what is kept, without a question.
  f.doc().crewType = kFlightAttendants;
  DefaultBlockLimits(f.doc(), kQualChecker, lo, hi);
  EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(4800, 5100));
  // OK with those bars on the cabin schedule asks nothing, and reopening shows 4800 and 5100.
  EmployeeInfoEntries in = EmployeeInfoOf(f.doc(), f.e);
  in.specialQual = kQualChecker;
  in.minBlock = lo;
  in.maxBlock = hi;
  ASSERT_TRUE(ApplyEmployeeInfo(f.doc(), f.e, in, f.ui));
  EXPECT_TRUE(f.ui.Questions().empty());
  EXPECT_EQ(EmployeeInfoOf(f.doc(), f.e).minBlock, 4800);
  EXPECT_EQ(EmployeeInfoOf(f.doc(), f.e).maxBlock, 5100);
}

TEST(EmployeeInfo, HistorySlotsAreCheckedWithTheHourLimitWhenScrolling) {
  InfoFixture f;
  // HistoryEntriesOf fills the text fields from slot 30; StoreHistoryEntries writes them back, and
  // its fourth argument turns the hour limit on.
  HistoryEntries h = HistoryEntriesOf(f.pilot(), 30);
  h.timeOnDuty = "25:00";
  h.pairingTafb = "30:00";
  h.worked = 1;
  // With the limit on, 25:00 of duty is refused; the message names the failing field after " ,"
  // and nothing of the slot is written, so time on duty stays 0.
  EXPECT_FALSE(StoreHistoryEntries(f.pilot(), 30, h, true, f.ui));
  EXPECT_EQ(f.ui.Messages(), std::vector<std::string>{" ,Duty Length Time Error"});
  EXPECT_EQ(f.pilot().prevDay[30][kPrevTimeOnDuty], 0);
  // Without the limit, 25:00 is stored as 1500 minutes and 30:00 as 1800.
  EXPECT_TRUE(StoreHistoryEntries(f.pilot(), 30, h, false, f.ui));  // OK reads it without the limit
  EXPECT_EQ(f.pilot().prevDay[30][kPrevTimeOnDuty], 1500);
  EXPECT_EQ(f.pilot().prevDay[30][kPrevPairingTafb], 1800);
  EXPECT_EQ(f.pilot().prevDay[30][kPrevWorked], 1);

  // Hour 24, minute 60 and a negative time each fail even without the limit, and all failing
  // fields are joined into one message.
  h.hardTime = "24:00";
  h.dutyStart = "7:60";
  h.pairingTafb = "-1:00";
  EXPECT_FALSE(StoreHistoryEntries(f.pilot(), 30, h, false, f.ui));
  EXPECT_EQ(f.ui.Messages().back(), "Hard Time Error ,Duty Start Time Error ,Pair/Ass TAFB Time Error");
}

// InfoMessages splits on '+' and drops the empty piece after the last one; true sorts the pieces,
// false keeps their order, and an empty string gives none.
TEST(EmployeeInfo, MessageListsDropTheirPlusAndSort) {
  EXPECT_EQ(InfoMessages("Rest 4+Days Off+Consecutive 7+", true),
            (std::vector<std::string>{"Consecutive 7", "Days Off", "Rest 4"}));
  EXPECT_EQ(InfoMessages("b+a+", false), (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(InfoMessages("", true).empty());
}

}  // namespace
}  // namespace qm
