// The bids window `TBidsWindow` of pilot schedules: one tab per row of the grid, the selected employee's
// bid summary in the editable BIDS pane (600), what Guess the Bid read from it in the GUESS pane (602),
// the employee's saved pairing filter in the FILTERS pane (610), and the buttons SET FILTERS (603), SET
// DAY OFF REQ (604), SET FILTERS ON/OFF (605), SELECT FILTERS (606) and MORE OPTIONS (607). Command 11854
// (View, "Bids Window") and the Insert key show and hide it; the close box hides it.
//
// An edited bid is committed to the employee (upper case, after "Save Changes to Bid for ..." when its
// length changed) before the tab changes, when the window closes and before the bids import, the build,
// closing the built view and the Preferences dialog read or redraw the bids.
#pragma once

#include <QRect>
#include <QWidget>

#include <functional>
#include <map>

#include "rules/bid_guess.h"

class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace qm::app {

class AppContext;
class BlockFilterControls;
class BlockGrid;
class BuildCommands;
class TPairWin;

class TBidsWindow : public QWidget {
  Q_OBJECT
 public:
  // Over the block view, beside `grid`; `blockFilters` follow what the Employee Info dialog
  // (`employeeInfo`) changed.
  TBidsWindow(AppContext& ctx, BlockGrid& grid, TPairWin& pairs, BlockFilterControls& blockFilters,
              std::function<void(int e)> employeeInfo);

  // Shows the window (the setup: tabs, the remembered employee, its bid, the layout, the caption, button
  // 605's text, Guess the Bid) or commits the bid and hides it. bidsWindowOpen follows.
  void ShowWindow(bool visible);
  // A click in the grid's name column: commit, select that employee's tab, show its bid, guess.
  void SelectEmployee(int e);
  // The grid's rows changed: the tabs are made again (the shown bid is committed first).
  void RebuildTabs();
  // Stores the BIDS pane's text in the shown employee's bidSummary (asking when its length changed).
  void CommitBid();
  // Guess the Bid on the BIDS pane's text: the GUESS pane and the guess tables.
  void GuessBid();

  // The roster index of the selected tab's employee, -1 when there is none.
  int SelectedEmployee() const;
  const BidGuess& Guess() const { return guess_; }
  QTabBar* Tabs() const { return tabs_; }
  QPlainTextEdit* BidsPane() const { return bids_; }
  QPlainTextEdit* GuessPane() const { return guessPane_; }
  QPlainTextEdit* FiltersPane() const { return filters_; }
  QPushButton* Button(int id) const;
  // The BIDS pane's context menu (Undo, Cut, Copy, Paste, Pilot Info Dialog, eMail Pilot).
  QMenu* ContextMenu() const { return menu_; }

  // The buttons' and the menu's operations.
  void SetFilters();
  void SetDayOffRequestsFromGuess();
  void ToggleFilters();
  void SelectFilters();
  void OpenPilotInfo();
  // The FILTERS pane from the selected employee's bidText; button 605's caption from the filter state.
  void ShowFilters();
  void SyncFilterButton();
  // Writes the window's position and size (BidWinX, BidWinY, BidWinW, BidWinH).
  void RememberGeometry();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Setup();
  void ShowBid(int e);
  void TabChanged(int index);
  // Where the tab row, the panes and the buttons go in a window of `size`.
  struct Layout {
    QRect tabs, bids, filters, guess;
    std::map<int, QRect> buttons;  // by control id
  };
  Layout LayoutFor(QSize size) const;
  // The smallest size at which every button shows its whole label.
  QSize SmallestWholeSize() const;
  void LayOut();
  void FocusBlockWindow();

  AppContext& ctx_;
  BlockGrid& grid_;
  TPairWin& pairs_;
  BlockFilterControls& blockFilters_;
  std::function<void(int e)> employeeInfo_;
  QTabBar* tabs_ = nullptr;
  QPlainTextEdit* bids_ = nullptr;
  QPlainTextEdit* guessPane_ = nullptr;
  QPlainTextEdit* filters_ = nullptr;
  QMenu* menu_ = nullptr;
  std::vector<int> tabRows_;  // roster index of each tab
  int shown_ = -1;            // the employee whose bid the BIDS pane holds
  int32_t remembered_ = -1;   // empNumber of the employee shown last
  BidGuess guess_;
  bool guessing_ = false;
  bool settingUp_ = false;
};

// Makes the block window's bids window (hidden) and wires command 11854, the grid's name-column and
// row-change requests, the pairing window's filter-by-bids hook, the builds of `build`, the bids import
// (11855, reading with `importBids`) and the closing of the built view.
TBidsWindow& InstallBidsWindow(AppContext& ctx, BlockGrid& grid, TPairWin& pairs, BuildCommands& build,
                               BlockFilterControls& blockFilters, std::function<void(int e)> employeeInfo,
                               std::function<void()> importBids);

}  // namespace qm::app
