/*
 * Chooses Build Blocks' window flags for an opened schedule and runs the build. The saved flags
 * are used only when the file was saved built and the call is not the build command itself.
 * BuildForReading treats a build that stopped for pairing edits as a failure.
 */
#include "build_command.h"

namespace qm::cli {

BuildResult BuildOpened(Ui& ui, OpenedSchedule& opened, bool asTheBuildCommand) {
  BuildOptions options;
  if (!asTheBuildCommand && opened.load.wasBuilt) {
    options.showPairingWindow = opened.load.pairWindowOpen;
    options.showToolbox = opened.load.toolboxWindowOpen;
    options.showBids = opened.load.bidsWindowOpen;
  } else {
    options.showPairingWindow = true;
    options.showToolbox = true;
    options.showBids = false;
  }
  return BuildBlocks(*opened.doc, ui, options);
}

bool BuildForReading(Context& ctx, Ui& ui, OpenedSchedule& opened) {
  BuildResult r = BuildOpened(ui, opened, false);
  if (r.outcome == BuildResult::Outcome::EditRequested) {
    Fail(ctx, "not all pairings are valid; the blocks were not built");
    return false;
  }
  return true;
}

}  // namespace qm::cli
