#include "app/grid/quick_status_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace qm::app {

QuickStatusDialog::QuickStatusDialog(Schedule& doc, int e, QWidget* parent)
    : QDialog(parent), doc_(doc), e_(e) {
  setObjectName("DIALOG_37");
  setWindowTitle("Quillmarshal");
  const TPilot& emp = doc.employees[e];
  auto* layout = new QVBoxLayout(this);
  auto* name = new QLabel(QString::fromLatin1(emp.name.c_str()), this);
  name->setObjectName("name");
  layout->addWidget(name);
  reserve_ = new QCheckBox("Bidding Res or On Leave", this);
  reserve_->setObjectName("reserve");
  reserve_->setChecked(emp.bidReserveOrLOA != 0);
  complete_ = new QCheckBox("Block is Complete", this);
  complete_->setObjectName("complete");
  complete_->setChecked(emp.blockComplete != 0);
  layout->addWidget(reserve_);
  layout->addWidget(complete_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    Store();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void QuickStatusDialog::Store() {
  TPilot& emp = doc_.employees[e_];
  emp.bidReserveOrLOA = reserve_->isChecked() ? 1 : 0;
  doc_.figures.Invalidate();  // the line and the coverage read the reserve flag
  emp.blockComplete = complete_->isChecked() ? 1 : 0;
  doc_.modified = 1;
}

bool RunQuickStatusDialog(Schedule& doc, int e, QPoint where, QWidget* parent) {
  if (!doc.IsEmployeeRow(e)) return false;
  QuickStatusDialog dialog(doc, e, parent);
  dialog.move(where);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace qm::app
