#include "app/build/pairing_validation_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "rules/build_blocks.h"

namespace qm::app {

namespace {

QString Latin1(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

PairingValidationDialog::PairingValidationDialog(Schedule& doc, Ui& ui, PairingEditor editor, QWidget* parent)
    : QDialog(parent), doc_(doc), ui_(ui), editor_(std::move(editor)) {
  setObjectName("DIALOG_29");
  setWindowTitle(Latin1(kPairingValidationCaption));

  list_ = new QListWidget(this);
  list_->setObjectName("101");
  // The report lines are laid out in columns.
  QFont fixed("Courier New");
  fixed.setStyleHint(QFont::TypeWriter);
  list_->setFont(fixed);
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenLine(list_->row(item)); });

  auto* note = new QLabel(Latin1(kPairingValidationNote), this);
  note->setObjectName("102");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("1");
  ok->setDefault(true);
  auto* help = new QPushButton("Help", this);
  help->setObjectName("9");
  help->setEnabled(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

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
  const int32_t pairing =
      item != nullptr ? PairingOfValidationLine(doc_, item->text().toLatin1().toStdString()) : -1;
  if (pairing < 0 || !editor_) {
    ui_.Beep();
    return;
  }
  editor_(pairing);
  Fill();
}

void ShowPairingValidation(Schedule& doc, Ui& ui, const PairingEditor& editor, QWidget* parent) {
  PairingValidationDialog dialog(doc, ui, editor, parent);
  dialog.exec();
}

}  // namespace qm::app
