/*
 * Runs the old rule set over one employee row: the duty timeline and duty records are built first,
 * then the rest marks, then the day walk, the failure summary and the data dump.
 */
#include "rules/duty_periods.h"

#include "rules/duty_timeline.h"

namespace qm {

void CheckDutyPeriods(Schedule& doc, int e) {
  RunDutyPeriodRules(doc, e, true);
}

void RunDutyPeriodRules(Schedule& doc, int e, bool carsText, Findings* findings) {
  if (!doc.IsEmployeeRow(e)) return;
  TPilot& pilot = doc.employees[static_cast<std::size_t>(e)];
  DutyTimeline tl;
  tl.carsText = carsText;
  tl.findings = findings;
  BuildDutyTimeline(doc, pilot, DutyRuleSet::kOld, tl);
  FillDutyRecords(tl, pilot);
  // Order matters here, because days free need the night rests and the runs of five need the days
  // free.
  MarkLocalNightRests(tl);
  MarkSingleDaysFree(tl);
  MarkFiveRestDays(tl, MonthDays(doc));
  RunCarsDayChecks(doc, pilot, tl, DutyRuleSet::kOld);
  AppendCarsSummary(doc, pilot, tl);
  AppendDataArraysDump(doc, pilot, tl, nullptr);
}

}  // namespace qm
