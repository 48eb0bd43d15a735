// quillmarshal-cli fatigue: the predicted sleepiness of every duty, as text and as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_run.h"
#include "files/schedule_file.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::cli {
namespace {

using test::Cli;
using test::CliRun;

// Captains in April 2026: ALPHA works 08:00-16:00 on the 3rd and 22:00 on the 5th to 06:00 on the 6th;
// BRAVO works nothing. No history. Saved unbuilt (the command builds in memory).
std::string WriteSchedule(const test::TempDir& dir) {
  // Day indexes count from 0, so days {2} is the 3rd and {4} the 5th. onTime is in minutes after
  // midnight, so 480 is the 08:00 report and 1320 the 22:00 one.
  test::ScheduleBuilder b;
  b.doc().groupCode = "YULE75CAV";
  const int day = b.AddPairing({.number = 101, .onTime = 480, .tafb = 480, .dutyPerDay = 480, .days = {2}});
  const int night =
      b.AddPairing({.number = 202, .onTime = 1320, .tafb = 480, .dutyPerDay = 480, .days = {4}});
  const int alpha = b.AddEmployee("ALPHA", 1001);
  b.AddEmployee("BRAVO", 1002);
  b.Hold(alpha, day, 2);
  b.Hold(alpha, night, 4);
  const std::string path = dir.File("APR26.qm2");
  test::FakeUi ui;
  EXPECT_TRUE(SaveSchedule(b.doc(), path, ScheduleFileKind::Schedule, ui));
  return path;
}

// These are the text lines for ALPHA's two duties. A run adds " *" to a line when the duty reaches
// the limit. The night line shows a largest KSS of 7.80, but the count at --limit 7.8 is 0, so the
// printed 7.80 is rounded from a value just under 7.8.
const std::string kDayDuty =
    "001 ALPHA (1001) 2026-04-03 08:00 to 2026-04-03 16:00: KSS 4.08 at report, largest 4.08 at "
    "2026-04-03 08:00, 3.26 at release";
const std::string kNightDuty =
    "001 ALPHA (1001) 2026-04-05 22:00 to 2026-04-06 06:00: KSS 4.99 at report, largest 7.80 at "
    "2026-04-06 04:25, 7.67 at release";

TEST(FatigueCommand, Text) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  // Each case pairs an argument list with the whole expected standard output. Options may come
  // before or after the path. The list of duties at or above the limit puts the night duty before
  // the day duty and prints None when nothing qualifies. BRAVO has no duties, so his output starts
  // with an empty line.
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"fatigue", path},
       kDayDuty + "\n" + kNightDuty + " *\n\nDuties at or above KSS 7.0, worst first\n" + kNightDuty +
           " *\nfatigue: 2 duties of the month, 1 at or above KSS 7.0\n"},
      {{"fatigue", "--limit", "7.8", path, "--row", "1"},
       kDayDuty + "\n" + kNightDuty +
           "\n\nDuties at or above KSS 7.8, worst first\nNone\nfatigue: 2 duties of row 1 ALPHA (1001) in "
           "the "
           "month, 0 at or above KSS 7.8\n"},
      {{"fatigue", path, "--row", "2", "--limit", "3.25"},
       "\nDuties at or above KSS 3.25, worst first\nNone\nfatigue: 0 duties of row 2 BRAVO (1002) in the "
       "month, 0 at or above KSS 3.25\n"},
      {{"fatigue", path, "--limit", "3"},
       kDayDuty + " *\n" + kNightDuty + " *\n\nDuties at or above KSS 3.0, worst first\n" + kNightDuty +
           " *\n" + kDayDuty + " *\nfatigue: 2 duties of the month, 2 at or above KSS 3.0\n"},
  };
  // Every case must succeed and write nothing to standard error.
  for (const Case& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
  // A row outside 1..2 and a limit that is not a number are both usage errors, with status 2.
  const CliRun bad = Cli({"fatigue", path, "--row", "3"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "quillmarshal-cli: --row 3 is not a row of the schedule (1..2)\n");
  EXPECT_EQ(Cli({"fatigue", path, "--limit", "x"}).status, 2);
}

TEST(FatigueCommand, Json) {
  test::TempDir dir;
  const std::string path = WriteSchedule(dir);
  const CliRun run = Cli({"fatigue", path, "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The output is compared only by its prefix because the sleeps are long. The prefix holds the
  // limit, then each employee's duties with times written YYYY-MM-DDTHH:MM and KSS at two
  // decimals, then sleeps that start on 1 March, a month before April.
  const std::string head =
      "{\"limit\": 7.0, \"employees\": [\n{\"row\": 1, \"empNumber\": 1001, \"name\": \"ALPHA\", \"duties\": "
      "[{\"report\": \"2026-04-03T08:00\", \"release\": \"2026-04-03T16:00\", \"kssReport\": 4.08, "
      "\"kssMax\": 4.08, \"maxAt\": \"2026-04-03T08:00\", \"kssRelease\": 3.26}, {\"report\": "
      "\"2026-04-05T22:00\", \"release\": \"2026-04-06T06:00\", \"kssReport\": 4.99, \"kssMax\": 7.80, "
      "\"maxAt\": \"2026-04-06T04:25\", \"kssRelease\": 7.67}], \"sleeps\": [{\"start\": "
      "\"2026-03-01T23:00\", "
      "\"end\": \"2026-03-02T07:00\"}, ";
  EXPECT_EQ(run.out.substr(0, head.size()), head);
  const nlohmann::json j = nlohmann::json::parse(run.out);
  ASSERT_EQ(j["employees"].size(), 2u);
  const nlohmann::json& sleeps = j["employees"][0]["sleeps"];
  // 93 nights from 1 March, less the one worked, less the short one before the day duty's report
  // (23:00-06:30 stays), plus the recovery after the night duty.
  ASSERT_EQ(sleeps.size(), 93u);
  // Index 0 is the night of 1-2 March, so index 32 is the night of 2-3 April, cut to end at 06:30
  // before the 08:00 report. Indexes 33 and 34 are the nights of the 3rd and 4th. The worked night
  // of the 5th has no sleep, so index 35 is the recovery sleep after the 06:00 release.
  EXPECT_EQ(sleeps[32], (nlohmann::json{{"start", "2026-04-02T23:00"}, {"end", "2026-04-03T06:30"}}));
  EXPECT_EQ(sleeps[35], (nlohmann::json{{"start", "2026-04-06T07:00"}, {"end", "2026-04-06T14:00"}}));
  // BRAVO still gets an entry in employees, with an empty duties array.
  EXPECT_TRUE(j["employees"][1]["duties"].empty());
  // The JSON ends by closing the last employee and then the employees array, each followed by a
  // newline.
  EXPECT_EQ(run.out.substr(run.out.size() - 6), "]}\n]}\n");
}

}  // namespace
}  // namespace qm::cli
