#include "app/edit/editor_commands.h"

#include <QCursor>

#include "app/build/build_commands.h"
#include "app/edit/pair_dialog.h"
#include "app/edit/roster_dialog.h"
#include "app/grid/block_grid.h"
#include "app/shell/command_table.h"
#include "app/shell/qm_win.h"
#include "app/shell/toolbar_figures.h"
#include "app/windows/pair_win.h"

namespace qm::app {

EditorCommands::EditorCommands(TqmWin& win) : QObject(&win), win_(win) {
  setObjectName("EditorCommands");
  CommandTable& commands = win.Commands();
  commands.SetHandler(cmd::kEditRoster, [this] { EditRoster(); });
  commands.SetHandler(cmd::kEditPairings, [this] { EditPairings(editorPairIndex_); });

  BlockGrid& grid = GridOf(win);
  grid.openMoveDialog = [this](int e) { MoveEmployeeOnRoster(e); };
  grid.openPairingDetail = [this](int32_t p, int d) { OpenPairDetail(p, d, QCursor::pos()); };
  if (TPairWin* pairWin = grid.PairWin()) {
    pairWin->openPairingDetail = [this](int32_t p, int d) { OpenPairDetail(p, d, QCursor::pos()); };
  }
  if (BuildCommands* build = BuildCommandsOf(win)) {
    build->SetPairingEditor([this](int32_t index) { OpenPairingEditor(index); });
    build->SetPairingEditCommand([this](int32_t first) { EditPairings(first); });
  }
  // The detail window goes with the schedule's view.
  connect(&win, &TqmWin::builtViewClosing, this, &EditorCommands::ClosePairDetail);
}

void EditorCommands::RunEditor(int32_t first, bool unlocked) {
  Schedule& doc = win_.Document();
  PairDialog dialog(doc, win_.UiPort(), first, unlocked, win_.window());
  dialog.exec();
  if (unlocked) editorPairIndex_ = dialog.Shown();
}

void EditorCommands::OpenPairingEditor(int32_t index) {
  const std::optional<bool> unlocked = AskPairEditPassword(win_.UiPort(), win_.window());
  if (!unlocked) return;
  RunEditor(index, *unlocked);
  win_.DocumentChanged();
}

void EditorCommands::EditPairings(int32_t first) {
  Schedule& doc = win_.Document();
  if (doc.lastPairIndex < 0) {
    win_.UiPort().Message(kNoPairingsText, "Pairing Editor Error", Ui::Icon::Warning);
    return;
  }
  const std::optional<bool> unlocked = AskPairEditPassword(win_.UiPort(), win_.window());
  if (!unlocked) return;
  if (*unlocked) {
    win_.CloseBuiltView();
    RunEditor(doc.IsPairingIndex(first) ? first : 0, true);
    win_.DocumentChanged();
    if (BuildCommands* build = BuildCommandsOf(win_)) build->ShowValidation();
  } else {
    RunEditor(doc.IsPairingIndex(first) ? first : 0, false);
  }
  win_.DocumentChanged();
}

void EditorCommands::EditRoster() {
  Schedule& doc = win_.Document();
  const bool wasBuilt = doc.blocksBuilt != 0;
  win_.CloseBuiltView();
  {
    RosterDialog dialog(doc, win_.UiPort(), win_.window());
    dialog.exec();
  }
  win_.DocumentChanged();
  if (wasBuilt) {
    if (BuildCommands* build = BuildCommandsOf(win_)) build->Build(true, true, false);
  }
  win_.viewport()->update();
}

void EditorCommands::MoveEmployeeOnRoster(int32_t row) {
  Schedule& doc = win_.Document();
  if (!doc.IsEmployeeRow(row) || doc.employees[row].empNumber < 0) return;
  MoveEmployeeDialog dialog(doc, win_.UiPort(), row, win_.window());
  if (dialog.exec() == QDialog::Accepted) {
    win_.DocumentChanged();
    RefreshToolbarFigures(win_);
  }
  win_.viewport()->update();
}

void EditorCommands::OpenPairDetail(int32_t p, int32_t d, QPoint pointer) {
  Schedule& doc = win_.Document();
  ClosePairDetail();
  if (!doc.IsPairingIndex(p) || d < 0 || d >= TPair::kDays) return;
  pairTextWin_ = new TPairTextWin(win_, p, d, pointer);
  pairTextWin_->show();
}

void EditorCommands::ClosePairDetail() {
  if (pairTextWin_) {
    TPairTextWin* open = pairTextWin_;
    pairTextWin_ = nullptr;
    open->close();
  }
}

EditorCommands& InstallEditorCommands(TqmWin& win) {
  return *new EditorCommands(win);
}

EditorCommands* EditorCommandsOf(TqmWin& win) {
  return win.findChild<EditorCommands*>("EditorCommands", Qt::FindDirectChildrenOnly);
}

}  // namespace qm::app
