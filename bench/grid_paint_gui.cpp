// The block grid painted from the full-capacity schedule into a 1920 x 1080 image, offscreen: the whole
// viewport, and the part one assignment repaints (the employee's row, whose credit and cells change, and
// the header cells of the pairing's days).
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "app/grid/block_grid_painter.h"
#include "full_schedule.h"
#include "rules/assignment_engine.h"
#include "rules/block_totals.h"
#include "rules/open_time_board.h"

namespace qm::app {
namespace {

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "grid_paint_bench";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
  }
}

struct Setup {
  std::vector<int32_t> order;
  GridPaintInput in;
  QImage image{1920, 1080, QImage::Format_ARGB32_Premultiplied};
};

Setup& Shared() {
  static Setup* s = [] {
    EnsureApplication();
    auto* setup = new Setup;
    Schedule& doc = bench::SharedFullSchedule();
    doc.blocksBuilt = 1;
    setup->order.resize(static_cast<std::size_t>(doc.employeeCount));
    std::iota(setup->order.begin(), setup->order.end(), 0);
    GridPaintInput& in = setup->in;
    in.doc = &doc;
    in.font = QFont("Arial");
    in.font.setPixelSize(16);
    in.boldFont = in.font;
    in.boldFont.setBold(true);
    const QFontMetrics fm(in.font);
    in.m = ComputeGridMetrics(fm.averageCharWidth(), fm.height(), 9, 5);
    in.colors = ParseCustomColors(kDefaultCustomColors);
    in.displayOrder = &setup->order;
    return setup;
  }();
  return *s;
}

void BM_GridFullRepaint(benchmark::State& state) {
  Setup& s = Shared();
  s.in.firstRow = 0;
  for (auto _ : state) {
    QPainter painter(&s.image);
    PaintBlockGrid(painter, s.in, s.image.rect());
  }
}
BENCHMARK(BM_GridFullRepaint)->Unit(benchmark::kMillisecond);

// The free last row in view; each iteration repaints what the engine's notes for one assignment there name.
void BM_GridAssignRepaint(benchmark::State& state) {
  Setup& s = Shared();
  Schedule& doc = *const_cast<Schedule*>(s.in.doc);
  const int e = bench::kFreeRow;
  s.in.firstRow = e - 20;
  // An open occurrence to put on the free row.
  int32_t pairing = -1;
  int day = -1;
  for (int32_t p = 0; p < bench::kPairings && pairing < 0; ++p) {
    for (int d = 0; d < doc.dayCount; ++d) {
      if (doc.pairings[p].daysOfOp[d] == kPairOpen) {
        pairing = p;
        day = d;
        break;
      }
    }
  }
  SilentUi ui;
  if (pairing < 0 || AssignPairing(doc, ui, e, pairing, day, true) != kAssigned) {
    state.SkipWithError("no open occurrence to assign");
    return;
  }
  const int row = e;
  const QRect rowRect(0, s.in.m.T + (row - s.in.firstRow) * s.in.m.H, s.image.width(), s.in.m.H + 1);
  std::vector<QRect> damaged{rowRect};
  for (int k = 0; k < doc.pairings[pairing].length; ++k) damaged.push_back(GridHeaderRect(s.in, day + k));
  for (auto _ : state) {
    QPainter painter(&s.image);
    for (const QRect& r : damaged) PaintBlockGrid(painter, s.in, r);
  }
  RemovePairing(doc, ui, e, pairing, day);
}
BENCHMARK(BM_GridAssignRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm::app
