// What the report and export commands share: opening the schedule with its blocks built in memory, so the
// credits and lines the reports read are current.
#pragma once

#include "cli_support.h"

namespace qm::cli {

// Opens FILE (its name made absolute, so the files written "beside the schedule" land beside it) and, when
// `needsBlocks`, refuses a schedule whose blocks were never built (exit status 1) and builds the blocks
// in memory. Returns false with the exit status set when the command cannot go on.
bool OpenForReport(Context& ctx, Ui& ui, const std::string& path, bool needsBlocks, OpenedSchedule& opened);

}  // namespace qm::cli
