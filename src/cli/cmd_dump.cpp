// dump: the whole document of a schedule file as JSON on standard output (see schedule_json.h), with the
// file's own facts under "file", written as a stream. With --build the blocks are built in memory first (as
// opening the file in the desktop program and building would), so the computed fields are filled.

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "build_command.h"
#include "cli_support.h"
#include "commands.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

void RunDump(Context& ctx, const std::string& path, bool build) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, path, opened)) return;
  if (build && !BuildForReading(ctx, ui, opened)) return;
  WriteScheduleJson(ctx.out, *opened.doc, path, opened.load);
  ctx.exitCode = kDone;
}

}  // namespace

void AddDumpCommand(CLI::App& app, Context& ctx) {
  auto path = std::make_shared<std::string>();
  auto build = std::make_shared<bool>(false);
  CLI::App* cmd = app.add_subcommand("dump", "Write the whole schedule document as JSON");
  cmd->add_option("FILE", *path, "The schedule file")->required();
  cmd->add_flag("--build", *build, "Build Blocks in memory first, so the computed fields are filled");
  cmd->callback([&ctx, path, build] { RunDump(ctx, *path, *build); });
}

}  // namespace qm::cli
