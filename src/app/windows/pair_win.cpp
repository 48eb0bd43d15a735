/*
 * Builds the pairing window: a frame over the block view with a draggable caption, a painted board
 * of open and held pairings by day column and row, and a vertical scroll bar. Its selection,
 * held-pairing switch, open flag and filter state live in the document, while the scroll position
 * lives in firstCol_ and firstRow_, the column following the block grid. InstallPairingWindow
 * creates a window, connects the grid's signals to metric, layout and board refreshes, and
 * registers two command handlers. The constructor points the engine's rebuild hook at the newest
 * window through a file-level pointer. Clicks map through CellAt to a cell and then to the
 * selection, the captions, the detail callback or the filters; PaintPairingBoard draws everything
 * from the document.
 */
#include "app/windows/pair_win.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/build/build_commands.h"
#include "app/context/app_context.h"
#include "app/context/command_table.h"
#include "app/grid/block_grid.h"
#include "rules/assignment_engine.h"
#include "rules/block_access.h"
#include "rules/contract_limits.h"
#include "rules/engine_hooks.h"
#include "rules/open_time_board.h"

namespace qm::app {

namespace {

constexpr int kCaptionHeight = 18;
constexpr int kBorder = 1;
constexpr int kSizer = 4;  // the strip along the bottom that sizes the window

// Converts a colour-table entry into a QColor.
QColor Q(const Rgb& c) {
  return QColor(c.red, c.green, c.blue);
}

// The pairing window whose layout the engine's rebuild hook refreshes.
TPairWin* g_hooked = nullptr;

// Only the window in g_hooked is told; with none, a rebuild does nothing here.
void RebuildHook(Schedule&, Ui&) {
  if (g_hooked != nullptr) g_hooked->BoardChanged();
}

// A status may carry either sign; both count as held, and a negative one also draws the day's bar
// white.
bool HeldStatus(int32_t s) {
  return s == kPairHeld || s == -kPairHeld;
}
bool OpenStatus(int32_t s) {
  return s == kPairOpen || s == -kPairOpen;
}

// The number is drawn bold on a cabin schedule for a French pairing whose French position is not yet
// covered: no other copy open on the day while this one is, and no other copy held by a French-qualified
// employee.
bool FrenchBold(const Schedule& doc, int32_t p, int d) {
  const TPair& pair = doc.pairings[p];
  if (!IsCabinCrew(doc) || !Contains(pair.listingText, "FRENCH PAIRING")) return false;
  // A copy that is not open on the day is bold at once; an open copy loses the bold to any other
  // copy with the same number that is open, or held by an employee with bit 0 of ageMedFlags set.
  if (!OpenStatus(pair.daysOfOp[static_cast<std::size_t>(d)])) return true;
  for (int32_t q = 0; q < doc.PairingCount() && q < Schedule::kMaxPairings; ++q) {
    if (q == p) continue;
    const TPair& other = doc.pairings[q];
    if (other.number != pair.number) continue;
    const int32_t s = other.daysOfOp[static_cast<std::size_t>(d)];
    if (OpenStatus(s)) return false;
    if (HeldStatus(s)) {
      for (int e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e) {
        const TPilot& emp = doc.employees[e];
        if (emp.dayAssign[static_cast<std::size_t>(d)] == q && (emp.ageMedFlags & 1)) return false;
      }
    }
  }
  return true;
}

}  // namespace

// The caption bar: the window's title on a dark band; dragging it moves the window up or down.
class PairCaption : public QWidget {
 public:
  explicit PairCaption(TPairWin& owner) : QWidget(&owner), owner_(owner) { setObjectName("PairCaption"); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 128));
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, owner_.windowTitle());
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) {
      dragging_ = true;
      // grabY_ is the pointer's offset from the window's top, so the window keeps its place under
      // the pointer instead of jumping.
      grabY_ = e->globalPosition().toPoint().y() - owner_.y();
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!dragging_) return;
    int y = e->globalPosition().toPoint().y() - grabY_;
    const QWidget* parent = owner_.parentWidget();
    // The clamp keeps the caption within the parent's height; the max(0, ...) covers a parent
    // shorter than the caption. The x coordinate never changes, so the drag is only vertical.
    if (parent != nullptr) y = std::clamp(y, 0, std::max(0, parent->height() - kCaptionHeight));
    owner_.move(owner_.x(), y);
  }
  void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }

 private:
  TPairWin& owner_;
  bool dragging_ = false;
  int grabY_ = 0;
};

// The client area: paints the board and takes the clicks and the wheel.
class PairBoardView : public QWidget {
 public:
  explicit PairBoardView(TPairWin& owner) : QWidget(&owner), owner_(owner) {
    setObjectName("PairBoard");
    // Both branches of paintEvent fill the whole area, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    AppContext& ctx = owner_.ctx_;
    if (!ctx.HasDocument()) {
      p.fillRect(rect(), Q(ctx.Colors()[kPairingWindowBackground]));
      return;
    }
    PaintPairingBoard(p, ctx.Document(), owner_.metrics_, ctx.Colors(), ctx.Settings(), ctx.GridFont(),
                      ctx.BoldGridFont(), owner_.firstCol_, owner_.firstRow_, size());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The left button acts on release and the right one on press.
    if (e->button() == Qt::LeftButton) owner_.LeftClickAt(e->position().toPoint());
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton) owner_.RightClickAt(e->position().toPoint());
  }
  void wheelEvent(QWheelEvent* e) override {
    // A notch is 120 units, so deltas under 120 truncate to 0 and are ignored. Turning the wheel
    // away from the user gives a positive delta and scrolls toward row 0.
    const int notches = e->angleDelta().y() / 120;
    if (notches != 0) owner_.ScrollToRow(owner_.firstRow_ - notches);
    e->accept();
  }

 private:
  TPairWin& owner_;
};

TPairWin::TPairWin(AppContext& ctx, BuildCommands& build, const GridMetrics& metrics)
    : QFrame(&ctx.View()), ctx_(ctx), build_(build), metrics_(metrics) {
  setObjectName("TPairWin");
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(kBorder);
  setAutoFillBackground(true);
  caption_ = new PairCaption(*this);
  body_ = new PairBoardView(*this);
  vbar_ = new QScrollBar(Qt::Vertical, this);
  vbar_->setObjectName("PairWinScroll");
  vbar_->hide();
  // ScrollToRow also sets the bar's value; by then firstRow_ already matches, so this check keeps
  // that path from repainting twice.
  connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) {
    if (v != firstRow_) {
      firstRow_ = v;
      body_->update();
    }
  });
  // The strip along the bottom (not covered by the children) sizes the window.
  setMouseTracking(true);
  const GridMetrics& m = metrics_;
  // A starting geometry only: ShowWindow sets x, y and width again. The height holds 10 rows plus
  // the caption, both borders and the sizing strip.
  setGeometry(6 * m.W - 1, 200, std::max(0, ctx.View().width() - m.N - 5),
              10 * m.H + kCaptionHeight + 2 * kBorder + kSizer);
  const bool filtersOn = ctx.HasDocument() && ctx.Document().pairFilterOn;
  SetCaption(filtersOn ? QString::fromLatin1(("Filters On For " + filterName_).c_str())
                       : QStringLiteral("Filters Off"));
  hide();
  g_hooked = this;
  // The rebuild hook and g_hooked are shared by every window; the newest one takes them over.
  Hooks().rebuildOpenTimeBoard = &RebuildHook;
}

TPairWin::~TPairWin() {
  if (g_hooked == this) {
    g_hooked = nullptr;
    Hooks().rebuildOpenTimeBoard = nullptr;
  }
}

QWidget* TPairWin::Body() const {
  return body_;
}

void TPairWin::SetCaption(const QString& text) {
  setWindowTitle(text);
  caption_->update();
}

std::string TPairWin::FilterSuffix() const {
  if (!ctx_.HasDocument() || !ctx_.Document().pairFilterOn) return " - Filters Off";
  if (IsCabinCrew(ctx_.Document())) return " Filters On";
  return " - Filters On for " + filterName_;
}

void TPairWin::Layout() {
  const GridMetrics& m = metrics_;
  // Worked example: a 200-pixel window with 16-pixel rows leaves 200 - 2 - 18 - 4 = 176 pixels,
  // which fits 11 rows; fit never drops below 1, so the range below cannot turn negative.
  const int inner = std::max(0, height() - 2 * kBorder - kCaptionHeight - kSizer);
  const int fit = std::max(1, inner / m.H);
  const int rows = ctx_.HasDocument() ? ctx_.Document().openBoard.rowCount : 0;
  // The bar shows once the rows reach the visible count. Its maximum, rows + 1 - fit, lets the
  // view scroll one row past the last: 20 rows with 11 visible give a maximum of 9.
  const bool bar = rows >= fit;
  const int barWidth = bar ? vbar_->sizeHint().width() : 0;
  caption_->setGeometry(kBorder, kBorder, std::max(0, width() - 2 * kBorder), kCaptionHeight);
  body_->setGeometry(kBorder, kBorder + kCaptionHeight, std::max(0, width() - 2 * kBorder - barWidth), inner);
  vbar_->setGeometry(width() - kBorder - barWidth, kBorder + kCaptionHeight, barWidth, inner);
  vbar_->setVisible(bar);
  vbar_->setRange(0, std::max(0, rows + 1 - fit));
  vbar_->setPageStep(fit);
  vbar_->setSingleStep(1);
  // A shrunken range pulls the first row back inside it.
  if (firstRow_ > vbar_->maximum()) ScrollToRow(vbar_->maximum());
  body_->update();
}

void TPairWin::ScrollToRow(int row) {
  // Every scroll passes through this clamp to 0 to the bar's maximum, so Layout must have set the
  // range before any row can be reached.
  const int r = std::clamp(row, 0, std::max(0, vbar_->maximum()));
  if (r == firstRow_) return;
  firstRow_ = r;
  vbar_->setValue(r);
  body_->update();
}

void TPairWin::FollowColumn(int firstCol) {
  // gridFirstCol_ is kept even while hidden so that ShowWindow can line the board up with the grid
  // again.
  gridFirstCol_ = firstCol;
  if (firstCol_ == firstCol) return;
  firstCol_ = firstCol;
  body_->update();
}

void TPairWin::BoardChanged() {
  Layout();
  body_->update();
}

void TPairWin::ShowWindow(bool show) {
  if (ctx_.HasDocument()) ctx_.Document().pairWindowOpen = show ? 1 : 0;
  if (!show) {
    hide();
    return;
  }
  const GridMetrics& m = metrics_;
  // The window starts at the grid's left margin m.N, 200 pixels down, and reaches one pixel short
  // of the viewport's right edge; it keeps its current height.
  setGeometry(m.N, 200, std::max(0, ctx_.View().viewport()->width() - m.N - 1), height());
  firstCol_ = gridFirstCol_;
  Layout();
  QWidget::show();
  raise();
}

void TPairWin::ToggleShowHeld() {
  if (!ctx_.HasDocument()) return;
  Schedule& doc = ctx_.Document();
  doc.showHeld = !doc.showHeld;
  // The rebuild changes which pairing sits in each row, so the selection and the remembered cells
  // are cleared first.
  doc.selPair = -1;
  doc.selRow = -1;
  prevCol_ = prevRow_ = -1;
  RebuildOpenTimeBoard(doc, ctx_.UiPort());
  if (doc.pairFilterOn) {
    // On a cabin schedule the caption leaves out the filter's name.
    SetCaption(IsCabinCrew(doc) ? QStringLiteral("Filters On")
                                : QString::fromLatin1(("Filters On for " + filterName_).c_str()));
  } else {
    SetCaption(QStringLiteral("Filters Off"));
  }
  BoardChanged();
  emit selectionChanged();
}

QPoint TPairWin::CellAt(QPoint pos) const {
  const GridMetrics& m = metrics_;
  // The 5-pixel shift gives the lowest 5 pixels of each row to the row below. With 16-pixel rows,
  // y 12 becomes 17 / 16 = 1, that is firstRow_ + 1.
  if (pos.x() < 0 || pos.y() + 5 < 0) return {-1, -1};
  return {pos.x() / m.W + firstCol_, (pos.y() + 5) / m.H + firstRow_};
}

void TPairWin::Beep() {
  ctx_.UiPort().Beep();
}

void TPairWin::LeftClickAt(QPoint bodyPos) {
  if (!ctx_.HasDocument()) return;
  Schedule& doc = ctx_.Document();
  if (!doc.blocksBuilt) return;
  const QPoint cell = CellAt(bodyPos);
  const int col = cell.x();
  const int row = cell.y();
  // Only day columns 0 to 30 are taken; the row may be up to rowCount + 1 but must stay inside the
  // board's storage.
  if (col < 0 || col > 30 || row < 0 || row > doc.openBoard.rowCount + 1 || row >= PairingBoard::kRows)
    return;
  const int32_t p = doc.openBoard.At(col, row);
  if (!doc.IsPairingIndex(p)) return;
  const int32_t status = doc.pairings[p].daysOfOp[static_cast<std::size_t>(col)];
  // A click on the cell that is already selected opens the pairing's detail, or beeps when no
  // detail callback is set.
  if (doc.selPair >= 0 && col == doc.selDay && row == doc.selRow) {
    if (openPairingDetail)
      openPairingDetail(p, col);
    else
      Beep();
    return;
  }
  // A second click on the same held cell also opens the detail.
  if (col == lastHeldCol_ && row == lastHeldRow_ && HeldStatus(status)) {
    if (openPairingDetail)
      openPairingDetail(p, col);
    else
      Beep();
    return;
  }
  // A first click on an open pairing selects it and saves the old day and row in prevCol_ and
  // prevRow_.
  if (OpenStatus(status)) {
    prevCol_ = doc.selDay;
    prevRow_ = doc.selRow;
    doc.selPair = p;
    doc.selDay = col;
    doc.selRow = row;
    // The pairing window is now the source of the next day click.
    doc.toolboxActive = 0;
    if (clearToolboxCaption) clearToolboxCaption();
    body_->update();
    SetCaption(QString::fromLatin1((OpenPairingCaption(doc, p) + FilterSuffix()).c_str()));
    emit selectionChanged();
    return;
  }
  // A first click on a held pairing only shows who holds it and remembers the cell for a second
  // click; with no employee found, the caption is left as it was.
  if (HeldStatus(status)) {
    const std::string text = HeldPairingCaption(doc, p, col);
    if (!text.empty()) SetCaption(QString::fromLatin1((text + FilterSuffix()).c_str()));
    lastHeldCol_ = col;
    lastHeldRow_ = row;
  }
}

void TPairWin::RightClickAt(QPoint bodyPos) {
  if (!ctx_.HasDocument()) return;
  Schedule& doc = ctx_.Document();
  if (!doc.blocksBuilt) return;
  const QPoint cell = CellAt(bodyPos);
  const int col = cell.x();
  const int row = cell.y();
  int32_t p = -1;
  if (col >= 0 && col < PairingBoard::kColumns && row >= 0 && row < PairingBoard::kRows)
    p = doc.openBoard.At(col, row);
  // A right click on a pairing runs WhosLegal for it; anywhere else it toggles the filter window
  // on a cabin schedule, removes the active pilot filters, or filters by bids while the bids
  // window is shown.
  if (doc.IsPairingIndex(p) && col <= 30) {
    build_.WhosLegal(p, col);
    body_->update();
    return;
  }
  if (IsCabinCrew(doc)) {
    if (toggleFilterWindow)
      toggleFilterWindow();
    else
      Beep();
  } else if (doc.pairFilterOn) {
    if (removePilotFilters)
      removePilotFilters();
    else
      Beep();
  } else if (bidsWindowShown && bidsWindowShown()) {
    if (filterByBids)
      filterByBids();
    else
      Beep();
  }
  ctx_.View().viewport()->update(QRect(79, 0, 41, 40));
}

void TPairWin::KeepX() {
  if (keepingX_) return;
  // keepingX_ stops the move below from starting KeepX again through moveEvent.
  const int x = metrics_.N;
  if (this->x() != x) {
    keepingX_ = true;
    move(x, y());
    keepingX_ = false;
  }
}

void TPairWin::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Layout();
}

void TPairWin::moveEvent(QMoveEvent* event) {
  QFrame::moveEvent(event);
  // While shown, the window stays pinned at the grid's left margin; only its y may change.
  if (isVisible()) KeepX();
}

void TPairWin::keyPressEvent(QKeyEvent* event) {
  // Keys go to the block view, so its shortcuts still work while this window has focus.
  QApplication::sendEvent(&ctx_.View(), event);
}

void TPairWin::keyReleaseEvent(QKeyEvent* event) {
  QApplication::sendEvent(&ctx_.View(), event);
}

// The bottom edge sizes the window.
void TPairWin::mousePressEvent(QMouseEvent* event) {
  // Presses in the bottom kBorder + kSizer pixels start a resize; the start position and height
  // are kept so the height follows the pointer.
  if (event->button() == Qt::LeftButton && event->position().y() >= height() - kBorder - kSizer) {
    resizing_ = true;
    resizeStartY_ = event->globalPosition().toPoint().y();
    resizeStartH_ = height();
  }
}

void TPairWin::mouseMoveEvent(QMouseEvent* event) {
  if (!resizing_) {
    if (event->position().y() >= height() - kBorder - kSizer) {
      setCursor(Qt::SizeVerCursor);
    } else {
      unsetCursor();
    }
    return;
  }
  const int h = resizeStartH_ + event->globalPosition().toPoint().y() - resizeStartY_;
  // The height never goes below one row plus the caption, both borders and the strip.
  resize(width(), std::max(kCaptionHeight + 2 * kBorder + kSizer + metrics_.H, h));
}

void TPairWin::mouseReleaseEvent(QMouseEvent*) {
  resizing_ = false;
}

void TPairWin::SetGridMetrics(const GridMetrics& metrics) {
  metrics_ = metrics;
}

TPairWin& InstallPairingWindow(AppContext& ctx, BlockGrid& grid, BuildCommands& build) {
  auto* pairs = new TPairWin(ctx, build, grid.Metrics());
  // The window follows the grid's columns, layout and board.
  QObject::connect(&grid, &BlockGrid::laidOut, pairs, [pairs, &ctx](const GridMetrics& m) {
    pairs->SetGridMetrics(m);
    // A new grid layout puts the board back at column 0 and lays the rows out again with the new
    // metrics.
    pairs->FollowColumn(0);
    pairs->Layout();
    if (pairs->isVisible()) {
      pairs->setGeometry(m.N, pairs->y(), std::max(0, ctx.View().viewport()->width() - m.N - 1),
                         pairs->height());
    }
  });
  QObject::connect(&grid, &BlockGrid::columnScrolled, pairs, &TPairWin::FollowColumn);
  QObject::connect(&grid, &BlockGrid::viewResized, pairs, [pairs, &ctx, &grid] {
    // Here the width leaves 5 pixels on the right, where ShowWindow and the laidOut handler leave
    // 1.
    pairs->resize(std::max(0, ctx.View().viewport()->width() - grid.Metrics().N - 5), pairs->height());
  });
  QObject::connect(&grid, &BlockGrid::viewBuilt, pairs, [pairs, &ctx] {
    if (ctx.HasDocument() && ctx.Document().pairWindowOpen) pairs->ShowWindow(true);
  });
  QObject::connect(&grid, &BlockGrid::boardChanged, pairs, [pairs] {
    if (pairs->isVisible()) pairs->BoardChanged();
  });
  QObject::connect(&grid, &BlockGrid::boardCellsChanged, pairs, [pairs] {
    if (pairs->isVisible()) pairs->Body()->update();
  });
  QObject::connect(&ctx.Notes(), &ChangeNotes::builtViewClosing, pairs, &QWidget::hide);
  CommandTable& commands = ctx.Commands();
  // The toggle also repaints the top-left corner of the viewport, as high as the grid metric T.
  commands.SetHandler(
      cmd::kPairingsWindow,
      [pairs, &ctx, &grid] {
        pairs->ShowWindow(!pairs->isVisible());
        ctx.View().viewport()->update(QRect(0, 0, 44, grid.Metrics().T));
      },
      {}, [pairs] { return pairs->isVisible(); });
  commands.SetHandler(
      cmd::kOpenPairingsOnly, [pairs] { pairs->ToggleShowHeld(); },
      [pairs, &ctx] { return ctx.HasDocument() && ctx.Document().blocksBuilt && pairs->isVisible(); },
      [&ctx] { return ctx.HasDocument() && !ctx.Document().showHeld; });
  return *pairs;
}

// Days 11, 12 and 13 fall through to "th".
const char* OrdinalSuffix(int day) {
  switch (day) {
    case 1:
    case 21:
    case 31:
      return "st";
    case 2:
    case 22:
      return "nd";
    case 3:
    case 23:
      return "rd";
    default:
      return "th";
  }
}

std::string OpenPairingCaption(const Schedule& doc, int32_t p) {
  const TPair& pair = doc.pairings[p];
  int32_t hard = 0, duty = 0;
  // The hard and duty times add up six entries.
  for (int j = 0; j < 6; ++j) {
    hard += pair.hardTime[static_cast<std::size_t>(j)];
    duty += pair.dutyTime[static_cast<std::size_t>(j)];
  }
  const int32_t rest = IsCabinCrew(doc) ? kCabinRest : pair.restAfter;
  // The legal time wraps into one day: an off time of 23:00 (1380) plus 600 minutes of rest gives
  // 1980, which becomes 540, shown as 9:00.
  int32_t legal = pair.offTime + rest;
  while (legal >= 1440) legal -= 1440;
  std::string last = "CRA?";
  // The seven characters that start four after the first "***" are used only when the text runs
  // more than 11 characters past the stars; otherwise "CRA?" is shown.
  const std::size_t star = pair.listingText.find("***");
  if (star != std::string::npos && pair.listingText.size() > star + 11)
    last = pair.listingText.substr(star + 4, 7);
  char buf[256];
  std::snprintf(
      buf, sizeof buf,
      "Pair %d   On %02d:%02d   Off %02d:%02d   Credit %d:%02d  Hard %s  Duty %s  Legal %d:%02d  %s ",
      pair.number, pair.onTime / 60, pair.onTime % 60, pair.offTime / 60, pair.offTime % 60, pair.credit / 60,
      pair.credit % 60, FormatTime(hard, false, true).c_str(), FormatTime(duty, false, true).c_str(),
      legal / 60, legal % 60, last.c_str());
  return buf;
}

std::string HeldPairingCaption(const Schedule& doc, int32_t p, int d) {
  // The first employee holding the pairing on that day is named, with a one-based number; no
  // holder gives an empty string.
  for (int e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e) {
    const TPilot& emp = doc.employees[e];
    if (emp.dayAssign[static_cast<std::size_t>(d)] != p) continue;
    const int day = doc.dayDate[static_cast<std::size_t>(d)].day;
    char buf[256];
    std::snprintf(buf, sizeof buf, "Pair %d on the %d%s assigned to %s (%d)", doc.pairings[p].number, day,
                  OrdinalSuffix(day), emp.name.c_str(), e + 1);
    return buf;
  }
  return {};
}

void PaintPairingBoard(QPainter& painter, const Schedule& doc, const GridMetrics& m, const ColorTable& colors,
                       const LiveSettings& settings, const QFont& font, const QFont& boldFont, int firstCol,
                       int firstRow, QSize size) {
  painter.fillRect(QRect(QPoint(0, 0), size), Q(colors[kPairingWindowBackground]));
  if (!doc.blocksBuilt) return;
  const PairingBoard& board = doc.openBoard;
  const int days = std::clamp(doc.dayCount, 0, static_cast<int>(TPair::kDays));
  const int xShift = -firstCol * m.W;
  const int linesBottom = (board.rowCount + 1 - firstRow) * m.H;
  // The loop runs to days inclusive, so the last column gets its right-hand line. Lines at "SA"
  // and "MO" are blue, or yellow while the pairing filter is on, and stop one row below the last
  // board row.
  for (int d = 0; d <= days; ++d) {
    const int x = d * m.W + xShift;
    if (x < -2 || x > size.width() + 2) continue;
    const std::string& name = doc.dayName[static_cast<std::size_t>(d)];
    QColor c(128, 128, 128);
    if (name == "SA" || name == "MO") c = doc.pairFilterOn ? QColor(255, 255, 0) : QColor(0, 0, 255);
    if (linesBottom > 0) painter.fillRect(x - 1, 0, 2, std::min(linesBottom, size.height()), c);
  }
  painter.setFont(font);
  const QFontMetrics fm(font);
  const QFontMetrics fmBold(boldFont);
  // Two extra rows cover rows that are only partly visible.
  const int visibleRows = size.height() / m.H + 2;
  char buf[16];
  for (int r = std::max(firstRow, 0);
       r < board.rowCount && r < firstRow + visibleRows && r < PairingBoard::kRows; ++r) {
    const int rb = (r - firstRow) * m.H;
    const int yb = rb + m.H;
    for (int d = 0; d < days; ++d) {
      const int32_t p = board.At(d, r);
      if (!doc.IsPairingIndex(p)) continue;
      const TPair& pair = doc.pairings[p];
      const int x = d * m.W + 2 + xShift;
      const int adj = std::max<int>(pair.adjLength, 1);
      // Pairings lying wholly to the left or right of the view are skipped.
      if (x + std::max<int>(pair.length, adj) * m.W < 0 || x > size.width()) continue;
      // creditClass is capped at 3, so the ink is one of the first four colour-table entries.
      const QColor ink = Q(colors[std::min<int>(pair.creditClass, 3)]);
      const int32_t status = pair.daysOfOp[static_cast<std::size_t>(d)];
      // Bar colour, first rule that applies: marked, line indoc, line check, recurrent check, held, credit.
      QColor bar = HeldStatus(status) ? QColor(128, 128, 128) : ink;
      switch (pair.dayProperty[static_cast<std::size_t>(d)]) {
        case kDayLineIndoc:
          bar = QColor(102, 178, 255);
          break;
        case kDayLineCheck:
          bar = QColor(255, 51, 153);
          break;
        case kDayRecurrentLck:
          bar = QColor(196, 255, 128);
          break;
        default:
          break;
      }
      // A negative status overrides every other rule and draws the bar white.
      if (status < 0) bar = Qt::white;
      // The bar runs from the on time's share of the first day to the off time's share of the
      // last. With 40-pixel columns, an on time of 360 gives x + 9; a length of 2 and an off time
      // of 720 give x + 60.
      const int left = static_cast<int>(std::lround(x + static_cast<double>(pair.onTime) * m.W / 1440.0 - 1));
      const int right = static_cast<int>(std::lround(x + (std::max<int>(pair.length, 1) - 1) * m.W +
                                                     static_cast<double>(pair.offTime) * m.W / 1440.0));
      if (right > left) painter.fillRect(left, yb - 6, right - left, 2, bar);
      if (HeldStatus(status)) {
        painter.fillRect(QRect(QPoint(x + 1, rb + 2), QPoint(x + adj * m.W - 2, yb - 9)),
                         QColor(128, 128, 128));
      }
      std::snprintf(buf, sizeof buf, "%04d", pair.number);
      const bool bold = FrenchBold(doc, p, d);
      painter.setFont(bold ? boldFont : font);
      const QFontMetrics& fmNow = bold ? fmBold : fm;
      painter.setPen(ink);
      const int textY = rb + fmNow.ascent();
      if (settings.showFullPair) {
        painter.drawText(x, textY, QString::fromLatin1(buf));
      } else {
        // The short form shows the last three of the four digits, centred in the column: 0123
        // becomes "123".
        const QString s = QString::fromLatin1(buf + std::max<int>(0, static_cast<int>(std::strlen(buf)) - 3));
        painter.drawText(x + (m.W - fmNow.horizontalAdvance(s)) / 2, textY, s);
      }
      if (bold) painter.setFont(font);
      if (pair.position == "PU") {
        painter.fillRect(x + 3, rb, m.W - 9, 1, ink);
        painter.fillRect(x + 3, rb + 1, m.W - 9, 1, ink);
      }
      if (adj > 1) {
        if (settings.layovers) {
          const std::string& lay = pair.layovers;
          // The layovers are three-character codes, one for each day after the first, with at most
          // adj - 1 drawn; the short form drops each code's first character.
          for (std::size_t k = 0; k + 3 <= lay.size() && static_cast<int>(k / 3) + 1 < adj; k += 3) {
            const QString s = QString::fromLatin1(
                (settings.showFullLayOver ? lay.substr(k, 3) : lay.substr(k + 1, 2)).c_str());
            const int cx = x + (static_cast<int>(k / 3) + 1) * m.W;
            painter.drawText(cx + (m.W - fm.horizontalAdvance(s)) / 2, textY, s);
          }
        } else {
          // Without layovers, an arrow runs from the second day's column to 5 pixels before the
          // pairing's end.
          const int tip = x + pair.length * m.W - 5;
          painter.fillRect(x + m.W + 3, rb + 7, std::max(0, tip - (x + m.W + 3)), 1, ink);
          QPolygon head;
          head << QPoint(tip, rb + 7) << QPoint(tip - 3, rb + 5) << QPoint(tip - 3, rb + 9);
          painter.setBrush(ink);
          painter.setPen(ink);
          painter.drawPolygon(head);
          painter.setBrush(Qt::NoBrush);
        }
      }
    }
  }
  // The picked pairing's outline.
  if (doc.IsPairingIndex(doc.selPair) && doc.selRow >= 0 && doc.selDay >= 0) {
    const int adj = std::max<int>(doc.pairings[doc.selPair].adjLength, 1);
    const int x = doc.selDay * m.W + xShift;
    const int yt = (doc.selRow - firstRow) * m.H;
    const int ybp = yt + m.H;
    const int w = adj * m.W;
    // The outline has black top and left edges and white right and bottom ones.
    painter.fillRect(x, yt - 1, 1, ybp - 5 - (yt - 1) + 1, Qt::black);
    painter.fillRect(x, yt - 1, w + 1, 1, Qt::black);
    painter.fillRect(x + w, yt - 1, 1, ybp - 3 - (yt - 1) + 1, Qt::white);
    painter.fillRect(x, ybp - 3, w + 1, 1, Qt::white);
  }
}

}  // namespace qm::app
