/*
 * Runs the pairing filter windows. FilterNumberGrid paints pairing numbers as bevelled cells and
 * leaves the pressed state and the click to its owner's `pressed` and `clicked` callbacks.
 * TFilterWin reads the schedule's numbers, remembered text filters and employees each time it
 * opens. Its buttons change the filter marks and filters in the schedule through the
 * pairing_filters calls, and after Apply or Remove it redraws the pairing window's board and
 * hides. TFilterButtonsWin keeps its own selection per number and writes it, with the text, into
 * one employee's bidText only on OK. FilterWizDialog turns its include and exclude edits into a
 * text filter for either window.
 */
#include "app/windows/filter_win.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "app/context/app_context.h"
#include "app/grid/block_grid.h"
#include "app/widgets/dialog_kit.h"
#include "app/widgets/window_caption.h"
#include "app/windows/pair_win.h"
#include "rules/pairing_filters.h"

namespace qm::app {

namespace {

// Cells per row; sizeHint, IndexAt and paintEvent all use it, so the painted grid and the hit test
// agree.
constexpr int kPerRow = 20;
constexpr int kGridTop = 24;

// The cabin filter window's place, written when it was moved.
constexpr IntKey kFilterWinX{pref::kQM, "FilterWinX", -1};
constexpr IntKey kFilterWinY{pref::kQM, "FilterWinY", -1};

// An editable combo listing the schedule's non-empty remembered text filters. NoInsert keeps typed
// text out of the list, and the edit is capped at kTextFilterMax.
QComboBox* MakeTextCombo(QWidget* parent, const Schedule& doc) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName("300");
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->lineEdit()->setMaxLength(static_cast<int>(kTextFilterMax));
  for (const std::string& f : doc.pairFilters)
    if (!f.empty()) combo->addItem(Latin1(f));
  // No entry selected, so the edit starts empty until the caller sets a text.
  combo->setCurrentIndex(-1);
  return combo;
}

// After the marks changed: the board of the pairing window from its first row, and the header corner.
void ShowFilteredBoard(AppContext& ctx, TPairWin& pw, const QString& caption) {
  // The filter changed which pairings are on the board, so the board is shown again from its first
  // row with the new caption.
  pw.ScrollToRow(0);
  pw.SetCaption(caption);
  pw.BoardChanged();
  // Repainted only when the pairing window is visible.
  if (pw.isVisible()) pw.update();
  ctx.View().viewport()->update(QRect(79, 0, 41, 40));
}

}  // namespace

// ---- number grid ----

FilterNumberGrid::FilterNumberGrid(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName("numbers");
  setFont(ctx.GridFont());
}

void FilterNumberGrid::SetNumbers(std::vector<int32_t> numbers) {
  numbers_ = std::move(numbers);
  updateGeometry();
  update();
}

int FilterNumberGrid::CellWidth() const {
  // Room for four digits plus one character of spacing, plus 5 pixels. For example, an average
  // character width of 7 gives 5*7+5 = 40 pixels.
  return 5 * fontMetrics().averageCharWidth() + 5;
}
int FilterNumberGrid::CellHeight() const {
  return fontMetrics().height() + 1;
}

QSize FilterNumberGrid::sizeHint() const {
  // Integer division plus one always leaves a row to spare: 0 numbers give 1 row, 25 give 2, and
  // exactly 40 give 3. The +2 is the border.
  const int rows = static_cast<int>(numbers_.size()) / kPerRow + 1;
  return {kPerRow * CellWidth() + 2, rows * CellHeight() + 2};
}

int FilterNumberGrid::IndexAt(QPoint pos) const {
  // Negative coordinates are rejected first, because integer division truncates toward zero: -5/40
  // would be 0 and land in the first cell.
  if (pos.x() < 0 || pos.y() < 0) return -1;
  const int cell = pos.x() / CellWidth();
  const int row = pos.y() / CellHeight();
  if (cell >= kPerRow) return -1;
  // With cells 40 wide and 15 high, the point (85,20) gives cell 2 and row 1, so index 1*20+2 =
  // 22. It is -1 when fewer than 23 numbers are shown.
  const int index = row * kPerRow + cell;
  return index < static_cast<int>(numbers_.size()) ? index : -1;
}

void FilterNumberGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = CellWidth(), h = CellHeight();
  const int ascent = fontMetrics().ascent();
  for (int i = 0; i < static_cast<int>(numbers_.size()); ++i) {
    const int x = (i % kPerRow) * w, y = (i / kPerRow) * h;
    // With no `pressed` callback every cell draws raised. A raised cell has light top and left
    // edges and dark bottom and right edges; a pressed one swaps them.
    const bool down = pressed && pressed(i);
    const QColor light(255, 255, 255), dark(128, 128, 128);
    p.setPen(down ? dark : light);
    p.drawLine(x, y, x + w - 1, y);
    p.drawLine(x, y, x, y + h - 1);
    p.setPen(down ? light : dark);
    p.drawLine(x + w - 1, y, x + w - 1, y + h - 1);
    p.drawLine(x, y + h - 1, x + w - 1, y + h - 1);
    char text[8];
    // Only the last four digits are kept, so "%04d" fits the buffer: 123 shows as "0123" and 12345
    // as "2345".
    std::snprintf(text, sizeof text, "%04d", static_cast<int>(numbers_[static_cast<size_t>(i)] % 10000));
    p.setPen(down ? QColor(0, 0, 255) : QColor(0, 0, 0));
    p.drawText(x + 3, y + ascent, QString::fromLatin1(text));
  }
}

void FilterNumberGrid::mousePressEvent(QMouseEvent* event) {
  const int index = IndexAt(event->position().toPoint());
  // Clicks beside the numbers or with no handler do nothing. After a handled click the grid
  // repaints, so the changed state is read again through `pressed`.
  if (index < 0 || !clicked) return;
  clicked(index, (event->modifiers() & Qt::ShiftModifier) != 0);
  update();
}

// ---- wizard ----

FilterWizDialog::FilterWizDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName("DIALOG_26");
  setWindowTitle("Quillmarshal Pairing Filter Wizard");
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QGridLayout;
  auto* left = new QLabel(
      "Show me Pairings that contain these Key Words or Letters and the Pairings I have selected using the "
      "push buttons");
  auto* right = new QLabel(
      "Of the Pairings that contain the Key Words dont show me Pairings that contain these Key Words");
  left->setWordWrap(true);
  right->setWordWrap(true);
  columns->addWidget(left, 0, 0);
  columns->addWidget(right, 0, 1);
  for (int i = 0; i < 4; ++i) {
    QLineEdit* in = MakeEdit(this, 201 + i, 29);
    QLineEdit* out = MakeEdit(this, 205 + i, 29);
    columns->addWidget(in, 1 + i, 0);
    columns->addWidget(out, 1 + i, 1);
    include_.push_back(in);
    exclude_.push_back(out);
  }
  layout->addLayout(columns);
  auto* note = new QLabel(
      "Example: YVR in a left box and YTZ in a right box shows the pairings through YVR that "
      "do not touch YTZ (YVR,!YTZ;).");
  note->setWordWrap(true);
  layout->addWidget(note);
  QHBoxLayout* buttons = OkCancelButtons(this);
  auto* help = new QPushButton("Help", this);
  help->setEnabled(false);
  buttons->addWidget(help);
  layout->addLayout(buttons);
}

// Every edit is passed, empty ones included. FilterWizardText reports through `missing` when no
// left box holds a keyword.
void FilterWizDialog::accept() {
  std::vector<std::string> in, out;
  for (QLineEdit* e : include_) in.push_back(Latin1Bytes(e->text()));
  for (QLineEdit* e : exclude_) out.push_back(Latin1Bytes(e->text()));
  bool missing = false;
  std::string text = FilterWizardText(in, out, missing);
  if (missing) {
    ctx_.UiPort().Message("You need at least 1 Key word or Letter in a left edit box", "Quillmarshal",
                          Ui::Icon::Stop);
    // Returning without QDialog::accept keeps the dialog open so the entries can be corrected, and
    // result_ keeps its earlier value.
    return;
  }
  result_ = text;
  QDialog::accept();
}

// ---- cabin filter window ----

TFilterWin::TFilterWin(AppContext& ctx, const BlockGrid& grid, TPairWin& pairs)
    : QWidget(&ctx.View(), Qt::Tool), ctx_(ctx), blockGrid_(grid), pairs_(pairs) {
  setObjectName("TFilterWin");
  SetCaption(*this, QString());  // captioned, but with no text until an operation writes one
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(pal);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  auto* top = new QHBoxLayout;
  text_ = new QComboBox(this);
  text_->setObjectName("300");
  text_->setEditable(true);
  text_->setInsertPolicy(QComboBox::NoInsert);
  text_->lineEdit()->setMaxLength(static_cast<int>(kTextFilterMax));
  employees_ = new QComboBox(this);
  employees_->setObjectName("301");
  auto* save = MakeButton(this, 303, "Save");
  auto* recall = MakeButton(this, 302, "Recall");
  top->addWidget(text_, 3);
  top->addWidget(employees_, 2);
  top->addWidget(save);
  top->addWidget(recall);
  layout->addLayout(top);
  grid_ = new FilterNumberGrid(ctx, this);
  layout->addWidget(grid_);
  auto* bottom = new QHBoxLayout;
  auto* apply = MakeButton(this, 304, "Apply Filters");
  auto* remove = MakeButton(this, 305, "Remove Filters");
  auto* invert = MakeButton(this, 306, "Invert");
  auto* wizard = MakeButton(this, 307, "Wizard");
  for (QPushButton* b : {apply, remove, invert, wizard}) {
    b->setFixedHeight(28);
    bottom->addWidget(b);
  }
  layout->addLayout(bottom);
  connect(save, &QPushButton::clicked, this, &TFilterWin::Save);
  connect(recall, &QPushButton::clicked, this, &TFilterWin::Recall);
  connect(apply, &QPushButton::clicked, this, &TFilterWin::Apply);
  connect(remove, &QPushButton::clicked, this, &TFilterWin::Remove);
  connect(invert, &QPushButton::clicked, this, &TFilterWin::Invert);
  connect(wizard, &QPushButton::clicked, this, &TFilterWin::Wizard);
  // A cell shows pressed when the first pairing carrying its number has filterMark 1. A number no
  // longer among the schedule's pairings shows raised. Each paint scans the pairings once per
  // cell.
  grid_->pressed = [this](int i) {
    const int32_t n = grid_->Numbers()[static_cast<size_t>(i)];
    const Schedule& doc = ctx_.Document();
    for (int32_t p = 0; doc.IsPairingIndex(p); ++p)
      if (doc.pairings[p].number == n) return doc.pairings[p].filterMark == 1;
    return false;
  };
  // Shift is ignored here. The mark is toggled in the schedule itself, and the caption is emptied.
  grid_->clicked = [this](int i, bool) {
    ToggleNumberMark(ctx_.Document(), grid_->Numbers()[static_cast<size_t>(i)]);
    SetCaption(*this, QString());
  };
  // When the built view closes, the window hides, and its position is saved as on any hide.
  connect(&ctx.Notes(), &ChangeNotes::builtViewClosing, this, &TFilterWin::HideWindow);
  hide();
  // A stored place is used only when both values are non-negative (the keys default to -1) and a
  // screen lies under a point inside the window's corner. Otherwise Place falls back to the block
  // window.
  const QPoint stored(ReadInt(ctx.Preferences(), kFilterWinX), ReadInt(ctx.Preferences(), kFilterWinY));
  if (stored.x() >= 0 && stored.y() >= 0 && QGuiApplication::screenAt(stored + QPoint(20, 10)) != nullptr)
    remembered_ = stored;
}

QPoint TFilterWin::Place() const {
  if (remembered_) return *remembered_;
  const GridMetrics& m = blockGrid_.Metrics();
  QPoint at = ctx_.View().viewport()->mapToGlobal(QPoint(m.N + 1, m.T));
  // Kept on the block window's screen, below its menu and tool bars.
  if (const QScreen* screen = QGuiApplication::screenAt(at)) {
    const QRect room = screen->availableGeometry();
    // std::max keeps the upper bound at or above the lower one, as std::clamp requires, even when
    // the window is wider or taller than the available screen area.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height())));
  }
  return at;
}

void TFilterWin::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ctx_.View().viewport()->update(QRect(80, 0, 40, 40));
}

void TFilterWin::closeEvent(QCloseEvent* event) {
  // The close is refused so the widget stays alive, and it is only hidden.
  event->ignore();
  HideWindow();
}

void TFilterWin::HideWindow() {
  if (!isVisible()) return;
  // Preferences are written only when the position differs from the remembered one. Because
  // remembered_ starts empty unless a stored place was accepted, the first hide without a stored
  // place always writes.
  if (remembered_ != pos()) {
    remembered_ = pos();
    ctx_.Preferences().WriteInt(kFilterWinX.section, kFilterWinX.name, pos().x());
    ctx_.Preferences().WriteInt(kFilterWinY.section, kFilterWinY.name, pos().y());
  }
  hide();
  ctx_.View().viewport()->update(QRect(80, 0, 40, 40));
}

void TFilterWin::ShowWindow() {
  const Schedule& doc = ctx_.Document();
  // Refilled on every show, so the grid and lists follow the schedule's current pairings, filters
  // and employees.
  grid_->SetNumbers(DistinctPairingNumbers(doc));
  text_->clear();
  for (const std::string& f : doc.pairFilters)
    if (!f.empty()) text_->addItem(Latin1(f));
  text_->setEditText(Latin1(lastApplied_));
  employees_->clear();
  // Employees are added from row 0 with no gaps, so combo index e is roster row e. Each item's
  // data holds the row and its label is one-based, for example "1 " and the name for row 0.
  for (int32_t e = 0; doc.IsEmployeeRow(e); ++e) {
    char label[16];
    std::snprintf(label, sizeof label, "%d ", e + 1);
    employees_->addItem(QString::fromLatin1(label) + Latin1(doc.employees[e].name), e);
  }
  // The last used employee is selected again only while that row still exists.
  employees_->setCurrentIndex(doc.IsEmployeeRow(lastUsed_) ? lastUsed_ : -1);
  // Sized before Place, because Place clamps using width() and height().
  adjustSize();
  move(Place());
  show();
  raise();
}

void TFilterWin::ToggleWindow() {
  if (isVisible())
    HideWindow();
  else
    ShowWindow();
}

int TFilterWin::ChosenEmployee() const {
  // The item data is re-checked against the schedule, and an invalid row gives -1.
  const int e = employees_->currentIndex() >= 0 ? employees_->currentData().toInt() : -1;
  return ctx_.Document().IsEmployeeRow(e) ? e : -1;
}

void TFilterWin::AfterFilterChange(const QString& caption) {
  ShowFilteredBoard(ctx_, pairs_, caption);
  HideWindow();
}

void TFilterWin::Apply() {
  std::string text = Latin1Bytes(text_->currentText());
  // When ApplyCabinFilters fails, the window stays open and lastApplied_ keeps its old value. On
  // success the combo shows the text as it stands after the call.
  if (!ApplyCabinFilters(ctx_.Document(), ctx_.UiPort(), text)) return;
  text_->setEditText(Latin1(text));
  lastApplied_ = text;
  // The last used employee changes only when one is chosen in the list.
  lastUsed_ = ChosenEmployee() >= 0 ? ChosenEmployee() : lastUsed_;
  AfterFilterChange(QStringLiteral("Filters On"));
}

void TFilterWin::Remove() {
  RemovePairingFilters(ctx_.Document(), ctx_.UiPort());
  // Emptied so that the next ShowWindow opens with an empty text.
  lastApplied_.clear();
  text_->setEditText(QString());
  AfterFilterChange(QStringLiteral("Filters Off"));
}

void TFilterWin::Invert() {
  // The marks are inverted in the schedule, and the grid's repaint reads them back through
  // `pressed`.
  InvertNumberMarks(ctx_.Document());
  grid_->update();
  SetCaption(*this, QString());
}

void TFilterWin::Wizard() {
  FilterWizDialog dialog(ctx_, this);
  if (dialog.exec() == QDialog::Accepted) text_->setEditText(Latin1(dialog.Result()));
}

void TFilterWin::Save() {
  const int e = ChosenEmployee();
  if (e < 0) {
    ctx_.UiPort().Message("You have not selected the name to Save Filters to", "Quillmarshal",
                          Ui::Icon::None);
    return;
  }
  // The combo's current text is stored for that employee, and the schedule is flagged as modified.
  SaveCabinFilter(ctx_.Document(), e, Latin1Bytes(text_->currentText()));
  ctx_.Document().modified = 1;
  setWindowTitle("Filters Saved to " + Latin1(ctx_.Document().employees[e].name));
  lastUsed_ = e;
}

void TFilterWin::Recall() {
  const int e = ChosenEmployee();
  if (e < 0) {
    ctx_.UiPort().Message("You have not selected the name to Recall the Filters from", "Quillmarshal",
                          Ui::Icon::None);
    return;
  }
  const QString name = Latin1(ctx_.Document().employees[e].name);
  SavedFilter saved = RecallCabinFilter(ctx_.Document(), e);
  // With nothing saved, the combo text and the grid stay as they were.
  if (!saved.hasText) {
    setWindowTitle("No Filters to Recall from " + name);
    return;
  }
  text_->setEditText(Latin1(saved.text));
  setWindowTitle("Filters Recalled from " + name);
  lastUsed_ = e;
  // Repainted so the grid shows the marks as they stand after the recall.
  grid_->update();
}

// ---- pilot filter buttons window ----

TFilterButtonsWin::TFilterButtonsWin(AppContext& ctx, int employee)
    : QDialog(&ctx.View()), ctx_(ctx), employee_(employee) {
  setObjectName("TFilterButtonsWin");
  const Schedule& doc = ctx.Document();
  setWindowTitle("Filters for " + Latin1(doc.employees[employee].name));
  auto* layout = new QVBoxLayout(this);
  text_ = MakeTextCombo(this, doc);
  layout->addWidget(text_);
  grid_ = new FilterNumberGrid(ctx, this);
  grid_->SetNumbers(DistinctPairingNumbers(doc));
  selected_.assign(grid_->Numbers().size(), false);
  // The employee's bidText is parsed, and a cell starts selected when its number appears in the
  // saved list. Saved numbers that no longer appear among the schedule's pairings are dropped when
  // the filter is stored again.
  SavedFilter saved = ParseSavedFilter(doc.employees[employee].bidText);
  if (saved.hasText) {
    for (size_t i = 0; i < selected_.size(); ++i)
      selected_[i] =
          std::find(saved.numbers.begin(), saved.numbers.end(), grid_->Numbers()[i]) != saved.numbers.end();
    text_->setEditText(Latin1(saved.text));
  }
  grid_->pressed = [this](int i) { return selected_[static_cast<size_t>(i)]; };
  grid_->clicked = [this](int i, bool shift) {
    const bool state = !selected_[static_cast<size_t>(i)];
    selected_[static_cast<size_t>(i)] = state;
    // Shift: the preceding numbers take the same state back to the first one that already has it.
    for (int k = i - 1; shift && k >= 0 && selected_[static_cast<size_t>(k)] != state; --k)
      selected_[static_cast<size_t>(k)] = state;
  };
  layout->addWidget(grid_);
  auto* bottom = new QHBoxLayout;
  auto* ok = MakeButton(this, 304, "OK");
  auto* cancel = MakeButton(this, 305, "Cancel");
  auto* clear = MakeButton(this, 308, "Clear");
  auto* invert = MakeButton(this, 306, "Invert");
  auto* wizard = MakeButton(this, 307, "Wizard");
  for (QPushButton* b : {ok, cancel, clear, invert, wizard}) bottom->addWidget(b);
  layout->addLayout(bottom);
  connect(ok, &QPushButton::clicked, this, &TFilterButtonsWin::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Only the dialog's own selection and text are cleared. Nothing reaches the schedule until OK.
  connect(clear, &QPushButton::clicked, this, [this] {
    std::fill(selected_.begin(), selected_.end(), false);
    text_->setEditText(QString());
    grid_->update();
  });
  connect(invert, &QPushButton::clicked, this, [this] {
    for (size_t i = 0; i < selected_.size(); ++i) selected_[i] = !selected_[i];
    grid_->update();
  });
  connect(wizard, &QPushButton::clicked, this, [this] {
    FilterWizDialog dialog(ctx_, this);
    if (dialog.exec() == QDialog::Accepted) text_->setEditText(Latin1(dialog.Result()));
  });
}

void TFilterButtonsWin::accept() {
  Schedule& doc = ctx_.Document();
  // The text is cut to kTextFilterMax and then ended with ';' when it has none, so "YVR" is stored
  // as "YVR;". A non-empty text is also added to the schedule's remembered text filters.
  std::string text = Latin1Bytes(text_->currentText()).substr(0, kTextFilterMax);
  if (!text.empty() && text.find(';') == std::string::npos) text += ';';
  if (!text.empty()) RememberTextFilter(doc, text);
  std::vector<int32_t> numbers;
  for (size_t i = 0; i < selected_.size(); ++i)
    if (selected_[i]) numbers.push_back(grid_->Numbers()[i]);
  // bidText is replaced by the selected numbers in grid order together with the text.
  if (doc.IsEmployeeRow(employee_))
    doc.employees[employee_].bidText = FormatSavedFilter(numbers, text, false);
  doc.modified = 1;
  QDialog::accept();
}

// ---- wiring ----

void ApplyPilotFilterFor(AppContext& ctx, TPairWin& pairs, int e) {
  Schedule& doc = ctx.Document();
  if (!doc.IsEmployeeRow(e)) return;
  std::string name;
  // An invalid row or a failed apply leaves the pairing window untouched. On success
  // ApplyPilotFilter has filled `name`, which the pairing window keeps and shows in its caption.
  if (!ApplyPilotFilter(doc, ctx.UiPort(), doc.employees[e].empNumber, name)) return;
  pairs.SetFilterName(name);
  ShowFilteredBoard(ctx, pairs, "Filters On for " + Latin1(name));
}

void RemovePilotFiltersIn(AppContext& ctx, TPairWin& pairs) {
  RemovePairingFilters(ctx.Document(), ctx.UiPort());
  pairs.SetFilterName("");
  ShowFilteredBoard(ctx, pairs, QStringLiteral("Filters Off"));
}

bool EditPilotFilter(AppContext& ctx, TPairWin& pairs, int e) {
  if (!ctx.Document().IsEmployeeRow(e)) return false;
  TFilterButtonsWin buttons(ctx, e);
  // Returns false on Cancel. The filter is applied again only while the pairing filters are on, so
  // an edited filter shows on the board at once.
  if (buttons.exec() != QDialog::Accepted) return false;
  if (ctx.Document().pairFilterOn) ApplyPilotFilterFor(ctx, pairs, e);
  return true;
}

TFilterWin& InstallFilterWindows(AppContext& ctx, const BlockGrid& grid, TPairWin& pairs) {
  // Parented to the block view (see the constructor), which owns it.
  auto* filterWin = new TFilterWin(ctx, grid, pairs);
  ctx.Commands().SetHandler(cmd::kFilterWindow, [&ctx, filterWin] {
    // Command 103 opens the window only for flight attendant schedules; in other schedules a
    // message points to the Bids Window.
    if (ctx.Document().crewType != kFlightAttendants) {
      ctx.UiPort().Message("Please Select the Filter Window from the Bids Window", "Quillmarshal",
                           Ui::Icon::None);
      return;
    }
    filterWin->ToggleWindow();
  });
  // The pairing window's hooks toggle this window and remove pilot filters through
  // RemovePilotFiltersIn.
  pairs.toggleFilterWindow = [filterWin] { filterWin->ToggleWindow(); };
  pairs.removePilotFilters = [&ctx, &pairs] { RemovePilotFiltersIn(ctx, pairs); };
  return *filterWin;
}

}  // namespace qm::app
