// The dialog "Shared Notes for File" (template DIALOG_52, View, "Shared Notes for File..."): a multi-line
// edit (101) holding the schedule's shared notes, at most 31999 characters. OK (1) stores the text in the
// document, Cancel (2) discards it. Storing the notes does not mark the schedule modified.
#pragma once

#include <QDialog>

#include "model/schedule.h"

class QPlainTextEdit;

namespace qm::app {

class SharedNotesDialog : public QDialog {
  Q_OBJECT
 public:
  SharedNotesDialog(Schedule& doc, QWidget* parent = nullptr);

  void accept() override;

 private:
  void Limit();

  Schedule& doc_;
  QPlainTextEdit* edit_ = nullptr;
  QString shown_;  // the text as it was filled in
};

// `EditSharedNotes`: runs the dialog over `parent`.
void EditSharedNotes(Schedule& doc, QWidget* parent);

}  // namespace qm::app
