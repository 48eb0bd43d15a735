#include "rules/sleepiness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

namespace qm {

namespace {

// Model parameters (hours, decimal).
constexpr double kLA = 2.4;     // lower asymptote of S while awake
constexpr double kHA = 14.3;    // upper asymptote of S while asleep
constexpr double kD = -0.0353;  // rate of S while awake
constexpr double kBL = 12.2;    // breakpoint of S while asleep: linear below it, exponential above
constexpr double kCM = 0.0;     // circadian mesor
constexpr double kCA = 2.5;     // circadian amplitude
constexpr double kP = 16.8;     // circadian acrophase (hour of the day)
constexpr double kUM = -0.5;    // ultradian mesor
constexpr double kUA = 0.5;     // ultradian amplitude
constexpr double kWC = -5.72;   // sleep inertia at waking
constexpr double kWD = -1.51;   // rate of sleep inertia
constexpr double kS0 = 7.96;    // S at the model's start
// Rate of S while asleep: S rises from 7.96 to 14 in 8 hours of exponential recovery.
const double kG = std::log((14.3 - 14.0) / (14.3 - 7.96)) / 8.0;

constexpr int32_t kModelStart = 7 * 60;   // awake at 07:00 of position 0
constexpr int32_t kNightStart = 23 * 60;  // each night offers sleep 23:00..07:00
constexpr int32_t kNightLength = 8 * 60;
constexpr int32_t kAwakeBefore = 90;       // awake from 90 minutes before report
constexpr int32_t kAwakeAfter = 60;        // to 60 minutes after release
constexpr int32_t kShortestSleep = 60;     // shorter pieces are dropped
constexpr int32_t kRecoveryFrom = 2 * 60;  // recovery when release + 60 falls in 02:00..11:59
constexpr int32_t kRecoveryUntil = 12 * 60;
constexpr int32_t kRecoveryLength = 7 * 60;
constexpr int32_t kStep = 5;  // the duty's KSS is looked at every 5 minutes
constexpr int32_t kLongestDuty = 2 * kMinutesPerDay;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// S after `hours` awake, from `s` at waking.
double AwakeS(double s, double hours) {
  return kLA + (s - kLA) * std::exp(kD * hours);
}

// S after `hours` asleep, from `s` at falling asleep: linear up to the breakpoint, then exponential towards
// the upper asymptote. Falling asleep above the breakpoint (only after very little time awake) continues
// on the exponential from where S is, so that S never jumps.
double AsleepS(double s, double hours) {
  const double slope = kG * (kBL - kHA);  // positive: hours per unit of S below the breakpoint
  if (s < kBL) {
    const double bt = (kBL - s) / slope;
    if (hours <= bt) return s + hours * slope;
    return kHA - (kHA - kBL) * std::exp(kG * (hours - bt));
  }
  return kHA - (kHA - s) * std::exp(kG * hours);
}

// The hour of the day (0..24) of a timeline minute.
double HourOfDay(int32_t m) {
  int32_t r = m % kMinutesPerDay;
  if (r < 0) r += kMinutesPerDay;
  return r / 60.0;
}

double Kss(double s, double hour, double hoursAwake) {
  const double c = kCM + kCA * std::cos(kTwoPi / 24.0 * (hour - kP));
  const double u = kUM + kUA * std::cos(kTwoPi / 12.0 * (hour - kP - 3.0));
  const double w = kWC * std::exp(kWD * hoursAwake);
  return 10.6 - 0.6 * (s + c + u + w);
}

// Adds [from, to) less the awake intervals (sorted, merged) to `out`, keeping pieces of 60 minutes or more.
void AddNight(int32_t from, int32_t to, const std::vector<SleepPiece>& awake, std::size_t& next,
              std::vector<SleepPiece>& out) {
  while (next < awake.size() && awake[next].end <= from) ++next;
  int32_t at = from;
  for (std::size_t j = next; j < awake.size() && awake[j].start < to; ++j) {
    if (awake[j].start - at >= kShortestSleep) out.push_back({at, awake[j].start});
    at = std::max(at, awake[j].end);
    if (at >= to) return;
  }
  if (to - at >= kShortestSleep) out.push_back({at, to});
}

}  // namespace

std::vector<DutyTime> SleepinessDuties(const DutyTimeline& tl) {
  std::vector<DutyTime> duties;
  duties.reserve(kTimelinePositions);
  for (int t = 0; t < kTimelinePositions; ++t) {
    const int32_t start = tl.dayStart[t];
    const int32_t length = tl.dayLength[t];
    // A start past the day's end or a duty of more than two days is not a duty a file should hold.
    if (start < 0 || start > kMinutesPerDay || length <= 0 || tl.spanCopy[t]) continue;
    const int32_t report = t * kMinutesPerDay + start;
    duties.push_back({report, report + std::min(length, kLongestDuty)});
  }
  // Positions come in day order, so the duties nearly always do too; only a duty reported after the next
  // day's (a long one) needs the sort.
  const auto byReport = [](const DutyTime& a, const DutyTime& b) { return a.report < b.report; };
  if (!std::is_sorted(duties.begin(), duties.end(), byReport))
    std::stable_sort(duties.begin(), duties.end(), byReport);
  return duties;
}

std::vector<SleepPiece> InferSleep(const std::vector<DutyTime>& duties) {
  // The awake intervals, merged where they overlap or meet.
  std::vector<SleepPiece> awake;
  for (const DutyTime& d : duties) {
    const SleepPiece a{d.report - kAwakeBefore, d.release + kAwakeAfter};
    if (!awake.empty() && a.start <= awake.back().end)
      awake.back().end = std::max(awake.back().end, a.end);
    else
      awake.push_back(a);
  }
  std::vector<SleepPiece> pieces;
  std::size_t next = 0;
  for (int n = 0; n < kTimelinePositions; ++n) {
    const int32_t from = n * kMinutesPerDay + kNightStart;
    AddNight(from, from + kNightLength, awake, next, pieces);
  }
  // Recovery sleep after a release whose hour after it falls in 02:00..11:59, cut at the next awake
  // interval. A release inside another duty's awake interval has none.
  for (const DutyTime& d : duties) {
    const int32_t from = d.release + kAwakeAfter;
    const double hour = HourOfDay(from);
    if (hour < kRecoveryFrom / 60.0 || hour >= kRecoveryUntil / 60.0) continue;
    auto later = std::lower_bound(awake.begin(), awake.end(), from,
                                  [](const SleepPiece& a, int32_t m) { return a.start < m; });
    if (later != awake.begin() && std::prev(later)->end > from) continue;
    int32_t to = from + kRecoveryLength;
    if (later != awake.end()) to = std::min(to, later->start);
    if (to - from >= kShortestSleep) pieces.push_back({from, to});
  }
  std::sort(pieces.begin(), pieces.end(),
            [](const SleepPiece& a, const SleepPiece& b) { return a.start < b.start; });
  std::vector<SleepPiece> merged;
  for (SleepPiece p : pieces) {
    p.start = std::max(p.start, kModelStart);  // the model starts awake
    if (p.end <= p.start) continue;
    if (!merged.empty() && p.start <= merged.back().end)
      merged.back().end = std::max(merged.back().end, p.end);
    else
      merged.push_back(p);
  }
  return merged;
}

namespace {

// The figures of a duty lying wholly in the awake interval that began with waking `w`.
// The 5-minute steps of a duty, as factors of the step index k: the exponentials advance by a power of
// their step factor and the cosines by a rotation, so that every step is a few multiplications with no
// chain from one step to the next.
struct StepTables {
  static constexpr int kSteps = kLongestDuty / kStep + 1;
  std::array<double, kSteps> s{}, w{}, cosC{}, sinC{}, cosU{}, sinU{};
  StepTables() {
    for (int k = 0; k < kSteps; ++k) {
      const double h = k * kStep / 60.0;
      s[k] = std::exp(kD * h);
      w[k] = std::exp(kWD * h);
      cosC[k] = std::cos(kTwoPi / 24.0 * h);
      sinC[k] = std::sin(kTwoPi / 24.0 * h);
      cosU[k] = std::cos(kTwoPi / 12.0 * h);
      sinU[k] = std::sin(kTwoPi / 12.0 * h);
    }
  }
};

const StepTables& Steps() {
  static const StepTables tables;
  return tables;
}

DutySleepiness DutyFigures(const AlertnessCurve::Wake& w, const DutyTime& duty) {
  const auto at = [&](int32_t m) {
    const double hours = std::max(0, m - w.at) / 60.0;
    return Kss(AwakeS(w.s, hours), HourOfDay(m), hours);
  };
  DutySleepiness out;
  out.report = duty.report;
  out.release = duty.release;
  out.kssReport = at(duty.report);
  out.kssRelease = at(duty.release);
  out.kssMax = out.kssReport;
  out.maxAt = duty.report;
  // KSS at report + 5k = base - 0.6 (sFactor s[k] + CA cos(a0 + k da) + UA cos(b0 + k db) + wFactor w[k]).
  const StepTables& t = Steps();
  const int steps = std::min<int>((duty.release - duty.report - 1) / kStep, StepTables::kSteps - 1);
  if (steps < 1) {
    if (out.kssRelease > out.kssMax) {
      out.kssMax = out.kssRelease;
      out.maxAt = duty.release;
    }
    return out;
  }
  const double hours0 = std::max(0, duty.report - w.at) / 60.0;
  const double sFactor = (w.s - kLA) * std::exp(kD * hours0);
  const double wFactor = kWC * std::exp(kWD * hours0);
  const double hour0 = HourOfDay(duty.report);
  const double a0 = kTwoPi / 24.0 * (hour0 - kP), b0 = kTwoPi / 12.0 * (hour0 - kP - 3.0);
  const double ca = kCA * std::cos(a0), sa = kCA * std::sin(a0), cb = kUA * std::cos(b0),
               sb = kUA * std::sin(b0);
  const double base = 10.6 - 0.6 * (kLA + kCM + kUM);
  std::array<double, StepTables::kSteps> kss;
  double best = out.kssMax;
  for (int k = 1; k <= steps; ++k) {
    kss[k] = base - 0.6 * (sFactor * t.s[k] + ca * t.cosC[k] - sa * t.sinC[k] + cb * t.cosU[k] -
                           sb * t.sinU[k] + wFactor * t.w[k]);
    best = std::max(best, kss[k]);
  }
  if (best > out.kssMax) {
    int k = 1;
    while (kss[k] != best) ++k;
    out.kssMax = best;
    out.maxAt = duty.report + k * kStep;
  }
  if (out.kssRelease > out.kssMax) {
    out.kssMax = out.kssRelease;
    out.maxAt = duty.release;
  }
  return out;
}

// The model's state at waking after sleep piece p, from the waking before it.
AlertnessCurve::Wake AfterSleep(const AlertnessCurve::Wake& w, const SleepPiece& p) {
  const double atSleep = AwakeS(w.s, std::max(0, p.start - w.at) / 60.0);
  return {p.end, AsleepS(atSleep, (p.end - p.start) / 60.0)};
}

}  // namespace

AlertnessCurve::AlertnessCurve(const std::vector<SleepPiece>& sleeps) : sleeps_(sleeps) {
  wakes_.reserve(sleeps.size() + 1);
  wakes_.push_back({kModelStart, kS0});
  for (const SleepPiece& p : sleeps) wakes_.push_back(AfterSleep(wakes_.back(), p));
}

const AlertnessCurve::Wake& AlertnessCurve::WakeBefore(int32_t m) const {
  // The last sleep piece starting at or before m.
  auto after = std::upper_bound(sleeps_.begin(), sleeps_.end(), m,
                                [](int32_t v, const SleepPiece& p) { return v < p.start; });
  return wakes_[static_cast<std::size_t>(after - sleeps_.begin())];
}

std::optional<double> AlertnessCurve::KssAt(int32_t m) const {
  auto after = std::upper_bound(sleeps_.begin(), sleeps_.end(), m,
                                [](int32_t v, const SleepPiece& p) { return v < p.start; });
  if (after != sleeps_.begin() && m < std::prev(after)->end) return std::nullopt;
  const Wake& w = wakes_[static_cast<std::size_t>(after - sleeps_.begin())];
  const double hours = std::max(0, m - w.at) / 60.0;
  return Kss(AwakeS(w.s, hours), HourOfDay(m), hours);
}

DutySleepiness AlertnessCurve::Duty(const DutyTime& duty) const {
  return DutyFigures(WakeBefore(duty.report), duty);
}

void PredictSleepiness(const std::vector<DutyTime>& duties, BlockSleepiness& out) {
  // The same duties as last time: the sleep between them, and so every figure, are the same. (Figures
  // that were ever computed hold at least one sleep piece, one a night; empty ones are computed.)
  if (!out.sleeps.empty() && out.duties.size() == duties.size() &&
      std::equal(duties.begin(), duties.end(), out.duties.begin(),
                 [](const DutyTime& d, const DutySleepiness& f) {
                   return d.report == f.report && d.release == f.release;
                 }))
    return;
  std::vector<SleepPiece> sleeps = InferSleep(duties);
  // What `out` already holds stays where nothing before it changed: the model only looks back, so a duty
  // whose report, release and every sleep piece before its release are the same has the same figures.
  std::size_t same = 0;
  while (same < sleeps.size() && same < out.sleeps.size() && sleeps[same] == out.sleeps[same]) ++same;
  int64_t changed = INT64_MAX;
  if (same < sleeps.size()) changed = sleeps[same].start;
  if (same < out.sleeps.size()) changed = std::min<int64_t>(changed, out.sleeps[same].start);
  std::size_t kept = 0;
  while (kept < duties.size() && kept < out.duties.size() && duties[kept].report == out.duties[kept].report &&
         duties[kept].release == out.duties[kept].release && duties[kept].release < changed)
    ++kept;
  out.sleeps = std::move(sleeps);
  out.duties.resize(kept);
  out.duties.reserve(duties.size());
  if (kept == duties.size()) return;
  // The model is run only as far as the last duty: each duty advances it over the sleep before it.
  AlertnessCurve::Wake w{kModelStart, kS0};
  std::size_t next = 0;
  for (std::size_t i = kept; i < duties.size(); ++i) {
    const DutyTime& d = duties[i];
    while (next < out.sleeps.size() && out.sleeps[next].start <= d.report)
      w = AfterSleep(w, out.sleeps[next++]);
    out.duties.push_back(DutyFigures(w, d));
  }
}

BlockSleepiness PredictSleepiness(const std::vector<DutyTime>& duties) {
  BlockSleepiness out;
  PredictSleepiness(duties, out);
  return out;
}

BlockSleepiness BlockSleepinessOf(const Schedule& doc, const TPilot& pilot) {
  if (pilot.empNumber == -1) return {};
  DutyTimeline tl;
  BuildDutyTimeline(doc, pilot, DutyRuleSet::kCurrent, tl);
  return PredictSleepiness(SleepinessDuties(tl));
}

void UpdateSleepiness(const Schedule& doc, TPilot& pilot) {
  if (pilot.empNumber == -1) {
    pilot.sleepiness = {};
    return;
  }
  DutyTimeline tl;
  BuildDutyTimeline(doc, pilot, DutyRuleSet::kCurrent, tl);
  PredictSleepiness(SleepinessDuties(tl), pilot.sleepiness);
}

void UpdateSleepiness(TPilot& pilot, const std::vector<DutyTime>& duties) {
  if (pilot.empNumber == -1) {
    pilot.sleepiness = {};
    return;
  }
  PredictSleepiness(duties, pilot.sleepiness);
}

std::optional<double> LargestKss(const BlockSleepiness& figures, int d, int32_t* at) {
  std::optional<double> best;
  for (const DutySleepiness& duty : figures.duties) {
    if (!IsMonthDuty(duty) || (d >= 0 && DutyDay(duty) != d)) continue;
    if (!best || duty.kssMax > *best) {
      best = duty.kssMax;
      if (at) *at = duty.maxAt;
    }
  }
  return best;
}

namespace {

std::optional<double> LargestBetween(const BlockSleepiness& figures, int64_t from, int64_t to) {
  std::optional<double> best;
  for (const DutySleepiness& duty : figures.duties) {
    if (duty.report < from || duty.report > to) continue;
    if (!best || duty.kssMax > *best) best = duty.kssMax;
  }
  return best;
}

// The span of pairing p's occurrence from day d on the timeline, or false when it is not one.
bool OccurrenceSpan(const Schedule& doc, int p, int d, int64_t& from, int64_t& to) {
  if (!doc.IsPairingIndex(p) || d < 0 || d >= MonthDays(doc)) return false;
  const TPair& q = doc.pairings[static_cast<std::size_t>(p)];
  from = int64_t{kTimelineMonthStart + d} * kMinutesPerDay + q.onTime;
  to = from + std::max<int32_t>(q.tafb, 0);
  return true;
}

}  // namespace

std::optional<double> OccurrenceKss(const Schedule& doc, const TPilot& pilot, int p, int d) {
  int64_t from = 0, to = 0;
  if (!OccurrenceSpan(doc, p, d, from, to)) return std::nullopt;
  return LargestBetween(pilot.sleepiness, from, to);
}

std::optional<double> OccurrenceKssIfAssigned(Schedule& doc, int e, int p, int d) {
  int64_t from = 0, to = 0;
  if (!doc.IsEmployeeRow(e) || !OccurrenceSpan(doc, p, d, from, to)) return std::nullopt;
  TPilot& emp = doc.employees[e];
  if (emp.dayAssign[d] != kDayEmpty) return std::nullopt;
  emp.dayAssign[d] = p;
  const BlockSleepiness figures = BlockSleepinessOf(doc, emp);
  emp.dayAssign[d] = kDayEmpty;
  return LargestBetween(figures, from, to);
}

std::string SleepinessStatusText(const TPilot& pilot, int d) {
  if (d < 0) return {};
  int32_t at = 0;
  const std::optional<double> kss = LargestKss(pilot.sleepiness, d, &at);
  if (!kss) return {};
  const int32_t minute = ((at % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
  char buf[48];
  std::snprintf(buf, sizeof buf, "KSS %.1f at %02d:%02d", *kss, minute / 60, minute % 60);
  return buf;
}

std::string FormatKss(double kss) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", kss);
  return buf;
}

}  // namespace qm
