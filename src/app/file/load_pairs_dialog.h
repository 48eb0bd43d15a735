// The dialog "Load Bornemann Pairings" (`LoadPairsOnlyDialog`, template DIALOG_19) of File, Import, "This
// Month's Pairings...": it lets the user load the pairings of another base or equipment than the
// schedule's own.
//
// Controls: edit 101 "Base Code" (one letter A-Z), edit 107 "Eqp Code" (one digit 0-9), check box 104
// "Use these Manual Settings instead of previously designated", the static texts 103 (base), 106
// (equipment) and 109 (OK), the labels 102 "Base Code" and 108 "Eqp Code", OK (1) and Cancel (2). Both
// edits are empty when the dialog shows. OK with the check box on and no base code shows "You have not
// entered a Base Code." and keeps the dialog open; otherwise the dialog closes and Options() tells what
// was chosen.
#pragma once

#include <QDialog>

#include "imports/prg_import.h"
#include "model/ui.h"

class QCheckBox;
class QLineEdit;

namespace qm::app {

class LoadPairsOnlyDialog : public QDialog {
  Q_OBJECT
 public:
  LoadPairsOnlyDialog(Ui& ui, QWidget* parent = nullptr);

  // The settings as entered: the check box, the base code and the equipment code.
  PrgLoadOptions Options() const;

  void accept() override;

 private:
  Ui& ui_;
  QLineEdit* base_ = nullptr;
  QLineEdit* eqp_ = nullptr;
  QCheckBox* manual_ = nullptr;
};

}  // namespace qm::app
