#include "rules/who_is_legal.h"

#include <gtest/gtest.h>

#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::CodeSpec;
using test::FakeUi;
using test::PairingSpec;
using test::ScheduleBuilder;

// April 2026: day index d is the (d + 1)th.

TEST(LegalityFor, RestBeforeTheReportCountsFromTheLastRelease) {
  // The held pairing releases at 18:00 on day 3; the new one reports on day 4 at onTime.
  struct Case {
    int8_t crew;
    int32_t onTime;
    Legality legality;
  } cases[] = {
      {kCaptains, 300, kLegal},     // 11:00 of rest
      {kCaptains, 299, kNotLegal},  // 10:59
      {kFlightAttendants, 360, kLegal},
      {kFlightAttendants, 359, kNotLegal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.crew) << " " << c.onTime);
    ScheduleBuilder b(c.crew);
    int held = b.AddPairing({.number = 1, .onTime = 480, .tafb = 600, .days = {3}});
    int p = b.AddPairing({.number = 2, .onTime = c.onTime, .days = {4}});
    int e = b.AddEmployee("ALPHA");
    b.Hold(e, held, 3);
    EXPECT_EQ(LegalityFor(b.doc(), e, p, 4), c.legality);
  }
}

TEST(LegalityFor, CodesAndTheCheckinLimit) {
  ScheduleBuilder b;
  int p = b.AddPairing({.number = 2, .onTime = 480, .days = {4}});
  int e = b.AddEmployee("ALPHA");
  Schedule& doc = b.doc();
  // Legal from day 4 08:00 on.
  doc.employees[e].legalForCheckin = 4 * 1440 + 480;
  EXPECT_EQ(LegalityFor(doc, e, p, 4), kLegal);
  doc.employees[e].legalForCheckin = 4 * 1440 + 481;
  EXPECT_EQ(LegalityFor(doc, e, p, 4), kNotLegal);
  doc.employees[e].legalForCheckin = 0;
  // A duty code ending at 22:00 on day 3 leaves 10 hours.
  b.Code(e, 3, {.code = "SIM", .start = 720, .duration = 600, .containsDuty = true});
  EXPECT_EQ(LegalityFor(doc, e, p, 4), kNotLegal);
  // A day without duty inside the rest after the pairing.
  ScheduleBuilder b2;
  int p2 = b2.AddPairing({.number = 2, .onTime = 1200, .tafb = 600, .days = {4}});
  int e2 = b2.AddEmployee("BRAVO");
  b2.Code(e2, 5, {.code = "VAC"});
  EXPECT_EQ(LegalityFor(b2.doc(), e2, p2, 4), kNotLegal);
  b2.doc().pairings[p2].onTime = 600;
  EXPECT_EQ(LegalityFor(b2.doc(), e2, p2, 4), kLegal);
}

TEST(LegalityFor, RefusalsAndTheRealEmployeeUntouched) {
  ScheduleBuilder b;
  // 780 minutes of rest wanted after the held pairing: 700 pass the rest walk, the checks mark a "Rest".
  int held = b.AddPairing({.number = 1, .onTime = 480, .tafb = 600, .days = {3}, .restAfter = 780});
  int p = b.AddPairing({.number = 2, .onTime = 1080 + 700 - 1440, .days = {4}});
  int e = b.AddEmployee("ALPHA");
  int reserve = b.AddEmployee("BRAVO");
  b.Hold(e, held, 3);
  Schedule& doc = b.doc();
  doc.employees[reserve].bidReserveOrLOA = 1;
  doc.employees[e].warnings = " Kept+";
  TPilot before = doc.employees[e];
  before.warnings = doc.employees[e].warnings;
  EXPECT_EQ(LegalityFor(doc, e, p, 4), kLegalWithException);
  EXPECT_TRUE(doc.employees[e] == before);
  EXPECT_EQ(doc.pairings[p].daysOfOp[4], kPairOpen);
  EXPECT_EQ(LegalityFor(doc, e, held, 3), kNotLegal);      // day taken
  EXPECT_EQ(LegalityFor(doc, reserve, p, 4), kNotLegal);   // bidding reserve
  EXPECT_EQ(LegalityFor(doc, 5, p, 4), kNotLegal);         // no such row
  EXPECT_EQ(LegalityFor(doc, reserve, 9, 4), kNotLegal);   // no such pairing
  EXPECT_EQ(LegalityFor(doc, reserve, p, 40), kNotLegal);  // no such day
}

TEST(WhoIsLegal, ListsMarksAndBidders) {
  ScheduleBuilder b;
  int held = b.AddPairing({.number = 1, .onTime = 480, .tafb = 600, .days = {3}, .restAfter = 780});
  int p = b.AddPairing({.number = 412, .onTime = 1080 + 700 - 1440, .days = {4}});
  int alpha = b.AddEmployee("ALPHA");    // legal with an exception, bids
  b.AddEmployee("BRAVO");                // legal, doesn't bid
  int below = b.AddEmployee("CHARLIE");  // below the line, bids
  int reserve = b.AddEmployee("DELTA");  // bidding reserve
  int busy = b.AddEmployee("ECHO");      // day taken, bids
  Schedule& doc = b.doc();
  b.Hold(alpha, held, 3);
  doc.employees[alpha].bidText = "04120999TEXTwhatever";
  doc.employees[below].belowLine = 1;
  doc.employees[below].bidText = "0412TEXT";
  doc.employees[reserve].bidReserveOrLOA = 1;
  doc.employees[reserve].bidText = "0412TEXT";
  doc.employees[busy].bidText = "09990412TEXT";
  b.Code(busy, 4, {.code = "VAC"});
  doc.employees[1].bidText = "0412";  // no TEXT: reads no bids

  WhoIsLegalLists lists = WhoIsLegal(doc, p, 4);
  EXPECT_EQ(lists.caption, "Quillmarshal - 0412 on 05 April");
  EXPECT_EQ(lists.legal, (std::vector<std::string>{"001 Exception-> ALPHA", "002 BRAVO"}));
  EXPECT_EQ(lists.bidders,
            (std::vector<std::string>{"001 <<< ALPHA", "003 CHARLIE", "004 DELTA", "005 ECHO"}));
}

TEST(WhoIsLegal, BidNumbersBeforeText) {
  EXPECT_EQ(BidNumbers("04120999TEXT"), (std::vector<int32_t>{412, 999}));
  EXPECT_EQ(BidNumbers("0412099TEXT"), (std::vector<int32_t>{412}));  // as many as fit
  EXPECT_EQ(BidNumbers("TEXT"), std::vector<int32_t>{});
  EXPECT_EQ(BidNumbers("04120999"), std::vector<int32_t>{});
}

TEST(WhoIsLegal, AssignFromTheDialog) {
  ScheduleBuilder b;
  int p = b.AddPairing({.number = 412, .days = {4}});
  int alpha = b.AddEmployee("ALPHA");
  int bravo = b.AddEmployee("BRAVO");
  Schedule& doc = b.doc();
  FakeUi ui;
  EXPECT_FALSE(AssignFromWhoIsLegal(doc, ui, p, 4, std::nullopt));
  // BRAVO was given a code since the list was filled.
  b.Code(bravo, 4, {.code = "VAC"});
  EXPECT_FALSE(AssignFromWhoIsLegal(doc, ui, p, 4, "002 BRAVO"));
  EXPECT_FALSE(AssignFromWhoIsLegal(doc, ui, p, 4, "007 NOBODY"));
  ASSERT_EQ(ui.Questions(), (std::vector<std::string>{"You have not Selected an Employee",
                                                      "Can't Assign. Previous Assignment that day",
                                                      "Can't Assign. Employee out of Range"}));
  for (const auto& ev : ui.events) {
    if (ev.kind != "ask") continue;
    EXPECT_EQ(ev.caption, "Quillmarshal");
    EXPECT_EQ(ev.buttons, Ui::Buttons::OkCancel);
  }
  EXPECT_TRUE(AssignFromWhoIsLegal(doc, ui, p, 4, "001 Exception-> ALPHA"));
  EXPECT_EQ(doc.employees[alpha].dayAssign[4], p);
  EXPECT_EQ(doc.pairings[p].daysOfOp[4], kPairHeld);
}

}  // namespace
}  // namespace qm
