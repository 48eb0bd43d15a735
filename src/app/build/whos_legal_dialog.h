// The who-is-legal dialog `WhosLegalDialog` (template DIALOG_32), opened from the pairing window for one
// pairing occurrence: list box 102 with the employees who can take it ("Who Is Legal", static 104), list
// box 103 with the employees who bid for its number ("Who Bid this Pairing Number", static 105), "Assign..."
// (1) and Cancel (2); under them, the legal employees again with the largest predicted KSS the pairing
// would bring each (sortable by it).
//
// Below them, "Why Not Legal" (static 106) and the table 107: every employee the legal list could hold who
// is not legal, or legal with a new exception, with the first finding that stops or marks the assignment
// ("Rest 1:15 short"); selecting a row shows all its findings in sentences (static 108).
//
// "Assign..." assigns the occurrence to the employee selected in the legal list through the assignment
// engine; a refusal (or no selection) is shown and the dialog stays open, anything else closes it.
#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

class QLabel;
class QListWidget;
class QTreeWidget;

namespace qm::app {

class WhosLegalDialog : public QDialog {
  Q_OBJECT
 public:
  // Pairing `pairing` starting on day index `day`.
  WhosLegalDialog(Schedule& doc, Ui& ui, int32_t pairing, int32_t day, QWidget* parent = nullptr);

  // "Assign...".
  void Assign();

 private:
  Schedule& doc_;
  Ui& ui_;
  int32_t pairing_;
  int32_t day_;
  QListWidget* legal_ = nullptr;
  QListWidget* bidders_ = nullptr;
  QTreeWidget* why_ = nullptr;
  QLabel* whyText_ = nullptr;
  QTreeWidget* kss_ = nullptr;  // legal employees with the largest KSS the pairing would bring
};

// Runs the dialog modally over `parent`. Returns true when it was closed by an assignment.
bool ShowWhosLegal(Schedule& doc, Ui& ui, int32_t pairing, int32_t day, QWidget* parent);

}  // namespace qm::app
