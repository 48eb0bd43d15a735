// Sample records and documents for tests of the schedule file and of tools that read it: every stored
// field holds a value of its own (derived from the record's index), texts include Latin-1 bytes and line
// feeds, and computed fields are left at their reset values.
#pragma once

#include "model/schedule.h"

namespace qm::test {

void FillSamplePairing(TPair& pair, int i);
void FillSampleEmployee(TPilot& employee, int i);
TAbsence SampleAbsence(int i);

// A loaded document of the month 2 March .. 31 March 2009 (30 days), group "YULE75FOM", first officers,
// with `pairings`, `employees` and `absences` sample records, every month rule, text and reserved item set,
// fileName empty, modified 0, docState 1, blocksBuilt 0 and every window flag 0.
void FillSampleSchedule(Schedule& doc, int pairings, int employees, int absences);

}  // namespace qm::test
