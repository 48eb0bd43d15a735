// The quick status dialog (template DIALOG_37) that a right click on an empty day of the grid opens: the
// employee's name and the two check boxes "Bidding Res or On Leave" and "Block is Complete"; OK stores
// them in bidReserveOrLOA and blockComplete.
#pragma once

#include <QDialog>
#include <QPoint>

#include "model/schedule.h"

class QCheckBox;

namespace qm::app {

class QuickStatusDialog : public QDialog {
  Q_OBJECT
 public:
  QuickStatusDialog(Schedule& doc, int e, QWidget* parent = nullptr);
  // Stores the boxes in the employee's record.
  void Store();
  // OK: stores the boxes, then closes.
  void accept() override;

 private:
  Schedule& doc_;
  int e_;
  QCheckBox* reserve_ = nullptr;
  QCheckBox* complete_ = nullptr;
};

// Shows the dialog for employee e with its top-left at `where` (screen); returns whether OK stored it.
bool RunQuickStatusDialog(Schedule& doc, int e, QPoint where, QWidget* parent);

}  // namespace qm::app
