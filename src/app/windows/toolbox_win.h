// The toolbox window `TButtonWin`: a small floating palette of the twelve requested-day-off marks and one
// button per code the schedule offers (its shown definitions, or the default code table of its crew kind
// when it has none). A button click makes that code the grid's toolbox selection and the toolbox the
// source of the next day click. Command 102 (View, "&ToolBox", F5, the corner icon) shows and hides it;
// the close box hides it. Keys that reach it go on to the block window.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "rules/toolbox_selection.h"

class QPushButton;

namespace qm::app {

class AppContext;
class BlockGrid;
class BuildCommands;
class TPairWin;

class TButtonWin : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kButtonWidth = 35;
  static constexpr int kButtonHeight = 20;
  static constexpr int kStepX = 37;
  static constexpr int kStepY = 22;
  static constexpr int kPerRow = 12;
  static constexpr int kWidth = 450;
  static constexpr int kMaxButtons = 300;

  // The toolbox of `grid`: its buttons set the grid's toolbox selection.
  TButtonWin(AppContext& ctx, BlockGrid& grid);

  // Destroys the buttons and makes them again from the schedule's code definitions; the selection goes
  // back to the first request mark.
  void Rebuild();
  // Shows or hides the window (toolboxWindowOpen of the schedule follows). The first show rebuilds.
  void ShowWindow(bool visible);

  bool IsBuilt() const { return built_; }
  const std::vector<QPushButton*>& Buttons() const { return buttons_; }
  const ToolboxSelection& Selection() const { return selection_; }
  // Writes the window's place to the preferences file when it was moved (the next start puts it there).
  void RememberPosition();
  // Presses button `index` as a click does.
  void Press(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ForwardKey(QEvent* event);

  AppContext& ctx_;
  BlockGrid& grid_;
  std::vector<QPushButton*> buttons_;
  std::vector<ToolboxSelection> selections_;
  ToolboxSelection selection_;
  bool built_ = false;
  QPoint remembered_;
};

// Makes the block window's toolbox (owned by the block view) and wires command 102, the builds of `build`
// and command 901, which loads a toolbox definition file with `loadToolboxFile` and shows what it read.
TButtonWin& InstallToolbox(AppContext& ctx, BlockGrid& grid, TPairWin& pairs, BuildCommands& build,
                           std::function<void()> loadToolboxFile);

}  // namespace qm::app
