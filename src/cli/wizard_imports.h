// The new-file wizard's import steps, as quillmarshal-cli's `new` runs them: without file dialogs (the
// paths are given) and without the wizard's window. Each step runs only when its file is given; like the
// wizard, a step that fails does not stop the steps after it.
#pragma once

#include <string>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm::cli {

// The files of the wizard's steps, in its order (empty: the step's file dialog was cancelled).
struct WizardFiles {
  std::string toolbox;
  std::string roster;
  std::string absences;
  std::string nextAbsences;
  std::string activity;
  std::string priorPairings;
  std::string pairings;
  std::vector<std::string> lis;
  // Not a wizard step: the pilot bids, imported after the wizard's steps.
  std::string bids;
};

// Step 1 after the crew group is confirmed: the toolbox definition file (without one the default code
// table applies). Returns false when the file was given and loaded no definitions.
bool RunWizardToolbox(Schedule& doc, const std::string& toolbox, Ui& ui);

// Steps 2 and 3: the roster extract, this month's absences and, when this month's absences were loaded,
// the next month's (the wizard's question "Do you want to load the Second Month's Absences" is answered by
// giving that file). Returns false when a step that was asked for did not succeed.
bool RunWizardRosterAndAbsences(Schedule& doc, const std::string& roster, const std::string& absences,
                                const std::string& nextAbsences, Ui& ui);

// Step 4: last month's activity extract with its prior-period pairings extract (both or neither).
bool RunWizardLastMonth(Schedule& doc, const std::string& activity, const std::string& priorPairings, Ui& ui);

// Step 5: this month's pairings, with the schedule's own base and equipment (the equipment ignored for
// flight attendants). Returns false when the file was given and did not load.
bool RunWizardPairings(Schedule& doc, const std::string& pairings, Ui& ui);

// Step 6: the LIS listings of the month, scanned together. False when they were given and not scanned
// (unreadable, or a file name without the month's code not confirmed).
bool RunWizardLis(Schedule& doc, const std::vector<std::string>& lis, Ui& ui);

// After the wizard: the pilot bids. False when the file was given and not imported.
bool RunBids(Schedule& doc, const std::string& bids, Ui& ui);

// Every step above in the wizard's order, then the bids. False when any step that was asked for failed.
bool RunWizardSteps(Schedule& doc, const WizardFiles& files, Ui& ui);

}  // namespace qm::cli
