// The block window's commands around Build Blocks: Build (140), "&Change Pairing Crew Complement..."
// (11847) and "&Warnings and Exceptions" (108), the who-is-legal dialog the pairing window opens, and the
// document's half of closing the built view.
//
// The operations are the core's (rules/build_blocks.h, crew_complement.h, who_is_legal.h,
// warnings_report.h); this unit shows their dialogs, applies the view settings a build reads from the
// preferences and tells the rest of the program that blocks are built (blocksBuilt), so that the grid and
// the child windows can set themselves up.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

#include "app/build/pairing_validation_dialog.h"
#include "rules/build_blocks.h"

namespace qm::app {

class AppContext;

class BuildCommands : public QObject {
  Q_OBJECT
 public:
  // Wires commands 140, 11847 and 108 of `ctx` (each enabled while a schedule is open) and, on
  // builtViewClosing, clears the document's built state (CloseBuiltView of the core: window flags,
  // pairing selection, last-touched pairing).
  explicit BuildCommands(AppContext& ctx);

  // Build Blocks with the windows to show. The menu command builds with (true, true, false); opening a
  // schedule saved built may pass the window states stored in the file.
  BuildResult Build(bool showPairingWindow, bool showToolbox, bool showBids);
  // Command 11847: closes the built view, runs the crew-complement dialog, builds again.
  void ChangeCrewComplement();
  // Command 108.
  void ShowWarnings();
  // The who-is-legal dialog for pairing `pairing` on day index `day` (the pairing window's right click).
  // Returns true when it assigned the pairing.
  bool WhosLegal(int32_t pairing, int32_t day);
  // The pairing validation report on its own (the pairing editor shows it after editing).
  void ShowValidation();

  // The pairing editor that a double-click in the validation report opens (none: the double-click beeps).
  void SetPairingEditor(PairingEditor editor) { pairingEditor_ = std::move(editor); }
  // The pairing editing command that the Yes to "Not all Pairings are Valid..." starts at the first invalid
  // pairing (none: the build just ends unbuilt).
  void SetPairingEditCommand(std::function<void(int32_t first)> edit) { editCommand_ = std::move(edit); }

  // The view settings of the last build.
  const BlockViewSetup& ViewSetup() const { return view_; }

 signals:
  // Blocks have just been built; `view` holds the block filters and search scope read from the
  // preferences (the search-scope boxes of the tool bar are already set from it).
  void blocksBuilt(const qm::BlockViewSetup& view);

 private:
  BuildOptions Options(bool showPairingWindow, bool showToolbox, bool showBids);
  void AfterBuild(const BlockViewSetup* view);

  AppContext& ctx_;
  PairingEditor pairingEditor_;
  std::function<void(int32_t)> editCommand_;
  BlockViewSetup view_;
};

// Makes the block window's BuildCommands (owned by the block view) and returns it.
BuildCommands& InstallBuildCommands(AppContext& ctx);

}  // namespace qm::app
