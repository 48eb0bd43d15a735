// quillmarshal-cli: new, info, dump, and the helpers other commands use to open, save and address a
// schedule.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include "model/undo_text.h"

#include <filesystem>
#include <memory>
#include <sstream>

#include "cli/cli_run.h"
#include "cli_support.h"
#include "files/schedule_file.h"
#include "schedule_json.h"
#include "support/fake_ui.h"
#include "support/sample_schedule.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

using nlohmann::json;
using test::TempDir;

using test::Cli;
using test::CliRun;

// The month runs from 2 to 31 March, which is 30 days. The group's status FO matches --crew
// first-officers.
TEST(NewCommand, WritesAnEmptyDatedMonthWithTheCrewDefaults) {
  TempDir dir;
  const std::string path = dir.File("Mar 2009 E75 FO.qm2");
  const CliRun made = Cli({"new", path, "--first", "2009-03-02", "--last", "2009-03-31", "--group",
                           "YULE75FOM", "--crew", "first-officers"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.err, "");

  const CliRun info = Cli({"info", path});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_EQ(info.out,
            "file: " + path +
                "\nkind: schedule\nversion: 29\nmonth: Mar 2009\ndates: 2009-03-02 .. 2009-03-31\ndays: "
                "30\ncrew: first-officers\ngroup: YULE75FOM\nemployees: 0\npairings: 0\ndefinitions: "
                "0\nbuilt: no\npairing window: closed\ntoolbox window: closed\nbids window: "
                "closed\ndamaged: no\n");

  // The dump prints the saved document as JSON, and this test reads back the defaults that new
  // wrote.
  const CliRun dump = Cli({"dump", path});
  ASSERT_EQ(dump.status, 0) << dump.err;
  const json j = json::parse(dump.out);
  EXPECT_EQ(j["dayCount"], 30);
  // Each dayDate entry is day, month, year. Index 30 lies one past the 30 days, so it holds 1
  // April.
  EXPECT_EQ(j["dayDate"][0], json::array({2, 3, 2009}));
  EXPECT_EQ(j["dayDate"][30], json::array({1, 4, 2009}));  // extended past the month
  EXPECT_EQ(j["crewType"], 1);
  EXPECT_EQ(j["groupCode"], "YULE75FOM");
  EXPECT_EQ(j["daysOffBlockHolder"], 12);
  EXPECT_EQ(j["reducedMax"], 2700);
  EXPECT_EQ(j["reducedMinDaysOff"], 21);
  EXPECT_EQ(j["checkPilotMax"], 5400);
  // With no pairings the last pairing index is -1, and the undo string is just its empty header.
  EXPECT_EQ(j["lastPairIndex"], -1);
  EXPECT_EQ(j["employees"], json::array());
  EXPECT_EQ(j["undo"], "0000");
  EXPECT_EQ(j["file"]["kind"], "schedule");
  EXPECT_EQ(j["file"]["damaged"], false);
}

TEST(NewCommand, RefusesBadMonthsGroupsAndCrews) {
  TempDir dir;
  const std::string path = dir.File("x.qm2");
  // Status 1 marks an error from the application's own checks, whose messages start
  // "Quillmarshal:". Status 2 marks the command line's own checks, which start
  // "quillmarshal-cli:". For the unknown crew "pilots" the expected text is empty, so any error
  // text passes.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;  // the start of standard error
  } cases[] = {
      {{"--first", "2009-03-01", "--last", "2009-04-01", "--group", "YULE75FAM", "--crew", "cabin"},
       1,
       "Quillmarshal: The new Month cannot contain more than 31 days.\n"},
      {{"--first", "2009-03-01", "--last", "2009-03-31", "--group", "YYZDH8CA", "--crew", "captains"},
       2,
       "Quillmarshal: YYZDH8CA Is Not a Valid Base/Eqp/Status/Pairing Combination\n"},
      {{"--first", "2009-3-1", "--last", "2009-03-31", "--group", "YULE75FOM", "--crew", "captains"},
       2,
       "quillmarshal-cli: --first and --last are dates written YYYY-MM-DD\n"},
      {{"--first", "2009-03-01", "--last", "2009-03-31", "--group", "YULE75FOM", "--crew", "pilots"}, 2, ""},
      {{"--first", "2009-03-01", "--last", "2009-03-31", "--group", "YULE75FOMX", "--crew", "first-officers"},
       2,
       "quillmarshal-cli: --group YULE75FOMX has 10 characters, not 9. Crew group, 9 characters: base (3, "
       "e.g. YYZ), equipment (3, e.g. DH8; any 3 for cabin crew), status (2: CA for --crew captains, FO for "
       "first-officers, FA for cabin)"},
      {{"--first", "2009-03-01", "--last", "2009-03-31", "--group", "YULE75FOM", "--crew", "captains"},
       2,
       "quillmarshal-cli: --group YULE75FOM has status FO; the status of this --crew is CA."},
      {{"--first", "2009-03-01", "--last", "2009-03-31", "--group", "YUL-75FOM", "--crew", "first-officers"},
       2,
       "quillmarshal-cli: --group YUL-75FOM holds a character that is not a letter or a digit."},
  };
  // Each case's options follow "new" and the path. On any failure no file may be left behind.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"new", path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun r = Cli(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    // Only the start of standard error is compared, so longer messages still match.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// Without a command the usage goes to standard error, as a usage error.
TEST(Cli, NoCommandIsAUsageError) {
  // An empty argument list has no subcommand. --help, by contrast, exits with status 0.
  const CliRun run = Cli({});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("quillmarshal-cli [OPTIONS] [SUBCOMMAND]"), std::string::npos) << run.err;
  EXPECT_EQ(Cli({"--help"}).status, 0);
}

TEST(DumpCommand, ReproducesEveryStoredItemOfASavedDocument) {
  TempDir dir;
  auto doc = std::make_unique<Schedule>();
  test::FillSampleSchedule(*doc, 4, 3, 2);
  // The document is given an undo history and the built and window flags before saving, so the
  // dump must report all of them.
  LoadUndoString(*doc, "000101000400010000");
  doc->blocksBuilt = 1;
  doc->pairWindowOpen = 1;
  doc->bidsWindowOpen = 1;
  // The file name holds Latin-1 é bytes, and the dump's path must come out converted to UTF-8.
  doc->fileName = dir.File("Mar \xE9t\xE9.qm2");
  test::FakeUi ui;
  ASSERT_TRUE(SaveSchedule(*doc, doc->fileName, ScheduleFileKind::Schedule, ui));
  // This runs after the save, so the expected JSON built below carries the same calendar extended
  // past the month that the dump reports.
  ExtendCalendar(*doc);

  const CliRun dump = Cli({"dump", doc->fileName});
  ASSERT_EQ(dump.status, 0) << dump.err;
  json loaded = json::parse(dump.out);
  EXPECT_EQ(loaded["file"], json({{"path", Latin1ToUtf8(doc->fileName)},
                                  {"kind", "schedule"},
                                  {"version", "29"},
                                  {"damaged", false},
                                  {"blocksBuilt", 1},
                                  {"pairWindowOpen", 1},
                                  {"toolboxWindowOpen", 0},
                                  {"bidsWindowOpen", 1}}));
  EXPECT_EQ(loaded["employees"][2]["name"], "\xC3\x89MILE 2");  // Latin-1 É as Unicode

  json expected = ScheduleToJson(*doc);
  // What the load leaves to Build Blocks: the built state and windows (reported under "file"), the
  // daylight-saving change and the pairings' credit classes.
  loaded.erase("file");
  // The daylight-saving fields are dropped from both sides because the load does not restore them.
  for (const char* key : {"dstChangeMinute", "dstShift", "dstSpringDate", "dstFallDate"}) {
    expected.erase(key);
    loaded.erase(key);
  }
  // On the expected side, blocksBuilt, the pair and bids windows and each pairing's credit class
  // are set to 0. These are the values the loaded document holds before Build Blocks.
  expected["blocksBuilt"] = 0;
  expected["pairWindowOpen"] = 0;
  expected["bidsWindowOpen"] = 0;
  for (json& p : expected["pairings"]) p["creditClass"] = 0;
  // An empty JSON patch means the two are equal. On a failure, the patch names each path that
  // differs.
  EXPECT_EQ(json::diff(expected, loaded), json::array());
}

// Both unreadable files fail with status 1. Only the first line of standard error is compared, and
// the file that is not a schedule writes nothing to standard output.
TEST(DumpCommand, FilesThatCannotBeReadFail) {
  TempDir dir;
  const CliRun missing = Cli({"dump", dir.File("none.qm2")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')),
            "Quillmarshal - Cannot Open File: " + dir.File("none.qm2") + ": No such file or directory");
  test::WriteAll(dir.File("text.qm2"), "not a schedule");
  const CliRun foreign = Cli({"info", dir.File("text.qm2")});
  EXPECT_EQ(foreign.status, 1);
  EXPECT_EQ(foreign.err.substr(0, foreign.err.find('\n')),
            "This is Not a Valid Quillmarshal 2 File.: " + dir.File("text.qm2"));
  EXPECT_EQ(foreign.out, "");
}

class CliSupportTest : public ::testing::Test {
 protected:
  // The context writes to the fixture's own out and err streams, so tests can check what the
  // helpers printed.
  CliSupportTest() : ctx{out, err}, doc(std::make_unique<Schedule>()) {
    test::FillSampleSchedule(*doc, 4, 3, 0);
    doc->pairings[2].number = 8101;  // a second copy of V8101
  }
  std::ostringstream out, err;
  Context ctx;
  std::unique_ptr<Schedule> doc;
};

// The file is saved with blocksBuilt 1, and opening it leaves 0 in memory. The copy must still
// match the original byte for byte, so the save writes the built state recorded at open rather
// than the document's field, and that field stays 0.
TEST_F(CliSupportTest, SavingBackKeepsTheBuiltStateTheFileWasOpenedWith) {
  TempDir dir;
  const std::string path = dir.File("built.qm2");
  doc->blocksBuilt = 1;
  doc->toolboxWindowOpen = 1;
  test::FakeUi ui;
  ASSERT_TRUE(SaveSchedule(*doc, path, ScheduleFileKind::Schedule, ui));

  CliUi cliUi = MakeUi(ctx);
  OpenedSchedule opened;
  ASSERT_TRUE(OpenScheduleFile(ctx, cliUi, path, opened));
  EXPECT_EQ(opened.doc->blocksBuilt, 0);
  ASSERT_TRUE(SaveScheduleFile(ctx, cliUi, opened, dir.File("copy.qm2")));
  EXPECT_EQ(opened.doc->blocksBuilt, 0);
  EXPECT_EQ(test::ReadAll(dir.File("copy.qm2")), test::ReadAll(path));
  EXPECT_EQ(err.str(), "");
}

TEST_F(CliSupportTest, RowsDaysAndPairingsAreResolvedAndCheckedAgainstTheDocument) {
  std::string error;
  // Rows count from 1, so row 1 is index 0, and employee number 100002 resolves to index 2.
  EXPECT_EQ(ResolveRow(*doc, {1, std::nullopt}, error), 0);
  EXPECT_EQ(ResolveRow(*doc, {std::nullopt, 100002}, error), 2);
  // Row 0, row 4 past the last employee, an unknown employee number and giving neither option all
  // fail and set the error text.
  for (const RowOptions& bad : {RowOptions{0, std::nullopt}, RowOptions{4, std::nullopt},
                                RowOptions{std::nullopt, 5}, RowOptions{}}) {
    EXPECT_EQ(ResolveRow(*doc, bad, error), std::nullopt);
    EXPECT_FALSE(error.empty());
  }

  // A date resolves to its index in the month, from 2 March as 0 to 31 March as 29. A day number
  // counts from 1, so day 30 is also 29.
  EXPECT_EQ(ResolveDay(*doc, {"2009-03-02", std::nullopt}, error), 0);
  EXPECT_EQ(ResolveDay(*doc, {"2009-03-31", std::nullopt}, error), 29);
  EXPECT_EQ(ResolveDay(*doc, {"", 30}, error), 29);
  // These fail: dates outside the month, an impossible date, another date format, day numbers 0
  // and 31, and giving no option.
  for (const DayOptions& bad :
       {DayOptions{"2009-03-01", std::nullopt}, DayOptions{"2009-04-01", std::nullopt},
        DayOptions{"2009-02-30", std::nullopt}, DayOptions{"03/02/2009", std::nullopt}, DayOptions{"", 0},
        DayOptions{"", 31}, DayOptions{}}) {
    EXPECT_EQ(ResolveDay(*doc, bad, error), std::nullopt) << bad.date;
  }

  // V8101 has copies at indexes 0 and 2. With no predicate the first copy wins; a predicate that
  // rejects index 0 yields 2; a predicate that rejects every copy fails with "no copy of pairing
  // V8101 fits".
  EXPECT_EQ(ResolvePairing(*doc, {"V8101", std::nullopt}, nullptr, error), 0);
  EXPECT_EQ(ResolvePairing(
                *doc, {"V8101", std::nullopt}, [](int32_t p) { return p != 0; }, error),
            2);
  EXPECT_EQ(ResolvePairing(
                *doc, {"V8101", std::nullopt}, [](int32_t) { return false; }, error),
            std::nullopt);
  EXPECT_EQ(error, "no copy of pairing V8101 fits");
  EXPECT_EQ(ResolvePairing(*doc, {"V9999", std::nullopt}, nullptr, error), std::nullopt);
  EXPECT_EQ(error, "no pairing V9999");
  // A bare pairing index must lie in 0..3 here and comes back unchanged. Indexes 4 and -1 fail.
  EXPECT_EQ(ResolvePairing(*doc, {"", 3}, nullptr, error), 3);
  EXPECT_EQ(ResolvePairing(*doc, {"", 4}, nullptr, error), std::nullopt);
  EXPECT_EQ(ResolvePairing(*doc, {"", -1}, nullptr, error), std::nullopt);

  // The options exclude each other on the command line.
  CLI::App app;
  RowOptions rows;
  AddRowOptions(app, rows);
  // CLI11 reads a vector of arguments from the back, so this is "--row 2 --emp 7". Because the row
  // options exclude each other, giving both throws.
  EXPECT_THROW(app.parse(std::vector<std::string>{"7", "--emp", "2", "--row"}), CLI::ExcludesError);
}

}  // namespace
}  // namespace qm::cli
