// Hooks through which the assignment engine reaches pieces built in other units.
//
// The engine calls these at fixed points of its sequence. Each is a plain function pointer that the piece
// owning the behaviour installs once (at program start, or in a test); while one is not installed the
// engine skips that step and everything else still runs.
//
//  - rebuildOpenTimeBoard: the pairing window's Rebuild (credit classes, display order and the board of
//    open occurrences in openBoard). The engine calls it after a change of assignments when the pairing
//    window does not simply repaint (RebuildOpenTimeBoard in assignment_engine.h), and then sends a Board
//    change note.
#pragma once

namespace qm {

class Schedule;
class Ui;

struct EngineHooks {
  using BoardRebuild = void (*)(Schedule& doc, Ui& ui);

  BoardRebuild rebuildOpenTimeBoard = nullptr;
};

// The program's one set of engine hooks.
EngineHooks& Hooks();

}  // namespace qm
