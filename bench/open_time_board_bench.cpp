// The pairing window's board rebuilt from the full-capacity schedule: credit classes, display order and
// first-fit packing of every occurrence (held ones shown, as after Build Blocks, and open ones only).
#include <benchmark/benchmark.h>

#include "full_schedule.h"
#include "rules/open_time_board.h"

namespace qm {
namespace {

// Argument: 1 held occurrences shown too, 0 open ones only.
void BM_RebuildOpenTimeBoard(benchmark::State& state) {
  Schedule& doc = bench::SharedFullSchedule();
  doc.showHeld = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) {
    FillOpenTimeBoard(doc);
    benchmark::DoNotOptimize(doc.openBoard.rowCount);
  }
  state.counters["rows"] = doc.openBoard.rowCount;
}
BENCHMARK(BM_RebuildOpenTimeBoard)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
