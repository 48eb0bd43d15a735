// Hooks through which the assignment engine reaches pieces built in other units.
//
// The engine calls these at fixed points of its sequence. Each is a plain function pointer that the piece
// owning the behaviour installs once (at program start, or in a test); while one is not installed the
// engine skips that step and everything else still runs.
//
//  - rebuildOpenTimeBoard: the pairing window's part of a rebuild (its row range and scroll bar). The engine
//    calls it after FillOpenTimeBoard has refilled openBoard (RebuildOpenTimeBoard in assignment_engine.h),
//    and then sends a Board change note.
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
