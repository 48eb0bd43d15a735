// The old duty-period rule checking of a pilot's block against the CARs duty-period rules in their two
// forms: 60/7 (at most 60 hours of duty in any 7 days, a single day free of duty with local night rests on
// each side within every 7 days, four such days in every 28) and 70/7 (five such days in a row within the
// last 21 days, no duty day over 12 hours, no early or late duty, at most 24 hours of duty in any 48).
// The check starts in the 60/7 form and, when a day fails, tries the other form from the day after the
// last run of five rest days.
#pragma once

#include "model/schedule.h"
#include "rules/findings.h"

namespace qm {

// Runs the old rules for employee row e (nothing happens for a row that is not in use): rebuilds e's
// dutyRecords, appends the per-day "Checking " trace and the data arrays dump to carsResults, and, when a
// day failed, the " 60h/7d 2LNR Rules" summary to illegalities with dayIllegal set on the failed days.
// The caller empties the lists and marks first; this only appends.
void CheckDutyPeriods(Schedule& doc, int e);
// CheckDutyPeriods; `carsText` false leaves the texts out of carsResults (DutyTimeline::carsText).
void RunDutyPeriodRules(Schedule& doc, int e, bool carsText, Findings* findings = nullptr);

}  // namespace qm
