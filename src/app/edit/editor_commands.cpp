/*
 * Connects the block window's edit commands, and the grid's and the pairing window's requests, to
 * modal dialogs on the current schedule, then tells the context what changed. Pairing edits pass
 * through the password dialog first, whose answer chooses edit or view mode. In edit mode the
 * built view is closed before the editor runs and the validation report follows it. The pairing
 * detail window is held in a QPointer, so a window closed elsewhere reads as null here.
 */
#include "app/edit/editor_commands.h"

#include <QCursor>

#include "app/build/build_commands.h"
#include "app/context/app_context.h"
#include "app/context/command_table.h"
#include "app/edit/pair_dialog.h"
#include "app/edit/roster_dialog.h"
#include "app/grid/block_grid.h"
#include "app/windows/pair_win.h"

namespace qm::app {

EditorCommands::EditorCommands(AppContext& ctx, BlockGrid& grid, TPairWin& pairs, BuildCommands& build)
    : QObject(&ctx.View()), ctx_(ctx), build_(build) {
  setObjectName("EditorCommands");
  CommandTable& commands = ctx.Commands();
  commands.SetHandler(cmd::kEditRoster, [this] { EditRoster(); });
  // The lambda reads editorPairIndex_ at each call, so command 133 reopens at the pairing last
  // shown in edit mode.
  commands.SetHandler(cmd::kEditPairings, [this] { EditPairings(editorPairIndex_); });

  connect(&grid, &BlockGrid::moveRequested, this, [this](int e) { MoveEmployeeOnRoster(e); });
  connect(&grid, &BlockGrid::pairingDetailRequested, this,
          [this](int32_t p, int d) { OpenPairDetail(p, d, QCursor::pos()); });
  pairs.openPairingDetail = [this](int32_t p, int d) { OpenPairDetail(p, d, QCursor::pos()); };
  build.SetPairingEditor([this](int32_t index) { OpenPairingEditor(index); });
  build.SetPairingEditCommand([this](int32_t first) { EditPairings(first); });
  // The detail window goes with the schedule's view.
  connect(&ctx.Notes(), &ChangeNotes::builtViewClosing, this, &EditorCommands::ClosePairDetail);
}

void EditorCommands::RunEditor(int32_t first, bool unlocked) {
  Schedule& doc = ctx_.Document();
  PairDialog dialog(doc, ctx_.UiPort(), first, unlocked, ctx_.DialogParent());
  dialog.exec();
  // Only edit mode records the pairing shown last; a view-only session leaves the next starting
  // pairing unchanged.
  if (unlocked) editorPairIndex_ = dialog.Shown();
}

void EditorCommands::OpenPairingEditor(int32_t index) {
  const std::optional<bool> unlocked = AskPairEditPassword(ctx_.UiPort(), ctx_.DialogParent());
  if (!unlocked) return;
  RunEditor(index, *unlocked);
  ctx_.DocumentChanged();
}

void EditorCommands::EditPairings(int32_t first) {
  Schedule& doc = ctx_.Document();
  // A lastPairIndex below zero means the schedule has no pairings, so the editor is not opened.
  if (doc.lastPairIndex < 0) {
    ctx_.UiPort().Message(kNoPairingsText, "Pairing Editor Error", Ui::Icon::Warning);
    return;
  }
  const std::optional<bool> unlocked = AskPairEditPassword(ctx_.UiPort(), ctx_.DialogParent());
  if (!unlocked) return;
  if (*unlocked) {
    ctx_.CloseBuiltView();
    // A start index outside the pairings falls back to the first pairing.
    RunEditor(doc.IsPairingIndex(first) ? first : 0, true);
    ctx_.DocumentChanged();
    build_.ShowValidation();
  } else {
    RunEditor(doc.IsPairingIndex(first) ? first : 0, false);
  }
  ctx_.DocumentChanged();
}

void EditorCommands::EditRoster() {
  Schedule& doc = ctx_.Document();
  const bool wasBuilt = doc.blocksBuilt != 0;
  ctx_.CloseBuiltView();
  {
    RosterDialog dialog(doc, ctx_.UiPort(), ctx_.DialogParent());
    dialog.exec();
  }
  ctx_.DocumentChanged();
  if (wasBuilt) {
    // Blocks are rebuilt only when they existed before the roster changed; otherwise the schedule
    // stays unbuilt.
    build_.Build(true, true, false);
  }
  ctx_.RepaintView();
}

void EditorCommands::MoveEmployeeOnRoster(int32_t row) {
  Schedule& doc = ctx_.Document();
  // Rows outside the roster, and rows whose employee number is negative, get no move dialog.
  if (!doc.IsEmployeeRow(row) || doc.employees[row].empNumber < 0) return;
  MoveEmployeeDialog dialog(doc, ctx_.UiPort(), row, ctx_.DialogParent());
  if (dialog.exec() == QDialog::Accepted) {
    ctx_.DocumentChanged();
    ctx_.RefreshFigures();
  }
  ctx_.RepaintView();
}

void EditorCommands::OpenPairDetail(int32_t p, int32_t d, QPoint pointer) {
  Schedule& doc = ctx_.Document();
  ClosePairDetail();
  // The old window is closed before the checks, so an invalid request still leaves no window open.
  if (!doc.IsPairingIndex(p) || d < 0 || d >= TPair::kDays) return;
  pairTextWin_ = new TPairTextWin(ctx_, p, d, pointer);
  pairTextWin_->show();
}

void EditorCommands::ClosePairDetail() {
  if (pairTextWin_) {
    TPairTextWin* open = pairTextWin_;
    // The member is cleared before close(), so anything close() sets off already sees no window
    // open.
    pairTextWin_ = nullptr;
    open->close();
  }
}

EditorCommands& InstallEditorCommands(AppContext& ctx, BlockGrid& grid, TPairWin& pairs,
                                      BuildCommands& build) {
  // The object's parent is the context's view (see the constructor), which owns and deletes it.
  return *new EditorCommands(ctx, grid, pairs, build);
}

}  // namespace qm::app
