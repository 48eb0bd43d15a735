/*
 * Runs the new-file wizard's import steps from paths that are already chosen, passing each path to
 * its import function and turning the results into success flags and report lines. Each Run
 * function returns true without doing anything when its path is empty. The roster, absences and
 * pairings steps also add to an optional WizardReport through Step. Step calls StepSummary after
 * the import, so each line counts what the schedule now holds. ImportedText gives a similar count
 * for the toolbox, activity, bids and LIS imports, which write no report.
 */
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

namespace {

// Code days of every employee from day `from` to day `to` (inclusive).
int CodeDays(const Schedule& doc, int from, int to) {
  // Rows are walked until IsEmployeeRow is false. Days are clamped to 0..kDaySlots-1, so a range
  // that reaches past the slots never reads beyond dayAssign.
  int count = 0;
  for (int32_t e = 0; doc.IsEmployeeRow(e); ++e) {
    for (int d = std::max(from, 0); d <= to && d < kDaySlots; ++d)
      if (doc.employees[e].dayAssign[d] == kDayCode) ++count;
  }
  return count;
}

// Without a report nothing is recorded. A step that did not complete gets a "not loaded" line, and
// its name also goes into failed so that callers can list the failures on their own.
void Step(WizardReport* report, const Schedule& doc, const std::string& name, bool done,
          const std::string& path) {
  if (report == nullptr) return;
  if (done) {
    report->lines.push_back(name + ": " + StepSummary(doc, name) + " from " + path);
  } else {
    report->lines.push_back(name + ": not loaded from " + path);
    report->failed.push_back(name);
  }
}

}  // namespace

std::string StepSummary(const Schedule& doc, const std::string& step) {
  if (step == "roster") return std::to_string(doc.employeeCount) + " employees";
  // This month runs from slot 0 to dayCount-1, and the next-absences count starts at dayCount, so
  // the two summaries split the slots without overlap.
  if (step == "absences")
    return std::to_string(CodeDays(doc, 0, doc.dayCount - 1)) + " code days in the month";
  if (step == "next-absences")
    return std::to_string(CodeDays(doc, doc.dayCount, kDaySlots - 1)) + " code days after the month";
  if (step == "pairings") return std::to_string(doc.PairingCount()) + " pairing entries";
  // An unknown step name gives an empty summary.
  return {};
}

bool RunWizardRosterAndAbsences(Schedule& doc, const std::string& roster, const std::string& absences,
                                const std::string& nextAbsences, Ui& ui, WizardReport* report) {
  // ok starts true and each step that was asked for can only clear it. A failed step does not stop
  // the ones after it, except for the next month's absences.
  bool ok = true;
  if (!roster.empty()) {
    const bool done = ImportRoster(doc, roster, ui);
    Step(report, doc, "roster", done, roster);
    ok = done && ok;
  }
  if (!absences.empty()) {
    const bool done = ImportAbsences(doc, absences, {}, ui);
    Step(report, doc, "absences", done, absences);
    // The next month's absences are imported only when this month's succeeded. Otherwise their
    // file is skipped without a report line, and ok is false.
    if (done) {
      if (!nextAbsences.empty()) {
        AbsenceImportOptions next;
        next.nextMonth = true;
        const bool nextDone = ImportAbsences(doc, nextAbsences, next, ui);
        Step(report, doc, "next-absences", nextDone, nextAbsences);
        ok = nextDone && ok;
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

bool RunWizardPairings(Schedule& doc, const std::string& pairings, Ui& ui, WizardReport* report) {
  if (pairings.empty()) return true;
  const bool done = LoadPrgPairings(doc, pairings, {}, ui);
  Step(report, doc, "pairings", done, pairings);
  return done;
}

bool RunWizardToolbox(Schedule& doc, const std::string& toolbox, Ui& ui) {
  if (toolbox.empty()) return true;
  // Success means that ToolboxLoaded accepts the load's result, not merely that LoadToolbox
  // returned.
  return ToolboxLoaded(LoadToolbox(doc, toolbox, ui));
}

bool RunWizardActivity(Schedule& doc, const std::string& activity, const std::string& priorPairings, Ui& ui) {
  if (activity.empty()) return true;
  ActivityImportOptions options;
  // When the import asks for the prior-period pairings file, this callback answers with the given
  // path in place of a dialog, even when that path is empty.
  options.choosePriorPairings = [&priorPairings] { return std::optional<std::string>(priorPairings); };
  return ImportLastMonthsData(doc, activity, options, ui);
}

bool RunWizardLis(Schedule& doc, const std::vector<std::string>& lis, Ui& ui) {
  if (lis.empty()) return true;
  // Only LisScanResult::Scanned counts as success.
  return ScanLisFiles(doc, lis, ui) == LisScanResult::Scanned;
}

bool RunWizardBids(Schedule& doc, const std::string& bids, Ui& ui) {
  if (bids.empty()) return true;
  return ImportPilotBids(doc, bids, {}, ui);
}

std::string ImportedText(const Schedule& doc, std::string_view kind) {
  // The count is clamped to 0..kMaxEmployees so that the ranges below stay inside the employee
  // array even when employeeCount is negative or too large.
  const int employees = std::clamp(doc.employeeCount, 0, Schedule::kMaxEmployees);
  const TPilot* first = doc.employees.begin();
  if (kind == "toolbox") {
    // Every airport is 18 characters of the table: code, offset, transit time, flag and their commas.
    return "toolbox: " + std::to_string(doc.absenceCount) + " definitions, " +
           std::to_string(doc.airportTable.size() / 18) + " airports";
  }
  if (kind == "activity") {
    // An employee counts as having history when any prevDayCode entry is non-empty.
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
  // Any kind other than toolbox, activity or bids falls through to this LIS count. It checks
  // pairings 0..lastPairIndex, capped at kMaxPairings-1, for "*** CRA" in their listing text.
  int classified = 0;
  for (int32_t p = 0; p <= std::min(doc.lastPairIndex, Schedule::kMaxPairings - 1); ++p)
    if (doc.pairings[static_cast<std::size_t>(p)].listingText.find("*** CRA") != std::string::npos)
      ++classified;
  return "lis: " + std::to_string(classified) + " of " + std::to_string(doc.PairingCount()) +
         " pairings classed";
}

}  // namespace qm::cli
