// The layering check on small trees: each wrong-way include is named by file and line, the allowed
// arrows pass, and a cycle between the app's rooms is reported with the include lines that close it.
#include "include_layers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace qm::layering {
namespace {

using Tree = std::vector<std::pair<std::string, std::string>>;  // path under the root, contents

// Each path is written under the temporary root after its parent folders are created, because the
// trees nest files up to three folders deep. ReadIncludes then reads the tree back, so every test
// checks what the checker would read from a real source root.
std::vector<IncludeLine> Read(const test::TempDir& dir, const Tree& tree) {
  for (const auto& [path, text] : tree) {
    std::filesystem::create_directories((dir.Path() / path).parent_path());
    test::WriteAll(dir.File(path), text);
  }
  return ReadIncludes(dir.Path());
}

TEST(Layering, WrongWayIncludesAreNamedByFileAndLine) {
  test::TempDir dir;
  const Tree tree = {
      {"model/record.h", "#pragma once\n#include <string>\n#include \"files/stream.h\"\n"},
      {"model/time.h", "#pragma once\n"},
      {"files/stream.h", "#pragma once\n#include \"model/time.h\"\n"},
      {"files/loader.cpp",
       "#include \"stream.h\"\n#include \"imports/reader.h\"\n#include \"model/time.h\"\n"},
      {"imports/reader.h", "#pragma once\n  #  include \"rules/check.h\"\n#include \"reader_parts.h\"\n"},
      {"imports/reader_parts.h", "#pragma once\n"},
      {"rules/check.h", "#pragma once\n#include \"model/record.h\"\n#include <QString>\n"},
      {"rules/check.cpp", "#include \"check.h\"\n#include \"reports/summary.h\"\n"},
      {"reports/summary.h",
       "#pragma once\n#include \"files/stream.h\"\n#include \"rules/check.h\"\n#include "
       "\"imports/reader.h\"\n"},
      {"reports/summary.cpp", "#include \"summary.h\"\n#include \"app/grid/grid.h\"\n"},
      {"cli/main.cpp",
       "#include <CLI/CLI.hpp>\n#include \"reports/summary.h\"\n#include \"app/grid/grid.h\"\n"},
      {"app/grid/grid.h", "#pragma once\n#include <QWidget>\n#include \"app/widgets/kit.h\"\n"},
      {"app/widgets/kit.h", "#pragma once\n#include <QDialog>\n#include \"model/record.h\"\n"},
      {"app/widgets/kit.cpp",
       "#include \"kit.h\"\n#include \"app/grid/grid.h\"\n#include \"app/main_frame.h\"\n"
       "#include \"grid/grid.h\"\n"},
      {"app/main_frame.h", "#pragma once\n#include \"app/grid/grid.h\"\n"},
  };
  const std::string otherRoom = " (widgets/ depends on no other room of the app)";
  const std::vector<std::string> expected = {
      "src/app/widgets/kit.cpp:2: app includes app/grid/grid.h" + otherRoom,
      "src/app/widgets/kit.cpp:3: app includes app/main_frame.h" + otherRoom,
      "src/app/widgets/kit.cpp:4: app includes app/grid/grid.h" + otherRoom,
      "src/cli/main.cpp:3: cli includes app/grid/grid.h (the command-line tool includes nothing of the app)",
      "src/files/loader.cpp:2: files includes imports/reader.h (files may include only model)",
      "src/imports/reader.h:2: imports includes rules/check.h (imports may include only model)",
      "src/model/record.h:3: model includes files/stream.h (model includes only itself)",
      "src/reports/summary.cpp:2: reports includes app/grid/grid.h (the core includes nothing of cli or app)",
      "src/reports/summary.h:4: reports includes imports/reader.h (reports may include only files, model, "
      "rules)",
      "src/rules/check.cpp:2: rules includes reports/summary.h (rules may include only model)",
      "src/rules/check.h:3: rules includes <QString> (the core uses the standard library only, no Qt)",
  };
  // LayerViolations runs with its default prefix "src/", which is why every expected finding
  // begins with src/.
  EXPECT_EQ(LayerViolations(Read(dir, tree)), expected);
}

// In the first case, grid/ and shell/ reach widgets/ only one way, so there is no finding. In the
// third, edit/ also includes widgets/, but widgets/ includes nothing back, so it stays out of the
// group. Rooms are named in alphabetical order. The cycle starts at the first of them and lists,
// for each step, the first include line that makes it.
TEST(Layering, CyclesBetweenRoomsAreReportedWithTheirIncludeLines) {
  struct Case {
    const char* what;
    Tree tree;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"rooms on widgets, one way",
       {{"app/grid/grid.h", "#include \"app/widgets/kit.h\"\n"},
        {"app/shell/frame.cpp", "#include \"app/grid/grid.h\"\n#include \"app/widgets/kit.h\"\n"},
        {"app/widgets/kit.h", "#include <QDialog>\n"}},
       {}},
      {"two rooms through each other",
       {{"app/grid/grid.cpp", "#include \"grid.h\"\n#include \"app/shell/frame.h\"\n"},
        {"app/grid/grid.h", "#pragma once\n"},
        {"app/shell/frame.h", "#pragma once\n"},
        {"app/shell/frame.cpp", "#include \"frame.h\"\n#include \"app/grid/grid.h\"\n"}},
       {"app rooms include each other: grid/ shell/; a cycle: grid/ -> shell/ -> grid/\n"
        "  src/app/grid/grid.cpp:2: includes app/shell/frame.h\n"
        "  src/app/shell/frame.cpp:2: includes app/grid/grid.h"}},
      {"three rooms in a ring, one room beside it",
       {{"app/edit/a.cpp", "#include \"app/output/b.h\"\n"},
        {"app/output/b.h", "#include \"app/windows/c.h\"\n"},
        {"app/windows/c.h", "#include \"app/edit/a.h\"\n"},
        {"app/edit/a.h", "#include \"app/widgets/kit.h\"\n"},
        {"app/widgets/kit.h", "\n"}},
       {"app rooms include each other: edit/ output/ windows/; a cycle: edit/ -> output/ -> windows/ -> "
        "edit/\n"
        "  src/app/edit/a.cpp:1: includes app/output/b.h\n"
        "  src/app/output/b.h:1: includes app/windows/c.h\n"
        "  src/app/windows/c.h:1: includes app/edit/a.h"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh directory for each case keeps one case's files out of the next tree.
    test::TempDir dir;
    EXPECT_EQ(RoomCycles(Read(dir, c.tree)), c.expected);
  }
}

}  // namespace
}  // namespace qm::layering
