// Block totals: the figures derived from the blocks that the engine keeps current after every change:
// each employee's block credit, days off, the month's open time, the per-day net coverage and the line
// (the roster index down to which the open time covers the blocks).
#pragma once

#include <cstdint>
#include <string>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// Computes employee e's block credit and stores it (SetBlockCredit), with timeBankCredit and albCredit;
// returns the block credit less the leave credit ("LOA", "MED", "MAT" days). The block credit is the
// carried-in, draft, extra and time-bank credits, training at home (when allCredits or not outsideWindow),
// each month pairing's credit (only the dayCredit of its days inside the month when it runs past the
// month's end; less excludedCredit of its start day unless allCredits) and each code day's credit (unless
// excluded from the block and not allCredits). A day holding a pairing index that is not a pairing in use
// shows "Pairing Number out of RANGE" (caption "Internal Error") and ends the summing there.
// Sends a Rows note for e and a Status note (the time-bank total). Returns 0 for a row out of range.
int32_t ComputeCredit(Schedule& doc, Ui& ui, int e, bool allCredits);

// Stores allCredits in the document and recomputes every employee's credit.
void ComputeAllCredits(Schedule& doc, Ui& ui, bool allCredits);

// The sum over all employees of timeBank + timeBankCredit, and its status text " TB %d:%02d".
int32_t TimeBankTotal(const Schedule& doc);
std::string TimeBankTotalText(const Schedule& doc);
// " TB %d:%02d" of a minute count; a negative count shows its sign once: " TB -1:30".
std::string TimeBankText(int32_t minutes);
// The gauge caption "%04d:%02d" of a minute count; a negative count shows its sign once: "-001:30".
std::string GaugeCaption(int64_t minutes);

// The days off of employee e's block: the month's days not worked (a pairing marks its start day and the
// following (onTime + tafb - 120) / 1440 days, a duty code its day and the following
// (start + hours at work - 121) / 1440 days, a worked history slot 31..61 its day); for pilots less the
// deductions of code days without duty: 1 for "STT", "VAC", "VAU"; credit / 240 for "VCI", "SCI";
// credit / 318 for "VTP", "STP".
int32_t CountDaysOff(const Schedule& doc, int e);

// The month's open time: total credit of every occurrence, and the credit of the open ones (only the
// dayCredit of days inside the month for an occurrence running past its end).
struct OpenTime {
  int64_t total = 0;
  int64_t open = 0;
  // The main window's gauge: range 0..total / 1000, position open / 1000, text "%04d:%02d" (open hours
  // and minutes).
  int32_t GaugeRange() const { return static_cast<int32_t>(total / 1000); }
  int32_t GaugePosition() const { return static_cast<int32_t>(open / 1000); }
  std::string GaugeText() const;
};
OpenTime MeasureOpenTime(const Schedule& doc);
// The same figures read from the engine's kept figures when they are valid for the document (the gauge
// after every change), measured otherwise.
OpenTime KeptOpenTime(const Schedule& doc);

// Returns the open credit in minutes and sends a Status note so the gauge is redrawn (the gauge reads
// MeasureOpenTime).
int32_t ComputeOpenTime(Schedule& doc, Ui& ui);

// Refreshes netCoverage: minus one for every open occurrence on each day it covers, plus one on each
// empty, unrequested day of every employee who is above the line, not bidding reserve and whose credit is
// not strictly between their minimum and maximum, from the day of their legalForCheckin (one day later
// when its time of day is after 14:00). Sends a Header note listing the days whose number changed.
void ComputeNetCoverage(Schedule& doc, Ui& ui);

// The engine's kept figures (Schedule::figures): ComputeOpenTime, ComputeNetCoverage and ComputeLine read
// them, recounting every record first when they are not valid. A change of one employee's block is taken
// in by ComputeCredit (or RefreshFigureRow when the credit is not recomputed); an occurrence turning held
// or open by NoteOccurrenceChange. Any other change of the records calls figures.Invalidate().
void RefreshFigureRow(Schedule& doc, int e);
// Debug builds compare every read of the kept figures (and every board the engine keeps instead of
// filling it again) with a recount, and use the recount where they differ: FigureMismatches counts those
// differences in this process (always 0 in release builds); NoteFigureMismatch counts one and reports the
// first on standard error.
int64_t FigureMismatches();
void NoteFigureMismatch(const char* what);
void NoteOccurrenceChange(Schedule& doc, int p, int d, bool held);

// Walks the roster giving open time to blocks below their minimum credit (and taking back the excess of
// blocks above their maximum); lineIndex is the row where the open time runs out (or employeeCount),
// less the run of bidding-reserve employees just above it, less one. Sets belowLine of every row from the
// result (rows 0..lineIndex clear, the others set) and sends a Rows and Status note when anything changed.
// Returns lineIndex.
int32_t ComputeLine(Schedule& doc, Ui& ui);

}  // namespace qm
