// The duty-period rules (old form) and the fatigue rules (current form) for pilots with a full month of
// work after a full month of history, one pilot and the whole roster of 1000.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/schedule.h"
#include "rules/duty_periods.h"
#include "rules/fatigue_rules.h"

namespace qm {
namespace {

// A pilot's history: duty codes 08:00-16:00 with a run of rest days in the middle, and a month of
// pairings (day, two-day, night with key-in-hand breaks) and reserve, with one or two days off a week.
std::unique_ptr<Schedule> FullMonth(int pilots) {
  auto doc = std::make_unique<Schedule>();
  BuildMonthCalendar(*doc, Date::Make(1, 4, 2024), Date::Make(30, 4, 2024));
  ExtendCalendar(*doc);
  doc->groupCode = "YYZ320CAY";
  const std::string header = std::string(343, ' ') + "0600055006000030";

  auto addPairing = [&](int onTime, int tafb, int days, int dayDuty, int dutyBreak) {
    const int index = ++doc->lastPairIndex;
    TPair& q = doc->pairings[static_cast<std::size_t>(index)];
    q.number = 1000 + index;
    q.onTime = onTime;
    q.tafb = tafb;
    q.length = static_cast<uint8_t>(days);
    q.startTimeAtBase.fill(-1);
    for (int k = 0; k < days; ++k) {
      q.startTime[k] = k == 0 ? onTime : 480;
      q.startTimeAtBase[k] = q.startTime[k];
      q.dutyTime[k] = dayDuty;
      q.onDutyBreak[k] = dutyBreak;
    }
    q.detailText = header + "\n";
    q.daysOfOp.fill(kPairHeld);
    return index;
  };
  const int day = addPairing(420, 600, 1, 600, 0);
  const int twoDay = addPairing(420, 2040, 2, 600, 0);
  const int night = addPairing(1200, 420, 1, 420, 180);

  doc->employeeCount = pilots;
  for (int e = 0; e < pilots; ++e) {
    TPilot& p = doc->employees[static_cast<std::size_t>(e)];
    p.empNumber = 100000 + e;
    for (int s = 0; s <= 30; ++s) {
      if (s >= 10 && s <= 15) continue;  // six rest days in a row before the month
      if ((s + e) % 7 == 0) continue;
      p.prevDay[s][kPrevDutyStart] = 480;
      p.prevDay[s][kPrevTimeOnDuty] = 480;
      p.prevDay[s][kPrevWorked] = 1;
      p.prevDay[s][kPrevCarsDuty] = 1;
      p.prevDayCode[s] = "SIM";
    }
    for (int d = 0; d < doc->dayCount; ++d) {
      switch ((d + e) % 8) {
        case 0:
        case 4:
          p.dayAssign[d] = day;
          break;
        case 1:
          p.dayAssign[d] = twoDay;
          ++d;
          break;
        case 3:
        case 5:
        case 6:
          p.dayAssign[d] = night;
          break;
        case 7:
          p.dayAssign[d] = kDayCode;
          p.dayCode[d].push_back('R');
          p.dayDetail[d][kDetailStart] = 300;
          p.dayDetail[d][kDetailDuration] = 720;
          p.dayDetail[d][kDetailReserve] = 1;
          p.dayDetail[d][kDetailContainsDuty] = 1;
          p.dayDetail[d][kDetailCarsDuty] = 1;
          break;
        default:
          break;  // a day off
      }
    }
  }
  return doc;
}

void ClearResults(TPilot& p) {
  p.illegalities.clear();
  p.warnings.clear();
  p.carsResults.clear();
  p.dayIllegal.fill(0);
  p.dayWarn.fill(0);
}

void BM_CheckDutyPeriods(benchmark::State& state) {
  auto doc = FullMonth(1);
  for (auto _ : state) {
    ClearResults(doc->employees[0]);
    CheckDutyPeriods(*doc, 0);
    benchmark::DoNotOptimize(doc->employees[0].carsResults.data());
  }
}
BENCHMARK(BM_CheckDutyPeriods)->Unit(benchmark::kMicrosecond);

void BM_CheckFatigue(benchmark::State& state) {
  auto doc = FullMonth(1);
  for (auto _ : state) {
    ClearResults(doc->employees[0]);
    CheckFatigue(*doc, 0);
    benchmark::DoNotOptimize(doc->employees[0].carsResults.data());
  }
}
BENCHMARK(BM_CheckFatigue)->Unit(benchmark::kMicrosecond);

// The whole roster, as the warnings report runs each form once per employee.
void BM_CheckFatigueRoster(benchmark::State& state) {
  auto doc = FullMonth(Schedule::kMaxEmployees);
  for (auto _ : state) {
    for (int e = 0; e < doc->employeeCount; ++e) {
      ClearResults(doc->employees[static_cast<std::size_t>(e)]);
      CheckFatigue(*doc, e);
    }
  }
}
BENCHMARK(BM_CheckFatigueRoster)->Unit(benchmark::kMillisecond);

void BM_CheckDutyPeriodsRoster(benchmark::State& state) {
  auto doc = FullMonth(Schedule::kMaxEmployees);
  for (auto _ : state) {
    for (int e = 0; e < doc->employeeCount; ++e) {
      ClearResults(doc->employees[static_cast<std::size_t>(e)]);
      CheckDutyPeriods(*doc, e);
    }
  }
}
BENCHMARK(BM_CheckDutyPeriodsRoster)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
