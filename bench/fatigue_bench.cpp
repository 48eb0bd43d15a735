// Predicted sleepiness at full capacity: 1000 captains with full blocks and last month's history.
#include <benchmark/benchmark.h>

#include "full_schedule.h"
#include "model/schedule.h"
#include "rules/sleepiness.h"

namespace qm {
namespace {

using bench::kEmployees;
using bench::kFreeRow;
using bench::kPairings;

Schedule& Doc() {
  return bench::SharedFullSchedule();
}

// Forgets the kept figures, so that the next update computes them all.
void Forget(TPilot& emp) {
  emp.sleepiness.duties.clear();
  emp.sleepiness.sleeps.clear();
}

// Sleep inference, the model and the per-duty figures of every block from nothing, kept in each record.
void BM_FatigueWholeSchedule(benchmark::State& state) {
  Schedule& doc = Doc();
  for (auto _ : state)
    for (int e = 0; e < kEmployees; ++e) {
      Forget(doc.employees[e]);
      UpdateSleepiness(doc, doc.employees[e]);
    }
}
BENCHMARK(BM_FatigueWholeSchedule)->Unit(benchmark::kMillisecond);

// One block. Argument 0: a full block from nothing (rows in turn); 1: the free row (full history) taking
// one pairing and giving it back in turn, as the two changes of BM_AssignRemoveRoundTrip recompute it
// (only what follows the change).
void BM_FatigueOneBlock(benchmark::State& state) {
  Schedule& doc = Doc();
  const bool freeRow = state.range(0) != 0;
  int p = -1, d = -1;
  if (freeRow) {
    for (int q = 0; q < kPairings && p < 0; ++q)
      for (int j = 0; j < 30 && p < 0; ++j)
        if (doc.pairings[q].daysOfOp[j] == kPairOpen) p = q, d = j;
    if (p < 0) {
      state.SkipWithError("no open occurrence");
      return;
    }
  }
  int e = 0;
  bool held = false;
  for (auto _ : state) {
    if (freeRow) {
      held = !held;
      doc.employees[kFreeRow].dayAssign[d] = held ? p : kDayEmpty;
      UpdateSleepiness(doc, doc.employees[kFreeRow]);
    } else {
      Forget(doc.employees[e]);
      UpdateSleepiness(doc, doc.employees[e]);
      e = (e + 1) % (kEmployees - 1);
    }
  }
  if (freeRow) {
    doc.employees[kFreeRow].dayAssign[d] = kDayEmpty;
    UpdateSleepiness(doc, doc.employees[kFreeRow]);
  }
}
BENCHMARK(BM_FatigueOneBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
