/*
 * Builds the standard dialog foot and numbered controls. OkCancelButtons wires OK to accept and
 * Cancel to reject in a right-aligned row. The check box and static makers set the object name to
 * the numeric control id.
 */
#include "app/widgets/dialog_buttons.h"

#include <QPushButton>

namespace qm::app {

QHBoxLayout* OkCancelButtons(QDialog* dialog, OkButton okKind) {
  auto* ok = new QPushButton("OK", dialog);
  ok->setObjectName("1");
  // Only OK can be the default button. With NotDefault, auto-default is also turned off, so Enter
  // stays with the focused control.
  if (okKind == OkButton::Default)
    ok->setDefault(true);
  else
    ok->setAutoDefault(false);
  auto* cancel = new QPushButton("Cancel", dialog);
  cancel->setObjectName("2");
  // Cancel never takes Enter, not even when it has the focus.
  cancel->setAutoDefault(false);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

QCheckBox* DialogCheckBox(int id, const char* text, bool checked, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromLatin1(text), parent);
  box->setObjectName(QString::number(id));
  box->setChecked(checked);
  return box;
}

QLabel* DialogStatic(int id, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::number(id));
  return label;
}

}  // namespace qm::app
