// The demo month of samples/ through quillmarshal-cli: new with every import of the wizard's order, then
// build and warnings. Every import takes its file without a question or an error list, and the first
// build already has findings of many kinds.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/cli_run.h"
#include "support/demo_month.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

using test::Cli;
using test::CliRun;
using test::Sample;

// Each per-crew sample name takes the one-letter suffix picked by cabin, so cabin gives
// "0427perc.ext" and captains "0427perp.ext"; the pairing file APR27.PRG is shared by both crews,
// and only the LIS file and group code change by whole name.
std::vector<std::string> NewDemo(const std::string& path, bool cabin) {
  const std::string p = cabin ? "c" : "p";
  std::vector<std::string> args = {"new",
                                   path,
                                   "--first",
                                   "2027-04-01",
                                   "--last",
                                   "2027-04-30",
                                   "--group",
                                   cabin ? "YYZDH8FAZ" : "YYZDH8CAZ",
                                   "--crew",
                                   cabin ? "cabin" : "captains",
                                   "--toolbox",
                                   Sample("YYZ2027.box"),
                                   "--roster",
                                   Sample("0427per" + p + ".ext"),
                                   "--absences",
                                   Sample("0427abs" + p + ".ext"),
                                   "--next-absences",
                                   Sample("0527abs" + p + ".ext"),
                                   "--activity",
                                   Sample("0327act" + p + ".ext"),
                                   "--prior-pairings",
                                   Sample("0327prg" + p + ".ext"),
                                   "--pairings",
                                   Sample("APR27.PRG"),
                                   "--lis",
                                   Sample(cabin ? "APR27C.LIS" : "APR27P.LIS")};
  // Only the captains' month gets a bids file, which is why only the captains' test expects the
  // bids summary among the captions and the cabin test expects the LIS summary alone.
  if (!cabin) {
    args.push_back("--bids");
    args.push_back(Sample("APR27BIDS.csv"));
  }
  return args;
}

// The captions of the lists and messages a run printed ("caption: text" lines).
std::vector<std::string> Captions(const std::string& err) {
  // The caption of a line is its text up to the first colon, or the whole line when it has none,
  // so "Flag French Pairings from LIS Summary: ..." gives "Flag French Pairings from LIS Summary";
  // an empty err gives an empty list.
  std::vector<std::string> captions;
  std::size_t at = 0;
  // A trailing newline leaves at equal to err.size(), so the loop stops without pushing an empty
  // caption for the nothing after it; a blank line in the middle still yields "".
  while (at < err.size()) {
    const std::size_t end = err.find('\n', at);
    const std::string line = err.substr(at, end == std::string::npos ? std::string::npos : end - at);
    captions.push_back(line.substr(0, line.find(':')));
    // The last line may have no newline; stopping here matters because npos + 1 wraps to 0 and
    // would restart the scan from the beginning.
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return captions;
}

TEST(DemoMonth, CaptainsMonthImportsEverythingAndShowsFindingsOfManyKinds) {
  test::TempDir dir;
  const std::string path = dir.File("April 2027 DH8 Capt.qm2");
  const CliRun made = Cli(NewDemo(path, false));
  ASSERT_EQ(made.status, 0) << made.err;
  // Only the two summaries: the LIS scan's and the bids' (pilots without a bid, reserve bidders, days off
  // that cannot be granted). No question, no error list.
  EXPECT_EQ(Captions(made.err),
            (std::vector<std::string>{"Flag French Pairings from LIS Summary",
                                      "Missing Bids / Warnings.  List Copied to Clipboard"}));
  // Unlike EXPECT_EQ on the captions, these only check that the summaries carry some entry of each
  // kind, not how many.
  EXPECT_NE(made.err.find("* GDO Load Error for"), std::string::npos);
  EXPECT_NE(made.err.find("No Bid Found for"), std::string::npos);

  const nlohmann::json j = test::Dump(path);
  // The expected count comes from the roster sample through a helper rather than a fixed number,
  // so the test follows the sample if its rows change.
  EXPECT_EQ(j["employeeCount"], test::CountRosterMatches(Sample("0427perp.ext"), "YYZDH8CA"));
  // lastPairIndex is the index of the last pairing, so one is added to compare it with a count of
  // pairing entries.
  EXPECT_EQ(j["lastPairIndex"].get<int>() + 1, test::CountPairingEntries(Sample("APR27.PRG"), "Z8", {"CA"}));
  EXPECT_EQ(j["absences"].size(), 17u);  // the toolbox file's pilot codes

  const CliRun built = Cli({"build", path});
  ASSERT_EQ(built.status, 0) << built.err;
  // The header and footer with only blank lines between them is how an empty report looks, so a
  // single stray warning line would break this match.
  EXPECT_NE(built.out.find("====== Pairing Warnings Report ======\n\n\n====== End of Pairing Warnings"),
            std::string::npos)
      << "the captains' pairings are all valid";

  const CliRun warnings = Cli({"warnings", path});
  ASSERT_EQ(warnings.status, 0) << warnings.err;
  // Each title is matched with its leading colon and spacing, so ": Rest  1" and ":  Rest  1" are
  // two distinct titles and both must appear in the report.
  for (const char* title :
       {": Rest  1", ":  Rest  1", ":  Con Days On", ":  RA RB RE Mix On", ":  112+ Hours Hard in 28 on",
        ":  300+ Hours Hard in 90 on", ":  3+ 12 Hr Duty on Last Month",
        ":  Key In Hand < 3 Hrs for 3-5 or > 5 WOCL Intrusions 01",
        ":  Early Duty preceded by Late or Night Duty to without LNR 01"}) {
    EXPECT_NE(warnings.out.find(title), std::string::npos) << title;
  }
}

TEST(DemoMonth, CabinMonthFlagsInvalidPairingsAndCabinRules) {
  test::TempDir dir;
  const std::string path = dir.File("April 2027 FA.qm2");
  const CliRun made = Cli(NewDemo(path, true));
  ASSERT_EQ(made.status, 0) << made.err;
  // With no bids file the LIS scan's summary is the only list printed, and it names at least
  // Z8101.
  EXPECT_EQ(Captions(made.err), (std::vector<std::string>{"Flag French Pairings from LIS Summary"}));
  EXPECT_NE(made.err.find("Z8101 is French Pairing."), std::string::npos);

  const nlohmann::json j = test::Dump(path);
  // The cabin roster count uses the wider prefix "YYZ", while the captains' count uses "YYZDH8CA".
  EXPECT_EQ(j["employeeCount"], test::CountRosterMatches(Sample("0427perc.ext"), "YYZ"));
  // Cabin pairings come from the same APR27.PRG but under prefix "Z" and the two positions PU and
  // FA.
  EXPECT_EQ(j["lastPairIndex"].get<int>() + 1,
            test::CountPairingEntries(Sample("APR27.PRG"), "Z", {"PU", "FA"}));

  const CliRun built = Cli({"build", path});
  ASSERT_EQ(built.status, 0) << built.err;
  // Each expected line keeps the space before its newline, so the match is exact down to that
  // trailing blank.
  for (const char* line : {"Pair 4139  Never Operates \n", "Pair 4140  Daily Credit < 00:00 on Day 3. \n",
                           "Pair 7130  Daily Start Time < 00:00 or > 23:59 on Day 1. \n"}) {
    EXPECT_NE(built.out.find(line), std::string::npos) << line;
  }

  const CliRun warnings = Cli({"warnings", path});
  ASSERT_EQ(warnings.status, 0) << warnings.err;
  // The ": Con Days On/Off 2" title has a single space after its colon, unlike the others here.
  for (const char* title :
       {":  Rest  1", ": Con Days On/Off 2", ":  Must Have 2 Days Off before and after RB periods on 11",
        ":  RB Days Must be Grouped in 2s for Reduced Block on  7"}) {
    EXPECT_NE(warnings.out.find(title), std::string::npos) << title;
  }
}

}  // namespace
}  // namespace qm::cli
