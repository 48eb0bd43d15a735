#include "wizard_imports.h"

#include "imports/absences_import.h"
#include "imports/activity_import.h"
#include "imports/bids_import.h"
#include "imports/lis_scan.h"
#include "imports/prg_import.h"
#include "imports/roster_import.h"
#include "imports/toolbox_import.h"

namespace qm::cli {

bool RunWizardToolbox(Schedule& doc, const std::string& toolbox, Ui& ui) {
  if (toolbox.empty()) return true;
  return ToolboxLoaded(LoadToolbox(doc, toolbox, ui));
}

bool RunWizardRosterAndAbsences(Schedule& doc, const std::string& roster, const std::string& absences,
                                const std::string& nextAbsences, Ui& ui) {
  bool ok = true;
  if (!roster.empty()) ok = ImportRoster(doc, roster, ui) && ok;
  if (!absences.empty()) {
    if (ImportAbsences(doc, absences, {}, ui)) {
      if (!nextAbsences.empty()) {
        AbsenceImportOptions next;
        next.nextMonth = true;
        ok = ImportAbsences(doc, nextAbsences, next, ui) && ok;
      }
    } else {
      ok = false;
    }
  } else if (!nextAbsences.empty()) {
    // The wizard offers the next month only after this month's absences were loaded.
    ok = false;
  }
  return ok;
}

bool RunWizardLastMonth(Schedule& doc, const std::string& activity, const std::string& priorPairings,
                        Ui& ui) {
  if (activity.empty() && priorPairings.empty()) return true;
  if (activity.empty()) return false;
  ActivityImportOptions options;
  // The second file dialog: cancelled when no prior-period pairings extract was given.
  options.choosePriorPairings = [&priorPairings]() -> std::optional<std::string> {
    if (priorPairings.empty()) return std::nullopt;
    return priorPairings;
  };
  return ImportLastMonthsData(doc, activity, options, ui);
}

bool RunWizardPairings(Schedule& doc, const std::string& pairings, Ui& ui) {
  if (pairings.empty()) return true;
  return LoadPrgPairings(doc, pairings, {}, ui);
}

bool RunWizardLis(Schedule& doc, const std::vector<std::string>& lis, Ui& ui) {
  if (lis.empty()) return true;
  return ScanLisFiles(doc, lis, ui) == LisScanResult::Scanned;
}

bool RunBids(Schedule& doc, const std::string& bids, Ui& ui) {
  if (bids.empty()) return true;
  return ImportPilotBids(doc, bids, {}, ui);
}

bool RunWizardSteps(Schedule& doc, const WizardFiles& files, Ui& ui) {
  bool ok = RunWizardToolbox(doc, files.toolbox, ui);
  ok = RunWizardRosterAndAbsences(doc, files.roster, files.absences, files.nextAbsences, ui) && ok;
  ok = RunWizardLastMonth(doc, files.activity, files.priorPairings, ui) && ok;
  ok = RunWizardPairings(doc, files.pairings, ui) && ok;
  ok = RunWizardLis(doc, files.lis, ui) && ok;
  return RunBids(doc, files.bids, ui) && ok;
}

}  // namespace qm::cli
