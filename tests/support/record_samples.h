// One record of each kind with a distinct value in every field, for the tests of the records and of their
// encoding in the schedule file.
#pragma once

#include "model/employee.h"
#include "model/pairing.h"

namespace qm::test {

// An employee with a distinct value in every field, stored or computed (the sleepiness figures aside).
TPilot FilledPilot();
// A pairing with a distinct value in every stored item; computed items at their reset values.
TPair StoredPairSample();

}  // namespace qm::test
