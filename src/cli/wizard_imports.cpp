#include "wizard_imports.h"

#include <algorithm>

#include "imports/absences_import.h"
#include "imports/activity_import.h"
#include "imports/bids_import.h"
#include "imports/lis_scan.h"
#include "imports/prg_import.h"
#include "imports/roster_import.h"
#include "imports/toolbox_import.h"

namespace qm::cli {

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

bool RunWizardPairings(Schedule& doc, const std::string& pairings, Ui& ui) {
  if (pairings.empty()) return true;
  return LoadPrgPairings(doc, pairings, {}, ui);
}

bool RunWizardToolbox(Schedule& doc, const std::string& toolbox, Ui& ui) {
  if (toolbox.empty()) return true;
  return ToolboxLoaded(LoadToolbox(doc, toolbox, ui));
}

bool RunWizardActivity(Schedule& doc, const std::string& activity, const std::string& priorPairings, Ui& ui) {
  if (activity.empty()) return true;
  ActivityImportOptions options;
  options.choosePriorPairings = [&priorPairings] { return std::optional<std::string>(priorPairings); };
  return ImportLastMonthsData(doc, activity, options, ui);
}

bool RunWizardLis(Schedule& doc, const std::vector<std::string>& lis, Ui& ui) {
  if (lis.empty()) return true;
  return ScanLisFiles(doc, lis, ui) == LisScanResult::Scanned;
}

bool RunWizardBids(Schedule& doc, const std::string& bids, Ui& ui) {
  if (bids.empty()) return true;
  return ImportPilotBids(doc, bids, {}, ui);
}

std::string ImportedText(const Schedule& doc, std::string_view kind) {
  const int employees = std::clamp(doc.employeeCount, 0, Schedule::kMaxEmployees);
  const TPilot* first = doc.employees.begin();
  if (kind == "toolbox") {
    // Every airport is 18 characters of the table: code, offset, transit time, flag and their commas.
    return "toolbox: " + std::to_string(doc.absenceCount) + " definitions, " +
           std::to_string(doc.airportTable.size() / 18) + " airports";
  }
  if (kind == "activity") {
    const auto withHistory = std::count_if(first, first + employees, [](const TPilot& e) {
      return std::any_of(e.prevDayCode.begin(), e.prevDayCode.end(),
                         [](const std::string& c) { return !c.empty(); });
    });
    return "activity: history for " + std::to_string(withHistory) + " of " + std::to_string(employees) +
           " employees";
  }
  if (kind == "bids") {
    const auto withBid =
        std::count_if(first, first + employees, [](const TPilot& e) { return !e.bidSummary.empty(); });
    return "bids: " + std::to_string(withBid) + " of " + std::to_string(employees) + " employees have a bid";
  }
  int classified = 0;
  for (int32_t p = 0; p <= std::min(doc.lastPairIndex, Schedule::kMaxPairings - 1); ++p)
    if (doc.pairings[static_cast<std::size_t>(p)].listingText.find("*** CRA") != std::string::npos)
      ++classified;
  return "lis: " + std::to_string(classified) + " of " + std::to_string(doc.PairingCount()) +
         " pairings classed";
}

}  // namespace qm::cli
