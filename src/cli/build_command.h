// What the commands that need built blocks share (build, dump --build, warnings, who-legal).
#pragma once

#include "cli_support.h"
#include "rules/build_blocks.h"

namespace qm::cli {

// Runs Build Blocks on an opened schedule as the desktop program does: with the window flags the file was
// saved with when it was saved built (as opening it would), otherwise as the Build command does
// (pairing window and toolbox shown, bids not). No validation dialog is shown; --yes answers the
// "Not all Pairings are Valid..." question with Yes, which ends the build unbuilt.
BuildResult BuildOpened(Ui& ui, OpenedSchedule& opened, bool asTheBuildCommand);

// Builds the blocks in memory for a command that reads computed fields; a build ended for editing the
// pairings is a failure (exit status 1). Returns whether the blocks are built.
bool BuildForReading(Context& ctx, Ui& ui, OpenedSchedule& opened);

}  // namespace qm::cli
