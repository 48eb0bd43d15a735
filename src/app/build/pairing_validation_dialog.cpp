/*
 * Shows the validation report and, on a double-click, maps the line text back to a pairing, opens
 * it in the editor and then refills the list. Fill runs when the dialog is built and after each
 * edit, so the lines follow the edited schedule.
 */
#include "app/build/pairing_validation_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/dialog_kit.h"
#include "rules/build_blocks.h"

namespace qm::app {

PairingValidationDialog::PairingValidationDialog(Schedule& doc, Ui& ui, PairingEditor editor, QWidget* parent)
    : QDialog(parent), doc_(doc), ui_(ui), editor_(std::move(editor)) {
  setObjectName("DIALOG_29");
  setWindowTitle(Latin1(kPairingValidationCaption));

  list_ = MakeList(this, 101, {});
  // The report lines are laid out in columns.
  list_->setFont(ColumnFont());
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenLine(list_->row(item)); });

  QLabel* note = MakeStatic(this, 102, Latin1(kPairingValidationNote));
  QPushButton* ok = MakeOkButton(this);
  auto* help = new QPushButton("Help", this);
  help->setObjectName("9");
  help->setEnabled(false);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(note);
  bottom->addStretch();
  bottom->addWidget(ok);
  bottom->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(bottom);
  resize(720, 440);
  Fill();
}

void PairingValidationDialog::Fill() {
  list_->clear();
  for (const std::string& line : PairingValidationLines(doc_)) list_->addItem(Latin1(line));
}

void PairingValidationDialog::OpenLine(int row) {
  QListWidgetItem* item = list_->item(row);
  // A missing item, a line that names no pairing (-1) or an empty editor ends in a beep.
  const int32_t pairing = item != nullptr ? PairingOfValidationLine(doc_, Latin1Bytes(item->text())) : -1;
  if (pairing < 0 || !editor_) {
    ui_.Beep();
    return;
  }
  editor_(pairing);
  // Refilled because the edit can change which lines the report produces.
  Fill();
}

void ShowPairingValidation(Schedule& doc, Ui& ui, const PairingEditor& editor, QWidget* parent) {
  PairingValidationDialog dialog(doc, ui, editor, parent);
  dialog.exec();
}

}  // namespace qm::app
