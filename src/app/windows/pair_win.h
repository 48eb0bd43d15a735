// The pairing window `TPairWin`: the month's pairings that can still be assigned, drawn on the block
// grid's day columns from the board of open occurrences (openBoard, filled by RebuildOpenTimeBoard). A
// captioned child window over the block grid whose caption is its status line; it moves only up and down
// and can be made taller or shorter at its bottom edge. A left click picks a pairing (the grid's next day
// click assigns it), a second click on the picked pairing or on the held pairing last clicked opens the
// pairing detail window, a right click on a pairing asks who is legal for it.
#pragma once

#include <QFrame>

#include <functional>

#include "app/grid/grid_figures.h"
#include "files/preferences.h"
#include "model/schedule.h"

class QScrollBar;

namespace qm::app {

class AppContext;
class BlockGrid;
class BuildCommands;
class PairBoardView;
class PairCaption;

class TPairWin : public QFrame {
  Q_OBJECT
 public:
  // A hidden window over the block view, 10 rows of the grid's `metrics` high; `build` answers the right
  // click (who is legal).
  TPairWin(AppContext& ctx, BuildCommands& build, const GridMetrics& metrics);
  ~TPairWin() override;

  // Rows that fit (client height / H), the scroll step and the vertical range (the board's rows; the
  // scroll bar only when they do not all fit). The window's width and x follow the grid's name column.
  void Layout();
  // Show (placed at x = N, y = 200, as wide as the grid's day area, scrolled to the grid's first column)
  // or hide; pairWindowOpen of the schedule follows.
  void ShowWindow(bool show);
  // Command 150: flips showHeld, clears the pick, rebuilds, and sets the caption from the filters.
  void ToggleShowHeld();
  // The grid scrolled sideways: the window follows its first visible column.
  void FollowColumn(int firstCol);
  // The board changed (a rebuild or a repaint note).
  void BoardChanged();
  // The grid's column metrics changed (a new font or paddings).
  void SetGridMetrics(const GridMetrics& metrics);

  int FirstRow() const { return firstRow_; }
  int FirstColumn() const { return firstCol_; }
  void ScrollToRow(int row);
  // The caption (the window's status line).
  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& text);
  // The name of the pilot whose bids filter the pairings (pairing filters, pilot schedules).
  void SetFilterName(const std::string& name) { filterName_ = name; }
  const std::string& FilterName() const { return filterName_; }
  // " Filters On" / " - Filters On for NAME" / " - Filters Off".
  std::string FilterSuffix() const;

  // Clicks in board coordinates of the body (what the mouse handlers call).
  void LeftClickAt(QPoint bodyPos);
  void RightClickAt(QPoint bodyPos);
  // The body, which paints the board (tests render it).
  QWidget* Body() const;
  // The cell under a body point: column and row of the board (-1 when outside).
  QPoint CellAt(QPoint bodyPos) const;

  // Hooks of windows built elsewhere. Until one is set the click that needs it beeps.
  // The pairing detail window for pairing p on day d.
  std::function<void(int32_t p, int d)> openPairingDetail;
  // The right click on an empty place: show or hide the pairing filter window (cabin crew), remove the
  // pilot pairing filters, or filter by the bids of the employee selected in the bids window.
  std::function<void()> toggleFilterWindow;
  std::function<void()> removePilotFilters;
  std::function<bool()> bidsWindowShown;
  std::function<void()> filterByBids;
  // The toolbox window's caption is cleared when a pairing is picked.
  std::function<void()> clearToolboxCaption;

 signals:
  // A pairing was picked or the pick was cleared (the grid's status and selection follow).
  void selectionChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  friend class PairBoardView;
  friend class PairCaption;
  void KeepX();
  void Beep();

  AppContext& ctx_;
  BuildCommands& build_;
  GridMetrics metrics_;
  int gridFirstCol_ = 0;
  PairCaption* caption_ = nullptr;
  PairBoardView* body_ = nullptr;
  QScrollBar* vbar_ = nullptr;
  int firstRow_ = 0;
  int firstCol_ = 0;
  int prevCol_ = -1, prevRow_ = -1;          // the previous pick
  int lastHeldCol_ = -1, lastHeldRow_ = -1;  // the last held pairing clicked
  std::string filterName_;
  bool resizing_ = false;
  int resizeStartY_ = 0, resizeStartH_ = 0;
  bool keepingX_ = false;
};

// Makes the block view's pairing window (hidden), which follows `grid`'s layout, columns and board, and
// wires commands 101 (show or hide) and 150 (open pairings only).
TPairWin& InstallPairingWindow(AppContext& ctx, BlockGrid& grid, BuildCommands& build);

// Paints the board of `doc` as the pairing window's body shows it: background colour[12], day lines, every
// visible pairing, the picked pairing's outline. `firstCol` and `firstRow` are the scroll position.
void PaintPairingBoard(QPainter& painter, const Schedule& doc, const GridMetrics& m, const ColorTable& colors,
                       const LiveSettings& settings, const QFont& font, const QFont& boldFont, int firstCol,
                       int firstRow, QSize size);

// The caption of a picked open pairing: "Pair %d   On %02d:%02d   Off %02d:%02d   Credit %d:%02d  Hard %s
// Duty %s  Legal %d:%02d  %s " (number, on, off, credit, hard and duty times of duty days 1-6, the time
// of day the crew is rested, "CRA?" or the 7 characters 4 after "***" in the listing).
std::string OpenPairingCaption(const Schedule& doc, int32_t p);
// The caption of a held pairing: "Pair %d on the %d%s assigned to %s (%d)"; empty when nobody holds it.
std::string HeldPairingCaption(const Schedule& doc, int32_t p, int d);
// "st", "nd", "rd" or "th" for a day of the month.
const char* OrdinalSuffix(int day);

}  // namespace qm::app
