// The pairing validation report (template DIALOG_29, caption "Pairing Warnings and Report"): list box 101
// with the report lines, OK (1), a disabled Help button (9) and the note "DoubleClick on any one of the
// pairings to edit it." (static 102).
//
// Build Blocks shows it when a pairing is invalid, and the pairing editor after editing. The lines are
// built when the dialog opens (validating every pairing). Double-clicking a line that names a pairing opens
// that pairing in the pairing editor and rebuilds the lines when the editor closes; without a pairing
// editor, and on a line that names no pairing, the double-click beeps.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

#include "model/schedule.h"
#include "model/ui.h"

class QListWidget;
class QListWidgetItem;

namespace qm::app {

// Opens pairing `index` in the pairing editor and returns when the editor has closed.
using PairingEditor = std::function<void(int32_t index)>;

class PairingValidationDialog : public QDialog {
  Q_OBJECT
 public:
  // `editor` may be empty (no pairing editor: double-clicks beep).
  PairingValidationDialog(Schedule& doc, Ui& ui, PairingEditor editor, QWidget* parent = nullptr);

  // The reaction to a double-click on line `row` of the list.
  void OpenLine(int row);

 private:
  void Fill();

  Schedule& doc_;
  Ui& ui_;
  PairingEditor editor_;
  QListWidget* list_ = nullptr;
};

// Shows the dialog modally over `parent`.
void ShowPairingValidation(Schedule& doc, Ui& ui, const PairingEditor& editor, QWidget* parent);

}  // namespace qm::app
