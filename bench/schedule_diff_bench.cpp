// Comparing two versions of a full-capacity month, and a two-way trade checked, applied and undone.
#include <benchmark/benchmark.h>

#include <memory>

#include "full_schedule.h"
#include "model/schedule.h"
#include "rules/schedule_diff.h"
#include "rules/trade.h"
#include "rules/undo_list.h"

namespace qm {
namespace {

using bench::kEmployees;

// Two full schedules, the second differing in 1 % of the employee days: every hundredth day of the roster
// gets a request mark put on or taken off, or its lock turned.
void BM_DiffFullSchedules(benchmark::State& state) {
  static std::unique_ptr<Schedule> before = bench::FullSchedule();
  static std::unique_ptr<Schedule> after = [] {
    std::unique_ptr<Schedule> doc = bench::FullSchedule();
    int k = 0;
    for (int e = 0; e < kEmployees; ++e) {
      for (int d = 0; d < doc->dayCount; ++d, ++k) {
        if (k % 100 != 0) continue;
        TPilot& pilot = doc->employees[e];
        if (pilot.dayAssign[d] >= 0)
          pilot.dayLocked[d] = pilot.dayLocked[d] ? 0 : 1;
        else
          pilot.dayOffRequest[d] = pilot.dayOffRequest[d] ? 0 : 1;
      }
    }
    return doc;
  }();
  std::size_t changes = 0;
  for (auto _ : state) {
    ScheduleDiff diff = DiffSchedules(*before, *after);
    changes = diff.changes.size();
    benchmark::DoNotOptimize(diff);
  }
  state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(BM_DiffFullSchedules)->Unit(benchmark::kMillisecond);

// Two captains swap the pairings they hold on the same day: checked on both sides through the engine,
// applied as one undo step, then undone with one undo.
void BM_TradeTwoWay(benchmark::State& state) {
  Schedule& doc = bench::SharedFullSchedule();
  SilentUi ui(Ui::Answer::Yes);
  std::vector<TradeMove> trade;
  for (int x = 0; x < kEmployees && trade.empty(); ++x) {
    for (int d = 0; d < doc.dayCount && trade.empty(); ++d) {
      const int32_t a = doc.employees[x].dayAssign[d];
      if (a < 0) continue;
      for (int y = x + 1; y < kEmployees && trade.empty(); ++y) {
        const int32_t b = doc.employees[y].dayAssign[d];
        if (b < 0 || doc.pairings[b].length != doc.pairings[a].length) continue;
        std::vector<TradeMove> moves = TwoWayTrade(x, y, a, d, b, d);
        if (CheckTrade(doc, ui, moves, false).accepted) trade = moves;
      }
    }
  }
  if (trade.empty()) {
    state.SkipWithError("no legal two-way trade");
    return;
  }
  for (auto _ : state) {
    TradeResult r = CheckTrade(doc, ui, trade, true);
    if (!r.applied) {
      state.SkipWithError("trade refused");
      return;
    }
    UndoLast(doc, ui);
  }
}
BENCHMARK(BM_TradeTwoWay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
