// The crew-complement dialogs (Edit, "&Change Pairing Crew Complement..."): `CrewRequiredDialog`
// (template DIALOG_34, captain and first-officer schedules) and `CrewRequiredDialogFA` (template DIALOG_50,
// cabin schedules). List box 101 holds one line per operating day of a base pairing; several lines may be
// selected at once, each click toggling one. Static 102 holds the prompt, "Done" (1, the default button)
// builds the complement from the selected lines. Esc or closing the window puts the schedule back as it was
// before the dialog opened.
//
// The dialogs run a CrewComplementSession (rules/crew_complement.h), which owns setup, Done and the way
// back; the dialog only shows its lines and hands the selection over.
#pragma once

#include <QDialog>

#include "model/ui.h"
#include "rules/crew_complement.h"

class QListWidget;

namespace qm::app {

class CrewRequiredDialog : public QDialog {
  Q_OBJECT
 public:
  CrewRequiredDialog(CrewComplementSession& session, Ui& ui, QWidget* parent = nullptr);

  void accept() override;  // Done
  void reject() override;  // Esc, the window's close box

 protected:
  CrewComplementSession& session_;
  Ui& ui_;
  QListWidget* list_ = nullptr;
};

// The cabin schedules' dialog: the same list and button with its own caption and prompt.
class CrewRequiredDialogFA : public CrewRequiredDialog {
  Q_OBJECT
 public:
  CrewRequiredDialogFA(CrewComplementSession& session, Ui& ui, QWidget* parent = nullptr);
};

// Runs the dialog that fits the session's schedule (cabin: CrewRequiredDialogFA) modally over `parent`.
void RunCrewRequiredDialog(CrewComplementSession& session, Ui& ui, QWidget* parent);

}  // namespace qm::app
