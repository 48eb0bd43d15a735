// diff OLD NEW [--json]: what changed between two versions of one crew group's month. Both files are built
// in memory first (as opening them in the desktop program would), so credits and the exception and
// warning lists are compared as the grid shows them. One line per change, grouped by employee, then the
// pairings and the open time, and a summary line last. Exit status as diff's: 0 the same, 1 different,
// 2 an error (a file that cannot be read, two different groups or months).

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>

#include "build_command.h"
#include "commands.h"
#include "rules/schedule_diff.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

using nlohmann::json;

struct DiffArgs {
  std::string oldPath;
  std::string newPath;
  bool json = false;
};

bool OpenBuilt(Context& ctx, Ui& ui, const std::string& path, OpenedSchedule& opened) {
  if (!OpenScheduleFile(ctx, ui, path, opened) || !BuildForReading(ctx, ui, opened)) {
    ctx.exitCode = kUsage;
    return false;
  }
  return true;
}

json RowJson(int32_t row) {
  return row >= 0 ? json(row + 1) : json(nullptr);
}

void RunDiff(Context& ctx, const DiffArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule before, after;
  if (!OpenBuilt(ctx, ui, args.oldPath, before) || !OpenBuilt(ctx, ui, args.newPath, after)) return;
  const ScheduleDiff diff = DiffSchedules(*before.doc, *after.doc);
  if (diff.refused) {
    Fail(ctx, diff.refusal);
    ctx.exitCode = kUsage;
    return;
  }
  if (args.json) {
    json list = json::array();
    for (const ScheduleChange& c : diff.changes) {
      list.push_back({{"kind", std::string(ChangeKindName(c.kind))},
                      {"subject", Latin1ToUtf8(c.subject)},
                      {"date", c.date},
                      {"before", Latin1ToUtf8(c.before)},
                      {"after", Latin1ToUtf8(c.after)},
                      {"oldRow", RowJson(c.oldRow)},
                      {"newRow", RowJson(c.newRow)},
                      {"text", Latin1ToUtf8(ChangeText(c))}});
    }
    ctx.out << json{{"same", diff.Same()}, {"changes", list}, {"summary", DiffSummary(diff)}}.dump(2) << "\n";
  } else {
    for (const ScheduleChange& c : diff.changes) ctx.out << Latin1ToUtf8(ChangeText(c)) << "\n";
    ctx.out << DiffSummary(diff) << "\n";
  }
  ctx.exitCode = diff.Same() ? kDone : kFailed;
}

}  // namespace

void AddDiffCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<DiffArgs>();
  CLI::App* cmd = app.add_subcommand(
      "diff",
      "Compare two versions of a month: exit 0 when they are the same, 1 when they differ, 2 on error");
  cmd->add_option("OLD", args->oldPath, "The earlier schedule file")->required();
  cmd->add_option("NEW", args->newPath, "The later schedule file")->required();
  cmd->add_flag("--json", args->json, "Print the changes as JSON");
  cmd->callback([&ctx, args] { RunDiff(ctx, *args); });
}

}  // namespace qm::cli
