/*
 * Shows and stores one employee's two status flags. RunQuickStatusDialog checks the row, places
 * the dialog and runs it. The constructor reads both flags into check boxes, and accept calls
 * Store, which writes them back and marks the schedule modified.
 */
#include "app/grid/quick_status_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/widgets/dialog_kit.h"

namespace qm::app {

QuickStatusDialog::QuickStatusDialog(Schedule& doc, int e, QWidget* parent)
    : QDialog(parent), doc_(doc), e_(e) {
  setObjectName("DIALOG_37");
  setWindowTitle("Quillmarshal");
  const TPilot& emp = doc.employees[e];
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeStatic(this, "name", QString::fromLatin1(emp.name.c_str())));
  reserve_ = MakeCheckBox(this, "reserve", "Bidding Res or On Leave", emp.bidReserveOrLOA != 0);
  complete_ = MakeCheckBox(this, "complete", "Block is Complete", emp.blockComplete != 0);
  layout->addWidget(reserve_);
  layout->addWidget(complete_);
  layout->addLayout(OkCancelButtons(this));
}

void QuickStatusDialog::accept() {
  Store();
  QDialog::accept();
}

// Runs only on OK. It marks the schedule modified even when neither box changed.
void QuickStatusDialog::Store() {
  TPilot& emp = doc_.employees[e_];
  emp.bidReserveOrLOA = reserve_->isChecked() ? 1 : 0;
  doc_.figures.Invalidate();  // the line and the coverage read the reserve flag
  emp.blockComplete = complete_->isChecked() ? 1 : 0;
  doc_.modified = 1;
}

bool RunQuickStatusDialog(Schedule& doc, int e, QPoint where, QWidget* parent) {
  // A row that is not an employee opens nothing and returns false, the same as Cancel.
  if (!doc.IsEmployeeRow(e)) return false;
  QuickStatusDialog dialog(doc, e, parent);
  dialog.move(where);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace qm::app
