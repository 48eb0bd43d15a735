// The JSON dump is written as a stream; its bytes must stay those of the whole document built as one JSON
// value (ScheduleToJson plus the file's facts) and printed with one space of indentation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "cli/cli_run.h"
#include "files/schedule_file.h"
#include "rules/build_blocks.h"
#include "schedule_json.h"
#include "support/fake_ui.h"
#include "support/sample_schedule.h"

namespace qm::cli {
namespace {

// The document as one JSON value, printed as the dump has always printed it.
std::string WholeDocumentText(const Schedule& doc, const std::string& path, const LoadResult& load) {
  nlohmann::json j = ScheduleToJson(doc);
  j["file"] = LoadResultToJson(path, load);
  return j.dump(1) + "\n";
}

std::string StreamedText(const Schedule& doc, const std::string& path, const LoadResult& load) {
  std::ostringstream out;
  WriteScheduleJson(out, doc, path, load);
  return out.str();
}

std::string StoredSchedule(const char* name) {
  return (std::filesystem::path(QM_TEST_DATA) / "schedules" / name).string();
}

// Computed fields, texts that need escaping and values at the ends of their types.
void FillEverything(Schedule& doc) {
  test::FillSampleSchedule(doc, 12, 7, 4);
  doc.fileName = "/tmp/caf\xE9 \"quoted\"\\back.qm2";
  doc.sharedNotes = std::string("tab\there\r\nbell\x07 nul-free \x1F\x7F\x80\x9F\xFF end");
  doc.modified = true;
  doc.showHeld = false;
  doc.netCoverage[3] = -7;
  TPilot& e = doc.employees[2];
  e.illegalities = "Rest too short+Days off+";
  e.warnings = "W \"1\"+";
  e.carsResults = "60 in 7\\+";
  e.dayIllegal[4] = 255;
  e.dayWarn[5] = 1;
  e.dutyRecords[92] = {INT32_MIN, INT32_MAX, -1};
  e.creditHours = -128;
  e.creditMinutes = 127;
  e.belowLine = 1;
  doc.pairings[3].validationMsg = "Bad\fday\b";
  doc.pairings[3].daysOfOp[0] = -2;
  doc.pairings[3].creditClass = 3;
}

TEST(ScheduleJson, StreamedDumpHasTheBytesOfTheWholeDocument) {
  LoadResult load;
  load.loaded = true;
  load.version = "29";
  load.damaged = true;
  load.wasBuilt = true;
  load.bidsWindowOpen = true;

  auto empty = std::make_unique<Schedule>();
  empty->DeleteAll();
  EXPECT_EQ(StreamedText(*empty, "", LoadResult{}), WholeDocumentText(*empty, "", LoadResult{}));

  auto full = std::make_unique<Schedule>();
  FillEverything(*full);
  EXPECT_EQ(StreamedText(*full, full->fileName, load), WholeDocumentText(*full, full->fileName, load));

  // Stored months, loaded and built, with every computed field filled.
  for (const char* name : {"captains_apr.qm2", "cabin_apr.qm2"}) {
    SCOPED_TRACE(name);
    auto doc = std::make_unique<Schedule>();
    SilentUi ui;
    const LoadResult opened = OpenSchedule(*doc, StoredSchedule(name), ui);
    ASSERT_TRUE(opened.loaded);
    BuildOptions options;
    BuildBlocks(*doc, ui, options);
    EXPECT_EQ(StreamedText(*doc, doc->fileName, opened), WholeDocumentText(*doc, doc->fileName, opened));
  }
}

TEST(DumpCommand, PrintsTheWholeDocumentOfTheFile) {
  for (const char* name : {"captains_apr.qm2", "cabin_apr.qm2"}) {
    SCOPED_TRACE(name);
    const std::string path = StoredSchedule(name);
    auto doc = std::make_unique<Schedule>();
    SilentUi ui;
    const LoadResult opened = OpenSchedule(*doc, path, ui);
    const test::CliRun dump = test::Cli({"dump", path});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.out, WholeDocumentText(*doc, path, opened));
  }
}

}  // namespace
}  // namespace qm::cli
