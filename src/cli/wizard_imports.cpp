#include "wizard_imports.h"

#include <algorithm>

#include "imports/absences_import.h"
#include "imports/prg_import.h"
#include "imports/roster_import.h"

namespace qm::cli {

namespace {

// Code days of every employee from day `from` to day `to` (inclusive).
int CodeDays(const Schedule& doc, int from, int to) {
  int count = 0;
  for (int32_t e = 0; doc.IsEmployeeRow(e); ++e) {
    for (int d = std::max(from, 0); d <= to && d < kDaySlots; ++d)
      if (doc.employees[e].dayAssign[d] == kDayCode) ++count;
  }
  return count;
}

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
  if (step == "absences")
    return std::to_string(CodeDays(doc, 0, doc.dayCount - 1)) + " code days in the month";
  if (step == "next-absences")
    return std::to_string(CodeDays(doc, doc.dayCount, kDaySlots - 1)) + " code days after the month";
  if (step == "pairings") return std::to_string(doc.PairingCount()) + " pairing entries";
  return {};
}

bool RunWizardRosterAndAbsences(Schedule& doc, const std::string& roster, const std::string& absences,
                                const std::string& nextAbsences, Ui& ui, WizardReport* report) {
  bool ok = true;
  if (!roster.empty()) {
    const bool done = ImportRoster(doc, roster, ui);
    Step(report, doc, "roster", done, roster);
    ok = done && ok;
  }
  if (!absences.empty()) {
    const bool done = ImportAbsences(doc, absences, {}, ui);
    Step(report, doc, "absences", done, absences);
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

}  // namespace qm::cli
