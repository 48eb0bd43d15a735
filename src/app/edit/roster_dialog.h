// The roster editor's dialogs: "EDIT ROSTER" (`RosterDialog`, template DIALOG_2), which inserts, deletes and
// drags employees, and the small move dialog "Quillmarshal Move Employee on Roster" (template DIALOG_23)
// that the grid's name column opens. Both work on the live document: there is no cancel for what the
// roster editor did. The operations are model/roster_editor.h's.
#pragma once

#include <QDialog>
#include <QListWidget>

#include <cstdint>
#include <functional>

#include "model/schedule.h"
#include "model/ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qm::app {

// The roster list: a list box whose lines are dragged with the mouse to another position. While a line is
// dragged `dragging(from, over)` is called (over -1 outside the list); the drop calls `dropped(from, to)`
// (to -1 outside the list).
class RosterDragList : public QListWidget {
  Q_OBJECT
 public:
  explicit RosterDragList(QWidget* parent = nullptr);
  std::function<void(int from, int over)> dragging;
  std::function<void(int from, int to)> dropped;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int RowAt(QPoint pos) const;
  int from_ = -1;
  bool moved_ = false;
};

// Controls, by object name: the list "101"; the edits "Index" (3 digits), "Name" (19 characters) and
// "EmpNumber" (9 digits); the buttons "Insert" ("Insert Employee"), "Delete" ("Delete Selected Employee"),
// "AddFromFile" (always disabled) and OK (1); the status line "Status" and the note.
class RosterDialog : public QDialog {
  Q_OBJECT
 public:
  RosterDialog(Schedule& doc, Ui& ui, QWidget* parent = nullptr);

  void Insert();
  void Delete();
  void Drop(int from, int to);
  QString Status() const;

 private:
  void Fill();

  Schedule& doc_;
  Ui& ui_;
  RosterDragList* list_ = nullptr;
  QLineEdit* index_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* number_ = nullptr;
  QLabel* status_ = nullptr;
};

// The move dialog for row `row`: the text "Select Position to Move %s to." (static "Text"), the list "101"
// of "%03d %s" lines, OK (1) and Cancel (2). OK with a line selected moves the employee there (the undo
// list is kept, renumbered) and returns true.
class MoveEmployeeDialog : public QDialog {
  Q_OBJECT
 public:
  MoveEmployeeDialog(Schedule& doc, Ui& ui, int32_t row, QWidget* parent = nullptr);

 public slots:
  void accept() override;

 private:
  Schedule& doc_;
  Ui& ui_;
  int32_t row_;
  QListWidget* list_ = nullptr;
};

}  // namespace qm::app
