// The current rule set for pilots: fatigue rules on disruptive duties and the CARs 60/7 and 70/7 day checks
// measured in times at the home base.
//
// Fatigue rules: intrusions into the window of circadian low (WOCL, 02:00 to 05:59), early duties after
// late or night duties and the reverse without a local night rest between them, runs of WOCL intrusions
// with or without a key-in-hand rest (an on-duty break of three hours or more the day before), and the 56
// hours off needed after such a run.
#pragma once

#include <array>
#include <cstdint>

#include "model/schedule.h"
#include "rules/duty_timeline.h"
#include "rules/findings.h"
#include "rules/sleepiness.h"

namespace qm {

// Fatigue findings per position ("reason").
enum FatigueReason : uint8_t {
  kReasonNone = 0,
  kReasonEarlyAfterLate = 1,  // early duty after a late or night duty without LNR
  kReasonLateAfterEarly = 2,  // late or night duty after an early duty without LNR
  kReasonNeed56Hours = 3,     // less than 56 hours off after a run of WOCL intrusions
  kReasonKeyInHand = 4,       // a run of WOCL intrusions without key-in-hand rests, or more than five
};

// The fatigue marks of one run, one entry per timeline position.
struct FatigueMarks {
  using Row = std::array<uint8_t, DutyTimeline::kSize>;
  Row early{};   // duty starts 02:00..06:59
  Row late{};    // duty ends 00:00..01:59 of the next day
  Row night{};   // duty starts 13:00 or later and ends 02:00 or later, or starts before 02:00
  Row wocl{};    // a duty intrudes into 02:00..05:59 of that day
  Row reason{};  // FatigueReason
  // The figures behind each reason, for the findings: the first position of the window it looked at,
  // the actual figure and the limit (reasons 1, 2: the rest before the duty against nine hours; 3: the
  // time off after the run against 56 hours; 4: the intrusions in a row against the most allowed).
  std::array<int16_t, DutyTimeline::kSize> reasonFirst{};
  std::array<int32_t, DutyTimeline::kSize> reasonActual{};
  std::array<int32_t, DutyTimeline::kSize> reasonLimit{};
  // Reasons 1 and 2: the end of the duty before (minutes after day 0's midnight); the report is this plus
  // the actual figure.
  std::array<int32_t, DutyTimeline::kSize> reasonFrom{};
};

// The fatigue analysis of a built timeline (with LNR marked): duty kinds, WOCL marks, early and late
// sequences and WOCL runs. Appends the " 3 Plus WOCL Intrusions" warnings (with dayWarn) of the runs that
// start a 56-hour test.
void MarkFatigue(const Schedule& doc, TPilot& pilot, const DutyTimeline& tl, FatigueMarks& marks);

// One exceptions-list message per position holding a reason, in position order, with dayIllegal on the
// days of the month and after; the first position after the carry-out range ends the list.
// With `findings`, one finding per reason reported, in the same order.
void AppendFatigueReasons(const Schedule& doc, TPilot& pilot, const FatigueMarks& marks,
                          Findings* findings = nullptr);

// Runs the current rules for employee row e (nothing happens for a row that is not in use): the fatigue
// findings into illegalities and warnings, then the CARs day checks, their summary and the data arrays
// dump as the old rules write them. Rebuilds e's dutyRecords. The caller empties the lists and marks
// first; this only appends.
void CheckFatigue(Schedule& doc, int e);
// CheckFatigue; `carsText` false leaves the texts out of carsResults (DutyTimeline::carsText). With
// `sleepinessDuties`, also hands out the duties the sleepiness model reads from the same timeline.
void RunFatigueRules(Schedule& doc, int e, bool carsText, Findings* findings = nullptr,
                     std::vector<DutyTime>* sleepinessDuties = nullptr);

}  // namespace qm
