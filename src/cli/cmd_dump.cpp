// dump: the whole document of a schedule file as JSON on standard output (see schedule_json.h), with the
// file's own facts under "file".

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "cli_support.h"
#include "commands.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

void RunDump(Context& ctx, const std::string& path) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, path, opened)) return;
  nlohmann::json j = ScheduleToJson(*opened.doc);
  j["file"] = LoadResultToJson(path, opened.load);
  ctx.out << j.dump(1) << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddDumpCommand(CLI::App& app, Context& ctx) {
  auto path = std::make_shared<std::string>();
  CLI::App* cmd = app.add_subcommand("dump", "Write the whole schedule document as JSON");
  cmd->add_option("FILE", *path, "The schedule file")->required();
  cmd->callback([&ctx, path] { RunDump(ctx, *path); });
}

}  // namespace qm::cli
