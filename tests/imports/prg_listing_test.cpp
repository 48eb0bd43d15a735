/*
 * Tests for the pairing listing text built while PRG pairing files are imported. Two tests load a
 * whole pairing file into the April captains document and compare the stored listing text and
 * USA-segment counts. Other tests feed single hand-built records from prg_test_records.h to
 * AddHeaderText, AddDutyText and AddOtherSegmentText and check the one line each appends. The rest
 * check the fixed layout of UsAirportList and the city-pair by prefix table that
 * RebuildRouteSummary writes into the document, including where it stops.
 */
#include "imports/prg_listing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "imports/prg_import.h"
#include "imports/prg_test_records.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm::test {
namespace {

// The comparison is an exact string match, so spacing, padding and trailing blanks in the header,
// leg, duty and totals lines all count.
TEST(PrgListing, TwoDayPairingListingIsByteExact) {
  auto doc = AprilCaptains();
  FakeUi ui;
  ASSERT_TRUE(LoadPrgPairings(*doc, ImportData("captains_apr.prg"), {}, ui));
  const std::string expected =
      "    Z8101   BSE REPT:07:00L   OPERATES - APR.6-APR.8 MON TUE WED\n"
      "    CA02FO01                        EXCEPT MAR.15  \n"
      " \n"
      "  1     123   YYZ-YUL   07:05 08:25   1:20  1:20   2:00   5:00   2:45  YUL 18:00\n"
      "    REPT: 07:00 D-END: 09:45 HOTEL LE CENTRE SHERATON               \n"
      "  2 DHAC 1234 YUL-YYZ   12:00 13:15         DHD  1:10   4:00   0:00   4:00 \n"
      "    REPT: 11:00 D-END: 15:00\n"
      "   TOTALS  TAFB 32:00   BLOCK  2:30   CREDIT  5:20   FAT UNITS:  8:45   DUTY:  6:45 \n";
  EXPECT_EQ(doc->pairings[0].listingText, expected);
  // Neither leg departs from a US airport (YYZ and YUL), so the pairing counts no USA segment.
  EXPECT_EQ(doc->pairings[0].usaSegments, 0);
}

TEST(PrgListing, OtherSegmentsAndSplitDutiesHaveTheirOwnLines) {
  TPair pair;
  const std::string op = "20260412";
  // Time fields hold minutes in four digits: 0620 is 620 minutes, shown as 10:20, and 0640 becomes
  // 10:40.
  AddOtherSegmentText(pair, Record(70, {{0, "5Z8"},
                                        {7, op},
                                        {18, "BUS"},
                                        {29, "BOS"},
                                        {32, "20260413"},
                                        {40, "0620"},
                                        {44, "YYZ"},
                                        {55, "0640"}}));
  EXPECT_EQ(pair.listingText, "  2     BUS   BOS-YYZ   10:20 10:40            \n");

  // A duty with text and no duty time checks the split-duty case and its separate crew-on-duty
  // line.
  PrgDuty split;
  split.dutyTime = 0;
  split.layover = 180;
  split.text = "BREAK";
  // The existing text ends in a newline, and the expected result shows the duty columns continuing
  // that last line before its newline rather than starting a new one.
  pair.listingText = "x \n";
  AddDutyText(pair, split.Line());
  EXPECT_EQ(pair.listingText,
            "x   0:00   0:00   0:00   0:00 \n     CREW ON DUTY BREAK                                  \n");
}

// Flags run Monday to Sunday, as YYYNNNN giving MON TUE WED shows. When more days are flagged Y
// than N, the N days are listed after EXCEPT; otherwise the Y days are listed.
TEST(PrgListing, WeekdaysListTheMinority) {
  struct Case {
    const char* flags;
    const char* text;
  };
  const Case cases[] = {
      {"YYYYYNN", "APR.6-APR.6 EXCEPT SAT SUN"},
      {"NNNNNYY", "APR.6-APR.6 SAT SUN"},
      {"YYYNNNN", "APR.6-APR.6 MON TUE WED"},
      {"YYYYYYY", "APR.6-APR.6 EXCEPT"},
      {"NNNNNNN", "APR.6-APR.6"},  // nothing listed: the line ends after the period
  };
  for (const Case& c : cases) {
    PrgHeader h;
    h.weekdays = c.flags;
    TPair pair;
    // Both this onTime and the header's default report field are 420 minutes, which the header
    // line shows as REPT:07:00L.
    pair.onTime = 420;
    AddHeaderText(pair, h.Line());
    // Only the first listing line carries the operating period and weekdays, so the rest is
    // ignored.
    const std::string first = pair.listingText.substr(0, pair.listingText.find('\n'));
    EXPECT_EQ(first, std::string("    Z8101   BSE REPT:07:00L   OPERATES - ") + c.text) << c.flags;
  }
}

TEST(PrgListing, UsaSegmentsAreMarkedByDepartureOnly) {
  auto doc = AprilCaptains();
  FakeUi ui;
  ASSERT_TRUE(LoadPrgPairings(*doc, ImportData("captains_apr.prg"), {}, ui));
  // Z8102 flies YYZ-BOS only; Z8103 flies back BOS-YYZ.
  EXPECT_EQ(doc->pairings[2].usaSegments, 0);
  EXPECT_EQ(doc->pairings[2].listingText.find("USA"), std::string::npos);
  EXPECT_EQ(doc->pairings[3].usaSegments, 1);
  const std::string& text = doc->pairings[3].listingText;
  // The marker is the last 15 characters; the find below returns the position 12 characters from
  // the end, so no earlier occurrence exists.
  EXPECT_EQ(text.substr(text.size() - 15), "   USA SEGMENT ");
  EXPECT_EQ(text.find("USA SEGMENT"), text.size() - 12);  // once
}

TEST(PrgListing, UsAirportListHolds360Codes) {
  const std::string_view list = UsAirportList();
  // 360 codes at four characters each, a three-letter code followed by a dash, give 1440
  // characters.
  ASSERT_EQ(list.size(), 1440u);
  EXPECT_EQ(list.substr(0, 8), "ABR-ABI-");
  EXPECT_EQ(list.substr(1432), "YUM-YNG-");
  // Positions 3, 7, 11 and onward must each hold the dash that closes a code.
  for (std::size_t i = 3; i < list.size(); i += 4) EXPECT_EQ(list[i], '-') << i;
}

// Block minutes add up per city pair and prefix: Z8 has 60 + 75 = 135 minutes, 02:15, and Z7 has
// 62 minutes, 01:02. Each deadhead adds one to DH and no block time, and the last line is too
// short to be read. Prefix columns and route rows follow first appearance, and a cell with no
// records stays blank.
TEST(PrgListing, RouteSummaryCountsBlockTimeAndDeadheadsByPrefix) {
  auto doc = AprilCaptains();
  TempDir dir;
  const std::string path = dir.File("routes.prg");
  const std::string op = "20260406";
  WriteAll(path, Lines({PrgHeader{}.Line(), PrgLeg(op, op, "YYZ", "YUL", 60, "Z8"),
                        PrgLeg(op, op, "YYZ", "YUL", 75, "Z8"), PrgLeg(op, op, "YYZ", "YUL", 62, "Z7"),
                        PrgDeadhead(op, op, "YUL", "YYZ", "Z7"), PrgDeadhead(op, op, "YUL", "YYZ", "Z7"),
                        PrgLeg(op, op, "YUL", "BOS", 90, "Z7"), "2Z8 short leg is skipped"}));
  RebuildRouteSummary(*doc, path);
  EXPECT_EQ(doc->routeSummary,
            "         ----- Z8 -----  ----- Z7 ----- \n"
            "YYZ-YUL    02:15  DH  0    01:02  DH  0\n"
            "YUL-YYZ                    00:00  DH  2\n"
            "YUL-BOS                    01:30  DH  0\n");
}

TEST(PrgListing, RouteSummaryStopsAtItsLimits) {
  auto doc = AprilCaptains();
  TempDir dir;
  const std::string op = "20260406";
  std::vector<std::string> legs;
  // The destination Num(i, 3) differs for every i below 1000, so each leg opens a new city-pair
  // row even where the two-digit origin repeats.
  for (int i = 0; i < 501; ++i) legs.push_back(PrgLeg(op, op, "A" + Num(i, 2).substr(0, 2), Num(i, 3), 1));
  const std::string rowsPath = dir.File("rows.prg");
  WriteAll(rowsPath, Lines(legs));
  RebuildRouteSummary(*doc, rowsPath);
  // Of 501 distinct city pairs only 500 become rows; the extra newline belongs to the header line.
  EXPECT_EQ(std::count(doc->routeSummary.begin(), doc->routeSummary.end(), '\n'), 1 + 500);

  legs.clear();
  // Prefixes ZA to ZU make 21 columns on one route, and the header holds only 20 columns of 16
  // characters after an 8-character label.
  for (int i = 0; i < 21; ++i) legs.push_back(PrgLeg(op, op, "YYZ", "YUL", 1, "Z" + std::string(1, 'A' + i)));
  const std::string columnsPath = dir.File("columns.prg");
  WriteAll(columnsPath, Lines(legs));
  RebuildRouteSummary(*doc, columnsPath);
  const std::string header = doc->routeSummary.substr(0, doc->routeSummary.find('\n'));
  EXPECT_EQ(header.size(), 8u + 20 * 16);

  // The record under a 21st prefix ends the reading after its city pair became a row (blank cells).
  legs.resize(20);
  legs.push_back(PrgLeg(op, op, "YYZ", "YOW", 1, "ZZ"));
  legs.push_back(PrgLeg(op, op, "YYZ", "YQB", 1, "ZA"));  // not read
  WriteAll(columnsPath, Lines(legs));
  RebuildRouteSummary(*doc, columnsPath);
  std::string rowsText = header + "\nYYZ-YUL";
  for (int i = 0; i < 20; ++i) rowsText += "    00:01  DH  0";
  // The new row's 20 cells are blank because its only record, under the 21st prefix, is never
  // added to a column.
  rowsText += "\nYYZ-YOW" + std::string(20 * 16, ' ') + "\n";
  EXPECT_EQ(doc->routeSummary, rowsText);
}

}  // namespace
}  // namespace qm::test
