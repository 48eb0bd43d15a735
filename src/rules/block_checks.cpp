/*
 * Runs the legality checks on one employee's block and can also report each breach as a Finding. A
 * Checker walks the day assignments and the carried-in history. For each rule it marks dayIllegal
 * or dayWarn, appends " title days+" text to illegalities or warnings, and pushes Findings when a
 * sink is given. Cabin crew run their own five checks. Pilots run the rest in a fixed order: the
 * duty rule set runs after the long-duty check and before Duty28, which reads the dutyRecords it
 * rebuilds. CheckBlockInto clears the old results first, because every check appends.
 * BlockFindings runs it quietly with the kept results swapped out and back. The file also holds
 * the two-captain pairing check across employees and RepairAssignments, which rebuilds the
 * pairings' held/open day statuses from the assignments.
 */
#include "rules/block_checks.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rules/assignment_engine.h"
#include "rules/block_access.h"
#include "rules/contract_limits.h"
#include "rules/duty_periods.h"
#include "rules/fatigue_rules.h"
#include "rules/findings.h"
#include "rules/sleepiness.h"

namespace qm {

namespace {

constexpr int kTimeline = 100;  // work timeline positions: 0..30 before the month, 31 + d day index d
// The timeline offset: a day index d sits at position kPrev + d. prevDay slot kPrev - 1 is the day
// before the month, and slots from kPrev on overlap the month's first days.
constexpr int kPrev = kHistoryDays;

std::string DayItem(const Schedule& doc, int d) {
  std::string item(1, ' ');
  // A blank, then the date's day of the month. An index outside the day arrays gives 0.
  AppendNumber(item, d >= 0 && d < kDaySlots ? doc.dayDate[d].day : 0);
  return item;
}

// A message with " %d" items for the marked days in day order: empty when no day is marked.
template <typename Marks>
std::string DayListMessage(const Schedule& doc, std::string_view title, const Marks& marks, int firstDay,
                           int endDay) {
  // Example: marks on the days dated 3 and 7 give title + " 3 7+".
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
  // Whole days from the start day's midnight to the release. The remainder test adds the day the
  // release falls on only when that day's part reaches kWoclStart.
  int n = end / kMinutesPerDay;
  if (end % kMinutesPerDay >= kWoclStart) ++n;
  return n;
}

// The daylight-saving step of the rest checks: a report after the change, with the last report before it.
int32_t DstReport(const Schedule& doc, int32_t lastReport, int32_t report) {
  // Only the first report at or after the change minute is shifted, because the last report must
  // lie before it. Example: shift 60, change at 5000, last report 4000: a report at 5200 becomes
  // 5140, and the next report, with lastReport 5140, is not shifted.
  if (doc.dstShift != 0 && lastReport < doc.dstChangeMinute && doc.dstChangeMinute <= report)
    return report - doc.dstShift;
  return report;
}

bool IsNoDutyDayOffCode(const std::string& code) {
  // Exact matches without padding, unlike the three-character history codes read elsewhere.
  return code == "STT" || code == "VAC" || code == "GO" || code == "STA";
}

// Holds references to the schedule and the employee being checked. Run fills hard_, last_ and
// month_ once, and every check then reads those figures and appends to the employee's lists.
class Checker {
 public:
  Checker(Schedule& doc, TPilot& emp, bool carsText, Findings* sink)
      : doc_(doc), emp_(emp), carsText_(carsText), sink_(sink) {}

  // Set by the caller that wants them: the fatigue rules then hand out the duties the sleepiness model
  // reads from the timeline they build (left empty when the rules that ran build none).
  std::optional<std::vector<DutyTime>>* sleepinessDuties = nullptr;

  void Run(DutyRuleSet rules) {
    // Computed once, so the 28-day and 90-day hard-time checks read the same per-day sums.
    hard_ = DayHardTime(doc_, emp_);
    last_ = LastWalkDay(doc_);
    month_ = std::clamp(doc_.dayCount, 0, kDaySlots);
    // Cabin crew return after their own checks, so none of the pilot checks below apply to them.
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
    // The last four checks depend on employee flags: check-pilot credit, two airport
    // qualifications and the USA-segment pairing for age flags 1 or 3.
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
    // Out-of-range days are ignored, so callers can pass days worked out from timeline positions
    // without checking them.
    if (d >= 0 && d < kDaySlots) emp_.dayIllegal[d] = 1;
  }
  void Warn(int d) {
    if (d >= 0 && d < kDaySlots) emp_.dayWarn[d] = 1;
  }

  // A finding for the sink (only called when one is given). `maximum`: the limit is the most allowed,
  // otherwise the least.
  struct Figures {
    FindingUnit unit = FindingUnit::kNone;
    int64_t actual = 0, limit = 0;
    bool maximum = true;
    // Used only when the limit is a minimum.
    int64_t allowance = 0;  // how far below a minimum this case may go
  };
  void Find(std::string_view rule, FindingKind kind, int day, int first, int last, Figures fig,
            int32_t from = kNoMoment, int32_t to = kNoMoment) {
    Finding f;
    f.rule = rule;
    f.kind = kind;
    f.unit = fig.unit;
    f.day = day;
    f.first = first;
    f.last = last;
    f.actual = fig.actual;
    f.limit = fig.limit;
    // For a maximum the margin is limit - actual, negative when over. For a minimum it is actual -
    // (limit - allowance). Example: a minimum rest of 600 with an allowance of 60 and an actual
    // 570 gives 570 - 540 = 30.
    f.margin = fig.maximum ? fig.limit - fig.actual : fig.actual - (fig.limit - fig.allowance);
    f.allowance = fig.allowance;
    f.from = from;
    f.to = to;
    // The day's pairing index, or -1 for days that hold none (and for days outside the month such
    // as negative ones).
    f.pairing = PairingIndexOn(doc_, emp_, day);
    sink_->push_back(f);
  }

  // Pilot rest: each duty against the earliest legal report left by the one before it.
  void PilotRest() {
    std::array<bool, kDaySlots> exc{}, warn{};
    // earliest is the first legal report time, in minutes from day 0's midnight. lastRequired is
    // the rest the last duty needed, and it sets the assumed report of a following no-duty day
    // off.
    int32_t earliest = emp_.legalForCheckin, lastRequired = kPilotMinRest, lastReport = 0;
    // For the findings: the end of the duty before (the rest runs from it) and the day it ended.
    int32_t restFrom = emp_.legalForCheckin - kPilotMinRest;
    auto findRest = [&](int i, bool exception, int32_t report, int32_t limit, int32_t allowance = 0) {
      if (!sink_) return;
      // Floor division for negative minutes: -1 and -1440 give day -1, -1441 gives -2.
      int fromDay = restFrom >= 0 ? restFrom / kMinutesPerDay : -1 - (-restFrom - 1) / kMinutesPerDay;
      Find("rest.pilot", exception ? FindingKind::kException : FindingKind::kWarning, i, fromDay, i,
           {FindingUnit::kMinutes, report - restFrom, limit, false, allowance}, restFrom, report);
    };
    for (int i = 0; i <= last_; ++i) {
      int32_t base = i * kMinutesPerDay;
      if (const TPair* q = PairingAt(i)) {
        // The rest needed is the larger of kPilotMinRest and the pairing's own restAfter. The
        // warning band sits kRestWarnMargin above it.
        int32_t required = kPilotMinRest, noWarn = kPilotMinRest + kRestWarnMargin;
        if (q->restAfter > kPilotMinRest) {
          required = q->restAfter;
          noWarn = required + kRestWarnMargin;
        }
        int32_t report = DstReport(doc_, lastReport, q->onTime + base);
        if (report < earliest) {
          exc[i] = true;
          findRest(i, true, report, earliest - restFrom);
        } else if (report < earliest + noWarn - required) {
          warn[i] = true;
          findRest(i, false, report, earliest + noWarn - required - restFrom);
        }
        // The next earliest is built from the unshifted report time plus tafb, not from the
        // DST-shifted report.
        earliest = q->onTime + base + q->tafb + required;
        restFrom = q->onTime + base + q->tafb;
        lastRequired = required;
        lastReport = report;
      } else if (CodeAt(i)) {
        bool reserve = Detail(i, kDetailReserve) != 0;
        int32_t start = Detail(i, kDetailStart) + base;
        if (Detail(i, kDetailContainsDuty)) {
          int32_t report = DstReport(doc_, lastReport, start);
          if (report < earliest) {
            // A reserve duty may report up to kReserveEarlyReport early. The grace does not apply
            // on day 0 when the last history day's worked value is 2.
            bool noGrace = !reserve || (i == 0 && emp_.prevDay[kPrev - 1][kPrevWorked] == 2);
            if (noGrace || report < earliest - kReserveEarlyReport) {
              exc[i] = true;
              findRest(i, true, report, earliest - restFrom, noGrace ? 0 : kReserveEarlyReport);
            }
          } else if (!reserve && report < earliest + kRestWarnMargin) {
            warn[i] = true;
            findRest(i, false, report, earliest + kRestWarnMargin - restFrom);
          }
          lastRequired = reserve ? kReserveRest : kPilotMinRest;
          earliest = start + Detail(i, kDetailDuration) + lastRequired;
          restFrom = start + Detail(i, kDetailDuration);
          lastReport = report;
        } else {
          // For the four no-duty day-off codes the report is taken as the day's midnight plus the
          // last rest needed plus kDayOffRestExtra. Other no-duty codes report at start +
          // kPilotMinRest.
          int32_t report = IsNoDutyDayOffCode(emp_.dayCode[i]) ? base + lastRequired + kDayOffRestExtra
                                                               : start + kPilotMinRest;
          // Reserve no-duty codes are never flagged here, but they still move earliest on.
          if (!reserve && report < earliest) {
            exc[i] = true;
            findRest(i, true, report, earliest - restFrom);
          }
          earliest = start + Detail(i, kDetailDuration);
          restFrom = earliest;
          // The code ends with no rest owed, so a following no-duty day-off code adds only
          // kDayOffRestExtra.
          lastRequired = 0;
          lastReport = report;
        }
      }
    }
    std::string excItems, warnItems;
    for (int i = 0; i <= last_; ++i) {
      // On a day with both marks the exception wins, and the day gets no warning mark.
      if (!exc[i] && !warn[i]) continue;
      std::string item = DayItem(doc_, i);
      // Days past the month's end get ">" after their date.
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
    // Starts from the units carried in from before the month.
    int32_t total = emp_.fatigueUnitsIn;
    // since is set to the current day whenever the total is 0 at its start, so it names the first
    // day counted.
    int since = -1;  // the first day counted in the total (-1: carried in)
    for (int i = 0; i < month_; ++i) {
      if (total == 0) since = i;
      if (const TPair* q = PairingAt(i)) {
        total += q->fatUnits;
        // Marks every day the pairing covers, so its later free-looking days do not reset the
        // total at 660.
        for (int k = 0, n = DaysOnSpan(*q); k < n && i + k < kDaySlots; ++k) on[i + k] = true;
      } else if (CodeAt(i)) {
        // Duty codes add their duration as units, and no-duty codes end the run.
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
        if (sink_)
          Find("fatigue.units", FindingKind::kException, i, since, i,
               {FindingUnit::kUnits, total, kFatigueUnitLimit, true});
        // Reset after an exceedance, so the next mark needs a fresh total over the limit.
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
    // Example: marks on the month's last day and on the two days after it list that date and one
    // carryOut text, and all three days still get dayIllegal.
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
    // The hard time at timeline position x. In-month days come from hard_, and history slots
    // prevDay[kPrev + x] are added for x below 5, which also covers the first five days of the
    // month that the history overlaps.
    auto hard = [&](int x) {
      int32_t h = 0;
      if (x >= 0 && x <= lastDay) h += hard_[x];
      if (x < 5 && x >= -kPrev) h += emp_.prevDay[kPrev + x][kPrevHardTime];
      return h;
    };
    // Running sums over x = -27..lastDay (wrapping like the int32 sum of each window would).
    std::array<uint32_t, kDaySlots + 28> sums{};
    // Prefix sums with an offset of 28: sums[x + 28] holds hard(-27..x) and sums[0] is 0. Unsigned
    // arithmetic makes any wraparound defined.
    for (int x = -27; x <= lastDay; ++x) sums[x + 28] = sums[x + 27] + static_cast<uint32_t>(hard(x));
    for (int d = 0; d <= lastDay; ++d) {
      // The 28-day window ending at d, hard(d - 27..d). For d = 0 that is sums[28] - sums[0], the
      // 27 history days and day 0.
      const auto sum = static_cast<int32_t>(sums[d + 28] - sums[d]);
      if (sum > kHard28Limit) {
        marked[d] = true;
        if (sink_)
          Find("hard.28d", FindingKind::kException, d, d - 27, d, {FindingUnit::kMinutes, sum, kHard28Limit});
      }
    }
    AddCarryOutList(" 112+ Hours Hard in 28 on", marked, lastDay, " C/Out");
  }

  void HardTime90() {
    // Skipped unless the 89-day history text has its full length.
    if (emp_.last89HardText.size() < TPilot::kLast89TextLength) return;
    std::array<bool, kDaySlots> marked{};
    int lastDay = std::min(doc_.dayCount + 5, kDaySlots - 1);
    auto hard = [&](int x) {
      constexpr int kDays89 = static_cast<int>(std::tuple_size_v<decltype(TPilot::last89Hard)>);
      // Negative x reads the 89-day history from its end: x = -1 is its last entry. Positions
      // before it count as 0.
      if (x < 0) return x >= -kDays89 ? emp_.last89Hard[kDays89 + x] : 0;
      int32_t h = hard_[x];
      // History slots are added for x up to 5, so the first six days can gain both in-month and
      // history hard time.
      if (x <= 5) h += emp_.prevDay[kPrev + x][kPrevHardTime];
      return h;
    };
    // Running sums over x = -89..lastDay (wrapping like the int32 sum of each window would).
    std::array<uint32_t, kDaySlots + 90> sums{};
    // Same prefix-sum scheme with an offset of 90: the window for day d is hard(d - 89..d).
    for (int x = -89; x <= lastDay; ++x) sums[x + 90] = sums[x + 89] + static_cast<uint32_t>(hard(x));
    for (int d = 0; d <= lastDay; ++d) {
      const auto sum = static_cast<int32_t>(sums[d + 90] - sums[d]);
      if (sum > kHard90Limit) {
        marked[d] = true;
        if (sink_)
          Find("hard.90d", FindingKind::kException, d, d - 89, d, {FindingUnit::kMinutes, sum, kHard90Limit});
      }
    }
    AddCarryOutList(" 300+ Hours Hard in 90 on", marked, lastDay, " C/Out");
  }

  void LongDuties() {
    constexpr int kPositions = 69;
    std::array<bool, kPositions> has{}, periodStart{}, marked{};
    std::array<int32_t, kPositions> start{}, length{};
    // Starts far enough back that the first pairing found always opens a new period.
    int32_t prevEnd = -2 * kMinutesPerDay;
    // A later contribution to a position replaces the earlier one.
    auto contribute = [&](int t, int32_t s, int32_t len) {
      if (t < 0 || t >= kPositions) return;
      has[t] = true;
      start[t] = s;
      length[t] = len;
    };
    // History slots 0..44 are scanned. A pairing that starts more than kNewPeriodGap after the
    // previous one ends opens a new period, and each of its worked days adds that day's duty start
    // and time on duty.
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
        // Month pairings follow the same period rule. Each of their days with hard time adds that
        // day's start and duty time at its own position.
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
    std::array<int8_t, kPositions> runFirst{};  // for the findings: where each marked run began
    int first = 0;
    for (int t = 0; t < kPositions; ++t) {
      if (periodStart[t]) count = 0;
      if (!has[t]) continue;
      if (count == 0) first = t;
      int32_t begin = t * kMinutesPerDay + start[t];
      int32_t end = begin + length[t];
      // Each long duty extends the run. A shorter duty resets the run when it comes after a gap or
      // before the run reaches kLongDutyRunLimit. Once the run has reached that limit, the next
      // duty of any length in the same period raises it past the limit and marks its position.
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
        // Kept so the finding can name where the marked run began.
        runFirst[t] = static_cast<int8_t>(first);
        count = 0;
      }
    }
    std::string items;
    bool lastMonth = false;
    for (int t = 0; t < kPositions; ++t) {
      if (!marked[t]) continue;
      // Every mark before the month is listed only once, as " Last Month".
      if (t < kPrev) {
        if (!lastMonth) items += " Last Month";
        lastMonth = true;
        continue;
      }
      int d = t - kPrev;
      Illegal(d);
      if (sink_)
        Find("duty.12h-run", FindingKind::kException, d, runFirst[t] - kPrev, d,
             {FindingUnit::kCount, kLongDutyRunLimit + 1, kLongDutyRunLimit});
      // The loop stops at the first mark past the month, so any later marks get neither dayIllegal
      // nor a finding.
      if (d >= doc_.dayCount) {
        items += " C/O";
        break;
      }
      items += DayItem(doc_, d);
    }
    // The findings for the pre-month marks use negative days relative to day 0.
    if (sink_ && lastMonth) {
      // The marks before the month, which the message names only as " Last Month".
      for (int t = 0; t < kPrev; ++t)
        if (marked[t])
          Find("duty.12h-run", FindingKind::kException, t - kPrev, runFirst[t] - kPrev, t - kPrev,
               {FindingUnit::kCount, kLongDutyRunLimit + 1, kLongDutyRunLimit});
    }
    if (!items.empty()) emp_.illegalities += " 3+ 12 Hr Duty on" + items + "+";
  }

  // The duty-period rules (old rules) or the fatigue rules run here, between the long-duty check and the
  // 192-hour check that reads the dutyRecords they rebuild.
  void DutyRulesStep(DutyRuleSet rules) {
    // The index comes from the pointer difference, so emp_ must be an element of doc_.employees.
    int e = static_cast<int>(&emp_ - &doc_.employees[0]);
    if (rules == DutyRuleSet::kOld)
      RunDutyPeriodRules(doc_, e, carsText_, sink_);
    else
      RunFatigueRules(doc_, e, carsText_, sink_, sleepinessDuties ? &sleepinessDuties->emplace() : nullptr);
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
      if (sink_)
        Find("duty.192h-28d", FindingKind::kException, d, d - 27, d,
             {FindingUnit::kMinutes, emp_.dutyRecords[kPrev + d][2], kDuty28Limit});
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
    // Worked values: 0 free, 1 duty, 2 reserve.
    std::array<int32_t, kTimeline> worked{};
    // History positions 24..37 are copied, which reach into the first days of the month.
    for (int t = 24; t <= 37; ++t) worked[t] = emp_.prevDay[t][kPrevWorked];
    for (int i = 0; i < month_; ++i) {
      int t = kPrev + i;
      if (const TPair* q = PairingAt(i)) {
        // Pairing days are set to 1 and override any reserve mark already on them.
        for (int k = 0, n = DaysOnSpan(*q); k < n && t + k < kTimeline; ++k) worked[t + k] = 1;
      } else if (CodeAt(i)) {
        if (Detail(i, kDetailReserve)) {
          worked[t] = 2;
          // A reserve that ends after kNextDayEarly also counts the next day as reserve.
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
      // Inside the month, the run restarts after each warning. Before the month it does not, so
      // every further history day in the run warns again.
      if (++run >= kPilotDaysOnWarn) {
        warn[t] = true;
        if (sink_)
          Find("days-on.consecutive", FindingKind::kWarning, t - kPrev, t - run + 1 - kPrev, t - kPrev,
               {FindingUnit::kDays, run, kPilotDaysOnWarn - 1});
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
      // On the 5th or 6th reserve day of a run, a warning goes on the day after when either of the
      // two days after the run, or either of the two days just before it, is worked.
      bool early = (reserveRun == 5 && (worked[t + 1] || worked[t + 2] || worked[t - 5] || worked[t - 6])) ||
                   (reserveRun == 6 && (worked[t + 1] || worked[t + 2] || worked[t - 6] || worked[t - 7]));
      if (early) {
        warn[t + 1] = true;
        if (sink_) {
          // Free days right after the run and right before it (0, 1 or 2), the fewer of the two.
          int after = worked[t + 1] ? 0 : worked[t + 2] ? 1 : 2;
          int b = t - reserveRun;
          // b is the position just before the run's first day.
          int before = worked[b] ? 0 : worked[b - 1] ? 1 : 2;
          Find("days-on.reserve-rest", FindingKind::kWarning, t + 1 - kPrev, t - reserveRun + 1 - kPrev,
               t - kPrev, {FindingUnit::kDays, std::min(after, before), 2, false});
        }
        // Allows t = kPrev - 1, so a run ending the day before the month marks day 0.
        if (t >= kPrev - 1) Warn(t + 1 - kPrev);
      }
      // An exception when the reserve run passes kReserveDaysOnLimit. Inside the month the run
      // restarts after it.
      if (reserveRun > kReserveDaysOnLimit) {
        exc[t] = true;
        if (sink_)
          Find("days-on.reserve", FindingKind::kException, t - kPrev, t - reserveRun + 1 - kPrev, t - kPrev,
               {FindingUnit::kDays, reserveRun, kReserveDaysOnLimit});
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
        // Pre-month marks show the history date and month code, and the day just before the month
        // is led by " <- ".
        std::snprintf(buf, sizeof buf, t == kPrev - 1 ? " <- %d %s " : " %d %s ", date.day,
                      MonthCode(date.month).c_str());
        items += buf;
        continue;
      }
      int d = t - kPrev;
      // The first mark past the month ends the list with " NextMonth.".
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
      // History codes are three characters, padded with a blank. BR and LRB count as B only when
      // bWithBR is set.
      if (c == "RB " || c == "RSB" || (bWithBR && (c == "BR " || c == "LRB"))) return kB;
      if (c == "RA " || c == "RSA" || c == "AR " || c == "LRA") return kA;
      if (c == "RE " || c == "RSE" || c == "ER " || c == "LRE") return kE;
      return kNone;
    };
    // The last reserve kind comes from the day before the month (gap 0). If there is none, it
    // comes from two days before (gap 1, BR/LRB counted as B), and if still none, from three days
    // before (gap 2), B kinds only.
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
      // Days without a reserve code add to the gap since the last reserve day.
      if (type == kNone) {
        ++gap;
        continue;
      }
      // Example: RB on day 3 and RA on day 5 give gap 1, so day 5 is marked. E is marked only
      // right after A (gap 0), or within one day of B.
      if (type == kA && last == kB && gap < 2) marked[i] = true;
      if (type == kB && (last == kA || last == kE) && gap < 2) marked[i] = true;
      if (type == kE && ((last == kA && gap == 0) || (last == kB && gap < 2))) marked[i] = true;
      if (sink_ && marked[i])
        Find("reserve.mix", FindingKind::kException, i, i - gap - 1, i,
             {FindingUnit::kDays, gap, type == kE && last == kA ? 1 : 2, false});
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
      // A pairing that runs past the month adds only its per-day credit for the days inside. A
      // three-day pairing starting on the month's last day adds dayCredit[0] alone.
      if (i + q->length > doc_.dayCount) {
        for (int k = 0; k < doc_.dayCount - i && k < TPair::kDays; ++k) sum += q->dayCredit[k];
      } else {
        sum += q->credit;
      }
    }
    if (sum > doc_.checkPilotMax && sink_)
      Find("credit.check-pilot", FindingKind::kException, kNoFindingDay, 0, month_ - 1,
           {FindingUnit::kMinutes, sum, doc_.checkPilotMax});
    if (sum > doc_.checkPilotMax)
      emp_.illegalities += "Check Pilot Pair Credit > " + FormatTime(doc_.checkPilotMax, false, true) + "+";
  }

  void AirportQualification(std::string_view airport, std::string_view title) {
    // Any airport other than "YTZ" uses the YCG rule name.
    const std::string_view rule = airport == "YTZ" ? "qual.ytz" : "qual.ycg";
    bool first = true;
    for (int i = 0; i < month_; ++i) {
      const TPair* q = PairingAt(i);
      if (!q || !Contains(q->listingText, airport)) continue;
      Illegal(i);
      if (sink_) Find(rule, FindingKind::kException, i, i, i, {});
      // The title is written once, and each day follows with its own "+".
      if (first) emp_.illegalities += title;
      first = false;
      emp_.illegalities += DayItem(doc_, i) + "+";
    }
  }

  void UsaPairing() {
    std::array<bool, kDaySlots> marked{};
    for (int i = 0; i < month_; ++i) {
      const TPair* q = PairingAt(i);
      if (q && Contains(q->listingText, "USA SEGMENT")) {
        marked[i] = true;
        if (sink_) Find("qual.usa-65", FindingKind::kException, i, i, i, {});
      }
    }
    AddExceptionDays(" USA Pairing on", marked, month_);
  }

  void CabinRest() {
    std::array<bool, kDaySlots> marked{};
    int32_t earliest = emp_.legalForCheckin, lastReport = 0;
    const auto& before = emp_.prevDay[kPrev - 1];
    // The chain starts true when the day before the month holds a pairing that starts after
    // kCabinChainStart with tafb over kCabinChainTafb, and the history's kPrev slot holds no
    // credit.
    bool chain = before[kPrevPairingStart] > kCabinChainStart && before[kPrevPairingTafb] > kCabinChainTafb &&
                 emp_.prevDay[kPrev][kPrevCredit] == 0;
    int32_t restFrom = emp_.legalForCheckin - kCabinRest;  // for the findings: the end of the duty before
    auto findRest = [&](int i, int32_t report) {
      if (!sink_) return;
      int fromDay = restFrom >= 0 ? restFrom / kMinutesPerDay : -1 - (-restFrom - 1) / kMinutesPerDay;
      Find("rest.cabin", FindingKind::kException, i, fromDay, i,
           {FindingUnit::kMinutes, report - restFrom, earliest - restFrom, false}, restFrom, report);
    };
    for (int i = 0; i <= last_; ++i) {
      int32_t base = i * kMinutesPerDay;
      if (const TPair* q = PairingAt(i)) {
        int32_t report = DstReport(doc_, lastReport, q->onTime + base);
        // An overnight pairing that follows another overnight pairing has its earliest report
        // lowered by kCabinChainRelief before the comparison. Any other pairing breaks the chain.
        if (q->spillsOvernight) {
          if (chain) earliest -= kCabinChainRelief;
          chain = true;
        } else {
          chain = false;
        }
        if (report < earliest) {
          marked[i] = true;
          findRest(i, report);
        }
        earliest = q->onTime + base + q->tafb + kCabinRest;
        restFrom = q->onTime + base + q->tafb;
        lastReport = report;
      } else if (CodeAt(i)) {
        bool reserve = Detail(i, kDetailReserve) != 0;
        int32_t start = Detail(i, kDetailStart) + base;
        chain = false;
        int32_t report;
        if (Detail(i, kDetailContainsDuty)) {
          report = DstReport(doc_, lastReport, start);
          // Reserve codes are never flagged, with or without duty.
          if (!reserve && report < earliest) {
            marked[i] = true;
            findRest(i, report);
          }
          earliest = start + Detail(i, kDetailDuration) + kCabinRest;
          restFrom = start + Detail(i, kDetailDuration);
        } else {
          report = start + kCabinRest;
          if (!reserve && report < earliest) {
            marked[i] = true;
            findRest(i, report);
          }
          earliest = start + Detail(i, kDetailDuration);
          restFrom = earliest;
        }
        lastReport = report;
      }
    }
    // Every marked day through last_ gets dayIllegal, but the message lists only days inside the
    // month.
    for (int i = 0; i <= last_; ++i)
      if (marked[i]) Illegal(i);
    emp_.illegalities += DayListMessage(doc_, " Rest ", marked, 0, month_);
  }

  // Days worked by a cabin member: pairings over (onTime + tafb - 1) / 1440 + 1 days, duty codes.
  void MarkCabinWork(std::array<bool, kTimeline>& worked, int offset, bool codeNextDay) const {
    for (int i = 0; i < kDaySlots; ++i) {
      if (const TPair* q = PairingAt(i)) {
        // The -1 keeps a release exactly at midnight from counting the next day: onTime 0 with
        // tafb 1440 gives 1 day.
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
    // Positions 0..4 come from the history slots that overlap the month's start. The offset 0
    // below makes each position equal to a day index.
    for (int d = 0; d <= 4; ++d)
      if (emp_.prevDay[kPrev + d][kPrevWorked] != 0) worked[d] = true;
    MarkCabinWork(worked, 0, false);
    int workRun = 0, freeRun = 0;
    // workRun counts the worked history days that end the day before the month, and freeRun the
    // free ones, each at most 6.
    for (int s = kPrev - 1; s >= kPrev - 6 && emp_.prevDay[s][kPrevWorked] != 0; --s) ++workRun;
    for (int s = kPrev - 1; s >= kPrev - 6 && emp_.prevDay[s][kPrevWorked] == 0; --s) ++freeRun;
    bool strict = emp_.bidReserveOrLOA || emp_.belowLine;
    // f counts the free days since the last worked day, minus one, so at a worked day f == 0 means
    // exactly one day off before it. Starting at freeRun - 1 keeps that true across the month's
    // start.
    int w = workRun, f = freeRun - 1;
    std::array<bool, kDaySlots> marked{};
    for (int d = 0; d < kDaySlots; ++d) {
      if (!worked[d]) {
        w = 0;
        ++f;
        continue;
      }
      // Strict members (reserve or LOA bid, or below line) get a warning for a single day off, and
      // their run restarts.
      if (strict && f == 0) {
        marked[d] = true;
        if (sink_)
          Find("days-off.cabin-single", FindingKind::kWarning, d, d - 1, d,
               {FindingUnit::kDays, 1, 2, false});
        w = 0;
      }
      ++w;
      if (strict && w > kCabinStrictDaysOnLimit) {
        marked[d] = true;
        if (sink_)
          Find("days-on.cabin", FindingKind::kWarning, d, d - w + 1, d,
               {FindingUnit::kDays, w, kCabinStrictDaysOnLimit});
        w = 0;
      } else if (w > kCabinDaysOnLimit) {
        marked[d] = true;
        if (sink_)
          Find("days-on.cabin", FindingKind::kWarning, d, d - w + 1, d,
               {FindingUnit::kDays, w, kCabinDaysOnLimit});
        w = 0;
        int freeDay = d + 1;
        while (freeDay < kDaySlots && worked[freeDay]) ++freeDay;
        if (freeDay + 1 < kDaySlots && worked[freeDay + 1]) {
          marked[freeDay] = true;
          if (sink_)
            Find("days-off.cabin-single", FindingKind::kWarning, freeDay, freeDay, freeDay + 1,
                 {FindingUnit::kDays, 1, 2, false});
        }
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
      // Marked only when the result says the complement does not hold and names this employee as
      // `other`.
      if (!french.holds && french.other == e) {
        marked[i] = true;
        if (sink_) Find("french.complement", FindingKind::kException, i, i, i, {});
      }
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
        if (sink_) Find("fam.pairing", FindingKind::kWarning, i, i, i, {});
        Warn(i);
      }
    }
    emp_.warnings += DayListMessage(doc_, "Fam Pairing in Block on", marked, 0, month_);
  }

  void ReducedBlockReserves() {
    auto prevRb = [&](int s) { return emp_.prevDayCode[s] == "RB " || emp_.prevDayCode[s] == "RSB"; };
    bool any = false;
    // The check is skipped when there is no RB day in the history or the month.
    for (int s = 0; s < kPrev; ++s) any = any || prevRb(s);
    for (int i = 0; i < month_; ++i) any = any || emp_.dayCompanyCode[i] == "RB";
    if (!any) return;

    std::array<bool, kTimeline> worked{}, rb{};
    for (int t = 0; t <= 35; ++t)
      if (emp_.prevDay[t][kPrevWorked] != 0) worked[t] = true;
    for (int s = 0; s < kPrev; ++s) {
      if (!prevRb(s)) continue;
      rb[s] = true;
      // The position after each RB history day is counted as worked.
      worked[s + 1] = true;
    }
    MarkCabinWork(worked, kPrev, true);
    for (int i = 0; i < kDaySlots; ++i)
      if (emp_.dayCompanyCode[i] == "RB") rb[kPrev + i] = true;

    // Clamped two positions short of the timeline so t + 1 can be read safely.
    int end = std::min(doc_.dayCount + 30, kTimeline - 2);
    std::array<bool, kDaySlots> marked{};
    // Reduced block (override 1..kReducedBlockMaxCredit): an RB run of exactly one day is illegal,
    // and the mark goes on the first day after it. Example: RB on day 4 alone marks day 5. The
    // days-off rule below is then skipped.
    if (emp_.maxBlockOverride >= 1 && emp_.maxBlockOverride <= kReducedBlockMaxCredit) {
      int run = 0;
      for (int t = 20; t <= end; ++t) {
        if (rb[t]) {
          ++run;
          continue;
        }
        if (run == 1 && t >= kPrev && t - kPrev < kDaySlots) {
          marked[t - kPrev] = true;
          if (sink_)
            Find("reserve.rb-pairs", FindingKind::kException, t - kPrev, t - 1 - kPrev, t - 1 - kPrev,
                 {FindingUnit::kDays, 1, 2, false});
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
      // Only single RB positions, with no RB on either side, are examined.
      if (!rb[t] || rb[t - 1] || rb[t + 1]) continue;
      bool violation = false;
      int workedAt = t;  // for the findings: the worked day after a single day off
      for (int dir : {-1, 1}) {
        int free = 0;
        // Each direction walks outward. One free day followed by a worked day is a violation, and
        // two free days in a row end that direction.
        for (int u = t + dir; dir < 0 ? u >= 1 : u <= end; u += dir) {
          if (worked[u]) {
            if (free == 1 && !violation) workedAt = u;
            if (free == 1) violation = true;
            free = 0;
          } else if (++free == 2) {
            break;
          }
        }
      }
      if (!violation) continue;
      // Marks past the month give no finding and no mark. Pre-month ones give a finding and the "
      // Last Month" text.
      if (sink_ && (t < kPrev || t - kPrev < doc_.dayCount))
        Find("reserve.rb-days-off", FindingKind::kException, t - kPrev, std::min(t, workedAt) - kPrev,
             std::max(t, workedAt) - kPrev, {FindingUnit::kDays, 1, 2, false});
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
  // Per-day hard time from DayHardTime, shared by the 28-day and 90-day windows.
  std::array<int32_t, kDaySlots> hard_{};
  int last_ = 0;
  int month_ = 0;
  bool carsText_ = true;
  Findings* sink_ = nullptr;
};

}  // namespace

std::array<int32_t, kDaySlots> DayHardTime(const Schedule& doc, const TPilot& emp) {
  std::array<int32_t, kDaySlots> hard{};
  for (int i = 0; i < kDaySlots; ++i) {
    if (const TPair* q = PairingOn(doc, emp, i)) {
      // A pairing's hard time is spread over its days from the start day. Overlapping assignments
      // add up.
      for (int k = 0; k < q->length && k < TPair::kDays && i + k < kDaySlots; ++k)
        hard[i + k] += q->hardTime[k];
    } else if (IsCodeDay(emp, i)) {
      hard[i] += emp.dayDetail[i][kDetailHardTime];
    }
  }
  return hard;
}

namespace {

void CheckBlockInto(Schedule& doc, Ui& ui, int e, DutyRuleSet rules, bool carsText, Findings* sink) {
  if (!doc.IsEmployeeRow(e)) return;
  TPilot& emp = doc.employees[e];
  // Rows with empNumber -1 are left as they are, and their old results are not cleared.
  if (emp.empNumber == -1) return;
  // Cleared first because every check appends to these lists and marks.
  emp.illegalities.clear();
  emp.carsResults.clear();
  emp.warnings.clear();
  emp.dayIllegal.fill(0);
  emp.dayWarn.fill(0);
  // The predicted sleepiness follows the block as its current checks do, from the timeline the fatigue rules
  // built (the checks read the block, they do not change what the timeline is built from). The checks of a
  // moment (who-is-legal, without the texts) leave the kept figures as they are.
  const bool sleepiness = rules == DutyRuleSet::kCurrent && carsText;
  std::optional<std::vector<DutyTime>> duties;
  Checker checker(doc, emp, carsText, sink);
  if (sleepiness) checker.sleepinessDuties = &duties;
  checker.Run(rules);
  if (sleepiness) {
    // Duties handed out by the fatigue rules are used when present. Otherwise the sleepiness is
    // computed from the schedule.
    if (duties) {
      UpdateSleepiness(emp, *duties);
    } else {
      UpdateSleepiness(doc, emp);
    }
  }
  Ui::ChangeNote note;
  note.what = Ui::ChangeNote::Rows;
  note.rows = {e};
  ui.Changed(note);
}

}  // namespace

void CheckBlock(Schedule& doc, Ui& ui, int e, DutyRuleSet rules) {
  CheckBlockInto(doc, ui, e, rules, true, nullptr);
}

void CheckBlock(Schedule& doc, Ui& ui, int e, DutyRuleSet rules, Findings& findings) {
  CheckBlockInto(doc, ui, e, rules, true, &findings);
}

void CheckBlockWithoutCarsText(Schedule& doc, Ui& ui, int e, DutyRuleSet rules) {
  CheckBlockInto(doc, ui, e, rules, false, nullptr);
}

Findings BlockFindings(Schedule& doc, int e) {
  Findings findings;
  if (!doc.IsEmployeeRow(e) || doc.employees[e].empNumber == -1) return findings;
  TPilot& emp = doc.employees[e];
  CheckResults kept;
  // The kept results move into `kept` and the quiet run writes into the emptied fields. The swap
  // back restores them, so the rebuilt dutyRecords and texts of that run are dropped.
  SwapCheckResults(emp, kept);
  SilentUi quiet;
  CheckBlockInto(doc, quiet, e, DutyRuleSet::kCurrent, false, &findings);
  SwapCheckResults(emp, kept);
  if (doc.crewType == kCaptains) {
    // The two-captain finding of e, read off the lists as they stand (the check appends to them).
    const bool both60 = Contains(emp.illegalities, "Both 60"),
               bothMed = Contains(emp.illegalities, "Both MED");
    if (both60 || bothMed) {
      Finding f;
      f.rule = bothMed ? "captains.two-med" : "captains.two-65";
      findings.push_back(f);
    }
  }
  return findings;
}

std::string DayFindingsStatus(Schedule& doc, int e, int d) {
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= kDaySlots) return "";
  if (!doc.employees[e].dayIllegal[d] && !doc.employees[e].dayWarn[d]) return "";  // nothing to explain
  return DayFindingsText(doc, e, BlockFindings(doc, e), d);
}

// A second call with the same results restores the employee, so calls come in pairs.
void SwapCheckResults(TPilot& emp, CheckResults& results) {
  std::swap(emp.illegalities, results.illegalities);
  std::swap(emp.carsResults, results.carsResults);
  std::swap(emp.warnings, results.warnings);
  std::swap(emp.dayIllegal, results.dayIllegal);
  std::swap(emp.dayWarn, results.dayWarn);
  std::swap(emp.dutyRecords, results.dutyRecords);
}

namespace {

void TwoCaptains(Schedule& doc, Ui& ui, int findingsFor, Findings* findings) {
  if (doc.crewType != kCaptains) return;
  int count = std::min<int>(doc.employeeCount, Schedule::kMaxEmployees);
  int days = MonthDays(doc);
  for (int e = 0; e < count; ++e) {
    TPilot& emp = doc.employees[e];
    // Re-running the check clears the old " Both ..." text, so it does not pile up before a new
    // one is appended.
    if (Contains(emp.illegalities, "Both 60") || Contains(emp.illegalities, "Both MED"))
      CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
    // Flags 1 or 3 count for the "60" case and 2 or 3 for "MED". 0 takes no part on this side.
    if (emp.ageMedFlags == 0) continue;
    const char* result = nullptr;
    int resultDay = kNoFindingDay;
    for (int d = 0; d < days; ++d) {
      int32_t p = PairingIndexOn(doc, emp, d);
      // This employee's pairing must lie above lastBasePairIndex, and the other employee's at or
      // below it, with the same number on the same day.
      if (p < 0 || p <= doc.lastBasePairIndex) continue;
      int32_t number = doc.pairings[p].number;
      for (int j = 0; j < count; ++j) {
        if (j == e) continue;
        int32_t q = PairingIndexOn(doc, doc.employees[j], d);
        if (q < 0 || q > doc.lastBasePairIndex || doc.pairings[q].number != number) continue;
        int32_t mine = emp.ageMedFlags, theirs = doc.employees[j].ageMedFlags;
        bool both65 = (mine == 1 || mine == 3) && (theirs == 1 || theirs == 3);
        bool bothMed = (mine == 2 || mine == 3) && (theirs == 2 || theirs == 3);
        // MED takes precedence over 60. The first matching other employee decides the day, and a
        // later qualifying day replaces result and resultDay.
        if (bothMed)
          result = "MED";
        else if (both65)
          result = "60";
        if (bothMed || both65) resultDay = d;
        break;
      }
    }
    // At most one message per employee, however many days match.
    if (result) emp.illegalities += std::string(" Both ") + result + " on 2 Capt Pair+";
    if (result && findings && e == findingsFor) {
      Finding f;
      f.rule = result[0] == 'M' ? "captains.two-med" : "captains.two-65";
      f.day = f.first = f.last = resultDay;
      f.pairing = PairingIndexOn(doc, emp, resultDay);
      findings->push_back(f);
    }
  }
}

}  // namespace

void CheckTwoCaptains(Schedule& doc, Ui& ui) {
  TwoCaptains(doc, ui, -1, nullptr);
}

void CheckTwoCaptains(Schedule& doc, Ui& ui, int e, Findings& findings) {
  TwoCaptains(doc, ui, e, &findings);
}

int RepairAssignments(Schedule& doc, Ui& ui) {
  // Occurrences and blocks change outside the engine: its figures are recounted next time.
  doc.figures.Invalidate();
  // Every held status is first set back to open, keeping its sign. The loop below holds again only
  // those days an employee actually has.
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
      // Values below kDayCode, or not a pairing index, are cleared as Error 100.
      if (v < kDayCode || !doc.IsPairingIndex(v)) {
        emp.dayAssign[d] = kDayEmpty;
        text += "Error 100 Emp " + emp.name + " ";
        ++mended;
        continue;
      }
      if (d < monthDays) {
        int32_t& status = doc.pairings[v].daysOfOp[d];
        // The first employee found on an open operating day holds it. A second employee on the
        // same pairing and day then finds it held and is cleared as Error 101, like a day the
        // pairing does not operate.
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
  // The message is shown only when something was mended, and the count is returned either way.
  if (mended > 0) {
    text += " Errors Corrected OK to proceed";
    ui.Message(text, "Quillmarshal", Ui::Icon::Info);
  }
  return mended;
}

}  // namespace qm
