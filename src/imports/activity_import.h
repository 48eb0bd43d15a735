// Last month's data: the crew activity extract (????actp.ext, ????actc.ext), which lists per employee the
// pairings and other assignments of the last blocking period and the hard time of the last 89 days, read
// together with the prior-period pairings extract (????prgp.ext, ????prgc.ext) that describes each of those
// pairings with its duty periods and per-day values. Fills each employee's history slots (prevDay,
// prevDayCode), the credit carried into the month, the earliest legal check-in and the 89-day hard time.
//
// The caller chooses the files; questions, messages, progress and the summary list go through the Ui port.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

struct ActivityImportOptions {
  // Chooses the prior-period pairings extract once the activity extract has been opened and accepted
  // (the desktop program shows its second file dialog here); nothing = cancelled.
  std::function<std::optional<std::string>()> choosePriorPairings;
  // Closes the built view before the history changes; the import itself clears blocksBuilt.
  std::function<void()> closeView;
};

// The history slot of a date: 0..30 for the dates of the 31 days before the month (prevDate), 31 + d for
// day index d = 0..30 of the month; -1 when the date is in neither table or its year is 0.
int HistorySlotOf(const Schedule& doc, int year, int month, int day);

// The home base against which a pairing's times are converted: the schedule's base when the pairing's
// first letter is the schedule's pairing letter (groupCode[8]) or not one of V, C, Z, M; else YVR, YYC,
// YYZ or YUL.
std::string PairingHomeBase(const Schedule& doc, char firstLetter);

// Imports both extracts. False, with nothing changed, when a file cannot be opened (message: its path,
// caption "Unable to Open File"), a validity question ("This May Not Be a Valid Crew Activity Extract! Do
// You Want to Try Load it Anyway", asked when the activity extract's first line is not 1605 characters or
// the pairing extract's is not 1177) is answered No, or the second file is not chosen. Otherwise the
// history of every employee of the roster is rebuilt from the extracts, the remarks are shown in the
// summary list "Errors from Overlap Info Extract Load" and the result is true.
bool ImportLastMonthsData(Schedule& doc, const std::string& activityPath,
                          const ActivityImportOptions& options, Ui& ui);

}  // namespace qm
