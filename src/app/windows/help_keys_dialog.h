// The keyboard shortcuts dialog `HelpKeysDialog` (template "DIALOG_38"): the program's keys as static
// texts and an OK button.
#pragma once

#include <QDialog>
#include <QStringList>

namespace qm::app {

class HelpKeysDialog : public QDialog {
  Q_OBJECT
 public:
  explicit HelpKeysDialog(QWidget* parent = nullptr);
  static const QStringList& Lines();
};

}  // namespace qm::app
