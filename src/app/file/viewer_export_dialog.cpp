/*
 * Asks, in a modal dialog, which of three viewer file kinds to write and returns it as 1 to 3, or
 * 0 on Cancel. The radio buttons sit in kinds_ in display order, so Kind maps the checked index i
 * to i + 1.
 */
#include "app/file/viewer_export_dialog.h"

#include "app/widgets/dialog_kit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm::app {

ViewerExportDialog::ViewerExportDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("DIALOG_15");
  setWindowTitle("Quillmarshal - Export for  QM Viewer");
  auto* group = new QGroupBox("Save Viewer File As", this);
  group->setObjectName("100");
  auto* groupLayout = new QVBoxLayout(group);
  const char* const texts[] = {"Pre-Build", "Pre-Sked", "Final"};
  for (int i = 0; i < 3; ++i) {
    kinds_[i] = new QRadioButton(texts[i], group);
    kinds_[i]->setObjectName(QString::number(101 + i));
    groupLayout->addWidget(kinds_[i]);
  }
  // The buttons share one group box, so they are mutually exclusive; checking the first means one
  // is always chosen.
  kinds_[0]->setChecked(true);

  QHBoxLayout* buttons = OkCancelButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
}

int ViewerExportDialog::Kind() const {
  for (int i = 0; i < 3; ++i) {
    if (kinds_[i]->isChecked()) return i + 1;
  }
  // Reached only when no button is checked, and then falls back to Pre-Build.
  return 1;
}

int ChooseViewerKind(QWidget* parent) {
  ViewerExportDialog dialog(parent);
  // Kind is read after exec returns, while the dialog and its buttons still exist on the stack.
  return dialog.exec() == QDialog::Accepted ? dialog.Kind() : 0;
}

}  // namespace qm::app
