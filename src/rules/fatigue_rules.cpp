/*
 * Runs the current pilot rule set for one employee row. RunFatigueRules builds a DutyTimeline,
 * fills the duty records and marks local night rests, single days free and five-day rests. It then
 * hands the timeline to MarkFatigue, which derives per-position duty kinds, WOCL marks and
 * FatigueReason codes. AppendFatigueReasons turns those codes into exception text, dayIllegal
 * flags and optional findings. The order matters because MarkFatigue reads the local night rest
 * marks, and the findings list reaches MarkFatigue through tl.findings and AppendFatigueReasons as
 * a direct argument.
 */
#include "rules/fatigue_rules.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "rules/contract_limits.h"

namespace qm {

namespace {

// Value that dayStart and periodStart hold at a position without a duty.
constexpr int kNoDuty = -1;

// Clamps a wanted last index to the timeline, so loops that aim at dayCount + 36 or + 40 stop at
// kTimelinePositions - 1.
int LastPosition(int wanted) {
  return std::min(wanted, kTimelinePositions - 1);
}

// A leading space, then the value written with a width of 2 by AppendNumber, in the form the
// exceptions and warnings lists use for a day of the month.
std::string TwoDigits(int value) {
  std::string text(1, ' ');
  AppendNumber(text, value, 2);
  return text;
}

// Any value without a text, kReasonNone included, yields an empty string, so appending it adds
// nothing.
const char* ReasonText(uint8_t reason) {
  switch (reason) {
    case kReasonEarlyAfterLate:
      return " Early Duty preceded by Late or Night Duty to without LNR";
    case kReasonLateAfterEarly:
      return " Late or Night Duty preceded by Early Duty without LNR";
    case kReasonNeed56Hours:
      return " Need 56 Hr Off after more than 3 to 5 WOCL Intrusions";
    case kReasonKeyInHand:
      return " Key In Hand < 3 Hrs for 3-5 or > 5 WOCL Intrusions";
    default:
      return "";
  }
}

}  // namespace

void MarkFatigue(const Schedule& doc, TPilot& pilot, const DutyTimeline& tl, FatigueMarks& marks) {
  // Starts every row at zero, so positions without a duty carry no kind, WOCL mark or reason from
  // an earlier call.
  marks = FatigueMarks{};
  const int dayCount = MonthDays(doc);

  // Duty kinds.
  for (int t = 0; t <= LastPosition(dayCount + 36); ++t) {
    // start is minutes after the midnight of position t, so end can pass kMinutesPerDay when the
    // duty runs into the next day.
    const int64_t start = tl.dayStart[t];
    if (start == kNoDuty) continue;
    const int64_t end = start + tl.dayLength[t];
    marks.early[t] = start >= kEarlyDutyStart && start <= kEarlyDutyLastStart;
    // Late means the duty ends after midnight but no later than kLateDutyLastEnd on the next day's
    // clock plus a day.
    marks.late[t] = end >= kMinutesPerDay && end <= kLateDutyLastEnd;
    // Two cases count as night: a start at or after kNightDutyStart that runs to kNextDayEarly or
    // later, and any start before kWoclStart.
    marks.night[t] = (start >= kNightDutyStart && end >= kNextDayEarly) || start < kWoclStart;
  }

  // WOCL intrusions; reserve duties never intrude.
  for (int t = 0; t <= LastPosition(dayCount + 40); ++t) {
    const int64_t start = tl.dayStart[t];
    if (start == kNoDuty || tl.reserve[t]) continue;
    const int64_t end = start + tl.dayLength[t];
    if (start >= kWoclStart && start <= kWoclEnd && end > kWoclStart - 1) marks.wocl[t] = 1;
    // A duty whose end reaches kWoclStart on the following day's clock intrudes into the next
    // position's window, so wocl[t + 1] is marked rather than wocl[t].
    if (end >= kMinutesPerDay + kWoclStart) marks.wocl[t + 1] = 1;
  }

  // Early duties after late or night duties, and the reverse, without a local night rest between them.
  for (int t = 15; t <= LastPosition(dayCount + 40); ++t) {
    // Needs tl.lnr filled by MarkLocalNightRests; a position with a local night rest before it is
    // never flagged for a sequence.
    if (tl.periodStart[t] == kNoDuty || tl.lnr[t]) continue;
    if (marks.early[t] && (marks.late[t - 1] || marks.night[t - 1])) marks.reason[t] = kReasonEarlyAfterLate;
    // When both tests hold, this later assignment wins, so the position reports late-after-early.
    if ((marks.late[t] || marks.night[t]) && marks.early[t - 1]) marks.reason[t] = kReasonLateAfterEarly;
    if (marks.reason[t] != kReasonNone && tl.findings) {
      // The rest since the end of the last period before this one.
      int64_t previousEnd = 0;
      // Walks back to the nearest earlier position with a period; previousEnd is minutes after
      // position 0's midnight and stays 0 when none is found.
      for (int p = t - 1; p >= 0; --p) {
        if (tl.periodStart[p] == kNoDuty) continue;
        previousEnd = int64_t{p} * kMinutesPerDay + tl.periodStart[p] + tl.periodLength[p];
        break;
      }
      marks.reasonFirst[t] = static_cast<int16_t>(t - 1);
      // Rest from the previous release to this report. Example: a period at position 20 starting
      // 1200 with length 300 ends at 20*1440+1500 = 30300; a report at position 21 at 360 is
      // 30600, so the rest is 300 minutes.
      marks.reasonActual[t] =
          static_cast<int32_t>(int64_t{t} * kMinutesPerDay + tl.periodStart[t] - previousEnd);
      marks.reasonLimit[t] = kLnrRest;
      // Moved to count from the midnight of kTimelineMonthStart, the origin the findings use, so a
      // release before the month comes out negative.
      marks.reasonFrom[t] = static_cast<int32_t>(previousEnd - int64_t{kTimelineMonthStart} * kMinutesPerDay);
    }
  }

  // Runs of WOCL intrusions.
  int run = 0;
  // run counts WOCL positions in a row; keyInHand counts up on each WOCL position whose previous
  // position has a split and drops to zero on one without. testPending, reference and runEnd carry
  // a 56-hour test armed by a run over kWoclRunLimit until the first position after the run.
  int keyInHand = 0;
  bool testPending = false;
  int reference = 0;
  int64_t runEnd = 0;
  // Starts at 1 because split[t - 1] is read.
  for (int t = 1; t <= LastPosition(dayCount + 40); ++t) {
    if (marks.wocl[t]) {
      ++run;
      keyInHand = tl.split[t - 1] ? keyInHand + 1 : 0;
    } else {
      run = 0;
      if (testPending) {
        // The next duty start after the reference day, looked for on the three days after it.
        int64_t next = int64_t{reference + 4} * kMinutesPerDay;
        for (int k = 1; k <= 3; ++k) {
          if (tl.dayStart[reference + k] > 0) {
            next = int64_t{reference + k} * kMinutesPerDay + tl.dayStart[reference + k];
            break;
          }
        }
        // Example: runEnd at position 20 06:00 is 29160; a next duty at position 22 08:00 is
        // 32160, a gap of 3000 minutes, which fails if kRestAfterWoclRun is above 3000. The reason
        // is stored at the first non-WOCL position t, with reasonFirst at reference.
        if (next < runEnd + kRestAfterWoclRun) {
          marks.reason[t] = kReasonNeed56Hours;
          marks.reasonFirst[t] = static_cast<int16_t>(reference);
          marks.reasonActual[t] = static_cast<int32_t>(next - runEnd);
          marks.reasonLimit[t] = static_cast<int32_t>(kRestAfterWoclRun);
        }
        // The test runs once per armed run, on the first position after it.
        testPending = false;
      }
    }
    // A run over kWoclRunLimit fails unless every counted position has key in hand, and a run over
    // kWoclRunHardLimit fails whatever the key-in-hand count.
    if ((run > kWoclRunLimit && keyInHand < run) || run > kWoclRunHardLimit) {
      marks.reason[t] = kReasonKeyInHand;
      marks.reasonFirst[t] = static_cast<int16_t>(t - run + 1);
      marks.reasonActual[t] = run;
      marks.reasonLimit[t] = run > kWoclRunHardLimit ? kWoclRunHardLimit : kWoclRunLimit;
    } else if (run > kWoclRunLimit) {
      // Each later WOCL position still over the limit moves reference and runEnd on, so the test
      // measures from the duty ending the run.
      testPending = true;
      reference = t - 1;
      runEnd = int64_t{reference} * kMinutesPerDay + tl.dayStart[reference] + tl.dayLength[reference];
      // Warnings are written once per position while the run stays over the limit, only for
      // positions from the month start on, since dayWarn is indexed from there.
      if (t >= kTimelineMonthStart) {
        pilot.warnings += " 3 Plus WOCL Intrusions. Check for Key In Hand > 3 Hours";
        // Positions past dayCount + 30 are labelled " C/Out" instead of a day of the month.
        pilot.warnings += t > dayCount + 30 ? " C/Out" : TwoDigits(PositionDate(doc, t).day);
        pilot.warnings += "+";
        pilot.dayWarn[static_cast<std::size_t>(t - kTimelineMonthStart)] = 1;
        if (tl.findings) {
          Finding f;
          f.rule = "wocl.run";
          f.kind = FindingKind::kWarning;
          f.unit = FindingUnit::kCount;
          f.day = t - kTimelineMonthStart;
          // The run's first position, relative to the month start; margin is negative by the
          // number of intrusions past the limit.
          f.first = t - run - kTimelineMonthStart + 1;
          f.last = f.day;
          f.actual = run;
          f.limit = kWoclRunLimit;
          f.margin = kWoclRunLimit - run;
          tl.findings->push_back(f);
        }
      }
    }
  }
}

// Reads reasonFirst, reasonActual and reasonLimit, which MarkFatigue fills only when the timeline
// carried a findings list, so findings here need the same list passed to both.
void AppendFatigueReasons(const Schedule& doc, TPilot& pilot, const FatigueMarks& marks, Findings* findings) {
  const int last = LastPosition(MonthDays(doc) + 40);
  for (int t = 0; t <= last; ++t) {
    const uint8_t reason = marks.reason[t];
    if (reason == kReasonNone) continue;
    if (findings) {
      // Indexed by the FatigueReason value; entry 0 stands for kReasonNone, which never gets this
      // far.
      static constexpr std::string_view kRules[] = {
          "", "fatigue.early-after-late", "fatigue.late-after-early", "wocl.rest-56h", "wocl.key-in-hand"};
      Finding f;
      f.rule = kRules[reason];
      f.unit = reason == kReasonKeyInHand ? FindingUnit::kCount : FindingUnit::kMinutes;
      f.day = t - kTimelineMonthStart;
      f.first = marks.reasonFirst[t] - kTimelineMonthStart;
      f.last = f.day;
      f.actual = marks.reasonActual[t];
      f.limit = marks.reasonLimit[t];
      // Counts are bad when above the limit, durations when below, so each margin is negative when
      // the rule fails.
      f.margin = reason == kReasonKeyInHand ? f.limit - f.actual : f.actual - f.limit;
      if (reason == kReasonEarlyAfterLate || reason == kReasonLateAfterEarly) {
        // A local night rest needs a report at 07:30 or later and 9:00 off up to the report (a report
        // after 09:30 counting as 09:30). The figures are those of the test that fails: the report time
        // when it comes before 07:30, else the rest as counted.
        f.from = marks.reasonFrom[t];
        // f.to is the report moment on the same origin as from; to minus dayBegin is the report's
        // clock time on day t.
        f.to = static_cast<int32_t>(f.from + f.actual);
        const int64_t dayBegin = int64_t{f.day} * kMinutesPerDay;
        const int64_t clock = f.to - dayBegin;
        // Example with the figures of the comment above: release at 01:00 and report at 09:00
        // gives clock 540, past the 07:30 test, and counted 540 - 60 = 480, so the margin against
        // 9:00 is -60. A report at 10:00 after a release at 23:30 counts 09:30 + 0:30 = 10:00 and
        // passes.
        const int64_t counted = std::min<int64_t>(clock, kLnrReportCap) + dayBegin - f.from;
        if (clock < kLnrReportFrom) {
          f.unit = FindingUnit::kClock;
          f.actual = clock;
          f.limit = kLnrReportFrom;
        } else {
          f.actual = counted;
          f.limit = kLnrRest;
        }
        f.margin = f.actual - f.limit;
        if (f.margin >= 0) f.unit = FindingUnit::kNone;  // a local night rest marked no other way
      }
      findings->push_back(f);
    }
    std::string& out = pilot.illegalities;
    out += ReasonText(reason);
    bool carriedOut = false;
    // Positions before the month get a full date and a period; they set no dayIllegal, which
    // starts at the month.
    if (t < kTimelineMonthStart) {
      out += ' ';
      AppendDayDate(out, PositionDate(doc, t));
      out += '.';
    } else {
      pilot.dayIllegal[static_cast<std::size_t>(t - kTimelineMonthStart)] = 1;
      if (t > MonthDays(doc) + 30) {
        out += " C/Out";
        carriedOut = true;
      } else {
        out += TwoDigits(PositionDate(doc, t).day);
      }
    }
    out += "+";
    // The first carried-out reason closes the list; later positions are not reported.
    if (carriedOut) break;
  }
}

// The plain run: CARs texts on, no findings and no sleepiness duties.
void CheckFatigue(Schedule& doc, int e) {
  RunFatigueRules(doc, e, true);
}

void RunFatigueRules(Schedule& doc, int e, bool carsText, Findings* findings,
                     std::vector<DutyTime>* sleepinessDuties) {
  // Rows not in use return before anything is built or appended.
  if (!doc.IsEmployeeRow(e)) return;
  TPilot& pilot = doc.employees[static_cast<std::size_t>(e)];
  DutyTimeline tl;
  tl.carsText = carsText;
  tl.findings = findings;
  BuildDutyTimeline(doc, pilot, DutyRuleSet::kCurrent, tl);
  // Taken right after the timeline is built, before the marking steps below change it.
  if (sleepinessDuties != nullptr) *sleepinessDuties = SleepinessDuties(tl);
  FillDutyRecords(tl, pilot);
  // These marks must precede MarkFatigue, which reads tl.lnr.
  MarkLocalNightRests(tl);
  MarkSingleDaysFree(tl);
  MarkFiveRestDays(tl, MonthDays(doc));
  FatigueMarks marks;
  MarkFatigue(doc, pilot, tl, marks);
  AppendFatigueReasons(doc, pilot, marks, findings);
  RunCarsDayChecks(doc, pilot, tl, DutyRuleSet::kCurrent);
  AppendCarsSummary(doc, pilot, tl);
  FatigueMarks::Row earlyAfterLate{};
  // A 0/1 row of the early-after-late positions, for the data arrays dump.
  for (int t = 0; t < DutyTimeline::kSize; ++t) earlyAfterLate[t] = marks.reason[t] == kReasonEarlyAfterLate;
  AppendDataArraysDump(doc, pilot, tl, &earlyAfterLate);
}

}  // namespace qm
