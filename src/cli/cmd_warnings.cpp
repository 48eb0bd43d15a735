// warnings FILE: the warnings and exceptions report of a schedule, one line per line of the report. The
// blocks are built in memory first; the file is not written.

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "build_command.h"
#include "commands.h"
#include "rules/warnings_report.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

void RunWarnings(Context& ctx, const std::string& path) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, path, opened)) return;
  if (!BuildForReading(ctx, ui, opened)) return;
  for (const std::string& line : WarningsReportLines(*opened.doc, ui)) ctx.out << Latin1ToUtf8(line) << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddWarningsCommand(CLI::App& app, Context& ctx) {
  auto path = std::make_shared<std::string>();
  CLI::App* cmd = app.add_subcommand("warnings", "Print the warnings and exceptions report");
  cmd->add_option("FILE", *path, "The schedule file")->required();
  cmd->callback([&ctx, path] { RunWarnings(ctx, *path); });
}

}  // namespace qm::cli
