#include "app/grid/block_filter_controls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolBar>
#include <QWidgetAction>

#include "app/build/build_commands.h"
#include "app/grid/block_grid.h"
#include "app/shell/main_frame.h"
#include "app/shell/qm_win.h"

namespace qm::app {

namespace {
constexpr int kScopeIds[] = {560, 561, 562, 563};

// Shows or hides a control of the tool bar: through its tool-bar action once it sits on the bar.
void ShowControl(TqmWin& win, QWidget* control, bool visible) {
  if (win.Frame() != nullptr) {
    for (QAction* a : win.Frame()->ToolBar()->actions()) {
      auto* wa = qobject_cast<QWidgetAction*>(a);
      if (wa != nullptr && wa->defaultWidget() == control) {
        wa->setVisible(visible);
        return;
      }
    }
  }
  control->setVisible(visible);
}
}  // namespace

BlockFilterControls::BlockFilterControls(TqmWin& win) : QObject(&win), win_(win) {
  setObjectName("BlockFilterControls");
  CommandTable& commands = win.Commands();
  for (int id = kCmdFilterSearch; id <= kCmdShowBlockHolders; ++id) {
    commands.SetHandler(
        id, [this, id] { Toggle(id); }, {}, [this, id] { return *switches_.Of(id); });
  }
  commands.SetHandler(cmd::kBlockFiltersOnOff, [this] { ToggleAllFilters(); });
  QLineEdit* edit = win.SearchEdit();
  edit->setMaxLength(static_cast<int>(kSearchTextMax));
  connect(edit, &QLineEdit::textChanged, this, [this] {
    if (win_.HasDocument() && win_.Document().blocksBuilt) RunSearch();
  });
  for (int id : kScopeIds) {
    if (QCheckBox* box = win.SearchScopeBox(id)) {
      connect(box, &QCheckBox::clicked, this, [this] {
        if (!win_.HasDocument() || !win_.Document().blocksBuilt) return;
        RunSearch();
        win_.setFocus();
      });
    }
  }
  if (BuildCommands* build = BuildCommandsOf(win))
    connect(build, &BuildCommands::blocksBuilt, this, &BlockFilterControls::BlocksBuilt);
  connect(&win, &TqmWin::builtViewClosing, this, &BlockFilterControls::Reset);
  win.Grid().SetSearchMatch([this](int e) {
    if (switches_.filterSearch || !win_.HasDocument() || !win_.Document().IsEmployeeRow(e)) return false;
    const TPilot& emp = win_.Document().employees[e];
    return emp.filterMarks[kMarkPasses] != 0 && emp.filterMarks[kMarkEmptySearch] == 0;
  });
}

void BlockFilterControls::Toggle(int command) {
  if (!ToggleBlockFilter(switches_, command)) return;
  if (command == kCmdFilterSearch)
    RunSearch();
  else
    RefreshRows();
}

SearchScopes BlockFilterControls::Scopes() const {
  auto on = [this](int id) {
    QCheckBox* box = win_.SearchScopeBox(id);
    return box != nullptr && box->isChecked();
  };
  return SearchScopes{.names = on(560), .empNums = on(561), .pairs = on(562), .bids = on(563)};
}

void BlockFilterControls::Search() {
  const std::string text = win_.SearchEdit()->text().toLatin1().toStdString();
  bool tooMany = false;
  SplitSearchStrings(text, &tooMany);
  if (tooMany && tooManyShown_) {
    // Said already for this text: the search runs without repeating it.
    SilentUi quiet;
    RunBlockSearch(win_.Document(), quiet, text, Scopes());
  } else {
    RunBlockSearch(win_.Document(), win_.UiPort(), text, Scopes());
  }
  tooManyShown_ = tooMany;
}

void BlockFilterControls::RunSearch() {
  if (!win_.HasDocument()) return;
  Search();
  forceRepaint_ = true;
  RefreshRows();
}

void BlockFilterControls::ToggleAllFilters() {
  if (switches_.AnyOn()) {
    switchedOff_ = switches_;
    switches_ = {};
  } else if (switchedOff_.AnyOn()) {
    switches_ = switchedOff_;
    switchedOff_ = {};
  } else {
    win_.UiPort().Beep();
    return;
  }
  // The search marks may be older than the search text; the search-only switch shows what it matches now.
  if (switches_.filterSearch) {
    RunSearch();
  } else {
    forceRepaint_ = true;
    RefreshRows();
  }
}

void BlockFilterControls::RefreshRows() {
  if (!win_.HasDocument()) return;
  BlockGrid& grid = win_.Grid();
  const std::vector<int32_t> before = grid.DisplayOrder();
  std::vector<int32_t> rows = RefreshDisplayRows(win_.Document(), win_.UiPort(), switches_);
  const bool changed = rows != before;
  if (!switches_.AnyOn())
    grid.UseRosterOrder();
  else
    grid.SetDisplayOrder(rows);
  if (changed || forceRepaint_ || !switches_.filterSearch) {
    win_.viewport()->update();
    if (grid.bidsWindowShown && grid.bidsWindowShown() && grid.refreshBids) grid.refreshBids();
  }
  if (static_cast<int>(rows.size()) < grid.FirstRow()) grid.ScrollTo(grid.FirstCol(), 0);
  forceRepaint_ = false;
  win_.Commands().Refresh();
}

void BlockFilterControls::BlocksBuilt(const BlockViewSetup& view) {
  switches_.hideLeaveBlocks = view.hideLeaveBlocks;
  switches_.hideCompleted = view.hideCompleted;
  switches_.hideCheckPilots = view.hideCheckPilots;
  switches_.hideBlockHolders = view.hideBlockHolders;
  switches_.showBlockHolders = view.showBlockHolders;
  switches_.showCCP = view.showCCP;
  switches_.showLTC = view.showLTC;
  switches_.filterSearch = view.filterSearch;
  ShowControl(win_, win_.SearchEdit(), true);
  win_.SetSearchScopeVisible(true);
  if (win_.Document().crewType == kFlightAttendants) ShowControl(win_, win_.SearchScopeBox(563), false);
  switchedOff_ = {};
  // The search text is not stored: the marks start from the edit as it stands.
  Search();
  forceRepaint_ = true;
  RefreshRows();
}

void BlockFilterControls::Reset() {
  switches_ = {};
  switchedOff_ = {};
  for (int id : kScopeIds)
    if (QCheckBox* box = win_.SearchScopeBox(id)) box->setChecked(true);
  ShowControl(win_, win_.SearchEdit(), false);
  win_.SetSearchScopeVisible(false);
  win_.Grid().UseRosterOrder();
  win_.Commands().Refresh();
}

BlockFilterControls* BlockFilterControlsOf(TqmWin& win) {
  return win.findChild<BlockFilterControls*>("BlockFilterControls", Qt::FindDirectChildrenOnly);
}

}  // namespace qm::app
