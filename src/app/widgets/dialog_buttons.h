// The OK and Cancel buttons at the foot of a dialog, as every dialog template of the program has them:
// right-aligned, OK with control id 1 and Cancel with id 2, closing the dialog with accept and reject.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>

namespace qm::app {

enum class OkButton {
  Default,     // Enter presses OK
  NotDefault,  // Enter stays with the focused control (a multi-line edit needs it for its line breaks)
};

// Makes the two buttons on `dialog` and returns the row that holds them.
QHBoxLayout* OkCancelButtons(QDialog* dialog, OkButton ok = OkButton::Default);

// A check box and a static text named by their control id (the object name), as the dialog templates
// number their controls.
QCheckBox* DialogCheckBox(int id, const char* text, bool checked, QWidget* parent);
QLabel* DialogStatic(int id, const QString& text, QWidget* parent);

}  // namespace qm::app
