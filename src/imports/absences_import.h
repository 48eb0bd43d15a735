// The crew absences extract import: vacations, training, reserve and other non-flying days that the
// company crew system knows, written into the employees' day slots as other assignments, with the company
// code translated into the program's code and values. The same import loads the next month's absences
// into the slots after the month.
//
// The caller chooses the file and passes the path; questions, messages and the summary list go through
// the Ui port.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

struct AbsenceImportOptions {
  // false: day numbers 1..31 are the month's day indexes 0..30; true: the next month's day number n is
  // day index dayCount + n - 1 (the slots after the month).
  bool nextMonth = false;
  // The caller has already asked ConfirmAbsenceImport (the desktop program asks before its file dialog).
  bool confirmed = false;
  // Closes the built view before the day slots change (the desktop program hides its windows); the import
  // itself clears blocksBuilt.
  std::function<void()> closeView;
};

// Asks "This will erase all conflicting Toolbox assignments. Proceed" unless the import is for the next
// month or the schedule is fresh (freshSchedule); true when the import may go on.
bool ConfirmAbsenceImport(const Schedule& doc, bool nextMonth, Ui& ui);

// What one company code means for the schedule: the program code, credit, hard time and flags.
struct AbsenceTranslation {
  bool found = false;
  std::string code;
  int32_t credit = 0;
  int32_t hardTime = 0;
  int32_t reserve = 0;
  int32_t containsDuty = 0;
  int32_t carsDuty = 0;
  int32_t excludeCredit = 0;
};

// Translates a company code: from the schedule's definitions when it has any (the first whose companyCode
// matches), otherwise from the default code table (the first row of the schedule's crew kind whose
// columns 71-72 match). Reserve flags follow the reserve code lists of the crew type and source.
AbsenceTranslation TranslateAbsenceCode(const Schedule& doc, std::string_view companyCode);

// Imports the extract at `path`. Returns true when the file was read; false when the confirmation or the
// validity question (first line not 443 characters long) is answered No, or the file cannot be opened
// (message: the path and the system's reason, caption "Unable to Open File"), or no line of the file names
// an employee of the roster ("No employee of the roster was found in this file. Nothing was changed."); then
// nothing has changed, the built view included. Days
// holding a pairing are kept and reported; codes without a translation are put on the day without credit or
// duty and reported; the report is shown as the summary list "Warnings from Absences Extract Load". Day
// numbers that fall outside the slots of the month (or of the next month) are skipped. The import clears
// freshSchedule, marks the schedule modified and, for this month, marks employees whose whole month is
// leave as bidding reserve or LOA.
bool ImportAbsences(Schedule& doc, const std::string& path, const AbsenceImportOptions& options, Ui& ui);

}  // namespace qm
