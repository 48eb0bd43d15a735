#include "app/edit/engine_commands.h"

#include "app/context/app_context.h"
#include "app/edit/history_dialog.h"
#include "model/trace_log.h"
#include "rules/assignment_engine.h"
#include "rules/block_totals.h"
#include "rules/undo_list.h"

namespace qm::app {

void UndoCommand(AppContext& ctx) {
  if (!ctx.HasDocument()) return;
  TraceLine("Undo");
  Schedule& doc = ctx.Document();
  Ui& ui = ctx.UiPort();
  if (UndoLast(doc, ui).Undone()) {
    // The header's coverage numbers follow the block that changed, as after a click in the grid.
    ComputeNetCoverage(doc, ui);
  }
  ctx.RepaintView();
  ctx.RefreshFigures();
  ctx.DocumentChanged();
}

void InstallEngineCommands(AppContext& ctx) {
  const auto hasDocument = [&ctx] { return ctx.HasDocument(); };
  ctx.Commands().SetHandler(
      cmd::kUndo, [&ctx] { UndoCommand(ctx); }, hasDocument);
  ctx.Commands().SetHandler(
      cmd::kHistory, [&ctx] { ShowHistory(ctx.Document(), ctx.DialogParent()); }, hasDocument);
}

}  // namespace qm::app
