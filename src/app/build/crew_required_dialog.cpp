/*
 * Shows a CrewComplementSession's lines in a multi-selection list and hands the selection back to
 * the session. Done copies each line's selected state to the session by index and then calls the
 * session's Done. Esc or the close box calls Cancel instead. The session's Cabin choice decides
 * both the object name and which class runs.
 */
#include "app/build/crew_required_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/dialog_kit.h"

namespace qm::app {

CrewRequiredDialog::CrewRequiredDialog(CrewComplementSession& session, Ui& ui, QWidget* parent)
    : QDialog(parent), session_(session), ui_(ui) {
  setObjectName(session.Cabin() ? "DIALOG_50" : "DIALOG_34");
  setWindowTitle(Latin1(session.Caption()));

  QLabel* prompt = MakeStatic(this, 102, Latin1(session.Prompt()));
  list_ = MakeList(this, 101, {});
  // Each click toggles one line; any number of lines may be selected.
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  // The lines are laid out in columns.
  list_->setFont(ColumnFont());
  const auto& lines = session.Lines();
  // Lines are added in session order, so list row i is session line i, which accept relies on.
  for (const CrewComplementLine& line : lines) {
    auto* item = new QListWidgetItem(Latin1(line.text), list_);
    item->setSelected(line.selected);
  }

  auto* done = new QPushButton("Done", this);
  done->setObjectName("1");
  done->setDefault(true);
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(done);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  resize(480, 420);
}

void CrewRequiredDialog::accept() {
  for (int i = 0; i < list_->count(); ++i) {
    // Every line is reported, selected or not, before Done, so the session sees the full
    // selection.
    session_.Select(static_cast<std::size_t>(i), list_->item(i)->isSelected());
  }
  session_.Done(ui_);
  QDialog::accept();
}

void CrewRequiredDialog::reject() {
  session_.Cancel();
  QDialog::reject();
}

CrewRequiredDialogFA::CrewRequiredDialogFA(CrewComplementSession& session, Ui& ui, QWidget* parent)
    : CrewRequiredDialog(session, ui, parent) {}

void RunCrewRequiredDialog(CrewComplementSession& session, Ui& ui, QWidget* parent) {
  if (session.Cabin()) {
    CrewRequiredDialogFA dialog(session, ui, parent);
    dialog.exec();
  } else {
    CrewRequiredDialog dialog(session, ui, parent);
    dialog.exec();
  }
}

}  // namespace qm::app
