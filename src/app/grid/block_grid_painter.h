// Painting of the block grid: the frozen name column and header bands, the day cells of every displayed
// employee (pairing bars over their duty hours with number and layovers, codes, requests, illegal-day and
// warning marks, locks), the reserve count rows under the roster, the viewer watermark and the last-month
// view shown while Left is held.
//
// The painter draws in the viewport's coordinates: the name column stays at x = 0 and the header at y = 0
// while the day columns and rows move with the scroll position (firstCol, firstRow). Only what meets the
// damaged rectangle is drawn, so a repaint after one assignment costs one row's cells.
#pragma once

#include <QFont>
#include <QRect>

#include <functional>
#include <vector>

#include "app/grid/grid_figures.h"
#include "files/preferences.h"
#include "model/schedule.h"

class QPainter;

namespace qm::app {

struct GridPaintInput {
  const Schedule* doc = nullptr;
  GridMetrics m;
  ColorTable colors{};
  LiveSettings settings;
  QFont font;
  QFont boldFont;
  int firstCol = 0;
  int firstRow = 0;
  // The display rows: roster indexes in the order shown.
  const std::vector<int32_t>* displayOrder = nullptr;
  bool lastMonthView = false;
  // The block filter "Display Only Blocks Matching Search String" (550) is on.
  bool searchOnly = false;
  // Whether an employee matches the block search (none: no highlight).
  std::function<bool(int e)> searchMatch;
  // The three windows of the header corner's icons.
  bool pairWindowShown = false;
  bool toolboxShown = false;
  bool thirdWindowShown = false;  // bids window (pilots) or pairing filter window (cabin crew)
  // Day cells changed in the last comparison, outlined in colour "Blk Total outside Specified Range".
  std::function<bool(int e, int d)> changedCell;
  // Days whose duty reaches this predicted KSS carry a small triangle of this colour in their top right
  // corner; 0: no marks.
  double sleepinessLimit = 0;
  Rgb sleepinessMark{};
};

// Paints everything that meets `damaged` (viewport coordinates). With blocks not built only the background
// colour[11] is drawn.
void PaintBlockGrid(QPainter& painter, const GridPaintInput& in, const QRect& damaged);

// Paints the header corner's three icons (pairing window, toolbox, bids or filter window) at x = 4, 44, 84.
void PaintCornerIcons(QPainter& painter, const GridPaintInput& in);

// The viewport rectangle of display row r's cells from day `first` over `count` days (name column
// excluded), clipped to nothing when out of view; and of row r's name cell.
QRect GridCellsRect(const GridPaintInput& in, int row, int first, int count);
QRect GridNameRect(const GridPaintInput& in, int row);
// The rectangle of day d's header cells (all three bands).
QRect GridHeaderRect(const GridPaintInput& in, int day);

// The x of time `minute` of day d in viewport coordinates (cell origin N + (d - firstCol)W plus
// minute x W / 1440).
double GridTimeX(const GridPaintInput& in, int d, int32_t minute);

}  // namespace qm::app
