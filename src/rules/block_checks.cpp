#include "rules/block_checks.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "rules/assignment_engine.h"
#include "rules/block_access.h"
#include "rules/contract_limits.h"
#include "rules/duty_periods.h"
#include "rules/fatigue_rules.h"
#include "rules/sleepiness.h"

namespace qm {

namespace {

constexpr int kTimeline = 100;  // work timeline positions: 0..30 before the month, 31 + d day index d
constexpr int kPrev = kHistoryDays;

std::string DayItem(const Schedule& doc, int d) {
  std::string item(1, ' ');
  AppendNumber(item, d >= 0 && d < kDaySlots ? doc.dayDate[d].day : 0);
  return item;
}

// A message with " %d" items for the marked days in day order: empty when no day is marked.
template <typename Marks>
std::string DayListMessage(const Schedule& doc, std::string_view title, const Marks& marks, int firstDay,
                           int endDay) {
  std::string items;
  for (int d = firstDay; d < endDay; ++d)
    if (marks[d]) items += DayItem(doc, d);
  if (items.empty()) return "";
  return std::string(title) + items + "+";
}

// Days count: the number of day indexes a pairing marks from its start day, for the days-on walks:
// (onTime + tafb) / 1440, plus one when it releases at 02:00 or later.
int DaysOnSpan(const TPair& q) {
  int32_t end = q.onTime + q.tafb;
  int n = end / kMinutesPerDay;
  if (end % kMinutesPerDay >= kWoclStart) ++n;
  return n;
}

// The daylight-saving step of the rest checks: a report after the change, with the last report before it.
int32_t DstReport(const Schedule& doc, int32_t lastReport, int32_t report) {
  if (doc.dstShift != 0 && lastReport < doc.dstChangeMinute && doc.dstChangeMinute <= report)
    return report - doc.dstShift;
  return report;
}

bool IsNoDutyDayOffCode(const std::string& code) {
  return code == "STT" || code == "VAC" || code == "GO" || code == "STA";
}

class Checker {
 public:
  Checker(Schedule& doc, TPilot& emp, bool carsText) : doc_(doc), emp_(emp), carsText_(carsText) {}

  void Run(DutyRuleSet rules) {
    hard_ = DayHardTime(doc_, emp_);
    last_ = LastWalkDay(doc_);
    month_ = std::clamp(doc_.dayCount, 0, kDaySlots);
    if (IsCabinCrew(doc_)) {
      CabinRest();
      CabinDaysOnOff();
      FrenchPair();
      FamPairing();
      ReducedBlockReserves();
      return;
    }
    PilotRest();
    FatigueUnits();
    HardTime28();
    HardTime90();
    LongDuties();
    DutyRulesStep(rules);
    Duty28();
    ConsecutiveDaysOn();
    ReserveMix();
    if (emp_.specialQual == 3) CheckPilotCredit();
    if (emp_.noTZ == 1) AirportQualification("YTZ", " Not Qualified for YTZ on");
    if (emp_.noYCG == 1) AirportQualification("YCG", " Not Qualified for YCG on");
    if (emp_.ageMedFlags == 1 || emp_.ageMedFlags == 3) UsaPairing();
  }

 private:
  const TPair* PairingAt(int d) const { return PairingOn(doc_, emp_, d); }
  bool CodeAt(int d) const { return IsCodeDay(emp_, d); }
  int32_t Detail(int d, int item) const { return emp_.dayDetail[d][item]; }

  void Illegal(int d) {
    if (d >= 0 && d < kDaySlots) emp_.dayIllegal[d] = 1;
  }
  void Warn(int d) {
    if (d >= 0 && d < kDaySlots) emp_.dayWarn[d] = 1;
  }

  // Pilot rest: each duty against the earliest legal report left by the one before it.
  void PilotRest() {
    std::array<bool, kDaySlots> exc{}, warn{};
    int32_t earliest = emp_.legalForCheckin, lastRequired = kPilotMinRest, lastReport = 0;
    for (int i = 0; i <= last_; ++i) {
      int32_t base = i * kMinutesPerDay;
      if (const TPair* q = PairingAt(i)) {
        int32_t required = kPilotMinRest, noWarn = kPilotMinRest + kRestWarnMargin;
        if (q->restAfter > kPilotMinRest) {
          required = q->restAfter;
          noWarn = required + kRestWarnMargin;
        }
        int32_t report = DstReport(doc_, lastReport, q->onTime + base);
        if (report < earliest)
          exc[i] = true;
        else if (report < earliest + noWarn - required)
          warn[i] = true;
        earliest = q->onTime + base + q->tafb + required;
        lastRequired = required;
        lastReport = report;
      } else if (CodeAt(i)) {
        bool reserve = Detail(i, kDetailReserve) != 0;
        int32_t start = Detail(i, kDetailStart) + base;
        if (Detail(i, kDetailContainsDuty)) {
          int32_t report = DstReport(doc_, lastReport, start);
          if (report < earliest) {
            if (!reserve || (i == 0 && emp_.prevDay[kPrev - 1][kPrevWorked] == 2) ||
                report < earliest - kReserveEarlyReport)
              exc[i] = true;
          } else if (!reserve && report < earliest + kRestWarnMargin) {
            warn[i] = true;
          }
          lastRequired = reserve ? kReserveRest : kPilotMinRest;
          earliest = start + Detail(i, kDetailDuration) + lastRequired;
          lastReport = report;
        } else {
          int32_t report = IsNoDutyDayOffCode(emp_.dayCode[i]) ? base + lastRequired + kDayOffRestExtra
                                                               : start + kPilotMinRest;
          if (!reserve && report < earliest) exc[i] = true;
          earliest = start + Detail(i, kDetailDuration);
          lastRequired = 0;
          lastReport = report;
        }
      }
    }
    std::string excItems, warnItems;
    for (int i = 0; i <= last_; ++i) {
      if (!exc[i] && !warn[i]) continue;
      std::string item = DayItem(doc_, i);
      if (i >= doc_.dayCount) item += ">";
      if (exc[i]) {
        Illegal(i);
        excItems += item;
      } else {
        Warn(i);
        warnItems += item;
      }
    }
    if (!excItems.empty()) emp_.illegalities += "Rest " + excItems + "+";
    if (!warnItems.empty()) emp_.warnings += " Rest " + warnItems + "+";
  }

  void FatigueUnits() {
    std::array<bool, kDaySlots> marked{}, on{};
    int32_t total = emp_.fatigueUnitsIn;
    for (int i = 0; i < month_; ++i) {
      if (const TPair* q = PairingAt(i)) {
        total += q->fatUnits;
        for (int k = 0, n = DaysOnSpan(*q); k < n && i + k < kDaySlots; ++k) on[i + k] = true;
      } else if (CodeAt(i)) {
        if (Detail(i, kDetailContainsDuty))
          total += Detail(i, kDetailDuration);
        else
          total = 0;
      } else {
        if (!on[i]) total = 0;
        continue;
      }
      if (total > kFatigueUnitLimit) {
        marked[i] = true;
        total = 0;
      }
    }
    AddExceptionDays(" 100 Plus Fatigue Units on", marked, month_);
  }

  // Marks the days and appends "title %d...+" to the exceptions list.
  template <typename Marks>
  void AddExceptionDays(std::string_view title, const Marks& marks, int endDay) {
    for (int d = 0; d < endDay; ++d)
      if (marks[d]) Illegal(d);
    emp_.illegalities += DayListMessage(doc_, title, marks, 0, endDay);
  }

  // Items for days marked in 0..lastDay: " %d" inside the month; the first marked day after it ends the
  // list with `carryOut`. Every marked day gets dayIllegal.
  template <typename Marks>
  void AddCarryOutList(std::string_view title, const Marks& marks, int lastDay, std::string_view carryOut) {
    std::string items;
    bool ended = false;
    for (int d = 0; d <= lastDay && d < kDaySlots; ++d) {
      if (!marks[d]) continue;
      Illegal(d);
      if (ended) continue;
      if (d >= doc_.dayCount) {
        items += carryOut;
        ended = true;
      } else {
        items += DayItem(doc_, d);
      }
    }
    if (!items.empty()) emp_.illegalities += std::string(title) + items + "+";
  }

  void HardTime28() {
    std::array<bool, kDaySlots> marked{};
    int lastDay = std::min(doc_.dayCount + 4, kDaySlots - 1);
    auto hard = [&](int x) {
      int32_t h = 0;
      if (x >= 0 && x <= lastDay) h += hard_[x];
      if (x < 5 && x >= -kPrev) h += emp_.prevDay[kPrev + x][kPrevHardTime];
      return h;
    };
    // Running sums over x = -27..lastDay (wrapping like the int32 sum of each window would).
    std::array<uint32_t, kDaySlots + 28> sums{};
    for (int x = -27; x <= lastDay; ++x) sums[x + 28] = sums[x + 27] + static_cast<uint32_t>(hard(x));
    for (int d = 0; d <= lastDay; ++d) {
      const auto sum = static_cast<int32_t>(sums[d + 28] - sums[d]);
      if (sum > kHard28Limit) marked[d] = true;
    }
    AddCarryOutList(" 112+ Hours Hard in 28 on", marked, lastDay, " C/Out");
  }

  void HardTime90() {
    if (emp_.last89HardText.size() < TPilot::kLast89TextLength) return;
    std::array<bool, kDaySlots> marked{};
    int lastDay = std::min(doc_.dayCount + 5, kDaySlots - 1);
    auto hard = [&](int x) {
      constexpr int kDays89 = static_cast<int>(std::tuple_size_v<decltype(TPilot::last89Hard)>);
      if (x < 0) return x >= -kDays89 ? emp_.last89Hard[kDays89 + x] : 0;
      int32_t h = hard_[x];
      if (x <= 5) h += emp_.prevDay[kPrev + x][kPrevHardTime];
      return h;
    };
    // Running sums over x = -89..lastDay (wrapping like the int32 sum of each window would).
    std::array<uint32_t, kDaySlots + 90> sums{};
    for (int x = -89; x <= lastDay; ++x) sums[x + 90] = sums[x + 89] + static_cast<uint32_t>(hard(x));
    for (int d = 0; d <= lastDay; ++d) {
      const auto sum = static_cast<int32_t>(sums[d + 90] - sums[d]);
      if (sum > kHard90Limit) marked[d] = true;
    }
    AddCarryOutList(" 300+ Hours Hard in 90 on", marked, lastDay, " C/Out");
  }

  void LongDuties() {
    constexpr int kPositions = 69;
    std::array<bool, kPositions> has{}, periodStart{}, marked{};
    std::array<int32_t, kPositions> start{}, length{};
    int32_t prevEnd = -2 * kMinutesPerDay;
    auto contribute = [&](int t, int32_t s, int32_t len) {
      if (t < 0 || t >= kPositions) return;
      has[t] = true;
      start[t] = s;
      length[t] = len;
    };
    for (int s = 0; s <= 44; ++s) {
      const auto& slot = emp_.prevDay[s];
      if (slot[kPrevPairingStart] <= 0) continue;
      int span = (slot[kPrevPairingStart] + slot[kPrevPairingTafb]) / kMinutesPerDay + 1;
      int32_t begin = s * kMinutesPerDay + slot[kPrevPairingStart];
      if (begin > prevEnd + kNewPeriodGap) periodStart[s] = true;
      prevEnd = begin + slot[kPrevPairingTafb];
      for (int k = 0; k < span && s + k < kDaySlots; ++k) {
        const auto& day = emp_.prevDay[s + k];
        if (day[kPrevWorked] == 1) contribute(s + k, day[kPrevDutyStart], day[kPrevTimeOnDuty]);
      }
    }
    for (int i = 0; i < month_; ++i) {
      int t = kPrev + i;
      if (const TPair* q = PairingAt(i)) {
        int32_t begin = q->onTime + t * kMinutesPerDay;
        if (begin > prevEnd + kNewPeriodGap && t < kPositions) periodStart[t] = true;
        prevEnd = begin + q->tafb;
        for (int k = 0; k < q->length && k < TPair::kDays; ++k)
          if (q->hardTime[k] > 0) contribute(t + k, q->startTime[k], q->dutyTime[k]);
      } else if (CodeAt(i) && Detail(i, kDetailHardTime) > 0) {
        contribute(t, Detail(i, kDetailStart), Detail(i, kDetailDuration));
      }
    }
    int count = 0;
    int32_t lastEnd = -kMinutesPerDay;
    for (int t = 0; t < kPositions; ++t) {
      if (periodStart[t]) count = 0;
      if (!has[t]) continue;
      int32_t begin = t * kMinutesPerDay + start[t];
      int32_t end = begin + length[t];
      if (length[t] >= kLongDuty) {
        ++count;
        lastEnd = end;
      } else {
        if (begin > lastEnd + kNewPeriodGap) count = 0;
        lastEnd = end;
        if (count >= kLongDutyRunLimit)
          ++count;
        else
          count = 0;
      }
      if (count > kLongDutyRunLimit) {
        marked[t] = true;
        count = 0;
      }
    }
    std::string items;
    bool lastMonth = false;
    for (int t = 0; t < kPositions; ++t) {
      if (!marked[t]) continue;
      if (t < kPrev) {
        if (!lastMonth) items += " Last Month";
        lastMonth = true;
        continue;
      }
      int d = t - kPrev;
      Illegal(d);
      if (d >= doc_.dayCount) {
        items += " C/O";
        break;
      }
      items += DayItem(doc_, d);
    }
    if (!items.empty()) emp_.illegalities += " 3+ 12 Hr Duty on" + items + "+";
  }

  // The duty-period rules (old rules) or the fatigue rules run here, between the long-duty check and the
  // 192-hour check that reads the dutyRecords they rebuild.
  void DutyRulesStep(DutyRuleSet rules) {
    int e = static_cast<int>(&emp_ - &doc_.employees[0]);
    if (rules == DutyRuleSet::kOld)
      RunDutyPeriodRules(doc_, e, carsText_);
    else
      RunFatigueRules(doc_, e, carsText_);
  }

  void Duty28() {
    std::array<bool, kDaySlots> marked{};
    int lastDay = std::min(doc_.dayCount + 5, kDaySlots - 1);
    for (int d = 0; d <= lastDay; ++d)
      if (kPrev + d < static_cast<int>(emp_.dutyRecords.size()) &&
          emp_.dutyRecords[kPrev + d][2] > kDuty28Limit)
        marked[d] = true;
    // Every marked day gets its mark; the list ends at the first carried-out day.
    std::string items;
    bool listEnded = false;
    for (int d = 0; d <= lastDay; ++d) {
      if (!marked[d]) continue;
      Illegal(d);
      if (listEnded) continue;
      if (d >= doc_.dayCount) {
        items += " C/O.";
        listEnded = true;
        continue;
      }
      items += DayItem(doc_, d);
    }
    if (!items.empty()) emp_.illegalities += " 192h+/28d On" + items + "+";
  }

  void ConsecutiveDaysOn() {
    std::array<int32_t, kTimeline> worked{};
    for (int t = 24; t <= 37; ++t) worked[t] = emp_.prevDay[t][kPrevWorked];
    for (int i = 0; i < month_; ++i) {
      int t = kPrev + i;
      if (const TPair* q = PairingAt(i)) {
        for (int k = 0, n = DaysOnSpan(*q); k < n && t + k < kTimeline; ++k) worked[t + k] = 1;
      } else if (CodeAt(i)) {
        if (Detail(i, kDetailReserve)) {
          worked[t] = 2;
          if (Detail(i, kDetailStart) + Detail(i, kDetailDuration) > kNextDayEarly) worked[t + 1] = 2;
        } else if (Detail(i, kDetailContainsDuty)) {
          worked[t] = 1;
        }
      }
    }
    std::array<bool, kTimeline> warn{}, exc{};
    int run = 0;
    for (int t = 24; t <= 69; ++t) {
      if (worked[t] == 0) {
        run = 0;
        continue;
      }
      if (++run >= kPilotDaysOnWarn) {
        warn[t] = true;
        if (t >= kPrev) {
          Warn(t - kPrev);
          run = 0;
        }
      }
    }
    int reserveRun = 0;
    for (int t = 24; t <= 61; ++t) {
      if (worked[t] != 2) {
        reserveRun = 0;
        continue;
      }
      ++reserveRun;
      bool early = (reserveRun == 5 && (worked[t + 1] || worked[t + 2] || worked[t - 5] || worked[t - 6])) ||
                   (reserveRun == 6 && (worked[t + 1] || worked[t + 2] || worked[t - 6] || worked[t - 7]));
      if (early) {
        warn[t + 1] = true;
        if (t >= kPrev - 1) Warn(t + 1 - kPrev);
      }
      if (reserveRun > kReserveDaysOnLimit) {
        exc[t] = true;
        if (t >= kPrev) {
          Illegal(t - kPrev);
          reserveRun = 0;
        }
      }
    }
    emp_.warnings += ConDaysMessage(warn);
    emp_.illegalities += ConDaysMessage(exc);
  }

  std::string ConDaysMessage(const std::array<bool, kTimeline>& marks) const {
    std::string items;
    char buf[48];
    for (int t = 29; t <= 69; ++t) {
      if (!marks[t]) continue;
      if (t < kPrev) {
        const DayDate& date = doc_.prevDate[t];
        std::snprintf(buf, sizeof buf, t == kPrev - 1 ? " <- %d %s " : " %d %s ", date.day,
                      MonthCode(date.month).c_str());
        items += buf;
        continue;
      }
      int d = t - kPrev;
      if (d >= doc_.dayCount) {
        items += " NextMonth.";
        break;
      }
      items += DayItem(doc_, d);
    }
    if (items.empty()) return "";
    return " Con Days On" + items + "+";
  }

  void ReserveMix() {
    enum Type { kNone, kA, kB, kE };
    auto prevType = [&](int slot, bool bWithBR) {
      const std::string& c = emp_.prevDayCode[slot];
      if (c == "RB " || c == "RSB" || (bWithBR && (c == "BR " || c == "LRB"))) return kB;
      if (c == "RA " || c == "RSA" || c == "AR " || c == "LRA") return kA;
      if (c == "RE " || c == "RSE" || c == "ER " || c == "LRE") return kE;
      return kNone;
    };
    Type last = prevType(kPrev - 1, false);
    int gap = 0;
    if (last == kNone) {
      last = prevType(kPrev - 2, true);
      gap = 1;
    }
    if (last == kNone) {
      const std::string& c = emp_.prevDayCode[kPrev - 3];
      if (c == "RB " || c == "RSB" || c == "BR " || c == "LRB") last = kB;
      gap = 2;
    }
    std::array<bool, kDaySlots> marked{};
    for (int i = 0; i < month_; ++i) {
      const std::string& c = emp_.dayCompanyCode[i];
      // Every reserve code is two letters: other codes are passed over without comparing.
      Type type = c.size() != 2            ? kNone
                  : c == "RA" || c == "AR" ? kA
                  : c == "RB" || c == "BR" ? kB
                  : c == "RE" || c == "ER" ? kE
                                           : kNone;
      if (type == kNone) {
        ++gap;
        continue;
      }
      if (type == kA && last == kB && gap < 2) marked[i] = true;
      if (type == kB && (last == kA || last == kE) && gap < 2) marked[i] = true;
      if (type == kE && ((last == kA && gap == 0) || (last == kB && gap < 2))) marked[i] = true;
      last = type;
      gap = 0;
    }
    AddExceptionDays(" RA RB RE Mix On", marked, month_);
  }

  void CheckPilotCredit() {
    int32_t sum = emp_.creditCarriedIn;
    for (int i = 0; i < month_; ++i) {
      const TPair* q = PairingAt(i);
      if (!q) continue;
      if (i + q->length > doc_.dayCount) {
        for (int k = 0; k < doc_.dayCount - i && k < TPair::kDays; ++k) sum += q->dayCredit[k];
      } else {
        sum += q->credit;
      }
    }
    if (sum > doc_.checkPilotMax)
      emp_.illegalities += "Check Pilot Pair Credit > " + FormatTime(doc_.checkPilotMax, false, true) + "+";
  }

  void AirportQualification(std::string_view airport, std::string_view title) {
    bool first = true;
    for (int i = 0; i < month_; ++i) {
      const TPair* q = PairingAt(i);
      if (!q || !Contains(q->listingText, airport)) continue;
      Illegal(i);
      if (first) emp_.illegalities += title;
      first = false;
      emp_.illegalities += DayItem(doc_, i) + "+";
    }
  }

  void UsaPairing() {
    std::array<bool, kDaySlots> marked{};
    for (int i = 0; i < month_; ++i) {
      const TPair* q = PairingAt(i);
      if (q && Contains(q->listingText, "USA SEGMENT")) marked[i] = true;
    }
    AddExceptionDays(" USA Pairing on", marked, month_);
  }

  void CabinRest() {
    std::array<bool, kDaySlots> marked{};
    int32_t earliest = emp_.legalForCheckin, lastReport = 0;
    const auto& before = emp_.prevDay[kPrev - 1];
    bool chain = before[kPrevPairingStart] > kCabinChainStart && before[kPrevPairingTafb] > kCabinChainTafb &&
                 emp_.prevDay[kPrev][kPrevCredit] == 0;
    for (int i = 0; i <= last_; ++i) {
      int32_t base = i * kMinutesPerDay;
      if (const TPair* q = PairingAt(i)) {
        int32_t report = DstReport(doc_, lastReport, q->onTime + base);
        if (q->spillsOvernight) {
          if (chain) earliest -= kCabinChainRelief;
          chain = true;
        } else {
          chain = false;
        }
        if (report < earliest) marked[i] = true;
        earliest = q->onTime + base + q->tafb + kCabinRest;
        lastReport = report;
      } else if (CodeAt(i)) {
        bool reserve = Detail(i, kDetailReserve) != 0;
        int32_t start = Detail(i, kDetailStart) + base;
        chain = false;
        int32_t report;
        if (Detail(i, kDetailContainsDuty)) {
          report = DstReport(doc_, lastReport, start);
          if (!reserve && report < earliest) marked[i] = true;
          earliest = start + Detail(i, kDetailDuration) + kCabinRest;
        } else {
          report = start + kCabinRest;
          if (!reserve && report < earliest) marked[i] = true;
          earliest = start + Detail(i, kDetailDuration);
        }
        lastReport = report;
      }
    }
    for (int i = 0; i <= last_; ++i)
      if (marked[i]) Illegal(i);
    emp_.illegalities += DayListMessage(doc_, " Rest ", marked, 0, month_);
  }

  // Days worked by a cabin member: pairings over (onTime + tafb - 1) / 1440 + 1 days, duty codes.
  void MarkCabinWork(std::array<bool, kTimeline>& worked, int offset, bool codeNextDay) const {
    for (int i = 0; i < kDaySlots; ++i) {
      if (const TPair* q = PairingAt(i)) {
        int n = (q->onTime + q->tafb - 1) / kMinutesPerDay + 1;
        for (int k = 0; k < n && offset + i + k < kTimeline; ++k) worked[offset + i + k] = true;
      } else if (CodeAt(i) && Detail(i, kDetailContainsDuty)) {
        worked[offset + i] = true;
        if (codeNextDay && Detail(i, kDetailStart) + Detail(i, kDetailDuration) > kNextDayEarly &&
            offset + i + 1 < kTimeline)
          worked[offset + i + 1] = true;
      }
    }
  }

  void CabinDaysOnOff() {
    std::array<bool, kTimeline> worked{};
    for (int d = 0; d <= 4; ++d)
      if (emp_.prevDay[kPrev + d][kPrevWorked] != 0) worked[d] = true;
    MarkCabinWork(worked, 0, false);
    int workRun = 0, freeRun = 0;
    for (int s = kPrev - 1; s >= kPrev - 6 && emp_.prevDay[s][kPrevWorked] != 0; --s) ++workRun;
    for (int s = kPrev - 1; s >= kPrev - 6 && emp_.prevDay[s][kPrevWorked] == 0; --s) ++freeRun;
    bool strict = emp_.bidReserveOrLOA || emp_.belowLine;
    int w = workRun, f = freeRun - 1;
    std::array<bool, kDaySlots> marked{};
    for (int d = 0; d < kDaySlots; ++d) {
      if (!worked[d]) {
        w = 0;
        ++f;
        continue;
      }
      if (strict && f == 0) {
        marked[d] = true;
        w = 0;
      }
      ++w;
      if (strict && w > kCabinStrictDaysOnLimit) {
        marked[d] = true;
        w = 0;
      } else if (w > kCabinDaysOnLimit) {
        marked[d] = true;
        w = 0;
        int freeDay = d + 1;
        while (freeDay < kDaySlots && worked[freeDay]) ++freeDay;
        if (freeDay + 1 < kDaySlots && worked[freeDay + 1]) marked[freeDay] = true;
      }
      f = -1;
    }
    // Every marked day gets its mark; the list ends at the first carried-out day.
    std::string items;
    bool listEnded = false;
    for (int d = 0; d < kDaySlots; ++d) {
      if (!marked[d]) continue;
      Warn(d);
      if (listEnded) continue;
      if (d >= doc_.dayCount) {
        items += " C/Out.";
        listEnded = true;
        continue;
      }
      items += DayItem(doc_, d);
    }
    if (!items.empty()) emp_.warnings += "Con Days On/Off" + items + "+";
  }

  void FrenchPair() {
    std::array<bool, kDaySlots> marked{};
    int e = static_cast<int>(&emp_ - &doc_.employees[0]);
    for (int i = 0; i < month_; ++i) {
      int32_t p = PairingIndexOn(doc_, emp_, i);
      if (p < 0) continue;
      const FrenchComplement french = CheckFrenchComplement(doc_, e, p, i);
      if (!french.holds && french.other == e) marked[i] = true;
    }
    AddExceptionDays(" French Pair ", marked, month_);
  }

  void FamPairing() {
    if (emp_.specialQual != 2) return;
    std::array<bool, kDaySlots> marked{};
    for (int i = 0; i < month_; ++i) {
      const TPair* q = PairingAt(i);
      if (q && Contains(q->listingText, "EXTRA FA ON")) {
        marked[i] = true;
        Warn(i);
      }
    }
    emp_.warnings += DayListMessage(doc_, "Fam Pairing in Block on", marked, 0, month_);
  }

  void ReducedBlockReserves() {
    auto prevRb = [&](int s) { return emp_.prevDayCode[s] == "RB " || emp_.prevDayCode[s] == "RSB"; };
    bool any = false;
    for (int s = 0; s < kPrev; ++s) any = any || prevRb(s);
    for (int i = 0; i < month_; ++i) any = any || emp_.dayCompanyCode[i] == "RB";
    if (!any) return;

    std::array<bool, kTimeline> worked{}, rb{};
    for (int t = 0; t <= 35; ++t)
      if (emp_.prevDay[t][kPrevWorked] != 0) worked[t] = true;
    for (int s = 0; s < kPrev; ++s) {
      if (!prevRb(s)) continue;
      rb[s] = true;
      worked[s + 1] = true;
    }
    MarkCabinWork(worked, kPrev, true);
    for (int i = 0; i < kDaySlots; ++i)
      if (emp_.dayCompanyCode[i] == "RB") rb[kPrev + i] = true;

    int end = std::min(doc_.dayCount + 30, kTimeline - 2);
    std::array<bool, kDaySlots> marked{};
    if (emp_.maxBlockOverride >= 1 && emp_.maxBlockOverride <= kReducedBlockMaxCredit) {
      int run = 0;
      for (int t = 20; t <= end; ++t) {
        if (rb[t]) {
          ++run;
          continue;
        }
        if (run == 1 && t >= kPrev && t - kPrev < kDaySlots) {
          marked[t - kPrev] = true;
          Illegal(t - kPrev);
        }
        run = 0;
      }
      emp_.illegalities +=
          DayListMessage(doc_, " RB Days Must be Grouped in 2s for Reduced Block on ", marked, 0, kDaySlots);
      return;
    }
    bool lastMonth = false;
    for (int t = 15; t <= end; ++t) {
      if (!rb[t] || rb[t - 1] || rb[t + 1]) continue;
      bool violation = false;
      for (int dir : {-1, 1}) {
        int free = 0;
        for (int u = t + dir; dir < 0 ? u >= 1 : u <= end; u += dir) {
          if (worked[u]) {
            if (free == 1) violation = true;
            free = 0;
          } else if (++free == 2) {
            break;
          }
        }
      }
      if (!violation) continue;
      if (t < kPrev) {
        lastMonth = true;
      } else if (t - kPrev < doc_.dayCount) {
        marked[t - kPrev] = true;
        Illegal(t - kPrev);
      }
    }
    std::string items = lastMonth ? " Last Month" : "";
    for (int d = 0; d < month_; ++d)
      if (marked[d]) items += DayItem(doc_, d);
    if (!items.empty())
      emp_.illegalities += " Must Have 2 Days Off before and after RB periods on" + items + "+";
  }

  Schedule& doc_;
  TPilot& emp_;
  std::array<int32_t, kDaySlots> hard_{};
  int last_ = 0;
  int month_ = 0;
  bool carsText_ = true;
};

}  // namespace

std::array<int32_t, kDaySlots> DayHardTime(const Schedule& doc, const TPilot& emp) {
  std::array<int32_t, kDaySlots> hard{};
  for (int i = 0; i < kDaySlots; ++i) {
    if (const TPair* q = PairingOn(doc, emp, i)) {
      for (int k = 0; k < q->length && k < TPair::kDays && i + k < kDaySlots; ++k)
        hard[i + k] += q->hardTime[k];
    } else if (IsCodeDay(emp, i)) {
      hard[i] += emp.dayDetail[i][kDetailHardTime];
    }
  }
  return hard;
}

namespace {

void CheckBlockInto(Schedule& doc, Ui& ui, int e, DutyRuleSet rules, bool carsText) {
  if (!doc.IsEmployeeRow(e)) return;
  TPilot& emp = doc.employees[e];
  if (emp.empNumber == -1) return;
  emp.illegalities.clear();
  emp.carsResults.clear();
  emp.warnings.clear();
  emp.dayIllegal.fill(0);
  emp.dayWarn.fill(0);
  Checker(doc, emp, carsText).Run(rules);
  // The predicted sleepiness follows the block as its current checks do. The checks of a moment (who-is-
  // legal, without the texts) leave the kept figures as they are.
  if (rules == DutyRuleSet::kCurrent && carsText) UpdateSleepiness(doc, emp);
  Ui::ChangeNote note;
  note.what = Ui::ChangeNote::Rows;
  note.rows = {e};
  ui.Changed(note);
}

}  // namespace

void CheckBlock(Schedule& doc, Ui& ui, int e, DutyRuleSet rules) {
  CheckBlockInto(doc, ui, e, rules, true);
}

void CheckBlockWithoutCarsText(Schedule& doc, Ui& ui, int e, DutyRuleSet rules) {
  CheckBlockInto(doc, ui, e, rules, false);
}

void SwapCheckResults(TPilot& emp, CheckResults& results) {
  std::swap(emp.illegalities, results.illegalities);
  std::swap(emp.carsResults, results.carsResults);
  std::swap(emp.warnings, results.warnings);
  std::swap(emp.dayIllegal, results.dayIllegal);
  std::swap(emp.dayWarn, results.dayWarn);
  std::swap(emp.dutyRecords, results.dutyRecords);
}

void CheckTwoCaptains(Schedule& doc, Ui& ui) {
  if (doc.crewType != kCaptains) return;
  int count = std::min<int>(doc.employeeCount, Schedule::kMaxEmployees);
  int days = MonthDays(doc);
  for (int e = 0; e < count; ++e) {
    TPilot& emp = doc.employees[e];
    if (Contains(emp.illegalities, "Both 60") || Contains(emp.illegalities, "Both MED"))
      CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
    if (emp.ageMedFlags == 0) continue;
    const char* result = nullptr;
    for (int d = 0; d < days; ++d) {
      int32_t p = PairingIndexOn(doc, emp, d);
      if (p < 0 || p <= doc.lastBasePairIndex) continue;
      int32_t number = doc.pairings[p].number;
      for (int j = 0; j < count; ++j) {
        if (j == e) continue;
        int32_t q = PairingIndexOn(doc, doc.employees[j], d);
        if (q < 0 || q > doc.lastBasePairIndex || doc.pairings[q].number != number) continue;
        int32_t mine = emp.ageMedFlags, theirs = doc.employees[j].ageMedFlags;
        bool both65 = (mine == 1 || mine == 3) && (theirs == 1 || theirs == 3);
        bool bothMed = (mine == 2 || mine == 3) && (theirs == 2 || theirs == 3);
        if (bothMed)
          result = "MED";
        else if (both65)
          result = "60";
        break;
      }
    }
    if (result) emp.illegalities += std::string(" Both ") + result + " on 2 Capt Pair+";
  }
}

int RepairAssignments(Schedule& doc, Ui& ui) {
  // Occurrences and blocks change outside the engine: its figures are recounted next time.
  doc.figures.Invalidate();
  for (int p = 0; p <= doc.lastPairIndex && p < Schedule::kMaxPairings; ++p) {
    for (int32_t& s : doc.pairings[p].daysOfOp) {
      if (s == kPairHeld)
        s = kPairOpen;
      else if (s == -kPairHeld)
        s = -kPairOpen;
    }
  }
  std::string text;
  int mended = 0;
  int count = std::min<int>(doc.employeeCount, Schedule::kMaxEmployees);
  int monthDays = MonthDays(doc);
  char buf[64];
  // Every day slot is looked at, the days after the month too: a pairing cannot start there (its day
  // table ends with the month), so a pairing index found there is mended like one that doesn't operate.
  for (int e = 0; e < count; ++e) {
    TPilot& emp = doc.employees[e];
    for (int d = 0; d < kDaySlots; ++d) {
      int32_t v = emp.dayAssign[d];
      if (v == kDayEmpty || v == kDayCode) continue;
      if (v < kDayCode || !doc.IsPairingIndex(v)) {
        emp.dayAssign[d] = kDayEmpty;
        text += "Error 100 Emp " + emp.name + " ";
        ++mended;
        continue;
      }
      if (d < monthDays) {
        int32_t& status = doc.pairings[v].daysOfOp[d];
        if (status == kPairOpen || status == -kPairOpen) {
          status = status < 0 ? -kPairHeld : kPairHeld;
          continue;
        }
      }
      emp.dayAssign[d] = kDayEmpty;
      std::snprintf(buf, sizeof buf, " Day %d", doc.dayDate[d].day);
      text += "Error 101 Emp " + emp.name + buf;
      ++mended;
    }
  }
  if (mended > 0) {
    text += " Errors Corrected OK to proceed";
    ui.Message(text, "Quillmarshal", Ui::Icon::Info);
  }
  return mended;
}

}  // namespace qm
