/*
 * Builds the pairings-load options dialog from dialog-kit helpers: two one-character code edits
 * and the explanatory texts in a grid, the manual-settings check box, and OK and Cancel. Options
 * reads the widgets into PrgLoadOptions. accept passes them through CheckPrgLoadOptions with the
 * Ui port and closes only when that returns true. As a result, Options() read after an Accepted
 * exec always holds settings that passed that check.
 */
#include "app/file/load_pairs_dialog.h"

#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qm::app {

LoadPairsOnlyDialog::LoadPairsOnlyDialog(Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  setObjectName("DIALOG_19");
  setWindowTitle("Load Bornemann Pairings");

  // The last arguments give a one-character limit and the allowed character class: A-Z for the
  // base, 0-9 for the equipment.
  base_ = MakeCodeEdit(this, 101, 1, "[A-Z]");
  eqp_ = MakeCodeEdit(this, 107, 1, "[0-9]");
  manual_ = MakeCheckBox(this, 104, "Use these Manual Settings instead of previously designated", false);

  auto* codes = new QGridLayout;
  codes->addWidget(
      MakeStatic(
          this, 103,
          "Enter a Base Code for the Pairings you want to load. This is the First Letter of the Pairing "
          "Number. ",
          TextWrap::Words),
      0, 0, 1, 3);
  codes->addWidget(MakeStatic(this, 102, "Base Code", TextWrap::Words), 1, 1);
  codes->addWidget(base_, 1, 2, Qt::AlignLeft);
  codes->addWidget(MakeStatic(this, 106, "Enter the Eqp Code. Second Digit of Pairings. Leave empty for FA",
                              TextWrap::Words),
                   2, 0, 1, 3);
  codes->addWidget(MakeStatic(this, 108, "Eqp Code", TextWrap::Words), 3, 1);
  codes->addWidget(eqp_, 3, 2, Qt::AlignLeft);
  // The narrow first column indents the labels under the full-width texts that span all three
  // columns. The stretching third column keeps the left-aligned edits next to their labels.
  codes->setColumnMinimumWidth(0, 16);
  codes->setColumnStretch(2, 1);

  QHBoxLayout* buttons = OkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(codes);
  layout->addSpacing(6);
  layout->addWidget(manual_);
  layout->addSpacing(6);
  layout->addWidget(MakeStatic(
      this, 109, "Click OK to Load the Pairings. Only use settings above if nessasary", TextWrap::Words));
  layout->addLayout(buttons);
  // The fixed width makes the word-wrapped texts wrap at a known width, which sets the dialog's
  // height.
  setFixedWidth(470);
}

PrgLoadOptions LoadPairsOnlyDialog::Options() const {
  PrgLoadOptions options;
  options.useManualSettings = manual_->isChecked();
  // The codes are converted with Latin1Bytes; an empty edit gives an empty code.
  options.baseCode = Latin1Bytes(base_->text());
  options.eqpCode = Latin1Bytes(eqp_->text());
  return options;
}

void LoadPairsOnlyDialog::accept() {
  // Options are read again at this moment. A failed check leaves the dialog open with its entries
  // kept.
  if (!CheckPrgLoadOptions(Options(), ui_)) return;
  QDialog::accept();
}

}  // namespace qm::app
