// Hooks through which the assignment engine and the block checks reach pieces that live elsewhere.
//
// The engine calls these at fixed points of its sequence. Each is a plain function pointer that the piece
// owning the behaviour installs once (at program start, or in a test); while one is not installed the
// engine skips that step and everything else still runs.
//
//  - checkDutyPeriods: the duty-period rules (the old 60/7 and 70/7 rule checking) of one employee. Runs
//    inside CheckBlock(e, oldRules = true) for pilots, after the long-duty check and before the 192-hour
//    check. It appends to illegalities and carsResults, sets dayIllegal and overwrites dutyRecords.
//  - checkFatigue: the fatigue and window-of-circadian-low rules of one employee. Runs inside
//    CheckBlock(e, oldRules = false) for pilots, at the same place. It appends to illegalities, warnings
//    and carsResults, sets dayIllegal and dayWarn and overwrites dutyRecords.
//  - rebuildOpenTimeBoard: the pairing window's Rebuild (credit classes, display order and the board of
//    open occurrences in openBoard). The engine calls it after a change of assignments when the pairing
//    window does not simply repaint (RebuildOpenTimeBoard in assignment_engine.h), and then sends a Board
//    change note.
#pragma once

namespace qm {

class Schedule;
class Ui;

struct EngineHooks {
  using EmployeeRule = void (*)(Schedule& doc, int employee);
  using BoardRebuild = void (*)(Schedule& doc, Ui& ui);

  EmployeeRule checkDutyPeriods = nullptr;
  EmployeeRule checkFatigue = nullptr;
  BoardRebuild rebuildOpenTimeBoard = nullptr;
};

// The program's one set of engine hooks.
EngineHooks& Hooks();

}  // namespace qm
