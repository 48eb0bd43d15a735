// The new-file wizard's import steps for the company extracts and the pairing file, as quillmarshal-cli's
// `new` runs them: without file dialogs (the paths are given) and without the wizard's window. Each step
// runs only when its file is given; like the wizard, a step that fails does not stop the steps after it.
#pragma once

#include <string>
#include <string_view>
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

// Step 0's toolbox definition file (after the crew group is set). Returns false when the file was given
// and loaded no definitions.
bool RunWizardToolbox(Schedule& doc, const std::string& toolbox, Ui& ui);

// Step 4: last month's data from the activity extract and the prior-period pairings extract. Returns
// false when the files were given and the import did not complete.
bool RunWizardActivity(Schedule& doc, const std::string& activity, const std::string& priorPairings, Ui& ui);

// Step 6: the LIS scan of the files, in order. File names without the month code are confirmed by the
// answer to questions (--yes); unconfirmed or unreadable files return false. No files: true.
bool RunWizardLis(Schedule& doc, const std::vector<std::string>& lis, Ui& ui);

// The pilot bids, after the wizard's steps. Returns false when the file was given and not read.
bool RunWizardBids(Schedule& doc, const std::string& bids, Ui& ui);

// One line saying what an import of `kind` ("toolbox", "activity", "lis", "bids") left in the schedule.
std::string ImportedText(const Schedule& doc, std::string_view kind);

}  // namespace qm::cli
