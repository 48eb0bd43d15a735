// The transaction history dialog (template DIALOG_31, View, "&History"): lists every transaction of the
// undo list, newest first, one line each ("Assign" or "Remove", the pairing number, the date and the
// employee, separated by tab stops), and an OK button (1). The list box is control 101. The dialog only
// shows the list; undo is the block window's F1.
#pragma once

#include <QDialog>
#include <QStringList>

#include <string_view>

#include "model/schedule.h"

class QListWidget;

namespace qm::app {

// The list lines of a history text: the pieces between the "+" that end its entries (empty pieces are
// not lines).
QStringList HistoryLines(std::string_view historyText);

class HistoryDialog : public QDialog {
  Q_OBJECT
 public:
  explicit HistoryDialog(const Schedule& doc, QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }

 private:
  QListWidget* list_ = nullptr;
};

// Shows the history of `doc` over `parent`.
void ShowHistory(const Schedule& doc, QWidget* parent);

}  // namespace qm::app
