#include "imports/bids_import.h"

#include <gtest/gtest.h>

#include "imports/import_test_support.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm::test {
namespace {

// April 2026 captains: 1234 holds a pairing on day index 4 (the 5th); 100007 has no bid in the file.
std::unique_ptr<Schedule> WithRoster(int crewType = kCaptains) {
  auto doc = AprilCaptains(crewType);
  ExtendCalendar(*doc);
  const int numbers[] = {1234, 100003, 100009, 100005, 100007};
  const char* names[] = {"J SMITH", "B JONES", "S SHORT", "D ROY", "X NOBID"};
  doc->employeeCount = 5;
  for (int i = 0; i < 5; ++i) {
    doc->employees[i].empNumber = numbers[i];
    doc->employees[i].name = names[i];
  }
  doc->lastPairIndex = 0;
  doc->pairings[0].daysOfOp[4] = kPairHeld;
  doc->employees[0].dayAssign[4] = 0;
  return doc;
}

std::vector<int> MarkedDays(const TPilot& e, int8_t mark) {
  std::vector<int> days;
  for (int d = 0; d < TPilot::kSlots; ++d)
    if (e.dayOffRequest[d] == mark) days.push_back(d);
  return days;
}

TEST(BidsImport, BuildsSummariesMarksDaysOffAndListsWarnings) {
  auto doc = WithRoster();
  FakeUi ui;
  ASSERT_TRUE(ImportPilotBids(*doc, ImportData("pilots.csv"), {}, ui));
  const TPilot& smith = doc->employees[0];
  EXPECT_EQ(smith.bidSummary,
            "SMITH JOHN    001234\n"
            "MAX DAYS: 18MAX DAYS RES: 10    CREW REST: YES    PAIR/RES: RES    LBW: 2\n"
            "STAT: 1   GDO: 3,10,+2   PDO1: 5,7 ERROR!    PDO2: +3   PDO NEXT: 4   SIM: SIM   \n\n"
            "(1). Z1001 DAYS\n(3). Z2002\v\n"
            "\nPREF PAIRS: EARLY\n\nCOMMENTS THIS: THANKS\nCOMMENTS LAST: \n\n"
            "EMAIL: JS@EXAMPLE.COM   PH1: 416-555-0101   PH2: 416-555-0102\n"
            "HIST PDO: 1,2SUBMITTED: 03/15/26 10:22:33");
  EXPECT_EQ(smith.bidNote1, "416-555-0101");
  EXPECT_EQ(smith.bidNote2, "416-555-0102");
  EXPECT_EQ(smith.bidReserveOrLOA, 1);
  // GDO 3,10,+2: the 3rd, the 10th and 2 May; PDO1 5,7 marks the 5th although it holds a pairing; PDO2 +3.
  EXPECT_EQ(MarkedDays(smith, 13), (std::vector<int>{2, 9, 31}));
  EXPECT_EQ(MarkedDays(smith, 14), (std::vector<int>{4, 6, 32}));
  EXPECT_EQ(smith.dayAssign[4], 0);

  const TPilot& jones = doc->employees[1];
  EXPECT_TRUE(MarkedDays(jones, 13).empty());  // ten numbers: nothing marked
  EXPECT_EQ(MarkedDays(jones, 14), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17}));
  EXPECT_NE(jones.bidSummary.find("GDO: 1,2,3,4,5,6,7,8,9,10 ERROR! TO MANY GDOS    PDO1: "),
            std::string::npos);
  EXPECT_EQ(jones.bidReserveOrLOA, 0);
  for (int e : {2, 3, 4}) EXPECT_EQ(doc->employees[e].bidSummary, "") << e;

  EXPECT_EQ(ui.Texts("list"), std::vector<std::string>{
                                  "* PDO1 Load Error for J SMITH  Emp Number 1234."
                                  "J SMITH Flagged as Bidding Reserve."
                                  "* GDO Load Error for B JONES  Emp Number 100003."
                                  "* Bid Found but Unable to Extract Bid Data for S SHORT  Emp Number 100009."
                                  "* Bid Found but Unable to Extract Bid Data for D ROY  Emp Number 100005."
                                  "No Bid Found for X NOBID  Emp Number 100007."});
  EXPECT_EQ(ui.events.back().caption, "Missing Bids / Warnings.  List Copied to Clipboard");
  EXPECT_EQ(doc->modified, 1);
}

TEST(BidsImport, DayOffListsThatFailWhileReadMarkNothing) {
  struct Case {
    const char* list;
    const char* shown;  // the field as the summary shows it
  };
  const Case cases[] = {{"3,,4", "3,,4 ERROR! "},
                        {"32", "32 ERROR! "},
                        {"x", "X ERROR! "},
                        {"+0", "+0 ERROR! "},
                        {"1,2,3,4,5,6,7,8,9,10", "1,2,3,4,5,6,7,8,9,10 ERROR! TO MANY GDOS "},
                        {"1,2,3,4,5,6,7,8,+9", "1,2,3,4,5,6,7,8,+9   "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    std::string bid = "\"100003\",";
    for (int field = 2; field <= 34; ++field) bid += "\"" + std::string(field == 12 ? c.list : "") + "\",";
    bid += "\"12:00:00end_x_bid";
    TempDir dir;
    WriteAll(dir.File("b.csv"), bid);
    auto doc = WithRoster();
    FakeUi ui;
    ASSERT_TRUE(ImportPilotBids(*doc, dir.File("b.csv"), {}, ui));
    const TPilot& jones = doc->employees[1];
    EXPECT_NE(jones.bidSummary.find(std::string("GDO: ") + c.shown), std::string::npos) << jones.bidSummary;
    const bool valid =
        std::string_view(c.shown).ends_with("   ") && !std::string_view(c.shown).ends_with("!   ");
    EXPECT_EQ(MarkedDays(jones, 13).size(), valid ? 9u : 0u);
    EXPECT_EQ(
        ui.Texts("list").front().starts_with("No Bid Found for J SMITH  Emp Number 1234.* GDO Load Error"),
        !valid);
  }
}

TEST(BidsImport, ExistingBidsQuestionsAndRefusals) {
  const char* kReplace =
      "Current Bids will be replaced on an individual basis when a bid is found in this file. Would you Like "
      "to "
      "Delete All Current Bids First";
  const char* kConfirm =
      "Confirm that you wish to Delete All Pilot Bids before Importing the Bids from the CSV File";
  struct Case {
    std::vector<Ui::Answer> answers;
    bool done;
    const char* nobidKept;  // X NOBID's old summary afterwards
  };
  const Case cases[] = {{{Ui::Answer::Cancel}, false, "OLD"},
                        {{Ui::Answer::No}, true, "OLD"},
                        {{Ui::Answer::Yes, Ui::Answer::No}, true, "OLD"},
                        {{Ui::Answer::Yes, Ui::Answer::Yes}, true, ""}};
  for (const Case& c : cases) {
    auto doc = WithRoster();
    doc->employees[4].bidSummary = "OLD";
    FakeUi ui;
    for (auto a : c.answers) ui.Answer(a);
    EXPECT_EQ(ImportPilotBids(*doc, ImportData("pilots.csv"), {}, ui), c.done);
    EXPECT_EQ(ui.Questions().front(), kReplace);
    if (c.answers.size() == 2) {
      EXPECT_EQ(ui.Questions().back(), kConfirm);
    }
    EXPECT_EQ(doc->employees[4].bidSummary, c.nobidKept);
    EXPECT_EQ(doc->employees[0].bidSummary.empty(), !c.done);
  }

  auto cabin = WithRoster(kFlightAttendants);
  FakeUi ui;
  EXPECT_FALSE(ImportPilotBids(*cabin, ImportData("pilots.csv"), {}, ui));
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"This Feature is for Pilot Use Only"});
  EXPECT_EQ(cabin->employees[0].bidSummary, "");

  auto doc = WithRoster();
  FakeUi missing;
  EXPECT_FALSE(ImportPilotBids(*doc, "/nonexistent/bids.csv", {}, missing));
  EXPECT_EQ(missing.Messages(), std::vector<std::string>{"Unable to Open File /nonexistent/bids.csv"});
  EXPECT_EQ(doc->modified, 0);
}

}  // namespace
}  // namespace qm::test
