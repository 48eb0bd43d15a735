/*
 * Builds the OK/Cancel row. Both buttons are children of the dialog, are wired to accept and
 * reject, and sit right of a stretch.
 */
#include "dialog_buttons.h"

#include <QPushButton>

namespace qm::app {

QHBoxLayout* OkCancelButtons(QDialog* dialog, OkButton okKind) {
  auto* ok = new QPushButton("OK", dialog);
  ok->setObjectName("1");
  if (okKind == OkButton::Default)
    ok->setDefault(true);
  else
    ok->setAutoDefault(false);
  auto* cancel = new QPushButton("Cancel", dialog);
  cancel->setObjectName("2");
  // Cancel never becomes the default button when it has focus, so Enter never cancels.
  cancel->setAutoDefault(false);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace qm::app
