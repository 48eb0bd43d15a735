// The CrewTrac export: the blocks as the two fixed-width files the company crew system imports, written
// into an "Export" folder beside the schedule file.
//   NAME.BAW  one 18-character record per exported block: employee number, crew letter, unit code
//             (base and equipment), sequence number, crew code.
//   NAME.LIN  a header record, then per exported block a line record of 1320 characters: a 68-character
//             head with the block's hard time and credit, then one 38-character activity record per
//             pairing or toolbox code in day order.
// Records end with CR LF, as the company system expects.
#pragma once

#include <string>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// Crew codes of the export (the dialog's radio buttons).
enum class ExportCrew { Captains, FirstOfficers, FlightAttendants };

struct ExportSettings {
  std::string name;  // FileName edit: 1 to 50 characters A-Z, 0-9; the files take the first 8
  std::string base;  // Base Code: one letter A-Z
  std::string eqp;   // Eqp Code: one digit 0-9
  ExportCrew crew = ExportCrew::Captains;
};

// The dialog's pre-filled values for the schedule: base and equipment codes from the first pairing's
// prefix, a file name made of the month, year, prefix and crew, and the schedule's crew type.
ExportSettings ExportDefaults(const Schedule& doc);

// "CA", "FO" or "PU".
const char* ExportCrewCode(ExportCrew crew);

struct CrewTracResult {
  bool done = false;
  std::vector<std::string> summary;  // the "Export Summary" list, in order
  std::string bawPath, linPath;
};

// The export (Export Now). Writes NAME.BAW and NAME.LIN into the Export folder beside doc.fileName, sets
// each employee's export mark, and returns the summary list. On a flight-attendant schedule `ui` is asked
// whether to export only reserve and partial blocks. Every failure is shown through `ui` with the
// system's message and ends the export; the files are built whole in memory first, so a refused or failed
// export never leaves half a file (a file already written stays whole).
CrewTracResult ExportCrewTrac(Schedule& doc, const ExportSettings& settings, Ui& ui);

// Builds the two files' contents without writing them; `error` is set (and both are empty) when a block
// does not fit its record. Used by ExportCrewTrac and by tests.
struct CrewTracFiles {
  std::string baw, lin;
  std::vector<std::string> summary;
  std::string error;
};
CrewTracFiles BuildCrewTracFiles(Schedule& doc, const ExportSettings& settings, bool onlyReserve);

// The line-record width and the activity-record width of the LIN file.
constexpr std::size_t kLinRecordWidth = 1320;
constexpr std::size_t kLinHeadWidth = 68;
constexpr std::size_t kLinActivityWidth = 38;

// Day codes whose consecutive days are exported as one record.
bool IsAbsorbedExportCode(const std::string& code);

}  // namespace qm
