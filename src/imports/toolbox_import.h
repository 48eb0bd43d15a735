// The toolbox definition file: the airline's assignment codes and its airports. Loading it replaces the
// schedule's definitions (TAbsence) with those of the schedule's crew kind, sets the toolbox date text and
// rebuilds the airport table (model/airport_table.h).
//
// The caller chooses the file and passes the path; messages go through the Ui port.
#pragma once

#include <string>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// How a load ended.
enum class ToolboxLoadResult {
  Loaded,         // definitions and airports loaded
  NoAirports,     // definitions loaded; the airport count was below 1 (the airport table is kept)
  NotOpened,      // "Unable to Open File %s"; nothing changed
  NotAToolbox,    // first line not "QMToolBox": no definitions (the default code table applies)
  NoDefinitions,  // a definition count of 0 or less: no definitions; the airport table is kept
  Corrupt,        // the text ended inside a block: no definitions, empty toolbox date, airports kept
};

// True for the results that loaded definitions.
inline bool ToolboxLoaded(ToolboxLoadResult r) {
  return r == ToolboxLoadResult::Loaded || r == ToolboxLoadResult::NoAirports;
}

// Loads the file at `path`. The file's first line must be "QMToolBox" exactly; its third line becomes
// toolboxDate; a definition count (decimal, leading blanks and line breaks skipped) is followed by a line
// that is not used and that many blocks of 13 lines, of which the ones of the schedule's crew kind
// ("Cabin" for flight attendants, "Pilot" otherwise) are kept in file order, at most 300 (more are
// dropped with a message); then an airport count, an unused line and that many blocks of 8 lines whose
// first four lines, each followed by a comma, make the airport table. Each failure shows its message
// (caption "Quillmarshal") and leaves the state its result names. Every load that opens the file marks
// the schedule modified.
ToolboxLoadResult LoadToolbox(Schedule& doc, const std::string& path, Ui& ui);

}  // namespace qm
