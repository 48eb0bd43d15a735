/*
 * Drives the block window's grid: layout metrics and scroll position, painting, hit testing, and
 * the mouse, wheel and key actions on a built schedule. Painting goes through PaintInput, which
 * gathers the document, metrics, colours, first column and row, and the display order;
 * PaintBlockGrid then draws each dirty rectangle. Every on-screen row is mapped to an employee
 * through DisplayOrder, which is either roster order or the list given to SetDisplayOrder. Edits
 * call the rules engine through a NoteTap so that change notes repaint exactly the cells affected
 * via FollowNote. AfterChange then refreshes the figures and marks the document changed.
 */
#include "app/grid/block_grid.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>

#include "app/build/build_commands.h"
#include "app/context/app_context.h"
#include "app/context/command_table.h"
#include "app/context/frame_view.h"
#include "app/grid/other_assignment_dialog.h"
#include "app/grid/quick_status_dialog.h"

#include "model/trace_log.h"
#include "rules/assignment_engine.h"
#include "rules/block_access.h"
#include "rules/block_checks.h"
#include "rules/block_edits.h"
#include "rules/block_totals.h"
#include "rules/undo_list.h"

namespace qm::app {

namespace {

// The engine's Ui for the grid's own operations: everything goes to the block window's Ui, and the change
// notes are also repainted here (the window's Ui may be a test's, which does not repaint).
class NoteTap : public Ui {
 public:
  // The tap keeps references only; both the inner Ui and the grid must outlive it, which the
  // stack-local uses below ensure.
  NoteTap(Ui& inner, BlockGrid& grid) : inner_(inner), grid_(grid) {}
  Answer Ask(std::string_view t, std::string_view c, Buttons b, Icon i) override {
    return inner_.Ask(t, c, b, i);
  }
  void Message(std::string_view t, std::string_view c, Icon i) override { inner_.Message(t, c, i); }
  void Beep() override { inner_.Beep(); }
  void ShowList(std::string_view t, std::string_view c) override { inner_.ShowList(t, c); }
  std::unique_ptr<Progress> BeginProgress(std::string_view c, int32_t total) override {
    return inner_.BeginProgress(c, total);
  }
  // Forwards the note first and then repaints here, so the grid follows the note even when the
  // inner Ui does nothing with it.
  void Changed(const ChangeNote& note) override {
    inner_.Changed(note);
    grid_.FollowNote(note);
  }

 private:
  Ui& inner_;
  BlockGrid& grid_;
};

}  // namespace

namespace {
// Longer than the gap between the release and the press of a repeating key.
constexpr int kRepeatGapMs = 150;
}  // namespace

BlockGrid::BlockGrid(AppContext& ctx, BuildCommands& build) : QObject(&ctx.View()), ctx_(ctx) {
  setObjectName("BlockGrid");
  ctx.View().setFrameShape(QFrame::NoFrame);
  ctx.View().viewport()->setMouseTracking(true);
  // The grid fills every painted region itself, so Qt does not erase the background first.
  ctx.View().viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Left clicks on an empty day put this code there while the toolbox is active (see PutCode in
  // LeftRelease).
  toolbox_ = RequestMarkSelection(1);
  // Computes metrics only; the scroll bars and the view are set up once a layout runs.
  ComputeLayoutMetricsOnly();
  InstallKeys();
  // After a build the layout resets to the top-left, listeners learn that the view exists, and the
  // command states refresh.
  connect(&build, &BuildCommands::blocksBuilt, this, [this] {
    ComputeLayout();
    emit viewBuilt();
    ctx_.RepaintView();
    ctx_.Commands().Refresh();
  });
  connect(&ctx.Notes(), &ChangeNotes::changed, this, &BlockGrid::FollowNote);
  connect(&ctx.Notes(), &ChangeNotes::gridFontsChanged, this, &BlockGrid::ComputeLayout);
  connect(&ctx.Notes(), &ChangeNotes::builtViewClosing, this, [this] {
    SetLastMonthView(false);
    ctx_.RepaintView();
  });
}

void BlockGrid::ComputeLayoutMetricsOnly() {
  const QFontMetrics fm(ctx_.GridFont());
  metrics_ = ComputeGridMetrics(fm.averageCharWidth(), fm.height(), ctx_.Settings().xPadding,
                                ctx_.Settings().yPadding);
}

void BlockGrid::ComputeLayout() {
  ComputeLayoutMetricsOnly();
  // A font change or a new build always returns the view to the first column and row.
  firstCol_ = firstRow_ = 0;
  SyncScrollBars();
  emit laidOut(metrics_);
  ctx_.RepaintView();
}

void BlockGrid::SyncScrollBars() {
  // While syncing_ is set, ScrollBarsMoved ignores the value changes that setRange and setValue
  // emit here.
  syncing_ = true;
  // Without a document the vertical bar spans 10 rows.
  const int rowsRange = ctx_.HasDocument() ? GridRowRange(ctx_.Document()) : 10;
  // The visible counts subtract the name column N or the header height T, then divide by the cell
  // size. For example, an 800 wide viewport with N 100 and W 35 gives 700 / 35 = 20 columns; the
  // count is at least 1 even in a tiny viewport.
  const int visibleCols = std::max(1, (ctx_.View().viewport()->width() - metrics_.N) / metrics_.W);
  const int visibleRows = std::max(1, (ctx_.View().viewport()->height() - metrics_.T) / metrics_.H);
  QScrollBar* h = ctx_.View().horizontalScrollBar();
  QScrollBar* v = ctx_.View().verticalScrollBar();
  // The horizontal range is fixed at kGridColumns, whatever the document holds.
  h->setRange(0, kGridColumns - 1);
  h->setPageStep(visibleCols);
  h->setSingleStep(1);
  v->setRange(0, std::max(0, rowsRange - 1));
  v->setPageStep(visibleRows);
  v->setSingleStep(1);
  h->setValue(firstCol_);
  v->setValue(firstRow_);
  syncing_ = false;
}

void BlockGrid::ScrollTo(int col, int row) {
  const int rowsRange = ctx_.HasDocument() ? GridRowRange(ctx_.Document()) : 10;
  col = std::clamp(col, 0, kGridColumns - 1);
  row = std::clamp(row, 0, std::max(0, rowsRange - 1));
  // Does nothing when the position is unchanged, so there is no signal and no repaint.
  if (col == firstCol_ && row == firstRow_) return;
  const bool colChanged = col != firstCol_;
  firstCol_ = col;
  firstRow_ = row;
  syncing_ = true;
  ctx_.View().horizontalScrollBar()->setValue(col);
  ctx_.View().verticalScrollBar()->setValue(row);
  syncing_ = false;
  // Only a change of column is signalled, and only after the bars are set.
  if (colChanged) emit columnScrolled(col);
  // The hover cell is out of date after scrolling; clearing it makes the next mouse move rebuild
  // the status text.
  hoverDay_ = hoverRow_ = hoverNameRow_ = -1;
  ctx_.RepaintView();
}

void BlockGrid::ScrollBarsMoved() {
  // Ignores the bar moves this class makes itself while setting the bars.
  if (syncing_) return;
  ScrollTo(ctx_.View().horizontalScrollBar()->value(), ctx_.View().verticalScrollBar()->value());
}

const std::vector<int32_t>& BlockGrid::DisplayOrder() const {
  // Roster order is built on demand. While no list of its own is set, the order is 0 to n - 1 for
  // the clamped employee count, rebuilt only when the count changes; for example, 3 employees give
  // {0, 1, 2}.
  if (!ownOrder_) {
    const int n =
        ctx_.HasDocument() ? std::clamp(ctx_.Document().employeeCount, 0, Schedule::kMaxEmployees) : 0;
    if (static_cast<int>(displayOrder_.size()) != n) {
      displayOrder_.resize(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) displayOrder_[static_cast<std::size_t>(i)] = i;
    }
  }
  return displayOrder_;
}

// While ownOrder_ stays set, DisplayOrder returns this list as it is, even if the employee count
// changes.
void BlockGrid::SetDisplayOrder(std::vector<int32_t> rows) {
  displayOrder_ = std::move(rows);
  ownOrder_ = true;
  ctx_.RepaintView();
}

GridPaintInput BlockGrid::PaintInput() const {
  GridPaintInput in;
  in.doc = ctx_.HasDocument() ? &ctx_.Document() : nullptr;
  in.m = metrics_;
  in.colors = ctx_.Colors();
  in.settings = ctx_.Settings();
  in.sleepinessLimit = ctx_.Sleepiness().limit;
  in.sleepinessMark = ctx_.Sleepiness().mark;
  in.font = ctx_.GridFont();
  in.boldFont = ctx_.BoldGridFont();
  in.firstCol = firstCol_;
  in.firstRow = firstRow_;
  in.displayOrder = &DisplayOrder();
  in.lastMonthView = lastMonthView_;
  // searchOnly follows the check mark of the filter search command rather than a field of this
  // class.
  if (QAction* a = ctx_.Commands().Action(cmd::kFilterSearch)) in.searchOnly = a->isChecked();
  in.searchMatch = searchMatch_;
  in.pairWindowShown = pairsWindow_ != nullptr && pairsWindow_->isVisible();
  in.toolboxShown = toolboxWindow_ != nullptr && toolboxWindow_->isVisible();
  // The third corner window is the filter window for cabin crew and the bids window otherwise. It
  // counts as shown only while a bids window is also registered.
  const QWidget* third = ctx_.HasDocument() && IsCabinCrew(ctx_.Document()) ? filterWindow_ : bidsWindow_;
  in.thirdWindowShown = bidsWindow_ != nullptr && third != nullptr && third->isVisible();
  // The painter calls back into this grid for each cell's changed state.
  in.changedCell = [this](int e, int d) { return ChangedCell(e, d); };
  return in;
}

void BlockGrid::Paint(QPaintEvent* event) {
  QPainter painter(ctx_.View().viewport());
  const GridPaintInput in = PaintInput();
  // Each rectangle of the dirty region is painted separately with the same input.
  for (const QRect& r : event->region()) PaintBlockGrid(painter, in, r);
}

// Turns a change note into the smallest repaint. Everything repaints all and signals the board;
// Rows repaint each named employee's row, or only the named day span; Days alone repaint whole day
// columns; Header repaints header cells; Board emits boardChanged.
void BlockGrid::FollowNote(const Ui::ChangeNote& note) {
  QWidget* vp = ctx_.View().viewport();
  if (note.what == Ui::ChangeNote::Everything) {
    vp->update();
    emit boardChanged();
    return;
  }
  const GridPaintInput in = PaintInput();
  const bool rows = note.what & Ui::ChangeNote::Rows;
  const bool days = note.what & Ui::ChangeNote::Days;
  if (rows) {
    if (note.rows.empty()) {
      vp->update();
    } else {
      const std::vector<int32_t>& order = DisplayOrder();
      for (int32_t e : note.rows) {
        // Employees that are not in the display order, such as rows filtered out, are skipped.
        const auto it = std::find(order.begin(), order.end(), e);
        if (it == order.end()) continue;
        const int r = static_cast<int>(it - order.begin());
        if (days && !note.days.empty()) {
          // For example, days {4, 6} repaint 6 - 4 + 2 = 4 cells starting at day 4.
          const auto [lo, hi] = std::minmax_element(note.days.begin(), note.days.end());
          // The rest band runs past the last day named.
          vp->update(GridCellsRect(in, r, *lo, *hi - *lo + 2));
        } else {
          // Repaints a full-width strip one pixel taller than a row. Rows above firstRow_ give a
          // negative y and fall outside the viewport.
          vp->update(QRect(0, metrics_.T + (r - firstRow_) * metrics_.H, vp->width(), metrics_.H + 1));
        }
      }
    }
  } else if (days) {
    // Whole day columns: every row's cells and the reserve counts under the roster.
    if (note.days.empty()) {
      vp->update();
    } else {
      for (int32_t d : note.days) {
        // Columns left of firstCol_ land at a negative x and are clipped by the viewport.
        vp->update(QRect(metrics_.N + (d - firstCol_) * metrics_.W, 0, metrics_.W + 2, vp->height()));
      }
    }
  }
  if (note.what & Ui::ChangeNote::Header) {
    if (note.days.empty()) {
      vp->update(QRect(0, 0, vp->width(), metrics_.T));
    } else {
      for (int32_t d : note.days) vp->update(GridHeaderRect(in, d));
    }
    // The reserve counts under the roster follow the codes.
  }
  if (note.what & Ui::ChangeNote::Board) emit boardChanged();
}

// Does nothing when unchanged. Otherwise it clears the hover cell, whose status text described the
// other month.
void BlockGrid::SetLastMonthView(bool on) {
  if (lastMonthView_ == on) return;
  lastMonthView_ = on;
  hoverDay_ = hoverRow_ = hoverNameRow_ = -1;
  ctx_.RepaintView();
}

// Maps a viewport point to an area, day, display row and employee. y is moved up 2 pixels first,
// but only when it is above 2; x below N + 1 is the name column, and y below T is the header. For
// example, with N 100, W 35 and firstCol_ 0, x 171 gives day (171 - 101) / 35 = 2.
BlockGrid::Cell BlockGrid::CellAt(QPoint pos) const {
  Cell c;
  c.x = pos.x();
  int x = pos.x();
  int y = pos.y();
  if (y > 2) y -= 2;
  if (x < 0 || y < 0) return c;
  const bool name = x < metrics_.N + 1;
  const bool header = y < metrics_.T;
  if (!name) c.day = (x - metrics_.N - 1) / metrics_.W + firstCol_;
  if (!header) c.row = (y - metrics_.T) / metrics_.H + firstRow_;
  c.area = name && header ? Area::Corner : header ? Area::Header : name ? Area::Name : Area::Day;
  const std::vector<int32_t>& order = DisplayOrder();
  // The employee is set only when the row lies inside the display order and holds an employee row;
  // the click handlers test it before indexing employees.
  if (c.row >= 0 && c.row < static_cast<int>(order.size()) && ctx_.HasDocument() &&
      ctx_.Document().IsEmployeeRow(order[static_cast<std::size_t>(c.row)])) {
    c.employee = order[static_cast<std::size_t>(c.row)];
  }
  return c;
}

void BlockGrid::ShowStatus(const std::string& text) {
  status_ = text;
  // The text is kept in status_ even when there is no frame to show it.
  if (ctx_.Frame() != nullptr) ctx_.Frame()->ShowStatus(QString::fromLatin1(text.c_str()));
}

void BlockGrid::Beep() {
  ctx_.UiPort().Beep();
}

// Called after each grid edit so the figures, the document's changed state and the board listeners
// catch up together.
void BlockGrid::AfterChange() {
  // The cell under the pointer changed: its status text is rebuilt at the next move.
  hoverDay_ = hoverRow_ = hoverNameRow_ = -1;
  ctx_.RefreshFigures();
  ctx_.DocumentChanged();
  emit boardCellsChanged();
}

void BlockGrid::MousePress(QMouseEvent* event) {
  // Ignores presses before a build and while last month is shown.
  if (!ctx_.HasDocument() || !ctx_.Document().blocksBuilt || lastMonthView_) return;
  const Cell cell = CellAt(event->position().toPoint());
  if (event->button() == Qt::RightButton) {
    RightClick(cell, event->globalPosition().toPoint(), event->modifiers());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (cell.employee >= 0 && (cell.area == Area::Day || cell.area == Area::Name)) {
    pickedRow = cell.employee;
    emit rowPicked(cell.employee);
  }
  Schedule& doc = ctx_.Document();
  dragDay_ = -1;
  // A drag starts only on a visible month day holding a pairing for an employee whose number is
  // not -1. The drop is resolved in LeftRelease.
  if (cell.area == Area::Day && cell.employee >= 0 && cell.day >= firstCol_ && cell.day < doc.dayCount &&
      PairingIndexOn(doc, doc.employees[cell.employee], cell.day) >= 0 &&
      doc.employees[cell.employee].empNumber != -1) {
    dragDay_ = cell.day;
    dragEmployee_ = cell.employee;
  }
}

void BlockGrid::MouseMove(QMouseEvent* event) {
  // While dragging, a move only sets the drag cursor, once, and the hover status is left alone.
  if (dragDay_ >= 0 && (event->buttons() & Qt::LeftButton)) {
    if (!dragCursorSet_) {
      ctx_.View().viewport()->setCursor(Qt::UpArrowCursor);
      dragCursorSet_ = true;
    }
    return;
  }
  if (!ctx_.HasDocument() || !ctx_.Document().blocksBuilt) return;
  const Schedule& doc = ctx_.Document();
  const Cell cell = CellAt(event->position().toPoint());
  if (cell.employee < 0) return;
  const TPilot& emp = doc.employees[cell.employee];
  if (cell.area == Area::Name) {
    // Staying on the same name row changes nothing, so the status is not rebuilt.
    if (cell.row == hoverNameRow_) return;
    hoverNameRow_ = cell.row;
    hoverDay_ = hoverRow_ = -1;
    ShowStatus(NameStatusText(emp));
    return;
  }
  if (cell.area != Area::Day) return;
  if (cell.day == hoverDay_ && cell.row == hoverRow_) return;
  hoverDay_ = cell.day;
  hoverRow_ = cell.row;
  hoverNameRow_ = -1;
  if (lastMonthView_) {
    // Last month's view gives status for days 0 to 30 only.
    if (cell.day <= 30) ShowStatus(LastMonthStatusText(emp, cell.day));
    return;
  }
  // Cells past day dayCount + 29 get no status text.
  if (cell.day > doc.dayCount + 29) return;
  // The day's exceptions and warnings follow the status text, in sentences.
  ShowStatus(CellStatusText(ctx_.Document(), cell.employee, cell.day));
}

void BlockGrid::MouseRelease(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The cursor and the drag flag are reset whatever state the document is in.
  ctx_.View().viewport()->unsetCursor();
  dragCursorSet_ = false;
  if (!ctx_.HasDocument() || !ctx_.Document().blocksBuilt || lastMonthView_) {
    dragDay_ = -1;
    return;
  }
  LeftRelease(CellAt(event->position().toPoint()), event->modifiers());
  // Cleared only after LeftRelease, which reads dragDay_ to recognise a drop.
  dragDay_ = -1;
}

void BlockGrid::RepaintRowCells(int e, int first, int count) {
  Ui::ChangeNote note;
  note.what = Ui::ChangeNote::Rows | Ui::ChangeNote::Days;
  note.rows = {e};
  for (int k = 0; k < count; ++k) note.days.push_back(first + k);
  FollowNote(note);
}

// Resolves a left click in a fixed order. Ctrl toggles a day lock; the corner opens a window; the
// name column asks for bids or employee info; a drop on another employee moves the dragged
// pairing; otherwise the day's content chooses the action.
void BlockGrid::LeftRelease(const Cell& cell, Qt::KeyboardModifiers mods) {
  Schedule& doc = ctx_.Document();
  NoteTap ui(ctx_.UiPort(), *this);
  // With Ctrl held nothing else runs, even when the lock did not change.
  if (mods & Qt::ControlModifier) {
    if (cell.area == Area::Day && cell.employee >= 0 && cell.day >= firstCol_ &&
        ToggleDayLock(doc, cell.employee, cell.day)) {
      RepaintRowCells(cell.employee, cell.day, 1);
      ctx_.DocumentChanged();
    }
    return;
  }
  if (cell.area == Area::Corner) {
    dragDay_ = -1;
    CornerClick(cell.x);
    return;
  }
  if (cell.area == Area::Name) {
    dragDay_ = -1;
    // Name clicks on a row with a negative employee number do nothing.
    if (cell.employee < 0 || doc.employees[cell.employee].empNumber < 0) return;
    const int e = cell.employee;
    // With the bids window shown, a name click asks for bids instead of info, and beeps when
    // nobody listens.
    if (BidsWindowShown()) {
      if (Heard(&BlockGrid::bidRequested))
        emit bidRequested(e);
      else
        Beep();
      return;
    }
    if (!Heard(&BlockGrid::employeeInfoRequested)) {
      Beep();
      return;
    }
    emit employeeInfoRequested(e);
    // Runs after the info signal's handlers, then rechecks the employee and rebuilds the name
    // status from the result.
    RecheckEmployee(doc, ui, e);
    hoverNameRow_ = -1;
    ShowStatus(NameStatusText(doc.employees[e]));
    AfterChange();
    return;
  }
  if (cell.area != Area::Day || cell.employee < 0 || cell.day < 0 || cell.day >= kDaySlots) {
    dragDay_ = -1;  // dropped outside the grid: nothing changes
    return;
  }
  const int e = cell.employee;
  const int d = cell.day;
  // A drop on a different, valid employee moves the pairing. A drop back on the dragger's own row
  // falls through to a normal click on that day.
  if (dragDay_ >= 0 && e != dragEmployee_ && doc.IsEmployeeRow(dragEmployee_)) {
    const int from = dragEmployee_;
    const int day = dragDay_;
    dragDay_ = -1;
    // A locked source day refuses the drag and leaves everything unchanged.
    if (doc.employees[from].dayLocked[static_cast<std::size_t>(day)]) {
      ui.Message("Can't Drag a Locked in Pairing", "Quillmarshal", Ui::Icon::Stop);
      return;
    }
    // A drop that fails leaves the pairing with its holder and the undo list as they were.
    const std::optional<AssignResult> moved = DragPairing(doc, ui, from, e, day);
    // A result other than kAssigned beeps; no result at all stays silent.
    if (moved && *moved != kAssigned) ui.Beep();
    ComputeNetCoverage(doc, ui);
    AfterChange();
    return;
  }
  dragDay_ = -1;
  TPilot& emp = doc.employees[e];
  const int32_t v = emp.dayAssign[static_cast<std::size_t>(d)];
  // A code cell opens the other-assignment dialog and a pairing asks for its detail. An empty day
  // takes the toolbox code while the toolbox is active, and otherwise the selected pairing, which
  // Shift forces.
  if (v == kDayCode) {
    EditOtherAssignment(ctx_, e, d);
    RepaintRowCells(e, d, 1);
  } else if (doc.IsPairingIndex(v)) {
    if (Heard(&BlockGrid::pairingDetailRequested))
      emit pairingDetailRequested(v, d);
    else
      Beep();
  } else if (v == kDayEmpty && doc.toolboxActive) {
    PutCode(doc, ui, e, d, toolbox_);
    RepaintRowCells(e, d, 1);
  } else if (v == kDayEmpty && doc.selPair >= 0 && emp.empNumber != -1) {
    const bool forced = mods & Qt::ShiftModifier;
    AssignPairing(doc, ui, e, doc.selPair, d, forced);
    ctx_.NoteAssignment();
  }
  // Coverage and figures are brought up to date after every branch below the drag, even when the
  // click changed nothing.
  ComputeNetCoverage(doc, ui);
  AfterChange();
}

// The corner is split by x into bands: below 44 pairings, below 84 toolbox, below 124 the filter
// or bids window, and nothing beyond. For example, x 60 opens the toolbox.
void BlockGrid::CornerClick(int x) {
  int command = -1;
  if (x < 44) {
    command = cmd::kPairingsWindow;
  } else if (x < 84) {
    command = cmd::kToolBox;
  } else if (x < 124) {
    command = IsCabinCrew(ctx_.Document()) ? cmd::kFilterWindow : cmd::kBidsWindow;
  }
  if (command < 0) return;
  // A command that fails to execute beeps. The corner is repainted either way, since its look
  // depends on which windows are shown.
  if (!ctx_.Commands().Execute(command)) Beep();
  ctx_.View().viewport()->update(QRect(0, 0, metrics_.N, metrics_.T));
}

// Right clicks: the name column asks for a move, and an empty day opens the quick status dialog 30
// pixels below the pointer. A pairing is traded with Shift or removed, with Ctrl skipping the
// confirmation; a code is removed, with Shift skipping it. After a pairing removal or a status
// change, the credit, line, coverage, checks and open time are recomputed here.
void BlockGrid::RightClick(const Cell& cell, QPoint globalPos, Qt::KeyboardModifiers mods) {
  Schedule& doc = ctx_.Document();
  if (cell.employee < 0) return;
  const int e = cell.employee;
  TPilot& emp = doc.employees[e];
  if (cell.area == Area::Name) {
    if (emp.empNumber == -1) return;
    if (Heard(&BlockGrid::moveRequested))
      emit moveRequested(e);
    else
      Beep();
    // rosterChanged is emitted even when no move listener exists and only a beep was given.
    emit rosterChanged();
    return;
  }
  if (cell.area != Area::Day || cell.day < 0 || cell.day >= kDaySlots) return;
  const int d = cell.day;
  const int32_t v = emp.dayAssign[static_cast<std::size_t>(d)];
  bool done = false;
  if (v == kDayEmpty) {
    done = RunQuickStatusDialog(doc, e, globalPos + QPoint(0, 30), ctx_.DialogParent());
  } else if (doc.IsPairingIndex(v)) {
    if (emp.empNumber == -1) return;
    // A trade needs a listener and a day inside the month. Otherwise a Shift click falls through
    // to removal.
    if ((mods & Qt::ShiftModifier) && Heard(&BlockGrid::tradeRequested) && d < doc.dayCount) {
      emit tradeRequested(e, d);
      return;
    }
    done = RemoveByRightClick(e, d, mods & Qt::ControlModifier);
  } else if (v == kDayCode) {
    // The engine's RemoveCode brings the credit, line, coverage, checks and open time up to date itself.
    if (!RemoveCodeByRightClick(e, d, mods & Qt::ShiftModifier)) return;
    emit boardCellsChanged();
    hoverDay_ = hoverRow_ = -1;
    ShowStatus(DayStatusText(doc, e, d));
    RepaintRowCells(e, d, 1);
    AfterChange();
    return;
  }
  if (!done) return;
  NoteTap ui(ctx_.UiPort(), *this);
  emit boardCellsChanged();
  ComputeCredit(doc, ui, e, false);
  ComputeLine(doc, ui);
  hoverDay_ = hoverRow_ = -1;
  ShowStatus(DayStatusText(doc, e, d));
  ComputeNetCoverage(doc, ui);
  CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
  if (doc.crewType == kCaptains) CheckTwoCaptains(doc, ui);
  ComputeOpenTime(doc, ui);
  RepaintRowCells(e, d, 1);
  AfterChange();
}

bool BlockGrid::RemoveByRightClick(int e, int d, bool ctrl) {
  Schedule& doc = ctx_.Document();
  NoteTap ui(ctx_.UiPort(), *this);
  TPilot& emp = doc.employees[e];
  const int32_t p = emp.dayAssign[static_cast<std::size_t>(d)];
  // The pair is taken before removal so its prefix, number and length can serve the prompt and the
  // repaint.
  const TPair& pair = doc.pairings[p];
  // A locked day needs a Yes before it is unlocked; No keeps both the lock and the pairing.
  if (emp.dayLocked[static_cast<std::size_t>(d)]) {
    if (ui.Ask("Do you want to Send it to Open anyway", "This Pairing is Locked In", Ui::Buttons::YesNo,
               Ui::Icon::Question) != Ui::Answer::Yes) {
      return false;
    }
    UnlockDay(doc, e, d);
  }
  // The confirmation is skipped when Ctrl is held or holdCtrlKey is off. An empty prefix prints as
  // a space.
  if (!ctrl && ctx_.Settings().holdCtrlKey) {
    char buf[512];
    std::snprintf(
        buf, sizeof buf,
        "Confirm remove %c%d from %s. Hold Ctrl Key down while Right Clicking to avoid this message",
        pair.prefix.empty() ? ' ' : pair.prefix[0], pair.number, emp.name.c_str());
    if (ui.Ask(buf, "Quillmarshal", Ui::Buttons::YesNo, Ui::Icon::Question) != Ui::Answer::Yes) return false;
  }
  if (!RemovePairingByRightClick(doc, ui, e, d)) return false;
  // Repaints length + 1 cells from d, and at least 2; for example, a 3-day pairing repaints 4
  // cells.
  RepaintRowCells(e, d, std::max<int>(pair.length, 1) + 1);
  if (doc.pairWindowOpen && doc.showHeld) emit boardCellsChanged();
  return true;
}

bool BlockGrid::RemoveCodeByRightClick(int e, int d, bool shift) {
  Schedule& doc = ctx_.Document();
  NoteTap ui(ctx_.UiPort(), *this);
  TPilot& emp = doc.employees[e];
  const std::size_t i = static_cast<std::size_t>(d);
  // With Shift held the code goes without asking.
  if (!shift) {
    const std::string text = "Confirm remove " + emp.dayCode[i] + " from " + emp.name +
                             ". Hold Shift Key down while Right Clicking to avoid this message";
    if (ui.Ask(text, "Quillmarshal", Ui::Buttons::YesNo, Ui::Icon::Question) != Ui::Answer::Yes) return false;
  }
  // RemoveCode's change notes repaint the day's cells and, for a reserve, the counts under the roster.
  return RemoveCode(doc, ui, e, d);
}

// Deltas build up in wheelRemainder_, and only whole 120-unit notches scroll; two 60-unit events
// make one row and leave 0. Positive deltas scroll back. Shift turns vertical notches into column
// scrolls.
void BlockGrid::Wheel(QWheelEvent* event) {
  wheelRemainder_ += event->angleDelta();
  const int rows = wheelRemainder_.y() / 120;
  const int cols = wheelRemainder_.x() / 120;
  wheelRemainder_ -= QPoint(cols * 120, rows * 120);
  if (event->modifiers() & Qt::ShiftModifier) {
    ScrollTo(firstCol_ - rows - cols, firstRow_);
  } else {
    ScrollTo(firstCol_ - cols, firstRow_ - rows);
  }
  event->accept();
}

void BlockGrid::Resized() {
  // The visible counts depend on the viewport size, so the page steps are recomputed.
  SyncScrollBars();
  emit viewResized();
}

// Escape: the press runs ComputeAllCredits with true unless allCredits is already set, and the
// release runs it with false and refreshes the figures. Left shows last month while held.
// Releasing Right rechecks every employee's block. Up and Down scroll one row.
void BlockGrid::InstallKeys() {
  SetKeyHandler(
      Qt::Key_Escape,
      [this] {
        if (!ctx_.HasDocument() || !ctx_.Document().blocksBuilt || ctx_.Document().allCredits) return;
        NoteTap ui(ctx_.UiPort(), *this);
        ComputeAllCredits(ctx_.Document(), ui, true);
        ctx_.RepaintView();
      },
      [this] {
        if (!ctx_.HasDocument() || !ctx_.Document().blocksBuilt) return;
        NoteTap ui(ctx_.UiPort(), *this);
        ComputeAllCredits(ctx_.Document(), ui, false);
        ctx_.RepaintView();
        ctx_.RefreshFigures();
      });
  SetKeyHandler(
      Qt::Key_Left,
      [this] {
        if (ctx_.HasDocument() && ctx_.Document().blocksBuilt) SetLastMonthView(true);
      },
      [this] {
        const bool wasOn = lastMonthView_;
        SetLastMonthView(false);
        // Last month's text under the pointer goes with the view; the next move describes this month. A
        // held key may arrive as release and press pairs that are not marked as repeats, a few hundredths
        // of a second apart: the text is cleared only when the view is still off a little later.
        if (wasOn) {
          QTimer::singleShot(kRepeatGapMs, this, [this] {
            if (!lastMonthView_) ShowStatus(std::string());
          });
        }
      });
  SetKeyHandler(Qt::Key_Right, {}, [this] {
    if (!ctx_.HasDocument() || !ctx_.Document().blocksBuilt) return;
    Schedule& doc = ctx_.Document();
    NoteTap ui(ctx_.UiPort(), *this);
    // Bounded by both employeeCount and kMaxEmployees.
    for (int e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e)
      CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
    ctx_.RepaintView();
  });
  SetKeyHandler(Qt::Key_Up, [this] { ScrollTo(firstCol_, firstRow_ - 1); });
  SetKeyHandler(Qt::Key_Down, [this] { ScrollTo(firstCol_, firstRow_ + 1); });
  // While last month is shown every key but Up and Down is ignored (Left itself ends the view).
  SetKeyGate([this](int key) {
    return !lastMonthView_ || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left;
  });
}

bool BlockGrid::BidsWindowShown() const {
  return bidsWindow_ != nullptr && bidsWindow_->isVisible();
}

// The windows are only tested for visibility; the grid never deletes them.
void BlockGrid::SetCornerWindows(const QWidget* pairs, const QWidget* toolbox, const QWidget* bids,
                                 const QWidget* filters) {
  pairsWindow_ = pairs;
  toolboxWindow_ = toolbox;
  bidsWindow_ = bids;
  filterWindow_ = filters;
}

void BlockGrid::SetChangedCells(std::set<std::pair<int, int>> cells) {
  changed_ = std::move(cells);
}

void BlockGrid::SetKeyHandler(int qtKey, std::function<void()> onDown, std::function<void()> onUp) {
  // A second call for the same key replaces both of its handlers.
  keys_[qtKey] = KeyHandler{std::move(onDown), std::move(onUp)};
}

bool BlockGrid::KeyPress(QKeyEvent* event) {
  // A key that KeyTaken refuses is reported as handled and so swallowed. A key with no handler
  // returns false so that others may handle it.
  if (!KeyTaken(event->key())) return true;
  auto it = keys_.find(event->key());
  if (it == keys_.end()) return false;
  if (it->second.down) it->second.down();
  return true;
}

bool BlockGrid::KeyRelease(QKeyEvent* event) {
  if (!KeyTaken(event->key())) return true;
  auto it = keys_.find(event->key());
  if (it == keys_.end()) return false;
  // A held key repeats as release/press pairs; only the real release counts.
  if (!event->isAutoRepeat() && it->second.up) it->second.up();
  return true;
}

}  // namespace qm::app
