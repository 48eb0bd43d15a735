// The OK and Cancel buttons at the foot of a dialog, as every dialog template of the program has them:
// right-aligned, OK with control id 1 and Cancel with id 2, closing the dialog with accept and reject.
#pragma once

#include <QDialog>
#include <QHBoxLayout>

namespace qm::app {

enum class OkButton {
  Default,     // Enter presses OK
  NotDefault,  // Enter stays with the focused control (a multi-line edit needs it for its line breaks)
};

// Makes the two buttons on `dialog` and returns the row that holds them.
QHBoxLayout* OkCancelButtons(QDialog* dialog, OkButton ok = OkButton::Default);

}  // namespace qm::app
