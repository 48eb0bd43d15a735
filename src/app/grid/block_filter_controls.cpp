/*
 * Connects the block filter commands, the search edit and its scope boxes to the rows the block
 * grid shows. Toggles and F2 change switches_, and each change ends in RefreshRows. RefreshRows
 * asks RefreshDisplayRows for the rows, then either hands them to the grid or returns it to roster
 * order when no switch is on. Search recomputes the marks that the grid's search-match callback
 * reads. BlocksBuilt loads the switches from the build's view setup and runs a first search, and
 * Reset clears everything when the built view closes.
 */
#include "app/grid/block_filter_controls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolBar>
#include <QWidgetAction>

#include "app/build/build_commands.h"
#include "app/context/app_context.h"
#include "app/grid/block_grid.h"

namespace qm::app {

namespace {
// The four scope check boxes, in the order Scopes reads them as names, employee numbers, pairings
// and bids.
constexpr int kScopeIds[] = {560, 561, 562, 563};
}  // namespace

BlockFilterControls::BlockFilterControls(AppContext& ctx, BlockGrid& grid, BuildCommands& build)
    : QObject(&ctx.View()), ctx_(ctx), grid_(grid) {
  setObjectName("BlockFilterControls");
  CommandTable& commands = ctx.Commands();
  // Installs one handler per command in the contiguous range. Each check-state callback reads the
  // matching switch through switches_.Of.
  for (int id = kCmdFilterSearch; id <= kCmdShowBlockHolders; ++id) {
    commands.SetHandler(
        id, [this, id] { Toggle(id); }, {}, [this, id] { return *switches_.Of(id); });
  }
  commands.SetHandler(cmd::kBlockFiltersOnOff, [this] { ToggleAllFilters(); });
  QLineEdit* edit = ctx.Search().Edit();
  edit->setMaxLength(static_cast<int>(kSearchTextMax));
  // Each edit reruns the search, but only once blocks are built. Before that the text just waits,
  // and BlocksBuilt searches with it.
  connect(edit, &QLineEdit::textChanged, this, [this] {
    if (ctx_.HasDocument() && ctx_.Document().blocksBuilt) RunSearch();
  });
  for (int id : kScopeIds) {
    if (QCheckBox* box = ctx.Search().ScopeBox(id)) {
      connect(box, &QCheckBox::clicked, this, [this] {
        if (!ctx_.HasDocument() || !ctx_.Document().blocksBuilt) return;
        RunSearch();
        // Returns keyboard focus to the view after a click on a box.
        ctx_.View().setFocus();
      });
    }
  }
  connect(&build, &BuildCommands::blocksBuilt, this, &BlockFilterControls::BlocksBuilt);
  connect(&ctx.Notes(), &ChangeNotes::builtViewClosing, this, &BlockFilterControls::Reset);
  // The grid asks this for each employee row. With the search-only switch on it matches nothing;
  // otherwise a row matches when it passed the search and is not marked as an empty search.
  grid.SetSearchMatch([this](int e) {
    if (switches_.filterSearch || !ctx_.HasDocument() || !ctx_.Document().IsEmployeeRow(e)) return false;
    const TPilot& emp = ctx_.Document().employees[e];
    return emp.filterMarks[kMarkPasses] != 0 && emp.filterMarks[kMarkEmptySearch] == 0;
  });
}

void BlockFilterControls::Toggle(int command) {
  // ToggleBlockFilter returns false when nothing changed. The search switch needs fresh marks,
  // while the other switches need only new rows.
  if (!ToggleBlockFilter(switches_, command)) return;
  if (command == kCmdFilterSearch)
    RunSearch();
  else
    RefreshRows();
}

SearchScopes BlockFilterControls::Scopes() const {
  auto on = [this](int id) {
    QCheckBox* box = ctx_.Search().ScopeBox(id);
    return box != nullptr && box->isChecked();
  };
  return SearchScopes{.names = on(560), .empNums = on(561), .pairs = on(562), .bids = on(563)};
}

void BlockFilterControls::Search() {
  const std::string text = ctx_.Search().Edit()->text().toLatin1().toStdString();
  bool tooMany = false;
  // The text is split here only to learn whether it holds too many strings; the split itself is
  // discarded.
  SplitSearchStrings(text, &tooMany);
  // For example, the first keystroke that reaches too many strings shows the message and sets the
  // flag. Later keystrokes that still have too many search quietly. Once fewer remain the flag
  // clears, so the next excess shows the message again.
  if (tooMany && tooManyShown_) {
    // Said already for this text: the search runs without repeating it.
    SilentUi quiet;
    RunBlockSearch(ctx_.Document(), quiet, text, Scopes());
  } else {
    RunBlockSearch(ctx_.Document(), ctx_.UiPort(), text, Scopes());
  }
  tooManyShown_ = tooMany;
}

void BlockFilterControls::RunSearch() {
  if (!ctx_.HasDocument()) return;
  Search();
  // The marks can change while the row list stays the same, so the repaint is forced.
  forceRepaint_ = true;
  RefreshRows();
}

void BlockFilterControls::ToggleAllFilters() {
  if (switches_.AnyOn()) {
    // Remembers the current switches and turns them all off; the next F2 restores them from
    // switchedOff_.
    switchedOff_ = switches_;
    switches_ = {};
  } else if (switchedOff_.AnyOn()) {
    switches_ = switchedOff_;
    switchedOff_ = {};
  } else {
    ctx_.UiPort().Beep();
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
  if (!ctx_.HasDocument()) return;
  BlockGrid& grid = grid_;
  // A copy taken before the refresh, so the new rows can be compared with it.
  const std::vector<int32_t> before = grid.DisplayOrder();
  std::vector<int32_t> rows = RefreshDisplayRows(ctx_.Document(), ctx_.UiPort(), switches_);
  const bool changed = rows != before;
  // With no switch on, the grid goes back to roster order rather than using the computed rows.
  if (!switches_.AnyOn())
    grid.UseRosterOrder();
  else
    grid.SetDisplayOrder(rows);
  // The repaint is skipped only when the search-only switch is on, the rows are unchanged and
  // nothing forced it.
  if (changed || forceRepaint_ || !switches_.filterSearch) {
    ctx_.RepaintView();
    grid.NoteRosterChanged();
  }
  // For example, if 40 rows remain while the first visible row is 55, the grid scrolls back to row
  // 0 and keeps its column.
  if (static_cast<int>(rows.size()) < grid.FirstRow()) grid.ScrollTo(grid.FirstCol(), 0);
  forceRepaint_ = false;
  // Refreshes command states so the toolbar and menu check marks follow switches_.
  ctx_.Commands().Refresh();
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
  ctx_.Search().ShowControl(ctx_.Search().Edit(), true);
  ctx_.Search().SetScopeVisible(true);
  // The bids scope box (563) is hidden for flight attendants.
  if (ctx_.Document().crewType == kFlightAttendants)
    ctx_.Search().ShowControl(ctx_.Search().ScopeBox(563), false);
  // A new build forgets whatever F2 had turned off.
  switchedOff_ = {};
  // The search text is not stored: the marks start from the edit as it stands.
  Search();
  forceRepaint_ = true;
  RefreshRows();
}

void BlockFilterControls::Reset() {
  switches_ = {};
  switchedOff_ = {};
  // Every scope box is checked again, so the next build searches all scopes.
  for (int id : kScopeIds)
    if (QCheckBox* box = ctx_.Search().ScopeBox(id)) box->setChecked(true);
  ctx_.Search().ShowControl(ctx_.Search().Edit(), false);
  ctx_.Search().SetScopeVisible(false);
  grid_.UseRosterOrder();
  ctx_.Commands().Refresh();
}

}  // namespace qm::app
