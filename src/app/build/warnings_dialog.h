// The warnings and exceptions report (template DIALOG_24, View, "&Warnings and Exceptions", command 108):
// list box 101 with the report lines, OK (1), Cancel (2) and "Copy to Clipboard" (102).
//
// The lines are built once, when the dialog is made (which rechecks every block and leaves the current-rule
// results in them); "Copy to Clipboard" puts them on the clipboard, each line ended by CR LF, and
// tells whether that worked.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

class QListWidget;

namespace qm::app {

class WarningsDialog : public QDialog {
  Q_OBJECT
 public:
  WarningsDialog(Schedule& doc, Ui& ui, QWidget* parent = nullptr);

  const std::vector<std::string>& Lines() const { return lines_; }
  // "Copy to Clipboard".
  void CopyToClipboard();

 private:
  Ui& ui_;
  std::vector<std::string> lines_;
  QListWidget* list_ = nullptr;
};

// Runs the report modally, centred over `over` (the block window).
void ShowWarningsReport(Schedule& doc, Ui& ui, QWidget* over);

}  // namespace qm::app
