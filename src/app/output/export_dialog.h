// The dialog "Export Schedules for Bornemann Crew Trac" (template DIALOG_27): the CrewTrac export's file
// name, base code, equipment code and crew type, a pre-export checklist, and the "Export Summary" list.
//   radio buttons 105 "Capt", 106 "FO", 107 "FA/PU" (group 101)
//   edit 102 FileName: up to 50 characters, only A-Z and 0-9
//   edit 103 Base Code: one character A-Z; edit 104 Eqp Code: one character 0-9
//   list box 114: the export summary; 119 "Export Now"; OK (1), Cancel (2), Help (9, disabled)
// Export Now runs the export into the Export folder beside the schedule file and lists its remarks.
#pragma once

#include <QDialog>

#include "model/schedule.h"
#include "model/ui.h"
#include "reports/crewtrac_export.h"

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace qm::app {

class ExportDialog : public QDialog {
  Q_OBJECT
 public:
  // Pre-filled from the schedule (ExportDefaults).
  ExportDialog(Schedule& doc, Ui& ui, QWidget* parent = nullptr);

  // The values the edits and radio buttons hold now.
  ExportSettings Settings() const;
  // Export Now.
  void ExportNow();

 private:
  Schedule& doc_;
  Ui& ui_;
  QLineEdit* name_ = nullptr;
  QLineEdit* base_ = nullptr;
  QLineEdit* eqp_ = nullptr;
  QRadioButton* crews_[3] = {};
  QListWidget* summary_ = nullptr;
};

}  // namespace qm::app
