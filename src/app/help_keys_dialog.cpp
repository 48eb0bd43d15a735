/*
 * Shows the program's keyboard shortcuts, one label per line, above a single OK button. Nothing is
 * stored.
 */
#include "help_keys_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace qm::app {

// Built once on the first call and shared by every dialog after that. The constructor adds the
// lines in this order.
const QStringList& HelpKeysDialog::Lines() {
  static const QStringList lines = {
      "F1  Undo",
      "F2  Filter Blocks On/Off",
      "F3 / Tab  Filter Pairings On/Off",
      "F4  Show / Hide Pairing Window",
      "F5  Show / Hide Toolbox",
      "F6  Filter Pairings Window",
      "F7  Filter Employees Dialog",
      "F8  Backup",
      "F9  Global Info",
      "Esc  Hold down to display All Credits",
      "Up / Down Arrow  Scroll Block Window",
      "=   Generate Pairing Report to Clipboard",
      "<-- View Last Month while Pressed",
  };
  return lines;
}

HelpKeysDialog::HelpKeysDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("DIALOG_38");
  setWindowTitle("Quillmarshal Keyboard Shortcuts");
  auto* layout = new QVBoxLayout(this);
  // Each string becomes its own label, so a key and its meaning stay on one row.
  for (const QString& line : Lines()) layout->addWidget(new QLabel(line, this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

}  // namespace qm::app
