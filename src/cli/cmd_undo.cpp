// undo FILE [-o OUT]: undoes the newest transaction of the schedule's undo list and writes the schedule
// back; a transaction that cannot be undone is dropped from the list all the same.

#include <CLI/CLI.hpp>

#include <memory>

#include "commands.h"
#include "engine_command.h"
#include "rules/undo_list.h"

namespace qm::cli {

namespace {

struct UndoArgs {
  std::string path;
  std::string outPath;
};

void RunUndo(Context& ctx, const UndoArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, args.path, opened)) return;
  Schedule& doc = *opened.doc;
  if (doc.undo.empty()) return Fail(ctx, "nothing to undo");
  int result = UndoLast(doc, ui);
  ReportResult(ctx, result, result <= 0 ? "Undone" : "Unable to UNDO that Transaction");
  // The list changed either way: an undone or an unusable transaction leaves it.
  SaveScheduleFile(ctx, ui, opened, args.outPath);
  if (result > 0) ctx.exitCode = kFailed;
}

}  // namespace

void AddUndoCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<UndoArgs>();
  CLI::App* cmd = app.add_subcommand("undo", "Undo the newest pairing transaction");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddOutputOption(*cmd, args->outPath);
  cmd->callback([&ctx, args] { RunUndo(ctx, *args); });
}

}  // namespace qm::cli
