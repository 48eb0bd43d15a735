/*
 * Implements the Bids tool window. It has a tab per employee row in the grid's display order, an
 * editable bid summary pane, a read-only pane of the employee's bid filters and a read-only pane
 * of the bid guessed from the summary. Five buttons and a context menu sit around them. The shown
 * bid is written back to the schedule, upper-cased, whenever the tab, the selected employee or the
 * window's visibility changes, so each path calls CommitBid before ShowBid. InstallBidsWindow
 * connects the window to the grid, the pairing window's filter hooks, the build and close notices
 * and two commands.
 */
#include "app/windows/bids_win.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>

#include "app/build/build_commands.h"
#include "app/context/app_context.h"
#include "app/grid/block_filter_controls.h"
#include "app/grid/block_grid.h"
#include "app/widgets/dialog_kit.h"
#include "app/windows/filter_win.h"
#include "app/windows/pair_win.h"
#include "rules/block_access.h"
#include "rules/block_totals.h"
#include "rules/employee_info.h"

namespace qm::app {

using namespace pref;

namespace {

constexpr int kMaxBidText = 10000;  // the most of the BIDS pane a commit reads

// Context menu ids of the BIDS pane.
constexpr int kMenuUndo = 24321, kMenuCut = 24322, kMenuCopy = 24323, kMenuPaste = 24324;
constexpr int kMenuPilotInfo = 701, kMenuMail = 700;

void ScrollToTop(QPlainTextEdit* pane) {
  // Both the caret and the scroll bar go to the start, so newly loaded text shows its first line.
  pane->moveCursor(QTextCursor::Start);
  pane->verticalScrollBar()->setValue(0);
}

}  // namespace

TBidsWindow::TBidsWindow(AppContext& ctx, BlockGrid& grid, TPairWin& pairs, BlockFilterControls& blockFilters,
                         std::function<void(int e)> employeeInfo)
    : QWidget(&ctx.View(),
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      ctx_(ctx),
      grid_(grid),
      pairs_(pairs),
      blockFilters_(blockFilters),
      employeeInfo_(std::move(employeeInfo)) {
  setObjectName("TBidsWindow");
  // Closing this window must never end the program; closeEvent only hides it.
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle("Bids");
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("tabs");
  tabs_->setUsesScrollButtons(true);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(true);
  connect(tabs_, &QTabBar::currentChanged, this, &TBidsWindow::TabChanged);

  bids_ = MakeTextPane(this, 600);
  // Key releases in the bid pane rerun the guess through eventFilter.
  bids_->installEventFilter(this);
  bids_->setContextMenuPolicy(Qt::CustomContextMenu);
  guessPane_ = MakeTextPane(this, 602);
  guessPane_->setReadOnly(true);
  // Read-only panes take no focus, so the keyboard stays with the bid pane or the view.
  guessPane_->setFocusPolicy(Qt::NoFocus);
  filters_ = MakeTextPane(this, 610);
  filters_->setReadOnly(true);
  filters_->setFocusPolicy(Qt::NoFocus);
  // The filter watches the viewport because that is the widget that receives the mouse presses. A
  // left click there opens the filter editor.
  filters_->viewport()->installEventFilter(this);

  const std::pair<int, const char*> buttons[] = {{603, "SET FILTERS"},
                                                 {604, "SET DAY OFF REQ"},
                                                 {605, "SET FILTERS ON"},
                                                 {606, "SELECT FILTERS"},
                                                 {607, "MORE OPTIONS"}};
  for (const auto& [id, text] : buttons) {
    // The buttons take no focus, so a click leaves focus where FocusBlockWindow puts it.
    MakeButton(this, id, text)->setFocusPolicy(Qt::NoFocus);
  }
  connect(Button(603), &QPushButton::clicked, this, &TBidsWindow::SetFilters);
  connect(Button(604), &QPushButton::clicked, this, &TBidsWindow::SetDayOffRequestsFromGuess);
  connect(Button(605), &QPushButton::clicked, this, &TBidsWindow::ToggleFilters);
  connect(Button(606), &QPushButton::clicked, this, &TBidsWindow::SelectFilters);
  connect(Button(607), &QPushButton::clicked, this, [this] {
    // The menu opens 20 pixels right of and 20 above the button's corner, as a right click there would.
    QPushButton* more = Button(607);
    menu_->popup(more->mapToGlobal(QPoint(20, -20)));
    FocusBlockWindow();
  });

  menu_ = new QMenu(this);
  menu_->setObjectName("BidsMenu");
  const std::pair<int, const char*> items[] = {{kMenuUndo, "Undo"},
                                               {kMenuCut, "Cut"},
                                               {kMenuCopy, "Copy"},
                                               {kMenuPaste, "Paste"},
                                               {kMenuPilotInfo, "Pilot Info Dialog"},
                                               {kMenuMail, "eMail Pilot"}};
  for (const auto& [id, text] : items) {
    QAction* action = menu_->addAction(text);
    action->setObjectName(QString::number(id));
    // The menu id is stored as the action's data, and the triggered handler switches on it.
    action->setData(id);
  }
  connect(menu_, &QMenu::triggered, this, [this](QAction* action) {
    switch (action->data().toInt()) {
      case kMenuUndo:
        bids_->undo();
        break;
      case kMenuCut:
        bids_->cut();
        break;
      case kMenuCopy:
        bids_->copy();
        break;
      case kMenuPaste:
        bids_->paste();
        break;
      case kMenuPilotInfo:
        OpenPilotInfo();
        break;
      case kMenuMail:
        // Mail runs only while its command is enabled; otherwise the click only beeps.
        if (ctx_.Commands().IsEnabled(cmd::kMail))
          ctx_.Commands().Execute(cmd::kMail);
        else
          ctx_.UiPort().Beep();
        break;
      default:
        break;
    }
  });
  // The menu pops up 30 pixels above the click point in the bid pane.
  connect(bids_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->popup(bids_->mapToGlobal(at - QPoint(0, 30))); });

  // Where the scheduler left it last time, when that is still on a screen.
  const ProfileFile& prefs = ctx.Preferences();
  QRect place(ReadInt(prefs, kBidWinX), ReadInt(prefs, kBidWinY), ReadInt(prefs, kBidWinW),
              ReadInt(prefs, kBidWinH));
  // The saved place is kept only if the point 20 right of and 10 below its corner lies on some
  // screen. Otherwise the window moves to (200, 300) and keeps the saved size.
  if (QGuiApplication::screenAt(place.topLeft() + QPoint(20, 10)) == nullptr) place.moveTopLeft({200, 300});
  // Never so small that the button labels are cut.
  setMinimumSize(SmallestWholeSize());
  // A saved size below the minimum grows to the minimum in that dimension.
  resize(std::max(place.width(), minimumWidth()), std::max(place.height(), minimumHeight()));
  move(place.topLeft());
}

QPushButton* TBidsWindow::Button(int id) const {
  // Only direct children are searched. The result is null for an id without a button.
  return findChild<QPushButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

int TBidsWindow::SelectedEmployee() const {
  const int index = tabs_->currentIndex();
  // Returns -1 in four cases: no tab is current, the index is outside tabRows_, there is no
  // document, or the row is no longer an employee row.
  if (index < 0 || index >= static_cast<int>(tabRows_.size())) return -1;
  const int e = tabRows_[static_cast<std::size_t>(index)];
  return ctx_.HasDocument() && ctx_.Document().IsEmployeeRow(e) ? e : -1;
}

void TBidsWindow::ShowWindow(bool visible) {
  if (!visible) {
    // The bid is committed only when the window was shown, so hiding an already hidden window asks
    // nothing. The geometry is saved either way.
    if (isVisible()) CommitBid();
    RememberGeometry();
    hide();
  } else {
    Setup();
    show();
    raise();
  }
  // The schedule's open flag is what the blocksBuilt handler reads to reopen the window. The
  // command states are refreshed so they follow the new visibility.
  if (ctx_.HasDocument()) ctx_.Document().bidsWindowOpen = visible ? 1 : 0;
  ctx_.View().viewport()->update(QRect(80, 0, 40, 40));
  ctx_.Commands().Refresh();
}

void TBidsWindow::Setup() {
  // settingUp_ stops RebuildTabs from showing and guessing on its own; Setup does that once, right
  // after the rebuild.
  settingUp_ = true;
  RebuildTabs();
  settingUp_ = false;
  ShowBid(SelectedEmployee());
  LayOut();
  setWindowTitle("Bids");
  SyncFilterButton();
  if (ctx_.Document().pairFilterOn && SelectedEmployee() >= 0)
    ApplyPilotFilterFor(ctx_, pairs_, SelectedEmployee());
  GuessBid();
}

void TBidsWindow::RebuildTabs() {
  if (!ctx_.HasDocument()) return;
  const Schedule& doc = ctx_.Document();
  // The edit in the pane is saved before the tab list is rebuilt, since a different bid may be
  // loaded afterwards.
  if (shown_ >= 0 && isVisible()) CommitBid();
  // Signals are blocked so that removing and adding tabs does not run TabChanged for each passing
  // index.
  const QSignalBlocker block(tabs_);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  tabRows_.clear();
  int select = -1;
  for (int32_t e : grid_.DisplayOrder()) {
    // The display order can hold rows that are not employees; those get no tab.
    if (!doc.IsEmployeeRow(e)) continue;
    const TPilot& p = doc.employees[e];
    tabs_->addTab(QString("%1. %2").arg(e + 1).arg(Latin1(p.name)));
    tabRows_.push_back(e);
    // With several rows of the remembered number the last of them is taken.
    if (p.empNumber == remembered_) select = tabs_->count() - 1;
  }
  // Falls back to the first tab when no tab carries the remembered number.
  if (select < 0 && tabs_->count() > 0) select = 0;
  tabs_->setCurrentIndex(select);
  if (!settingUp_ && isVisible()) {
    ShowBid(SelectedEmployee());
    GuessBid();
  }
}

void TBidsWindow::ShowBid(int e) {
  shown_ = e;
  // The grid font is applied on every show, so a font change in the grid reaches the pane.
  bids_->setFont(ctx_.GridFont());
  if (e < 0) {
    bids_->clear();
    filters_->clear();
    return;
  }
  const TPilot& p = ctx_.Document().employees[e];
  // remembered_ holds the employee number, not the row, so RebuildTabs finds the same person after
  // the display order changes.
  remembered_ = p.empNumber;
  bids_->setPlainText(Latin1(p.bidSummary));
  ScrollToTop(bids_);
  ShowFilters();
}

void TBidsWindow::ShowFilters() {
  const int e = SelectedEmployee();
  // The filter pane is formatted from bidText, not from the summary shown in the bid pane.
  filters_->setPlainText(e < 0 ? QString() : Latin1(FormatBidFilters(ctx_.Document().employees[e].bidText)));
  ScrollToTop(filters_);
}

void TBidsWindow::SyncFilterButton() {
  const bool on = ctx_.HasDocument() && ctx_.Document().pairFilterOn != 0;
  Button(605)->setText(on ? "SET FILTERS OFF" : "SET FILTERS ON");
}

void TBidsWindow::CommitBid() {
  if (!ctx_.HasDocument()) return;
  Schedule& doc = ctx_.Document();
  // A shown_ of -1, or a row that stopped being an employee, means there is nothing to save.
  if (!doc.IsEmployeeRow(shown_)) return;
  TPilot& p = doc.employees[shown_];
  // Only the first kMaxBidText characters are stored.
  std::string text = Latin1Bytes(bids_->toPlainText().left(kMaxBidText));
  // Only a change of length asks for confirmation. Example: "NO LAYOVERS" edited to "NO LAYOVER"
  // asks, and answering No keeps the stored bid. A same-length edit is saved without asking.
  if (text.size() != p.bidSummary.size()) {
    if (ctx_.UiPort().Ask("Save Changes to Bid for " + p.name, "Quillmarshal", Ui::Buttons::YesNo,
                          Ui::Icon::Question) == Ui::Answer::No)
      return;
    doc.modified = true;
  }
  // Upper-casing comes after the length check and before the content check. So typing "abc" over a
  // stored "ABC" neither asks nor marks the schedule modified.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // An edit that kept the length is stored too; the schedule must then know it changed.
  if (text != p.bidSummary) doc.modified = true;
  p.bidSummary = text;
}

void TBidsWindow::TabChanged(int index) {
  (void)index;
  if (settingUp_) return;
  FocusBlockWindow();
  // CommitBid still uses shown_, the previous tab's row. The old bid is therefore saved before
  // ShowBid loads the new one.
  CommitBid();
  const int e = SelectedEmployee();
  ShowBid(e);
  if (e >= 0 && ctx_.Document().pairFilterOn) ApplyPilotFilterFor(ctx_, pairs_, e);
  GuessBid();
}

void TBidsWindow::SelectEmployee(int e) {
  if (!ctx_.HasDocument()) return;
  // Commits first, as in TabChanged. An employee without a tab returns after the commit, and the
  // old bid stays shown.
  CommitBid();
  int index = -1;
  for (std::size_t i = 0; i < tabRows_.size(); ++i)
    if (tabRows_[i] == e) index = static_cast<int>(i);
  if (index < 0) return;
  {
    // Blocked so that TabChanged does not commit and show a second time for the same change.
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(index);
  }
  ShowBid(e);
  if (ctx_.Document().pairFilterOn) ApplyPilotFilterFor(ctx_, pairs_, e);
  GuessBid();
}

void TBidsWindow::GuessBid() {
  // A reentrant call while a guess is under way returns at once. The error box runs its own event
  // loop, so key releases can still arrive then.
  if (guessing_) return;
  guessing_ = true;
  guessPane_->clear();
  try {
    guess_ =
        ctx_.HasDocument() ? GuessTheBid(ctx_.Document(), Latin1Bytes(bids_->toPlainText())) : BidGuess{};
    guessPane_->setPlainText(Latin1(FormatBidGuess(guess_)));
    ScrollToTop(guessPane_);
  } catch (const std::exception&) {
    ctx_.UiPort().Message("Error in Guess the Bid", "Quillmarshal", Ui::Icon::None);
  }
  guessing_ = false;
}

void TBidsWindow::SetFilters() {
  const int e = SelectedEmployee();
  if (e >= 0) {
    // The filters come from guess_, the last guess, which key releases in the bid pane keep
    // current.
    SetBidFilters(ctx_.Document(), e, guess_, ctx_.UiPort());
    ShowFilters();
    if (ctx_.Document().pairFilterOn) ApplyPilotFilterFor(ctx_, pairs_, e);
    ctx_.DocumentChanged();
  }
  // Focus returns to the view even when no employee is selected.
  FocusBlockWindow();
}

void TBidsWindow::SetDayOffRequestsFromGuess() {
  const int e = SelectedEmployee();
  if (e >= 0) {
    SetDayOffRequests(ctx_.Document(), e, guess_, ctx_.UiPort());
    ctx_.DocumentChanged();
    ctx_.RepaintView();
  }
  FocusBlockWindow();
}

void TBidsWindow::ToggleFilters() {
  const int e = SelectedEmployee();
  // Toggles on the schedule's flag. Turning the filter on needs a selected employee; without one,
  // only the caption is synced.
  if (ctx_.Document().pairFilterOn) {
    RemovePilotFiltersIn(ctx_, pairs_);
  } else if (e >= 0) {
    ApplyPilotFilterFor(ctx_, pairs_, e);
  }
  SyncFilterButton();
  FocusBlockWindow();
}

void TBidsWindow::SelectFilters() {
  const int e = SelectedEmployee();
  if (e < 0) return;
  EditPilotFilter(ctx_, pairs_, e);  // applies the filter again when the filters are on
  ShowFilters();
  SyncFilterButton();
}

void TBidsWindow::OpenPilotInfo() {
  const int e = SelectedEmployee();
  if (e < 0) return;
  // The pane's edit is committed before the employee's data is changed and the line recomputed.
  CommitBid();
  Schedule& doc = ctx_.Document();
  if (employeeInfo_) employeeInfo_(e);
  // After the dialog the employee's data is reconciled and the line recomputed. The block filters
  // then re-read their rows, and the view repaints.
  AfterEmployeeInfo(doc, e, ctx_.UiPort());
  ComputeLine(doc, ctx_.UiPort());
  blockFilters_.RefreshRows();
  ctx_.DocumentChanged();
  ctx_.RepaintView();
}

void TBidsWindow::FocusBlockWindow() {
  // activateWindow brings the view's window forward, and setFocus gives it the keyboard.
  ctx_.View().activateWindow();
  ctx_.View().setFocus();
}

void TBidsWindow::RememberGeometry() {
  ProfileFile& prefs = ctx_.Preferences();
  // Written to the same profile keys the constructor reads.
  prefs.WriteInt(kBidWinX.section, kBidWinX.name, x());
  prefs.WriteInt(kBidWinY.section, kBidWinY.name, y());
  prefs.WriteInt(kBidWinW.section, kBidWinW.name, width());
  prefs.WriteInt(kBidWinH.section, kBidWinH.name, height());
}

TBidsWindow::Layout TBidsWindow::LayoutFor(QSize size) const {
  // R: the area below the row of tabs (the first tab's height + 3); T: a third of its width; h: the
  // grid's day-column width, the height of the button row.
  Layout l;
  const int tabRow = (tabs_->count() > 0 ? tabs_->tabRect(0).height() : tabs_->sizeHint().height()) + 3;
  l.tabs = QRect(0, 0, size.width(), tabRow - 3);
  const QRect r(0, tabRow, size.width(), size.height() - tabRow);
  const int t = r.width() / 3;
  const int h = grid_.Metrics().W;
  // Example: a 900x400 window with a first tab 22 high (tabRow 25) and h of 20 gives R = 900x375
  // at y 25 and t = 300. The bid pane is then 580x335 at (10, 35), and the right column starts at
  // x 600, 299 wide.
  l.bids =
      QRect(r.left() + 10, r.top() + 10, std::max(20, r.width() - t - 20), std::max(20, r.height() - 20 - h));
  const int rightLeft = l.bids.right() + 11;
  const int rightWidth = std::max(10, r.right() - rightLeft);
  // Filters take half the bid pane's height less 5, and the guess pane takes the rest below a
  // 5-pixel gap. A 335-high bid pane gives 162 and 168.
  const int upper = std::max(10, l.bids.height() / 2 - 5);
  l.filters = QRect(rightLeft, l.bids.top(), rightWidth, upper);
  l.guess = QRect(rightLeft, l.bids.top() + upper + 5, rightWidth, std::max(10, l.bids.height() - upper - 5));
  // bottom() is inclusive, so the buttons start 5 pixels below the bid pane, in the h-high strip
  // that r.height() - 20 - h leaves free.
  const int buttonTop = l.bids.bottom() + 6;
  // Three buttons share the bid pane's width with two 10-pixel gaps; 580 wide gives 186 each.
  const int third = std::max(10, (l.bids.width() - 20) / 3);
  l.buttons[605] = QRect(l.bids.left(), buttonTop, third, h);
  l.buttons[606] = QRect(l.bids.left() + third + 10, buttonTop, third, h);
  l.buttons[607] = QRect(l.bids.left() + 2 * (third + 10), buttonTop, third, h);
  // 603 and 604 split the right column around a 10-pixel gap; 299 wide gives 144 and 145.
  const int half = std::max(10, rightWidth / 2 - 5);
  l.buttons[603] = QRect(rightLeft, buttonTop, half, h);
  l.buttons[604] = QRect(rightLeft + half + 10, buttonTop, std::max(10, rightWidth - half - 10), h);
  return l;
}

QSize TBidsWindow::SmallestWholeSize() const {
  // Every button as wide as its label needs (605 with the longer of its two captions), the panes at
  // least the default 200 high.
  const auto fits = [this](const Layout& l) {
    for (const auto& [id, rect] : l.buttons) {
      QPushButton* b = Button(id);
      int need = b->sizeHint().width();
      // 605's caption toggles, so the button is sized for the longer one plus 16 pixels.
      if (id == 605) need = std::max(need, b->fontMetrics().horizontalAdvance("SET FILTERS OFF") + 16);
      if (rect.width() < need) return false;
    }
    return true;
  };
  // Widths are tried from 300 in steps of 10, and the search stops at 2000 even if the labels
  // still do not fit. Button widths depend only on the width, so the height of 200 does not affect
  // the search.
  int w = 300;
  while (w < 2000 && !fits(LayoutFor(QSize(w, 200)))) w += 10;
  return {w, 200};
}

void TBidsWindow::LayOut() {
  const Layout l = LayoutFor(size());
  tabs_->setGeometry(l.tabs);
  bids_->setGeometry(l.bids);
  filters_->setGeometry(l.filters);
  guessPane_->setGeometry(l.guess);
  for (const auto& [id, rect] : l.buttons) Button(id)->setGeometry(rect);
}

void TBidsWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void TBidsWindow::closeEvent(QCloseEvent* event) {
  // Closing only hides the window, committing the bid and saving the geometry; the same window is
  // shown again later.
  event->ignore();
  ShowWindow(false);
}

bool TBidsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bids_ && event->type() == QEvent::KeyRelease) {
    // Each key release guesses again from the whole pane text. The event is not consumed, so
    // typing still works normally.
    GuessBid();
  } else if (watched == filters_->viewport() && event->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    SelectFilters();
    // The click is consumed, so it does not also reach the read-only pane.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

TBidsWindow& InstallBidsWindow(AppContext& ctx, BlockGrid& grid, TPairWin& pairWin, BuildCommands& build,
                               BlockFilterControls& blockFilters, std::function<void(int e)> employeeInfo,
                               std::function<void()> importBids) {
  // The constructor parents the window to the view, so the view's widget tree owns it.
  auto* bids = new TBidsWindow(ctx, grid, pairWin, blockFilters, std::move(employeeInfo));
  bids->hide();
  const auto shown = [bids] { return bids->isVisible(); };
  QObject::connect(&grid, &BlockGrid::bidRequested, bids, &TBidsWindow::SelectEmployee);
  QObject::connect(&grid, &BlockGrid::rosterChanged, bids, [bids] {
    // Only a shown window rebuilds now; a hidden one rebuilds in Setup when it is next shown.
    if (bids->isVisible()) bids->RebuildTabs();
  });
  {
    TPairWin* pairs = &pairWin;
    pairs->bidsWindowShown = shown;
    // The pairing window calls this to apply the selected employee's filter and keep 605's caption
    // in step.
    pairs->filterByBids = [bids, &ctx, pairs] {
      if (bids->SelectedEmployee() >= 0) ApplyPilotFilterFor(ctx, *pairs, bids->SelectedEmployee());
      bids->SyncFilterButton();
    };
    // Removing the filters from the pairing window turns button 605 back to "SET FILTERS ON".
    pairs->removePilotFilters = [bids, &ctx, pairs, remove = pairs->removePilotFilters] {
      // The previous hook was captured by value before being replaced, so this hook wraps it
      // instead of calling itself.
      if (remove)
        remove();
      else
        RemovePilotFiltersIn(ctx, *pairs);
      bids->SyncFilterButton();
    };
  }
  ctx.Commands().SetHandler(
      cmd::kBidsWindow,
      [bids, &ctx] {
        // A cabin-crew schedule gets a message instead of the window.
        if (IsCabinCrew(ctx.Document())) {
          ctx.UiPort().Message("This Feauture is for Pilot use only.", "Quillmarshal", Ui::Icon::Info);
          return;
        }
        bids->ShowWindow(!bids->isVisible());
      },
      {}, shown);
  QObject::connect(&build, &BuildCommands::blocksBuilt, bids, [bids, &ctx] {
    if (!ctx.HasDocument()) return;
    // After a build, the window follows the schedule's saved open flag, so it reopens if it was
    // open when last used.
    if (ctx.Document().bidsWindowOpen != 0 && !IsCabinCrew(ctx.Document()))
      bids->ShowWindow(true);
    else if (bids->isVisible())
      bids->ShowWindow(false);
  });
  QObject::connect(&ctx.Notes(), &ChangeNotes::builtViewClosing, bids, [bids] {
    if (!bids->isVisible()) return;
    bids->CommitBid();
    // Where the scheduler left it, also when the program ends with the window open.
    bids->RememberGeometry();
    bids->hide();
  });
  // The bids import replaces bids: the shown one is committed first and the window shows the new ones.
  ctx.Commands().SetHandler(
      cmd::kImportBids,
      [bids, &ctx, importBids = std::move(importBids)] {
        if (bids->isVisible()) {
          bids->CommitBid();
          bids->hide();
        }
        if (importBids) importBids();
        // Reopens only once blocks are built and only for pilots, the same conditions as after a
        // build.
        if (ctx.HasDocument() && ctx.Document().blocksBuilt != 0 && !IsCabinCrew(ctx.Document()))
          bids->ShowWindow(true);
      },
      [&ctx] { return ctx.HasDocument(); });
  return *bids;
}

}  // namespace qm::app
