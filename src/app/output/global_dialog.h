// The dialog "Global Information" (template DIALOG_28, command 127, key F9): the month's summary lines in
// list box 101, computed once when it opens; "Copy to Clipboard" (200) copies them, each followed by a
// carriage return and a line feed, and says "Copied to Clipboard." (or "Error Copying to Windows
// Clipboard." when the clipboard does not take them); OK (1) closes; Help (9) is disabled.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm::app {

class GlobalDialog : public QDialog {
  Q_OBJECT
 public:
  GlobalDialog(const Schedule& doc, Ui& ui, QWidget* parent = nullptr);
  void CopyToClipboard();

 private:
  Ui& ui_;
  std::vector<std::string> lines_;
};

// Puts `text` (Latin-1) on the clipboard as plain text; false when the clipboard did not take it.
bool CopyTextToClipboard(const std::string& text);

}  // namespace qm::app
