// The block window's commands on the undo list: Edit, "&Undo F1" (11842, also the F1 key) and View,
// "&History" (200, also the H key), both enabled whenever a schedule document exists.
//
// Undo writes "Undo" to the trace log, undoes the newest transaction (UndoLast: a beep when there is none,
// "Unable to UNDO that Transaction" when it cannot be undone), brings the per-day coverage numbers up to
// date and refreshes the grid, the menu state and the tool-bar figures. History shows the history dialog.
#pragma once

namespace qm::app {

class AppContext;

// Wires commands 11842 and 200 of `ctx`.
void InstallEngineCommands(AppContext& ctx);

// The Undo command's operation (what 11842 runs).
void UndoCommand(AppContext& ctx);

}  // namespace qm::app
