// The block grid's behaviour in the block window `TqmWin`: layout from the grid font and paddings,
// scrolling with a frozen name column and header, painting (block_grid_painter.h) and repainting only what
// the engine's change notes name, the mouse (assign the picked pairing or the toolbox code by clicking a
// day, drag a pairing to another employee, remove with the right button, lock with Ctrl, the status-bar
// texts under the pointer) and the keys held or released over the grid (Esc, Left, Right, Up, Down).
//
// Every change of a block goes through the assignment engine or the dialogs of the engine's issue; the grid
// only reads the document. Windows of later issues are reached through the hooks below; until one is set
// the click that needs it beeps.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>
#include <vector>

#include "app/grid/block_grid_painter.h"
#include "app/grid/grid_figures.h"
#include "model/ui.h"
#include "rules/toolbox_selection.h"

class QMouseEvent;
class QPaintEvent;
class QWheelEvent;
class QResizeEvent;

namespace qm::app {

class TqmWin;
class TPairWin;

class BlockGrid : public QObject {
  Q_OBJECT
 public:
  explicit BlockGrid(TqmWin& win);

  // The layout computation: metrics from the grid font and the paddings, scroll to (0, 0), scroll steps
  // and ranges, the pairing window's layout and place.
  void ComputeLayout();
  const GridMetrics& Metrics() const { return metrics_; }
  // What the painter needs for the current state.
  GridPaintInput PaintInput() const;

  // Scrolling by columns and rows (clamped to 0..61 and 0..employees + 9).
  void ScrollTo(int col, int row);
  int FirstCol() const { return firstCol_; }
  int FirstRow() const { return firstRow_; }

  // The display rows (roster indexes in the order shown). All rows in roster order until the block
  // filters set another list.
  const std::vector<int32_t>& DisplayOrder() const;
  void SetDisplayOrder(std::vector<int32_t> rows);
  // Back to every row in roster order (following the roster as it grows or shrinks).
  void UseRosterOrder() {
    ownOrder_ = false;
    displayOrder_.clear();
  }
  // The block search's matches (highlighted rows).
  void SetSearchMatch(std::function<bool(int e)> match) { searchMatch_ = std::move(match); }

  // Repaints what a change note names (rows, days, header cells, the board, everything).
  void FollowNote(const Ui::ChangeNote& note);

  TPairWin* PairWin() const { return pairWin_; }
  bool LastMonthView() const { return lastMonthView_; }
  // Sets or clears the last-month view (Left held) and repaints.
  void SetLastMonthView(bool on);

  // The toolbox's current button (a code or a request mark); the toolbox window sets it. Until then the
  // first request mark, as after a rebuild of the toolbox.
  void SetToolboxSelection(const ToolboxSelection& selection) { toolbox_ = selection; }
  const ToolboxSelection& ToolboxSelectionNow() const { return toolbox_; }

  // Pointer to cell.
  enum class Area { Corner, Header, Name, Day, Outside };
  struct Cell {
    Area area = Area::Outside;
    int day = -1;
    int row = -1;       // display row
    int employee = -1;  // roster index, -1 when the row shows nobody
    int x = 0;          // the pointer's x
  };
  Cell CellAt(QPoint pos) const;

  // Event handlers (the block window forwards its viewport's events).
  void Paint(QPaintEvent* event);
  void MousePress(QMouseEvent* event);
  void MouseMove(QMouseEvent* event);
  void MouseRelease(QMouseEvent* event);
  void Wheel(QWheelEvent* event);
  void Resized();
  void ScrollBarsMoved();

  // The status-bar text shown last.
  const std::string& StatusText() const { return status_; }

  // Hooks of later windows (beep while unset).
  // Employee info dialog for roster index e; returns when it closed.
  std::function<void(int e)> openEmployeeInfo;
  // The move dialog for roster index e.
  std::function<void(int e)> openMoveDialog;
  // Pairing detail window titled "Pair" for pairing p on day d.
  std::function<void(int32_t p, int d)> openPairingDetail;
  // The bids window: whether it is open, select employee e's bid in it, refresh it.
  std::function<bool()> bidsWindowShown;
  std::function<void(int e)> selectBid;
  std::function<void()> refreshBids;
  // The quick status dialog of an empty day (right click) at `where`; returns whether OK stored it. Unset:
  // the real dialog.
  std::function<bool(int e, QPoint where)> quickStatus;
  // The trade dialog for employee e's pairing on day d (Shift + right click on a held pairing day).
  std::function<void(int e, int d)> openTrade;
  // Whether day d of employee e changed in the last comparison (outlined).
  std::function<bool(int e, int d)> changedCell;
  // Whether the toolbox window and the third corner window are shown (their icons).
  std::function<bool()> toolboxShown;
  std::function<bool()> thirdWindowShown;

  // The roster index of the row last pressed with the left button (name or day cell), -1 before any; and
  // who wants to know (the sleepiness chart follows it).
  int pickedRow = -1;
  std::function<void(int e)> rowPicked;

  // Drag state.
  int DragDay() const { return dragDay_; }

 private:
  void ComputeLayoutMetricsOnly();
  void InstallKeys();
  void InstallCommands();
  void SyncScrollBars();
  void ShowStatus(const std::string& text);
  void AfterChange();
  void LeftRelease(const Cell& cell, Qt::KeyboardModifiers mods);
  void RightClick(const Cell& cell, QPoint globalPos, Qt::KeyboardModifiers mods);
  bool RemoveByRightClick(int e, int d, bool ctrl);
  bool RemoveCodeByRightClick(int e, int d, bool shift);
  void CornerClick(int x);
  void Beep();
  void RepaintRowCells(int e, int first, int count);

  TqmWin& win_;
  TPairWin* pairWin_ = nullptr;
  GridMetrics metrics_;
  int firstCol_ = 0;
  int firstRow_ = 0;
  mutable std::vector<int32_t> displayOrder_;
  bool ownOrder_ = false;
  std::function<bool(int)> searchMatch_;
  ToolboxSelection toolbox_;
  bool lastMonthView_ = false;
  bool syncing_ = false;
  QPoint wheelRemainder_;

  // Interaction state.
  int dragDay_ = -1;
  int dragEmployee_ = -1;
  bool dragCursorSet_ = false;
  int hoverDay_ = -1, hoverRow_ = -1, hoverNameRow_ = -1;
  std::string status_;
};

// The block window's grid (made with the window).
BlockGrid& GridOf(TqmWin& win);

}  // namespace qm::app
