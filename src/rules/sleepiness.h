// Predicted sleepiness: the Three-Process Model of alertness (Ingre et al. 2014, default parameters) run
// over a block's duties, with the sleep inferred from them.
//
// The duties are the day duties of the block's duty timeline as the CARs 60/7 and 70/7 checks of the
// current rules see them (last month's history, the month and pairings running past its end), each day's
// duty start and length in the base's local minutes. Time runs on those minutes: the body clock stays on
// home-base time all month, and a daylight-saving change adds or removes no hour.
//
// Sleep is inferred, never read: every night offers 23:00 to 07:00; a duty keeps its crew member awake from
// 90 minutes before report to 60 minutes after release; a piece of night shorter than 60 minutes is
// dropped. A release whose hour after it falls between 02:00 (inclusive) and 12:00 (exclusive) gives 7 hours
// of recovery sleep from then, cut at the next duty's awake start, kept when at least 60 minutes. Pieces
// that overlap or meet merge. The model starts awake at 07:00 on the timeline's first day (position 0).
//
// The prediction is an extra layer: it changes none of the rule checks' findings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/schedule.h"
#include "model/sleepiness_figures.h"
#include "rules/duty_timeline.h"

namespace qm {

// The default sleepiness limit: a duty whose largest KSS reaches it is marked.
constexpr double kDefaultSleepinessLimit = 7.0;

// One duty on the timeline: report and release in timeline minutes.
struct DutyTime {
  int32_t report = 0;
  int32_t release = 0;
};

// The day duties of a built timeline, in report order: positions with a day duty start of 0 or more and a
// positive length that are not the repeated values of a duty period begun the day before.
std::vector<DutyTime> SleepinessDuties(const DutyTimeline& tl);

// The sleep the duties leave room for (duties in report order), by the rules above.
std::vector<SleepPiece> InferSleep(const std::vector<DutyTime>& duties);

// The model's state over a run of sleep pieces: KSS at any minute while awake.
class AlertnessCurve {
 public:
  explicit AlertnessCurve(const std::vector<SleepPiece>& sleeps);

  // KSS at minute m of the timeline; empty while asleep (m inside a sleep piece).
  std::optional<double> KssAt(int32_t m) const;
  // The figures of a duty lying wholly in one awake interval: KSS at report, the largest of report, every
  // 5 minutes after it and release (the first time it is reached), KSS at release.
  DutySleepiness Duty(const DutyTime& duty) const;

  struct Wake {
    int32_t at;  // the minute of waking
    double s;    // homeostatic S at waking
  };

 private:
  // The waking the awake minute m follows.
  const Wake& WakeBefore(int32_t m) const;

  const std::vector<SleepPiece>& sleeps_;
  std::vector<Wake> wakes_;  // wakes_[0] the model's start, wakes_[i + 1] the end of sleeps_[i]
};

// Sleep and duty figures of a list of duties (in report order).
BlockSleepiness PredictSleepiness(const std::vector<DutyTime>& duties);
// The same into `out`, reusing its storage.
void PredictSleepiness(const std::vector<DutyTime>& duties, BlockSleepiness& out);

// Builds the block's duty timeline (current rules) and predicts its sleepiness; an empty result for a
// pairing line (empNumber -1).
BlockSleepiness BlockSleepinessOf(const Schedule& doc, const TPilot& pilot);
// Recomputes and keeps pilot.sleepiness.
void UpdateSleepiness(const Schedule& doc, TPilot& pilot);
// The same from the block's duties (SleepinessDuties of its current-rules timeline), for a caller that has
// built that timeline already.
void UpdateSleepiness(TPilot& pilot, const std::vector<DutyTime>& duties);

// Whether a duty belongs to the month (its report on position 31 or later) rather than last month's
// history, and the day index of its report (negative before the month).
inline bool IsMonthDuty(const DutySleepiness& duty) {
  return duty.report >= kTimelineMonthStart * kMinutesPerDay;
}
inline int DutyDay(const DutySleepiness& duty) {
  const int32_t day = duty.report >= 0 ? duty.report / kMinutesPerDay : -1;
  return day - kTimelineMonthStart;
}

// The largest KSS of the month's duties reporting on day index d, or of all the month's duties when d is
// negative; empty when there is none. `at` receives the minute it is reached.
std::optional<double> LargestKss(const BlockSleepiness& figures, int d, int32_t* at = nullptr);

// The largest KSS of the duties of pairing p's occurrence starting on day d (those reporting from its report
// to its release) in the figures the block keeps; empty when p is not a pairing in use, d is not a day of
// the month or no duty falls in it.
std::optional<double> OccurrenceKss(const Schedule& doc, const TPilot& pilot, int p, int d);
// The same for row e as if p were put on day d (the day must be empty): figures computed for the moment,
// the record left as it was.
std::optional<double> OccurrenceKssIfAssigned(Schedule& doc, int e, int p, int d);

// The status bar's piece for a pairing day: "KSS 7.8 at 04:25" (the largest KSS of the duties reporting
// that day, and its time of day); empty when none reports that day.
std::string SleepinessStatusText(const TPilot& pilot, int d);

// KSS with two decimals as the reports write it ("7.80"); rounding half away from zero on the value.
std::string FormatKss(double kss);

}  // namespace qm
