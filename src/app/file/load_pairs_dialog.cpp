#include "app/file/load_pairs_dialog.h"

#include "app/widgets/dialog_buttons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qm::app {

namespace {

QLabel* Text(QWidget* parent, int id, const char* text) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::number(id));
  label->setWordWrap(true);
  return label;
}

// A one-character edit that accepts only the characters of `pattern`.
QLineEdit* CodeEdit(QWidget* parent, int id, const char* pattern) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  edit->setMaxLength(1);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), edit));
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("WW") + 12);
  return edit;
}

}  // namespace

LoadPairsOnlyDialog::LoadPairsOnlyDialog(Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  setObjectName("DIALOG_19");
  setWindowTitle("Load Bornemann Pairings");

  base_ = CodeEdit(this, 101, "[A-Z]");
  eqp_ = CodeEdit(this, 107, "[0-9]");
  manual_ = new QCheckBox("Use these Manual Settings instead of previously designated", this);
  manual_->setObjectName("104");

  auto* codes = new QGridLayout;
  codes->addWidget(
      Text(this, 103,
           "Enter a Base Code for the Pairings you want to load. This is the First Letter of the Pairing "
           "Number. "),
      0, 0, 1, 3);
  codes->addWidget(Text(this, 102, "Base Code"), 1, 1);
  codes->addWidget(base_, 1, 2, Qt::AlignLeft);
  codes->addWidget(Text(this, 106, "Enter the Eqp Code. Second Digit of Pairings. Leave empty for FA"), 2, 0,
                   1, 3);
  codes->addWidget(Text(this, 108, "Eqp Code"), 3, 1);
  codes->addWidget(eqp_, 3, 2, Qt::AlignLeft);
  codes->setColumnMinimumWidth(0, 16);
  codes->setColumnStretch(2, 1);

  QHBoxLayout* buttons = OkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(codes);
  layout->addSpacing(6);
  layout->addWidget(manual_);
  layout->addSpacing(6);
  layout->addWidget(Text(this, 109, "Click OK to Load the Pairings. Only use settings above if nessasary"));
  layout->addLayout(buttons);
  setFixedWidth(470);
}

PrgLoadOptions LoadPairsOnlyDialog::Options() const {
  PrgLoadOptions options;
  options.useManualSettings = manual_->isChecked();
  options.baseCode = base_->text().toLatin1().toStdString();
  options.eqpCode = eqp_->text().toLatin1().toStdString();
  return options;
}

void LoadPairsOnlyDialog::accept() {
  if (!CheckPrgLoadOptions(Options(), ui_)) return;
  QDialog::accept();
}

}  // namespace qm::app
