// The block window's editors: Edit, "&Roster..." (131) and "&Pairings..." (133), the small move dialog of
// the grid's name column, and the pairing detail window that the grid and the pairing window open (at most
// one at a time, `pairTextWin`). Build Blocks' "edit the pairings" answer and the validation report's
// double-click open the pairing editor here.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <cstdint>

#include "app/windows/pair_text_win.h"

namespace qm::app {

class AppContext;
class BlockGrid;
class TPairWin;
class BuildCommands;

class EditorCommands : public QObject {
  Q_OBJECT
 public:
  // Wires commands 131 and 133, the grid's and the pairing window's requests and Build Blocks' editor
  // hooks.
  EditorCommands(AppContext& ctx, BlockGrid& grid, TPairWin& pairs, BuildCommands& build);

  // Command 133 starting at pairing `first`: at least one pairing, the password dialog (Cancel stops), in
  // edit mode the built view closed, the editor, then the validation report; in view mode the editor only.
  void EditPairings(int32_t first);
  // The password dialog and the editor at pairing `index` (the validation report's double-click).
  void OpenPairingEditor(int32_t index);
  // Command 131: the built view closed, the roster dialog, then Build Blocks again when blocks had been
  // built.
  void EditRoster();
  // The grid's name column: the move dialog for row `row`, then the grid repainted.
  void MoveEmployeeOnRoster(int32_t row);

  // Opens the detail window of pairing p on day d around the pointer (the open one is closed first).
  void OpenPairDetail(int32_t p, int32_t d, QPoint pointer);
  void ClosePairDetail();
  // The open detail window, or null.
  TPairTextWin* PairTextWin() const { return pairTextWin_; }

  // The pairing the editor shows first (the last one shown when it closed with OK).
  int32_t EditorPairIndex() const { return editorPairIndex_; }

 private:
  // Runs the editor at `first` in the mode given; returns the pairing shown last.
  void RunEditor(int32_t first, bool unlocked);

  AppContext& ctx_;
  BuildCommands& build_;
  QPointer<TPairTextWin> pairTextWin_;
  int32_t editorPairIndex_ = 0;
};

// Makes the block window's EditorCommands (owned by the block view).
EditorCommands& InstallEditorCommands(AppContext& ctx, BlockGrid& grid, TPairWin& pairs,
                                      BuildCommands& build);

}  // namespace qm::app
