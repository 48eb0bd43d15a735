#include "app/build/build_commands.h"

#include <QCheckBox>

#include "app/build/crew_required_dialog.h"
#include "app/build/warnings_dialog.h"
#include "app/build/whos_legal_dialog.h"
#include "app/shell/qm_win.h"
#include "app/shell/toolbar_figures.h"
#include "files/preferences.h"
#include "rules/crew_complement.h"

namespace qm::app {

BuildCommands::BuildCommands(TqmWin& win) : QObject(&win), win_(win) {
  setObjectName("BuildCommands");
  CommandTable& commands = win.Commands();
  const auto open = [this] { return win_.ScheduleOpen(); };
  commands.SetHandler(
      cmd::kBuildBlocks, [this] { Build(true, true, false); }, open);
  commands.SetHandler(
      cmd::kCrewComplement, [this] { ChangeCrewComplement(); }, open);
  commands.SetHandler(
      cmd::kWarnings, [this] { ShowWarnings(); }, open);
  // The block window has written its view settings and hidden its windows; the document leaves the built
  // state here.
  connect(&win, &TqmWin::builtViewClosing, this, [this] {
    if (win_.HasDocument()) CloseBuiltView(win_.Document(), win_.UiPort());
  });
}

BuildOptions BuildCommands::Options(bool showPairingWindow, bool showToolbox, bool showBids) {
  BuildOptions options;
  options.showPairingWindow = showPairingWindow;
  options.showToolbox = showToolbox;
  options.showBids = showBids;
  options.showValidation = [this](Schedule& doc, Ui& ui) {
    ShowPairingValidation(doc, ui, pairingEditor_, win_.window());
  };
  if (editCommand_) {
    options.editPairings = [this](Schedule&, Ui&, int32_t first) { editCommand_(first); };
  }
  options.view = ReadBlockViewSetup(win_.Preferences(), true);  // the build clears bidCheck for cabin
  return options;
}

void BuildCommands::AfterBuild(const BlockViewSetup* view) {
  if (view != nullptr && win_.Document().blocksBuilt != 0) {
    view_ = *view;
    const std::pair<int, bool> boxes[] = {
        {560, view->nameCheck}, {561, view->empNumCheck}, {562, view->pairCheck}, {563, view->bidCheck}};
    for (const auto& [id, on] : boxes) {
      if (QCheckBox* box = win_.SearchScopeBox(id)) box->setChecked(on);
    }
  }
  win_.DocumentChanged();
  RefreshToolbarFigures(win_);
  if (view != nullptr && win_.Document().blocksBuilt != 0) emit blocksBuilt(view_);
  win_.viewport()->update();
}

BuildResult BuildCommands::Build(bool showPairingWindow, bool showToolbox, bool showBids) {
  const BuildResult result =
      BuildBlocks(win_.Document(), win_.UiPort(), Options(showPairingWindow, showToolbox, showBids));
  AfterBuild(result.outcome == BuildResult::Outcome::Built ? &result.view : nullptr);
  return result;
}

void BuildCommands::ChangeCrewComplement() {
  Schedule& doc = win_.Document();
  Ui& ui = win_.UiPort();
  // The block window's half of closing the view first (view settings written, windows hidden); the core
  // then finds the view closed.
  win_.CloseBuiltView();
  qm::ChangeCrewComplement(
      doc, ui, [&](CrewComplementSession& session) { RunCrewRequiredDialog(session, ui, win_.window()); },
      Options(true, true, false));
  // The core builds again with the view settings of the preferences file.
  const BlockViewSetup view = ReadBlockViewSetup(win_.Preferences(), doc.crewType != kFlightAttendants);
  AfterBuild(&view);
}

void BuildCommands::ShowWarnings() {
  ShowWarningsReport(win_.Document(), win_.UiPort(), &win_);
  win_.viewport()->update();
}

bool BuildCommands::WhosLegal(int32_t pairing, int32_t day) {
  const bool assigned = ShowWhosLegal(win_.Document(), win_.UiPort(), pairing, day, win_.window());
  if (assigned) {
    win_.DocumentChanged();
    RefreshToolbarFigures(win_);
  }
  win_.viewport()->update();
  return assigned;
}

void BuildCommands::ShowValidation() {
  ShowPairingValidation(win_.Document(), win_.UiPort(), pairingEditor_, win_.window());
}

BuildCommands& InstallBuildCommands(TqmWin& win) {
  return *new BuildCommands(win);
}

BuildCommands* BuildCommandsOf(TqmWin& win) {
  return win.findChild<BuildCommands*>("BuildCommands", Qt::FindDirectChildrenOnly);
}

}  // namespace qm::app
