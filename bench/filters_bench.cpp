// The pairing filters and the block grid's display rows at full capacity: a text filter over 3000
// pairings (inclusions, every listing scanned whole, and exclusions), the search over 1000 full blocks in all
// four scopes, and the display rows for the switches. Each must fit in one frame (2 ms).
#include <benchmark/benchmark.h>

#include "full_schedule.h"
#include "model/ui.h"
#include "rules/block_filters.h"
#include "rules/pairing_filters.h"

namespace qm {
namespace {

class SilentUi : public Ui {
 public:
  Answer Ask(std::string_view, std::string_view, Buttons, Icon) override { return Answer::No; }
  void Message(std::string_view, std::string_view, Icon) override {}
  void Beep() override {}
  void ShowList(std::string_view, std::string_view) override {}
  std::unique_ptr<Progress> BeginProgress(std::string_view, int32_t) override { return nullptr; }
  void Changed(const ChangeNote&) override {}
};

void BM_TextFilter(benchmark::State& state) {
  Schedule& doc = bench::SharedFullSchedule();
  const TextFilterWords words = SplitCabinTextFilter("YVR,LHR,SEGMENT,!YTX,!NRT;");
  int32_t kept = 0;
  for (auto _ : state) {
    for (int32_t p = 0; doc.IsPairingIndex(p); ++p) doc.pairings[p].filterMark = 0;
    kept = MarkTextFilter(doc, words, true);
    benchmark::DoNotOptimize(kept);
  }
  state.counters["pairings"] = doc.PairingCount();
  state.counters["kept"] = kept;
}
BENCHMARK(BM_TextFilter)->Unit(benchmark::kMicrosecond);

// Argument: the search text's strings (1 or 5), every scope checked.
void BM_BlockSearch(benchmark::State& state) {
  Schedule& doc = bench::SharedFullSchedule();
  SilentUi ui;
  const char* text = state.range(0) == 1 ? "ZZZ" : "ZZZ 999 YVR VAC QQQ";
  for (auto _ : state) benchmark::DoNotOptimize(RunBlockSearch(doc, ui, text, SearchScopes{}));
  state.counters["employees"] = doc.employeeCount;
}
BENCHMARK(BM_BlockSearch)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

// The display rows with every hide switch and the search switch on (the line not recomputed).
void BM_DisplayRows(benchmark::State& state) {
  Schedule& doc = bench::SharedFullSchedule();
  SilentUi ui;
  RunBlockSearch(doc, ui, "1", SearchScopes{});
  BlockFilterSwitches s;
  s.hideLeaveBlocks = s.hideCompleted = s.hideCheckPilots = s.filterSearch = true;
  size_t rows = 0;
  for (auto _ : state) {
    rows = DisplayRows(doc, s).size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_DisplayRows)->Unit(benchmark::kMicrosecond);

// RefreshRows as the toggles run it: the line first, then the rows.
void BM_RefreshDisplayRows(benchmark::State& state) {
  Schedule& doc = bench::SharedFullSchedule();
  SilentUi ui;
  BlockFilterSwitches s;
  s.showBlockHolders = true;
  for (auto _ : state) benchmark::DoNotOptimize(RefreshDisplayRows(doc, ui, s).size());
}
BENCHMARK(BM_RefreshDisplayRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
