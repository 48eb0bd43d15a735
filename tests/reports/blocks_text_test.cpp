/*
 * Tests the report texts built from a schedule: SelectedBlocksText for employees marked by
 * MarkBlocksForClipboard, CrewLinesText with one column per day, RequestMarkText and FileTitle.
 * Each schedule comes from ScheduleBuilder over a short month, so whole outputs can be compared
 * exactly; lines end in "\r\n".
 */
#include <gtest/gtest.h>

#include <string>

#include "reports/blocks_text.h"
#include "rules/block_totals.h"
#include "support/schedule_builder.h"

namespace qm::test {
namespace {

// 1..7 April 2026: the month starts on a Wednesday.
struct WeekMonth {
  // Seven days starting on a Wednesday leave three empty cells, Sunday to Tuesday, at the start of
  // the first calendar row.
  ScheduleBuilder b{kCaptains, Date::Make(1, 4, 2026), Date::Make(7, 4, 2026)};
  Schedule& doc() { return b.doc(); }
};

TEST(BlocksText, CalendarTextOfTheMarkedEmployeesWithRequestsAndListings) {
  WeekMonth m;
  const int p = m.b.AddPairing({.number = 101, .listing = "V0101 LINE ONE\nLINE TWO"});
  const int alpha = m.b.AddEmployee("ALPHA", 12345);
  const int bravo = m.b.AddEmployee("BRAVO", 23456);
  m.b.Hold(alpha, p, 1);
  m.b.Code(alpha, 3, {.code = "VAC"});
  TPilot& a = m.doc().employees[alpha];
  a.dayOffRequest[3] = 13;  // RGD under the code
  a.dayOffRequest[5] = 2;   // X2 on a free day
  // 754 minutes show as 12:34 in the heading.
  a.SetBlockCredit(754);
  // The result counts the employees marked: index 57 lies past the two employees added and is not
  // counted, and bravo, not listed, stays unmarked.
  EXPECT_EQ(MarkBlocksForClipboard(m.doc(), {alpha, 57}), 1);
  EXPECT_EQ(m.doc().employees[bravo].clipSelected, 0);

  const std::string head =
      "Selected Blocks for Apr 2026.\r\n\r\n"
      "Name: ALPHA  Emp: 000012345  Credit 12:34 \r\n\r\n"
      "\t\t     APR   2026\r\n\r\n"
      "SUN\tMON\tTUE\tWED\tTHU\tFRI\tSAT\r\n\r\n";
  // Each week gives a row of day numbers, a row of pairings and codes and, with requests on, a row
  // of lowercase request marks; Hold on day index 1 puts P0101 under 02, and the employee number
  // is zero-padded to nine digits.
  EXPECT_EQ(SelectedBlocksText(m.doc(), true, true), head +
                                                         "\t\t\t01 \t02 \t03 \t04 \t\r\n"
                                                         "\t\t\t\tP0101\t\tVAC \t\r\n"
                                                         "\t\t\t\t\t\trgd \t\r\n"
                                                         "\r\n"
                                                         "05 \t06 \t07 \t\r\n"
                                                         "\t\t\t\r\n"
                                                         "\tx2 \t\t\r\n"
                                                         "\r\n"
                                                         "\r\n"
                                                         "V0101 LINE ONE\r\nLINE TWO\r\n\r\n"
                                                         "\r\n");
  // Without the X's the requests lines are left out; without the pairings no listing follows.
  EXPECT_EQ(SelectedBlocksText(m.doc(), false, false), head +
                                                           "\t\t\t01 \t02 \t03 \t04 \t\r\n"
                                                           "\t\t\t\tP0101\t\tVAC \t\r\n"
                                                           "\r\n"
                                                           "05 \t06 \t07 \t\r\n"
                                                           "\t\t\t\r\n"
                                                           "\r\n"
                                                           "\r\n"
                                                           "\r\n");

  // Nobody marked: the title alone.
  MarkBlocksForClipboard(m.doc(), {});
  // The empty list cleared the earlier mark, so no block follows the title.
  EXPECT_EQ(SelectedBlocksText(m.doc(), true, true), "Selected Blocks for Apr 2026.\r\n\r\n");
}

TEST(BlocksText, CrewLinesColumnsOfRestPairingLayoversAndCodes) {
  WeekMonth m;
  const int p = m.b.AddPairing({.number = 1234, .onTime = 390, .length = 3, .credit = 900});
  m.doc().pairings[p].layovers = "YYZYVR";
  const int alpha = m.b.AddEmployee("ALPHABETICALNAME", 12345);
  m.b.Hold(alpha, p, 1);
  m.b.Code(alpha, 5, {.code = "VAC"});
  m.b.Code(alpha, 6, {.code = "RES", .start = 1200, .containsDuty = true});
  TPilot& a = m.doc().employees[alpha];
  a.legalForCheckin = 660 + 100;  // rest carried into day 0 only (day 1 holds the pairing)
  a.SetBlockCredit(754);
  a.creditCarriedIn = 90;
  a.draftCredit = 125;
  // The days-off count is taken from CountDaysOff rather than fixed, so only its two-digit layout
  // is tested here.
  const int off = CountDaysOff(m.doc(), alpha);
  char offLabel[16];
  std::snprintf(offLabel, sizeof offLabel, "OFF %02d     ", off);

  // Each day is a four-character column read downwards: pairing 1234 shows V1234 with its
  // 390-minute start, 06:30, beside it, the layovers fill the next two days three letters each,
  // and RES shows its 20:00 start. On the left, 90 minutes carried in read 01:30 and a draft
  // credit of 125 reads 02:05.
  EXPECT_EQ(CrewLinesText(m.doc(), "APR26"),
            "Crew Lines for Apr 2026  APR26\n\r\n"
            "ALPHABETICA 01  02  03  04  05  06  07  \r\n"
            "            WE  TH  FR  SA  SU  MO  TU  \r\n"
            "IN  12:34   C   V|0 Y   Y       V   R|2\r\n"
            "OUT 12:34   /   1|6 Y   V       A   E|0\r\n" +
                std::string(offLabel) +
                " I   2|: Z   R       C   S|:\r\n"
                "C/I 01:30  ->   3|3                  |0\r\n"
                "DC  02:05  ->   4|0                  |0\r\n"
                "\r\n");
}

// Seven employees give a second title before the seventh, E6, and no third. The purser position
// adds a star before the prefix T, and a pairing that spills overnight puts an arrow on the free
// day after it.
TEST(BlocksText, CrewLinesCabinPurserStarSpillArrowAndTitleEverySixEmployees) {
  ScheduleBuilder b{kFlightAttendants, Date::Make(1, 4, 2026), Date::Make(3, 4, 2026)};
  const int p = b.AddPairing({.number = 77, .onTime = 1380, .position = "PU", .spillsOvernight = 1});
  b.doc().pairings[p].prefix = "T";
  for (int i = 0; i < 7; ++i) b.AddEmployee("E" + std::to_string(i), 100 + i);
  b.Hold(0, p, 0);
  b.doc().employees[1].legalForCheckin = 660 + 50;  // a further hour for cabin crew: no rest column
  const std::string text = CrewLinesText(b.doc(), "CABIN");

  const std::string title = "Crew Lines for Apr 2026  CABIN\n\r\n";
  EXPECT_EQ(text.find(title), 0u);
  const std::size_t second = text.find(title, 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(text.find("E6", second), std::string::npos);
  EXPECT_EQ(text.find("E5", second), std::string::npos);
  EXPECT_EQ(text.find(title, second + 1), std::string::npos);

  // The purser's star, the pairing T0077 at 23:00 and the overnight arrow on the free day after it.
  EXPECT_NE(text.find("IN  00:00  *T|2 -> "), std::string::npos);
  EXPECT_NE(text.find("DC  00:00   7|0 -> "), std::string::npos);
  const std::size_t e1 = text.find("E1 ");
  EXPECT_NE(text.find("IN  00:00              \r\n", e1), std::string::npos);
}

TEST(BlocksText, RequestMarkTextsAndFileTitle) {
  // From 20 on, values map back onto the X marks, value minus 19: 20 gives X1 and 51 gives X32; 15
  // and negatives give empty text.
  EXPECT_EQ(RequestMarkText(1), "X1");
  EXPECT_EQ(RequestMarkText(10), "XA");
  EXPECT_EQ(RequestMarkText(14), "RPD");
  EXPECT_EQ(RequestMarkText(20), "X1");
  EXPECT_EQ(RequestMarkText(51), "X32");
  EXPECT_EQ(RequestMarkText(15), "");
  EXPECT_EQ(RequestMarkText(-3), "");
  // FileTitle drops the folder and the extension.
  EXPECT_EQ(FileTitle("/home/me/months/APR26.qm2"), "APR26");
  EXPECT_EQ(FileTitle(""), "");
}

}  // namespace
}  // namespace qm::test
