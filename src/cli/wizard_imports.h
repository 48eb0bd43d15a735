// The new-file wizard's import steps for the company extracts and the pairing file, as quillmarshal-cli's
// `new` runs them: without file dialogs (the paths are given) and without the wizard's window. Each step
// runs only when its file is given; like the wizard, a step that fails does not stop the steps after it.
#pragma once

#include <string>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm::cli {

// What the steps did (when a report is given): one line per step that ran ("roster: 6 employees from FILE",
// or "roster: not loaded from FILE"), and the names of the steps that did not complete.
struct WizardReport {
  std::vector<std::string> lines;
  std::vector<std::string> failed;
};

// What a step left in the schedule, as its report line says it: "6 employees" (roster), "12 code days in
// the month" (absences), "4 code days after the month" (next-absences), "6 pairing entries" (pairings).
std::string StepSummary(const Schedule& doc, const std::string& step);

// Steps 2 and 3: the roster extract, this month's absences and, when this month's absences were loaded,
// the next month's (the wizard's question "Do you want to load the Second Month's Absences" is answered by
// giving that file). Returns false when a step that was asked for did not succeed.
bool RunWizardRosterAndAbsences(Schedule& doc, const std::string& roster, const std::string& absences,
                                const std::string& nextAbsences, Ui& ui, WizardReport* report = nullptr);

// Step 5: this month's pairings, with the schedule's own base and equipment (the equipment ignored for
// flight attendants). Returns false when the file was given and did not load.
bool RunWizardPairings(Schedule& doc, const std::string& pairings, Ui& ui, WizardReport* report = nullptr);

}  // namespace qm::cli
