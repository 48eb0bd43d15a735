// The auto-builder beside a plain greedy baseline (roster order, first legal open occurrence), one run
// each, on the demo month (the file named by QM_DEMO_MONTH, as scripts/run makes it), on five random months
// and on a month at full capacity (1000 captains, 3000 pairings, half of the occurrences held). Counters:
// open credit left (hours), blocks below minimum, share of the five most senior bidders' first three
// preferences met, new warnings, construction and search seconds, search steps and improvements.
//
//   QM_DEMO_MONTH="build-release/demo/April 2027 DH8 Capt.qm2" build-rel/bench/auto_build_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <string>

#include "files/schedule_file.h"
#include "model/schedule.h"
#include "rules/auto_build.h"
#include "rules/block_checks.h"
#include "rules/block_totals.h"

namespace qm {
namespace {

// A month of captains: pairings of one to four days on three days each, vacations, requested days off,
// bids naming pairings and days off for the first twenty rows, and `heldShare` of the occurrences held.
std::unique_ptr<Schedule> RandomMonth(uint32_t seed, int employees, int pairings, double heldShare) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  auto doc = std::make_unique<Schedule>();
  BuildMonthCalendar(*doc, Date::Make(1, 4, 2026), Date::Make(30, 4, 2026));
  ExtendCalendar(*doc);
  doc->crewType = kCaptains;
  for (int p = 0; p < pairings; ++p) {
    TPair& q = doc->pairings[p];
    q.Clear();
    q.number = 1000 + p;
    q.length = static_cast<uint8_t>(1 + pick(4));
    q.adjLength = q.length;
    q.onTime = 300 + pick(15) * 60;
    q.tafb = (q.length - 1) * 1440 + 480 + pick(5) * 60;
    q.offTime = (q.onTime + q.tafb) % 1440;
    for (int k = 0; k < q.length; ++k) {
      q.dayCredit[k] = 300 + pick(120);
      q.hardTime[k] = 240;
      q.dutyTime[k] = 600;
      q.startTime[k] = k == 0 ? q.onTime : 480;
      q.credit += q.dayCredit[k];
    }
    q.fatUnits = 600 * q.length;
    q.prefix = "V8";
    q.position = "CA";
    for (int j = 0; j < 3; ++j) q.daysOfOp[pick(30)] = kPairOpen;
  }
  doc->lastPairIndex = pairings - 1;
  doc->lastBasePairIndex = pairings - 1;
  for (int e = 0; e < employees; ++e) {
    TPilot& emp = doc->employees[e];
    emp.Clear();
    emp.name = "EMPLOYEE " + std::to_string(e);
    emp.empNumber = 10000 + e;
    emp.dayAssign.fill(kDayEmpty);
    if (e % 10 == 3) {
      const int from = pick(25);
      for (int d = from; d < from + 5; ++d) {
        emp.dayAssign[d] = kDayCode;
        emp.dayCode[d] = "VAC";
        emp.dayCompanyCode[d] = "VC";
        emp.dayDetail[d][kDetailStart] = 720;
        emp.dayDetail[d][kDetailCredit] = 240;
      }
    }
    for (int k = 0; k < 2; ++k) {
      const int d = pick(30);
      if (emp.dayAssign[d] == kDayEmpty) emp.dayOffRequest[d] = 13;
    }
    if (e < 20) {
      const int a = pick(pairings), b = pick(pairings), c = pick(pairings);
      const int off = 1 + pick(26);
      emp.bidSummary = "(1). V" + std::to_string(1000 + a) + " V" + std::to_string(1000 + b) + "\n(2). OFF " +
                       std::to_string(off) + "-" + std::to_string(off + 2) + "\n(3). V" +
                       std::to_string(1000 + c) + "\n";
    }
  }
  doc->employeeCount = employees;
  // Hold occurrences directly (as a month partly built by hand would hold them), each on a random
  // employee whose days around it are free and whose credit stays below 70 hours.
  std::vector<std::pair<int, int>> occurrences;
  for (int p = 0; p < pairings; ++p)
    for (int d = 0; d < 30; ++d)
      if (doc->pairings[p].daysOfOp[d] == kPairOpen) occurrences.emplace_back(p, d);
  for (std::size_t i = occurrences.size(); i > 1; --i)
    std::swap(occurrences[i - 1], occurrences[pick(static_cast<int>(i))]);
  std::vector<int32_t> credit(static_cast<std::size_t>(employees), 0);
  const auto wanted = static_cast<std::size_t>(static_cast<double>(occurrences.size()) * heldShare);
  std::size_t held = 0;
  for (const auto& [p, d] : occurrences) {
    if (held >= wanted) break;
    TPair& q = doc->pairings[p];
    for (int tries = 0; tries < 20; ++tries) {
      const int e = pick(employees);
      TPilot& emp = doc->employees[e];
      if (credit[e] + q.credit > 4200) continue;
      bool free = true;
      for (int k = std::max(0, d - 5); k < d + q.length + 1 && k < kDaySlots && free; ++k)
        free = emp.dayAssign[k] == kDayEmpty && emp.dayOffRequest[k] == 0;
      if (!free) continue;
      emp.dayAssign[d] = p;
      q.daysOfOp[d] = kPairHeld;
      credit[e] += q.credit;
      ++held;
      break;
    }
  }
  SilentUi quiet;
  for (int e = 0; e < employees; ++e) {
    CheckBlock(*doc, quiet, e, DutyRuleSet::kCurrent);
    ComputeCredit(*doc, quiet, e, false);
  }
  CheckTwoCaptains(*doc, quiet);
  ComputeLine(*doc, quiet);
  return doc;
}

std::unique_ptr<Schedule> Instance(int64_t which) {
  if (which == 0) {
    const char* path = std::getenv("QM_DEMO_MONTH");
    if (!path) return nullptr;
    auto doc = std::make_unique<Schedule>();
    SilentUi quiet;
    if (!OpenSchedule(*doc, path, quiet).loaded) return nullptr;
    return doc;
  }
  if (which <= 5) return RandomMonth(static_cast<uint32_t>(which), 60, 220, 0.3);
  return RandomMonth(99, 1000, 3000, 0.5);
}

// Argument 0: the instance (0 demo month, 1-5 random months, 6 full capacity); argument 1: 0 greedy
// baseline, 1 auto-builder with the default budget, 2 the same with the budget and the times in process
// CPU seconds (on a machine shared with other work the wall clock runs ahead of the work done).
void BM_AutoBuild(benchmark::State& state) {
  const std::unique_ptr<Schedule> doc = Instance(state.range(0));
  if (!doc) {
    state.SkipWithError("no demo month: set QM_DEMO_MONTH to its file");
    return;
  }
  AutoBuildOptions options;
  options.greedyBaseline = state.range(1) == 0;
  if (state.range(1) == 2) {
    options.clock = [] {
      return std::chrono::steady_clock::time_point(
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(static_cast<double>(std::clock()) / CLOCKS_PER_SEC)));
    };
  }
  AutoBuildResult result;
  for (auto _ : state) result = AutoBuild(*doc, options);
  state.counters["open_h"] = static_cast<double>(result.after.openCredit) / 60.0;
  state.counters["open_h_before"] = static_cast<double>(result.before.openCredit) / 60.0;
  state.counters["below_min"] = result.after.belowMinimum;
  state.counters["senior_first3"] = result.seniorFirstAfter;
  state.counters["new_warn"] = result.after.newWarnings;
  state.counters["construct_s"] = result.constructionSeconds;
  state.counters["search_s"] = result.searchSeconds;
  state.counters["steps"] = static_cast<double>(result.steps);
  state.counters["improved"] = static_cast<double>(result.improvements);
  state.counters["constructed_open_h"] = static_cast<double>(result.constructed.openCredit) / 60.0;
}
BENCHMARK(BM_AutoBuild)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace qm
