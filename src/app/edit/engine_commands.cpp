#include "app/edit/engine_commands.h"

#include "app/edit/history_dialog.h"
#include "app/shell/qm_win.h"
#include "app/shell/toolbar_figures.h"
#include "model/trace_log.h"
#include "rules/assignment_engine.h"
#include "rules/block_totals.h"
#include "rules/undo_list.h"

namespace qm::app {

void UndoCommand(TqmWin& win) {
  if (!win.HasDocument()) return;
  TraceLine("Undo");
  Schedule& doc = win.Document();
  Ui& ui = win.UiPort();
  if (UndoLast(doc, ui).Undone()) {
    // The header's coverage numbers follow the block that changed, as after a click in the grid.
    ComputeNetCoverage(doc, ui);
  }
  win.viewport()->update();
  RefreshToolbarFigures(win);
  win.DocumentChanged();
}

void InstallEngineCommands(TqmWin& win) {
  const auto hasDocument = [&win] { return win.HasDocument(); };
  win.Commands().SetHandler(
      cmd::kUndo, [&win] { UndoCommand(win); }, hasDocument);
  win.Commands().SetHandler(
      cmd::kHistory, [&win] { ShowHistory(win.Document(), win.window()); }, hasDocument);
}

}  // namespace qm::app
