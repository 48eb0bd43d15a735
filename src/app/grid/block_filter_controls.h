// The block filters and the search on the block window's tool bar: the eight toggles (commands 550-557,
// also View menu entries whose check marks follow the switches), the search edit 595 and its four scope
// boxes 560-563. Each change recomputes the search marks and the grid's display rows (RefreshRows), the
// list through which the grid draws its rows and maps every click back to an employee.
#pragma once

#include <QObject>

#include "rules/block_filters.h"
#include "rules/build_blocks.h"

namespace qm::app {

class AppContext;
class BlockGrid;
class BuildCommands;

class BlockFilterControls : public QObject {
  Q_OBJECT
 public:
  // Wires the commands and search controls of `ctx` to the rows of `grid`, set up after each build of
  // `build`.
  BlockFilterControls(AppContext& ctx, BlockGrid& grid, BuildCommands& build);

  const BlockFilterSwitches& Switches() const { return switches_; }
  // RefreshRows: the rows for the switches (the line computed first when one is on); the grid repaints
  // when they changed (or a repaint is forced) and scrolls back to the first row when fewer rows remain
  // than its first visible row.
  void RefreshRows();
  // RunSearch: the marks from the edit's text and the scope boxes, then RefreshRows.
  void RunSearch();
  // Build Blocks finished: the switches and boxes from the preferences, the edit and the boxes shown.
  void BlocksBuilt(const BlockViewSetup& view);
  // The view is closed or the schedule cleared: switches off, boxes checked, edit and boxes hidden.
  void Reset();
  // F2, block filters off and on again: with any switch on, every switch goes off and is remembered;
  // with none on, the switches F2 turned off come back (a beep when there are none).
  void ToggleAllFilters();

 private:
  void Toggle(int command);
  SearchScopes Scopes() const;
  // The search over the edit's text; the "too many strings" message is shown once while the text keeps
  // holding that many, not again on every keystroke.
  void Search();

  AppContext& ctx_;
  BlockGrid& grid_;
  BlockFilterSwitches switches_;
  BlockFilterSwitches switchedOff_;  // what F2 turned off
  bool forceRepaint_ = false;
  bool tooManyShown_ = false;
};

}  // namespace qm::app
