/*
 * Lets the user edit the roster in place: RosterDragList turns a left-button press, move and
 * release into dragging and dropped callbacks, which RosterDialog turns into a status text and a
 * call to DragEmployee. Insert and Delete pass the edits or the selected row to the model's roster
 * editor and rebuild the list with Fill, whose line i always shows RosterListRows(doc_)[i].
 * MoveEmployeeDialog lists the same rows, preselects the employee's own line and moves it on OK.
 */
#include "app/edit/roster_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/widgets/dialog_kit.h"
#include "model/roster_editor.h"
#include "rules/editor_effects.h"

namespace qm::app {

RosterDragList::RosterDragList(QWidget* parent) : QListWidget(parent) {
  // One selected line at most, so Delete has a single row to act on.
  setSelectionMode(QAbstractItemView::SingleSelection);
}

int RosterDragList::RowAt(QPoint pos) const {
  // A point on the frame or outside the list, or below the last line where indexAt is invalid,
  // gives -1.
  if (!viewport()->rect().contains(pos)) return -1;
  const QModelIndex index = indexAt(pos);
  return index.isValid() ? index.row() : -1;
}

void RosterDragList::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);
  // The base handler runs first so the pressed line is selected; only a left press on a line
  // starts a drag.
  from_ = event->button() == Qt::LeftButton ? RowAt(event->position().toPoint()) : -1;
  moved_ = false;
}

void RosterDragList::mouseMoveEvent(QMouseEvent* event) {
  // Without a drag the list behaves normally; during a drag the base handler is skipped, so the
  // selection does not follow the mouse.
  if (from_ < 0 || !(event->buttons() & Qt::LeftButton)) {
    QListWidget::mouseMoveEvent(event);
    return;
  }
  const int over = RowAt(event->position().toPoint());
  // moved_ stays set once the mouse left the start line: press on 3, over 5, back to 3 still
  // reports dragging(3,3) and drops (3,3).
  if (over != from_) moved_ = true;
  if (moved_ && dragging) dragging(from_, over);
}

void RosterDragList::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  const int from = from_;
  // Cleared before the callback, so a later move without a press does not drag.
  from_ = -1;
  // A click without movement only selects; it never reaches dropped.
  if (from < 0 || !moved_ || event->button() != Qt::LeftButton) return;
  if (dropped) dropped(from, RowAt(event->position().toPoint()));
}

RosterDialog::RosterDialog(Schedule& doc, Ui& ui, QWidget* parent) : QDialog(parent), doc_(doc), ui_(ui) {
  setObjectName("DIALOG_2");
  setWindowTitle("EDIT ROSTER");

  list_ = new RosterDragList(this);
  list_->setObjectName("101");
  list_->setFont(ColumnFont());
  list_->dragging = [this](int from, int over) {
    // Outside the list the status line is emptied.
    status_->setText(over < 0 ? QString() : Latin1(DragStatusText(doc_, from, over)));
  };
  list_->dropped = [this](int from, int to) { Drop(from, to); };

  index_ = MakeDigitsEdit(this, "Index", static_cast<int>(kRosterIndexDigits));
  name_ = new QLineEdit(this);
  name_->setObjectName("Name");
  name_->setMaxLength(static_cast<int>(kRosterNameLimit));
  number_ = MakeDigitsEdit(this, "EmpNumber", static_cast<int>(kRosterNumberDigits));

  auto* insert = new QPushButton("Insert Employee", this);
  insert->setObjectName("Insert");
  auto* remove = new QPushButton("Delete Selected Employee", this);
  remove->setObjectName("Delete");
  auto* addFrom = new QPushButton("Add to roster From another Quillmarshal File", this);
  addFrom->setObjectName("AddFromFile");
  // No handler is connected and the button stays disabled.
  addFrom->setEnabled(false);
  QPushButton* ok = MakeOkButton(this);
  // Keeps these buttons from turning into the default when focused, so Enter in an edit does not
  // press them.
  for (QPushButton* b : {insert, remove, addFrom}) b->setAutoDefault(false);
  connect(insert, &QPushButton::clicked, this, &RosterDialog::Insert);
  connect(remove, &QPushButton::clicked, this, &RosterDialog::Delete);

  status_ = MakeStatic(this, "Status", QString());
  status_->setMinimumHeight(20);
  auto* note = new QLabel("Note: Changing the Roster with Erase Undo Data", this);

  auto* edits = new QGridLayout;
  edits->addWidget(new QLabel("Index", this), 0, 0);
  edits->addWidget(index_, 1, 0);
  edits->addWidget(new QLabel("Name", this), 0, 1);
  edits->addWidget(name_, 1, 1);
  edits->addWidget(new QLabel("Emp # 9 digits max", this), 0, 2);
  edits->addWidget(number_, 1, 2);
  auto* side = new QVBoxLayout;
  side->addLayout(edits);
  side->addWidget(insert);
  side->addWidget(remove);
  side->addWidget(addFrom);
  side->addStretch();
  side->addWidget(note);
  side->addWidget(ok, 0, Qt::AlignRight);
  auto* top = new QHBoxLayout;
  top->addWidget(list_, 1);
  top->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(status_);
  resize(760, 480);
  Fill();
}

void RosterDialog::Fill() {
  list_->clear();
  // Line i is row RosterListRows(doc_)[i]; Delete relies on this order.
  for (int32_t row : RosterListRows(doc_)) list_->addItem(Latin1(RosterListLine(doc_, row)));
}

QString RosterDialog::Status() const {
  return status_->text();
}

void RosterDialog::Insert() {
  const QString index = index_->text();
  const QString number = number_->text();
  // An empty edit passes 0, leaving the judgement of missing values to InsertEmployee.
  const RosterField focus =
      InsertEmployee(doc_, ui_, index.isEmpty() ? 0 : index.toLongLong(), Latin1Bytes(name_->text()),
                     number.isEmpty() ? 0 : number.toLongLong());
  // A refused entry puts the focus on its field and keeps all three edits; only RosterField::None
  // clears them and refills the list.
  switch (focus) {
    case RosterField::Index:
      index_->setFocus();
      return;
    case RosterField::Name:
      name_->setFocus();
      return;
    case RosterField::Number:
      number_->setFocus();
      return;
    case RosterField::None:
      break;
  }
  index_->clear();
  name_->clear();
  number_->clear();
  Fill();
  index_->setFocus();
}

void RosterDialog::Delete() {
  const std::vector<int32_t> rows = RosterListRows(doc_);
  const int line = list_->currentRow();
  // The current line counts only while it is in range and still selected; otherwise -1 goes to
  // DeleteEmployee.
  const bool selected =
      line >= 0 && line < static_cast<int>(rows.size()) && list_->currentItem()->isSelected();
  // On failure the edits and the list stay as they are.
  if (!DeleteEmployee(doc_, ui_, selected ? rows[static_cast<std::size_t>(line)] : -1)) return;
  index_->clear();
  name_->clear();
  number_->clear();
  Fill();
}

void RosterDialog::Drop(int from, int to) {
  // A drop outside the list moves nothing.
  if (to < 0) {
    status_->clear();
    return;
  }
  const std::string moved = DragEmployee(doc_, from, to);
  // An empty result means no move took place.
  if (moved.empty()) {
    status_->clear();
    return;
  }
  status_->setText(Latin1(moved));
  Fill();
  // Selects the moved employee on its new line.
  list_->setCurrentRow(to);
}

MoveEmployeeDialog::MoveEmployeeDialog(Schedule& doc, Ui& ui, int32_t row, QWidget* parent)
    : QDialog(parent), doc_(doc), ui_(ui), row_(row) {
  setObjectName("DIALOG_23");
  setWindowTitle("Quillmarshal Move Employee on Roster");
  QLabel* text = MakeStatic(this, "Text", Latin1(MoveDialogText(doc, row)));
  list_ = MakeList(this, 101, {});
  list_->setFont(ColumnFont());
  const std::vector<int32_t> rows = RosterListRows(doc);
  for (int32_t r : rows) list_->addItem(Latin1(MoveListLine(doc, r)));
  // If the row is not in the list nothing is preselected, and OK only closes.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] == row) list_->setCurrentRow(static_cast<int>(i));
  }
  // A double click acts as OK.
  connect(list_, &QListWidget::itemDoubleClicked, this, &MoveEmployeeDialog::accept);
  QHBoxLayout* buttons = OkCancelButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  resize(360, 420);
}

void MoveEmployeeDialog::accept() {
  const int line = list_->currentRow();
  // The list line is passed as the target position; the dialog closes either way.
  if (line >= 0) MoveEmployee(doc_, ui_, row_, line);
  QDialog::accept();
}

}  // namespace qm::app
