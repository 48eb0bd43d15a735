/*
 * Connects the block window's build commands to the core operations and keeps the view settings of
 * the last successful build. Build and ChangeCrewComplement both assemble BuildOptions through
 * Options and finish in AfterBuild. AfterBuild sets the tool bar's search-scope boxes, marks the
 * document changed, refreshes the figures, emits blocksBuilt and repaints. The object is parented
 * to the view, which owns it.
 */
#include "app/build/build_commands.h"

#include <QCheckBox>

#include "app/build/crew_required_dialog.h"
#include "app/build/warnings_dialog.h"
#include "app/build/whos_legal_dialog.h"
#include "app/context/app_context.h"
#include "files/preferences.h"
#include "rules/crew_complement.h"

namespace qm::app {

BuildCommands::BuildCommands(AppContext& ctx) : QObject(&ctx.View()), ctx_(ctx) {
  setObjectName("BuildCommands");
  CommandTable& commands = ctx.Commands();
  // One enable test serves all three commands: a schedule is open.
  const auto open = [this] { return ctx_.ScheduleOpen(); };
  commands.SetHandler(
      cmd::kBuildBlocks, [this] { Build(true, true, false); }, open);
  commands.SetHandler(
      cmd::kCrewComplement, [this] { ChangeCrewComplement(); }, open);
  commands.SetHandler(
      cmd::kWarnings, [this] { ShowWarnings(); }, open);
  // The block window has written its view settings and hidden its windows; the document leaves the built
  // state here.
  connect(&ctx.Notes(), &ChangeNotes::builtViewClosing, this, [this] {
    if (ctx_.HasDocument()) CloseBuiltView(ctx_.Document(), ctx_.UiPort());
  });
}

BuildOptions BuildCommands::Options(bool showPairingWindow, bool showToolbox, bool showBids) {
  BuildOptions options;
  options.showPairingWindow = showPairingWindow;
  options.showToolbox = showToolbox;
  options.showBids = showBids;
  // The callbacks capture `this` and read pairingEditor_ and editCommand_ only when called, so a
  // later SetPairingEditor still applies to validation.
  options.showValidation = [this](Schedule& doc, Ui& ui) {
    ShowPairingValidation(doc, ui, pairingEditor_, ctx_.DialogParent());
  };
  // Without an edit command, editPairings is left empty.
  if (editCommand_) {
    options.editPairings = [this](Schedule&, Ui&, int32_t first) { editCommand_(first); };
  }
  options.view = ReadBlockViewSetup(ctx_.Preferences(), true);  // the build clears bidCheck for cabin
  return options;
}

void BuildCommands::AfterBuild(const BlockViewSetup* view) {
  // The stored setup and the scope boxes change only when a view is given and blocks really are
  // built; a box the search bar does not return is skipped.
  if (view != nullptr && ctx_.Document().blocksBuilt != 0) {
    view_ = *view;
    const std::pair<int, bool> boxes[] = {
        {560, view->nameCheck}, {561, view->empNumCheck}, {562, view->pairCheck}, {563, view->bidCheck}};
    for (const auto& [id, on] : boxes) {
      if (QCheckBox* box = ctx_.Search().ScopeBox(id)) box->setChecked(on);
    }
  }
  // The document change and figure refresh run after every attempt, built or not. blocksBuilt
  // comes after them, so listeners see refreshed figures.
  ctx_.DocumentChanged();
  ctx_.RefreshFigures();
  if (view != nullptr && ctx_.Document().blocksBuilt != 0) emit blocksBuilt(view_);
  ctx_.RepaintView();
}

BuildResult BuildCommands::Build(bool showPairingWindow, bool showToolbox, bool showBids) {
  const BuildResult result =
      BuildBlocks(ctx_.Document(), ctx_.UiPort(), Options(showPairingWindow, showToolbox, showBids));
  // Only the Built outcome hands its view to AfterBuild.
  AfterBuild(result.outcome == BuildResult::Outcome::Built ? &result.view : nullptr);
  return result;
}

void BuildCommands::ChangeCrewComplement() {
  Schedule& doc = ctx_.Document();
  Ui& ui = ctx_.UiPort();
  // The block window's half of closing the view first (view settings written, windows hidden); the core
  // then finds the view closed.
  ctx_.CloseBuiltView();
  qm::ChangeCrewComplement(
      doc, ui,
      [&](CrewComplementSession& session) { RunCrewRequiredDialog(session, ui, ctx_.DialogParent()); },
      Options(true, true, false));
  // The core builds again with the view settings of the preferences file.
  const BlockViewSetup view = ReadBlockViewSetup(ctx_.Preferences(), doc.crewType != kFlightAttendants);
  // AfterBuild gets the preference view even if the rebuild did not end built; its blocksBuilt
  // test then skips the view and the signal.
  AfterBuild(&view);
}

void BuildCommands::ShowWarnings() {
  ShowWarningsReport(ctx_.Document(), ctx_.UiPort(), &ctx_.View());
  ctx_.RepaintView();
}

bool BuildCommands::WhosLegal(int32_t pairing, int32_t day) {
  // The document change and figure refresh run only when the dialog assigned the pairing; the
  // repaint always runs.
  const bool assigned = ShowWhosLegal(ctx_.Document(), ctx_.UiPort(), pairing, day, ctx_.DialogParent());
  if (assigned) {
    ctx_.DocumentChanged();
    ctx_.RefreshFigures();
  }
  ctx_.RepaintView();
  return assigned;
}

void BuildCommands::ShowValidation() {
  ShowPairingValidation(ctx_.Document(), ctx_.UiPort(), pairingEditor_, ctx_.DialogParent());
}

BuildCommands& InstallBuildCommands(AppContext& ctx) {
  // The constructor parents the object to the view, which deletes it.
  return *new BuildCommands(ctx);
}

}  // namespace qm::app
