// The block grid's behaviour in the block window `TqmWin`: layout from the grid font and paddings,
// scrolling with a frozen name column and header, painting (block_grid_painter.h) and repainting only what
// the engine's change notes name, the mouse (assign the picked pairing or the toolbox code by clicking a
// day, drag a pairing to another employee, remove with the right button, lock with Ctrl, the status-bar
// texts under the pointer) and the keys held or released over the grid (Esc, Left, Right, Up, Down).
//
// Every change of a block goes through the assignment engine or the grid's own dialogs; the grid only reads
// the document. Windows made elsewhere hear of the clicks meant for them through the signals below; a click
// whose signal nobody connected beeps.
#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/grid/block_grid_painter.h"
#include "app/grid/grid_figures.h"
#include "model/ui.h"
#include "rules/toolbox_selection.h"

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QWheelEvent;
class QResizeEvent;

namespace qm::app {

class AppContext;
class BuildCommands;

class BlockGrid : public QObject {
  Q_OBJECT
 public:
  // The grid of the block view `ctx.View()`, rebuilt after each build of `build`.
  BlockGrid(AppContext& ctx, BuildCommands& build);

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

  // The windows whose corner icons the grid shows: the pairing window, the toolbox, and as the third the
  // bids window on pilot schedules, the pairing filter window on cabin ones. Any may be nullptr.
  void SetCornerWindows(const QWidget* pairs, const QWidget* toolbox, const QWidget* bids,
                        const QWidget* filters);
  // The cells that changed in the last comparison (employee, day), outlined.
  void SetChangedCells(std::set<std::pair<int, int>> cells);
  const std::set<std::pair<int, int>>& ChangedCells() const { return changed_; }
  bool ChangedCell(int e, int d) const { return changed_.count({e, d}) != 0; }
  // The bids window is to follow the roster (rows moved, filters changed).
  void NoteRosterChanged() { emit rosterChanged(); }

  // Plain keys handled over the block window (Esc, arrows, Insert): what runs on key down and key up.
  void SetKeyHandler(int qtKey, std::function<void()> onDown, std::function<void()> onUp = {});
  // Decides which keys (plain keys and accelerators) are taken at all; while it returns false for a key
  // (last month being viewed: all but Up and Down) the key is ignored. No gate: every key is taken.
  void SetKeyGate(std::function<bool(int qtKey)> gate) { keyGate_ = std::move(gate); }
  bool KeyTaken(int qtKey) const { return !keyGate_ || keyGate_(qtKey); }
  // Whether the grid has its own handler for the key (whatever the modifiers held with it).
  bool HandlesKey(int qtKey) const { return keys_.count(qtKey) != 0; }
  // A key pressed or released over the block window; false when no handler takes it.
  bool KeyPress(QKeyEvent* event);
  bool KeyRelease(QKeyEvent* event);

  // The roster index of the row last pressed with the left button (name or day cell), -1 before any; and
  // who wants to know (the sleepiness chart follows it).
  int pickedRow = -1;

  // Drag state.
  int DragDay() const { return dragDay_; }

 signals:
  // A left press picked roster index e's row (the sleepiness chart follows it).
  void rowPicked(int e);
  // The employee info dialog for roster index e; returns when it closed.
  void employeeInfoRequested(int e);
  // The bids window is shown and employee e's name was clicked: select e's bid in it.
  void bidRequested(int e);
  // The move dialog for roster index e.
  void moveRequested(int e);
  // The pairing detail window titled "Pair" for pairing p on day d.
  void pairingDetailRequested(int32_t p, int d);
  // The trade dialog for employee e's pairing on day d (Shift + right click on a held pairing day).
  void tradeRequested(int e, int d);
  // For the pairing window, which sits on the grid's day columns: the layout was computed (metrics, first
  // column 0), the grid scrolled to another first column, the view was resized, a build finished, the
  // board changed (rebuilt or repainted), held cells changed under the window.
  void laidOut(const qm::app::GridMetrics& metrics);
  void columnScrolled(int firstCol);
  void viewResized();
  void viewBuilt();
  void boardChanged();
  void boardCellsChanged();
  // The roster changed under the bids window.
  void rosterChanged();

 private:
  void ComputeLayoutMetricsOnly();
  void InstallKeys();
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
  // Whether a signal of the grid has a receiver.
  template <typename Signal>
  bool Heard(Signal signal) const {
    return isSignalConnected(QMetaMethod::fromSignal(signal));
  }
  bool BidsWindowShown() const;

  AppContext& ctx_;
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

  const QWidget* pairsWindow_ = nullptr;
  const QWidget* toolboxWindow_ = nullptr;
  const QWidget* bidsWindow_ = nullptr;
  const QWidget* filterWindow_ = nullptr;
  std::set<std::pair<int, int>> changed_;
  struct KeyHandler {
    std::function<void()> down;
    std::function<void()> up;
  };
  std::map<int, KeyHandler> keys_;
  std::function<bool(int)> keyGate_;
};

}  // namespace qm::app
