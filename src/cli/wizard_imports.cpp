#include "wizard_imports.h"

#include "imports/absences_import.h"
#include "imports/prg_import.h"
#include "imports/roster_import.h"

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

}  // namespace qm::cli
