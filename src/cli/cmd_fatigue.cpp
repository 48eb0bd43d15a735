// fatigue FILE [--row R] [--limit K] [--json]: the predicted sleepiness (Three-Process Model, KSS) of every
// duty, and the inferred sleep. The blocks are built in memory first (the build computes each block's
// figures); the file is not written.
//
// Text: one line per duty of the month with a " *" on those at or above the limit, an empty line, the
// duties at or above the limit worst first, and a last line that says what was looked at. JSON: every duty
// and sleep piece of the timeline, last month's too.

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <ostream>

#include "build_command.h"
#include "commands.h"
#include "reports/fatigue_report.h"
#include "rules/sleepiness.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct FatigueArgs {
  std::string path;
  std::optional<int64_t> row;
  double limit = kDefaultSleepinessLimit;
  bool json = false;
};

void RunFatigue(Context& ctx, const FatigueArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, args.path, opened)) return;
  Schedule& doc = *opened.doc;
  int row = -1;
  if (args.row) {
    if (!doc.IsEmployeeRow(*args.row - 1))
      return UsageError(ctx, "--row " + std::to_string(*args.row) + " is not a row of the schedule (1.." +
                                 std::to_string(doc.employeeCount) + ")");
    row = static_cast<int>(*args.row - 1);
  }
  if (!BuildForReading(ctx, ui, opened)) return;
  if (args.json) {
    WriteFatigueJson(ctx.out, doc, row, args.limit);
    ctx.exitCode = kDone;
    return;
  }
  const std::vector<std::string> duties = FatigueDutyLines(doc, row, args.limit);
  for (const std::string& line : duties) ctx.out << Latin1ToUtf8(line) << "\n";
  ctx.out << "\n";
  const std::vector<std::string> report = FatigueReportLines(doc, row, args.limit);
  for (const std::string& line : report) ctx.out << Latin1ToUtf8(line) << "\n";
  const std::size_t over = duties.empty() || report.size() < 2 || report[1] == "None" ? 0 : report.size() - 1;
  ctx.out << "fatigue: " << duties.size() << " duties of "
          << (row < 0 ? "the month" : EmployeeLabel(doc, row) + " in the month") << ", " << over
          << " at or above KSS " << LimitText(args.limit) << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddFatigueCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<FatigueArgs>();
  CLI::App* cmd = app.add_subcommand(
      "fatigue", "Predicted sleepiness per duty (Three-Process Model, KSS) and the inferred sleep");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  cmd->add_option("--row", args->row, "Only this roster row (counted from 1)")->check(CLI::PositiveNumber);
  cmd->add_option("--limit", args->limit, "Mark duties whose largest KSS reaches this (default 7.0)")
      ->check(CLI::Range(1.0, 9.0));
  cmd->add_flag("--json", args->json, "Every duty and sleep piece of the timeline as JSON");
  cmd->callback([&ctx, args] { RunFatigue(ctx, *args); });
}

}  // namespace qm::cli
