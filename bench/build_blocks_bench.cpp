// Build Blocks, who is legal and the warnings report on a schedule at full capacity: 1000 captains, each
// with a month of pairings, codes and history, and 3000 pairings of which most occurrences are held.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "full_schedule.h"
#include "model/schedule.h"
#include "rules/block_checks.h"
#include "rules/block_totals.h"
#include "rules/build_blocks.h"
#include "rules/warnings_report.h"
#include "rules/who_is_legal.h"

namespace qm {
namespace {

using bench::kEmployees;

Schedule& Doc() {
  return bench::SharedFullSchedule();
}

// Build Blocks without dialogs: the view is closed again between builds (closing is a few assignments).
void BM_BuildBlocks(benchmark::State& state) {
  Schedule& doc = Doc();
  SilentUi ui;
  BuildOptions options;
  for (auto _ : state) {
    CloseBuiltView(doc, ui);
    if (BuildBlocks(doc, ui, options).outcome != BuildResult::Outcome::Built) {
      state.SkipWithError("not built");
      return;
    }
  }
}
BENCHMARK(BM_BuildBlocks)->Unit(benchmark::kMillisecond);

// The open occurrence whose day has the most employees free, so that most rows reach the block checks.
std::pair<int, int> BusiestOpenOccurrence(const Schedule& doc) {
  std::pair<int, int> best{-1, -1};
  int bestFree = -1;
  for (int p = 0; p <= doc.lastPairIndex; ++p)
    for (int d = 0; d < doc.dayCount; ++d) {
      if (doc.pairings[p].daysOfOp[d] != kPairOpen) continue;
      int free = 0;
      for (int e = 0; e < doc.employeeCount; ++e) free += doc.employees[e].dayAssign[d] == kDayEmpty;
      if (free > bestFree) bestFree = free, best = {p, d};
    }
  return best;
}

void BM_LegalityForWholeRoster(benchmark::State& state) {
  Schedule& doc = Doc();
  auto [p, d] = BusiestOpenOccurrence(doc);
  if (p < 0) {
    state.SkipWithError("no open occurrence");
    return;
  }
  int legal = 0;
  for (auto _ : state) {
    legal = 0;
    for (int e = 0; e < doc.employeeCount; ++e) legal += LegalityFor(doc, e, p, d) != kNotLegal;
  }
  state.counters["legal"] = legal;
}
BENCHMARK(BM_LegalityForWholeRoster)->Unit(benchmark::kMillisecond);

void BM_WhoIsLegalLists(benchmark::State& state) {
  Schedule& doc = Doc();
  auto [p, d] = BusiestOpenOccurrence(doc);
  if (p < 0) {
    state.SkipWithError("no open occurrence");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(WhoIsLegal(doc, p, d));
}
BENCHMARK(BM_WhoIsLegalLists)->Unit(benchmark::kMillisecond);

void BM_WarningsReportLines(benchmark::State& state) {
  Schedule& doc = Doc();
  SilentUi ui;
  std::size_t lines = 0;
  for (auto _ : state) lines = WarningsReportLines(doc, ui).size();
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_WarningsReportLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
