// The block checks and one assignment round trip on a schedule at full capacity: 1000 captains, each with
// a month of pairings, codes and history, and 3000 pairings of which most occurrences are held.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "full_schedule.h"
#include "model/schedule.h"
#include "rules/assignment_engine.h"
#include "rules/block_checks.h"
#include "rules/block_totals.h"
#include "rules/findings.h"

namespace qm {
namespace {

using bench::kEmployees;
using bench::kFreeRow;
using bench::kPairings;

Schedule& Doc() {
  return bench::SharedFullSchedule();
}

// Argument 0: current rules (fatigue); 1: old rules (60/7 and 70/7 duty periods).
void BM_CheckBlockOnePilot(benchmark::State& state) {
  Schedule& doc = Doc();
  SilentUi ui;
  const bool oldRules = state.range(0) != 0;
  int e = 0;
  for (auto _ : state) {
    CheckBlock(doc, ui, e, oldRules ? DutyRuleSet::kOld : DutyRuleSet::kCurrent);
    e = (e + 1) % kEmployees;
  }
}
BENCHMARK(BM_CheckBlockOnePilot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What `explain` does for one block: its findings (a scratch run of the checks that leaves the record as it
// was) and a sentence for each.
void BM_ExplainOneBlock(benchmark::State& state) {
  Schedule& doc = Doc();
  int e = 0;
  std::size_t sentences = 0;
  for (auto _ : state) {
    for (const Finding& f : BlockFindings(doc, e)) sentences += FindingSentence(doc, e, f).size();
    e = (e + 1) % kEmployees;
  }
  benchmark::DoNotOptimize(sentences);
}
BENCHMARK(BM_ExplainOneBlock)->Unit(benchmark::kMicrosecond);

void BM_CheckBlockWholeRoster(benchmark::State& state) {
  Schedule& doc = Doc();
  SilentUi ui;
  const bool oldRules = state.range(0) != 0;
  for (auto _ : state)
    for (int e = 0; e < kEmployees; ++e)
      CheckBlock(doc, ui, e, oldRules ? DutyRuleSet::kOld : DutyRuleSet::kCurrent);
}
BENCHMARK(BM_CheckBlockWholeRoster)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Assign an open occurrence to the empty row and take it off again, with everything that follows each
// change, and the coverage the mouse path recomputes after it.
void BM_AssignRemoveRoundTrip(benchmark::State& state) {
  Schedule& doc = Doc();
  SilentUi ui;
  int p = -1, d = -1;
  for (int q = 0; q < kPairings && p < 0; ++q)
    for (int j = 0; j < 30 && p < 0; ++j)
      if (doc.pairings[q].daysOfOp[j] == kPairOpen) p = q, d = j;
  if (p < 0) {
    state.SkipWithError("no open occurrence");
    return;
  }
  for (auto _ : state) {
    AssignResult a = AssignPairing(doc, ui, kFreeRow, p, d, false);
    ComputeNetCoverage(doc, ui);
    RemoveResult r = RemovePairing(doc, ui, kFreeRow, p, d);
    ComputeNetCoverage(doc, ui);
    if (a != kAssigned || r != kRemoved) {
      state.SkipWithError("round trip refused");
      return;
    }
  }
}
BENCHMARK(BM_AssignRemoveRoundTrip)->Unit(benchmark::kMicrosecond);

// The same round trip while the pairing window shows open occurrences only: each change then takes an
// occurrence on or off the board, which is filled again.
void BM_AssignRemoveRoundTripOpenOnlyBoard(benchmark::State& state) {
  Schedule& doc = Doc();
  SilentUi ui;
  int p = -1, d = -1;
  for (int q = 0; q < kPairings && p < 0; ++q)
    for (int j = 0; j < 30 && p < 0; ++j)
      if (doc.pairings[q].daysOfOp[j] == kPairOpen) p = q, d = j;
  doc.showHeld = false;
  RebuildOpenTimeBoard(doc, ui);
  for (auto _ : state) {
    AssignResult a = AssignPairing(doc, ui, kFreeRow, p, d, false);
    ComputeNetCoverage(doc, ui);
    RemoveResult r = RemovePairing(doc, ui, kFreeRow, p, d);
    ComputeNetCoverage(doc, ui);
    if (a != kAssigned || r != kRemoved) {
      state.SkipWithError("round trip refused");
      break;
    }
  }
  doc.showHeld = true;
  RebuildOpenTimeBoard(doc, ui);
}
BENCHMARK(BM_AssignRemoveRoundTripOpenOnlyBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The pieces of the round trip that walk every pairing.
void BM_MeasureOpenTime(benchmark::State& state) {
  Schedule& doc = Doc();
  for (auto _ : state) benchmark::DoNotOptimize(MeasureOpenTime(doc));
}
BENCHMARK(BM_MeasureOpenTime)->Unit(benchmark::kMicrosecond);

void BM_ComputeNetCoverage(benchmark::State& state) {
  Schedule& doc = Doc();
  SilentUi ui;
  for (auto _ : state) ComputeNetCoverage(doc, ui);
}
BENCHMARK(BM_ComputeNetCoverage)->Unit(benchmark::kMicrosecond);

void BM_ComputeLine(benchmark::State& state) {
  Schedule& doc = Doc();
  SilentUi ui;
  for (auto _ : state) benchmark::DoNotOptimize(ComputeLine(doc, ui));
}
BENCHMARK(BM_ComputeLine)->Unit(benchmark::kMicrosecond);

void BM_CheckTwoCaptains(benchmark::State& state) {
  Schedule& doc = Doc();
  SilentUi ui;
  for (auto _ : state) CheckTwoCaptains(doc, ui);
}
BENCHMARK(BM_CheckTwoCaptains)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
