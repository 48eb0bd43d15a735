// The schedule files kept in tests/data/schedules, written by earlier builds of the program: loading one
// and writing it again gives the same bytes, so a change to how records are kept in memory cannot change
// what is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/schedule_file.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

TEST(StoredSchedules, LoadAndSaveGiveTheSameBytes) {
  const std::filesystem::path folder = std::filesystem::path(QM_TEST_DATA) / "schedules";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".qm2") files.push_back(entry.path());
  ASSERT_GE(files.size(), 2u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    const std::string stored = test::ReadAll(path.string());
    auto doc = std::make_unique<Schedule>();
    test::FakeUi ui;
    doc->fileName = path.string();
    const LoadResult result = LoadSchedule(*doc, ui);
    ASSERT_TRUE(result.loaded);
    EXPECT_FALSE(result.damaged);
    EXPECT_TRUE(ui.events.empty());
    // The built state and the window flags come back through Build Blocks, which the program runs after
    // such a load; here they are set as it sets them.
    doc->blocksBuilt = result.wasBuilt ? 1 : 0;
    doc->pairWindowOpen = result.pairWindowOpen ? 1 : 0;
    doc->toolboxWindowOpen = result.toolboxWindowOpen ? 1 : 0;
    doc->bidsWindowOpen = result.bidsWindowOpen ? 1 : 0;
    const std::vector<uint8_t> encoded = EncodeSchedule(*doc, result.kind);
    const std::string written(encoded.begin(), encoded.end());
    EXPECT_EQ(written.size(), stored.size());
    const auto diff = std::mismatch(written.begin(), written.end(), stored.begin(), stored.end());
    EXPECT_TRUE(diff.first == written.end() && diff.second == stored.end())
        << "first difference at byte " << (diff.first - written.begin());
  }
}

}  // namespace
}  // namespace qm
