/*
 * Checks the LIS scan against small pairing tables and fixture files. WithPairings builds a
 * schedule, ScanLisFiles runs with a fresh FakeUi, and the tests then compare the listing texts
 * and the recorded UI events. A scan tags each leg line of a found pairing with a code, appends a
 * class summary between *** marks, and for some pairings adds a meal line. Pairings absent from
 * the file, and the counts, go to the UI as list texts. ReadLisFile is tested on its own for where
 * its reading starts and where it cuts the text.
 */
#include "imports/lis_scan.h"

#include <gtest/gtest.h>

#include "imports/import_test_support.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm::test {
namespace {

// A leg line of a pairing's listing: the flight number and the rest of the line, 35 characters in all.
std::string Leg(const std::string& flight) {
  // With a four-digit flight number, offset 35 is the last blank before the newline, so the tags
  // the tests insert there land inside the trailing blanks.
  return flight + " YYZ 0800 YUL 0915 01:15 DH8    \n";
}

// Slot p gets prefix Z1 and number 1001 + p, so the names run Z1001, Z1002 and so on, in the order
// of `listings`. monthShort is set to Apr, the month the scan's file-name question looks for.
std::unique_ptr<Schedule> WithPairings(int crewType, const std::vector<std::string>& listings) {
  auto doc = AprilCaptains(crewType);
  doc->monthShort = "Apr";
  // An empty list gives -1, which leaves no pairing in use.
  doc->lastPairIndex = static_cast<int32_t>(listings.size()) - 1;
  for (std::size_t p = 0; p < listings.size(); ++p) {
    doc->pairings[p].prefix = "Z1";
    doc->pairings[p].number = 1001 + static_cast<int>(p);
    doc->pairings[p].listingText = listings[p];
  }
  return doc;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The next search starts one character after a hit, so overlapping matches count: "***" in
  // "****" counts 2.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(LisScan, TagsLegsClassifiesCraFlyingAndAddsTheMealLine) {
  const std::string z1001 = "Z1001 APR\n" + Leg("1001") + Leg("1002") + Leg("1003") + Leg("1004");
  auto doc = WithPairings(kCaptains, {z1001, "Z1002\n" + Leg("2001"), "Z1003\n"});
  FakeUi ui;
  // The file name contains APR, so no question is asked, unlike in the file-name test below.
  ASSERT_EQ(ScanLisFiles(*doc, {ImportData("yyz_apr.lis")}, ui), LisScanResult::Scanned);
  EXPECT_TRUE(ui.Questions().empty());
  const std::string tagged = "Z1001 APR\n" + Leg("1001").insert(35, "  CRA") +
                             Leg("1002").insert(35, "  CRA") + Leg("1003").insert(35, "  CRA") +
                             Leg("1004").insert(35, "  E75");
  // Three CRA legs out of four is 75%, so the summary lists every threshold that share passes,
  // from >74% down to >0%. The meal line follows the summary.
  EXPECT_EQ(doc->pairings[0].listingText,
            tagged + " *** CRA>74% CRA>49% CRA>24% CRA>0% *** " + "\n   MEALS US:  12.50  MEALS CAD: 25.00");
  // The only leg is CRJ, so the share is 0 and the summary is the single CRA=0%, with no meal
  // line.
  EXPECT_EQ(doc->pairings[1].listingText, "Z1002\n" + Leg("2001").insert(35, "  CRJ") + " *** CRA=0% *** ");
  EXPECT_EQ(doc->pairings[2].listingText, "Z1003\n");  // not in the file: unchanged
  ASSERT_EQ(ui.Texts("list").size(), 2u);
  EXPECT_EQ(ui.Texts("list")[0], "Z1003 Not Found in LIS File.");
  // The not-found notice and the summary are separate list events, and each is checked against its
  // own caption.
  EXPECT_EQ(ui.events[ui.events.size() - 2].caption, "Flag CRA and French Pairings Errors");
  // The sentences are joined without blanks: pairing count 3, French count 0, then one sentence
  // per pairing with a CRA class.
  EXPECT_EQ(ui.Texts("list")[1],
            "Total Pairings 3.0 Pairings Flagged as French.Z1001 is CRA > 74%.Z1002 is CRA 0%.");
  EXPECT_EQ(ui.events.back().caption, "Flag French Pairings from LIS Summary");
  // A successful scan marks the schedule as changed.
  EXPECT_EQ(doc->modified, 1);

  // A second scan replaces the class text and the meal line instead of adding to them.
  FakeUi again;
  // The same schedule is scanned again, so the listings already carry tags, a summary and a meal
  // line.
  ASSERT_EQ(ScanLisFiles(*doc, {ImportData("yyz_apr_second.lis")}, again), LisScanResult::Scanned);
  const std::string& listing = doc->pairings[0].listingText;
  // Two *** marks means one summary. The old summary was replaced, not kept beside the new one.
  EXPECT_EQ(Occurrences(listing, "***"), 2u);
  EXPECT_EQ(Occurrences(listing, "MEALS US:"), 1u);
  EXPECT_TRUE(
      listing.ends_with(" *** CRA100% CRA>74% CRA>49% CRA>24% CRA>0% *** "
                        "\n   MEALS US:  30.00  MEALS CAD: 25.00"))
      << listing;
  EXPECT_EQ(again.Texts("list")[1], "Total Pairings 3.0 Pairings Flagged as French.Z1001 is CRA 100%.");
}

TEST(LisScan, CabinPairingsGainAndLoseTheFrenchRemark) {
  // Flight-attendant pairings: the file decides which pairings get the FRENCH PAIRING remark and
  // which lose it.
  auto doc = WithPairings(kFlightAttendants, {"Z1001 CABIN", "Z1002 CABIN LISTING TEXT FRENCH PAIRING"});
  FakeUi ui;
  ASSERT_EQ(ScanLisFiles(*doc, {ImportData("yyz_apr_cabin.lis")}, ui), LisScanResult::Scanned);
  EXPECT_EQ(doc->pairings[0].listingText, "Z1001 CABIN FRENCH PAIRING *** CRA=0% *** ");
  EXPECT_EQ(doc->pairings[1].listingText, "Z1002 CABIN LISTING TEXT *** CRA=0% *** ");
  // The count of French pairings is now 1, and Z1001 gets a French sentence before its CRA
  // sentence.
  EXPECT_EQ(ui.Texts("list"),
            std::vector<std::string>{"Total Pairings 2.1 Pairings Flagged as French."
                                     "Z1001 is French Pairing.Z1001 is CRA 0%.Z1002 is CRA 0%."});
}

TEST(LisScan, FileNameWithoutTheMonthCodeAsksAndUnreadableFilesChangeNothing) {
  TempDir dir;
  const std::string noMonth = dir.File("yyz.lis");
  WriteAll(noMonth, ReadAll(ImportData("yyz_apr.lis")));
  auto doc = WithPairings(kCaptains, {"Z1001\n"});
  FakeUi ui;
  // FakeUi's default answer is not Yes, so the scan asks to choose the file again and changes no
  // listing.
  EXPECT_EQ(ScanLisFiles(*doc, {noMonth}, ui), LisScanResult::Rechoose);
  EXPECT_EQ(ui.Questions(),
            std::vector<std::string>{
                "YYZ.LIS does not contain APR in the File Name. Are you sure this is the correct LIS "
                "File"});
  EXPECT_EQ(doc->pairings[0].listingText, "Z1001\n");
  FakeUi yes;
  yes.Answer(Ui::Answer::Yes);
  // Answering Yes to the same question lets the scan go on.
  EXPECT_EQ(ScanLisFiles(*doc, {noMonth}, yes), LisScanResult::Scanned);

  // Short, empty, binary and missing files give less than 5000 characters between them.
  const std::string shortFile = dir.File("short_apr.lis");
  WriteAll(shortFile, std::string(7000, 'x'));  // 4500 characters from offset 2500
  const std::string binary = dir.File("binary_apr.lis");
  // The zero byte at offset 2600 ends a read from 2500, as the next test shows, so this file adds
  // only 100 characters.
  WriteAll(binary, std::string(2600, 'x') + std::string(1, '\0') + std::string(9000, 'y'));
  const std::string empty = dir.File("empty_apr.lis");
  WriteAll(empty, "");
  auto untouched = WithPairings(kCaptains, {"Z1001\n"});
  FakeUi unreadable;
  // Together the four files give 4600 characters, below 5000. The missing file gets its own
  // message before the combined one.
  EXPECT_EQ(ScanLisFiles(*untouched, {shortFile, binary, empty, dir.File("missing_apr.lis")}, unreadable),
            LisScanResult::Unreadable);
  EXPECT_EQ(
      unreadable.Messages(),
      (std::vector<std::string>{"Unable to Open File " + dir.File("missing_apr.lis"),
                                "Unable to Read Data from one or more LIS File(s). Try opening file(s) in "
                                "WordPad and Save as Type Text Document."}));
  EXPECT_EQ(untouched->pairings[0].listingText, "Z1001\n");
  // A scan that reads too little leaves the schedule marked unchanged.
  EXPECT_EQ(untouched->modified, 0);
}

TEST(LisScan, ReadingStartsAsLowAsTheTextAllows) {
  TempDir dir;
  const std::string path = dir.File("a_apr.lis");
  // Zero bytes up to offset 150: the reads from 2500 down to 200 are long, the one from 100 ends at once.
  WriteAll(path, std::string(150, '\0') + std::string(9850, 'a'));
  FakeUi ui;
  std::string text;
  ASSERT_TRUE(ReadLisFile(path, text, ui));
  // 10000 bytes minus the 200 before the lowest start that reads a long text.
  EXPECT_EQ(text.size(), 9800u);  // from offset 200
  EXPECT_TRUE(ui.Messages().empty());

  // Beyond 6,000,000 characters the file is cut and said to be.
  WriteAll(path, std::string(6'000'100, 'b'));
  text.clear();
  ASSERT_TRUE(ReadLisFile(path, text, ui));
  // The text is cut to exactly 6,000,000 characters and the load still succeeds, with one warning.
  EXPECT_EQ(text.size(), 6'000'000u);
  EXPECT_EQ(ui.Messages(),
            std::vector<std::string>{"LIS File is Larger than buffer. Some data was not Loaded"});
}

}  // namespace
}  // namespace qm::test
