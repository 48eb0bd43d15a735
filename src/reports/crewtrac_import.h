// Reading a CrewTrac export back: the BAW and LIN files that the CrewTrac export wrote put the blocks back
// into a schedule of the same month. Pairings are placed by name and start day through the assignment
// engine (on the first open copy of the right crew position), codes through the toolbox by their company
// codes; a run of an absorbed code (vacation and the like) is put on every day of the run. The draft-credit
// day the export inserts ("DC") is not a day of the block and is skipped. What cannot be placed is
// reported, never guessed.
#pragma once

#include <string>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

struct CrewTracImportResult {
  bool read = false;  // both files were read and are of the schedule's month
  int pairingsPlaced = 0;
  int codesPlaced = 0;
  std::vector<std::string> remarks;  // what could not be placed, one sentence each
};

// Reads the pair. Refusals (nothing changed; a message with caption "File Error"): a file that cannot be
// read, a LIN file without its header record, files of another month. The engine's questions are
// answered Yes (the blocks were accepted when they were built); the remarks and the counts are shown at
// the end in the summary list (caption "Crew Blocks from BAW and LIN").
CrewTracImportResult ImportCrewTrac(Schedule& doc, const std::string& bawPath, const std::string& linPath,
                                    Ui& ui);

// The LIN file of a BAW file: the same path with the extension after the last "." replaced by ".LIN".
std::string LinPathOf(const std::string& bawPath);

}  // namespace qm
