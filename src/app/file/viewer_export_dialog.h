// The dialog "Quillmarshal - Export for  QM Viewer" (template DIALOG_15) that asks which viewer file to
// write: group "Save Viewer File As" (100) with the radio buttons "Pre-Build" (101, chosen at first),
// "Pre-Sked" (102) and "Final" (103); OK (1), Cancel (2).
#pragma once

#include <QDialog>

class QRadioButton;

namespace qm::app {

class ViewerExportDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ViewerExportDialog(QWidget* parent = nullptr);
  // 1 Pre-Build, 2 Pre-Sked, 3 Final.
  int Kind() const;

 private:
  QRadioButton* kinds_[3] = {};
};

// Runs the dialog: the chosen kind (1..3), or 0 on Cancel.
int ChooseViewerKind(QWidget* parent);

}  // namespace qm::app
