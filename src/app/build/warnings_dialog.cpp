/*
 * Shows the warnings report in a list and can copy it to the clipboard. The lines are computed
 * once in the constructor and kept in lines_, so the copy holds exactly what is displayed.
 * ShowWarningsReport opens the dialog modally over the given widget's window.
 */
#include "app/build/warnings_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/dialog_kit.h"
#include "rules/warnings_report.h"

namespace qm::app {

WarningsDialog::WarningsDialog(Schedule& doc, Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  setObjectName("DIALOG_24");
  setWindowTitle(Latin1(kWarningsReportCaption));
  lines_ = WarningsReportLines(doc, ui);

  list_ = MakeList(this, 101, {});
  for (const std::string& line : lines_) list_->addItem(Latin1(line));

  QPushButton* copy = MakeButton(this, 102, "Copy to Clipboard");
  connect(copy, &QPushButton::clicked, this, &WarningsDialog::CopyToClipboard);
  QHBoxLayout* buttons = OkCancelButtons(this);
  buttons->insertWidget(0, copy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  resize(640, 420);
}

void WarningsDialog::CopyToClipboard() {
  const QString text = Latin1(WarningsReportClipboardText(lines_));
  QClipboard* clipboard = QApplication::clipboard();
  bool copied = false;
  if (clipboard != nullptr) {
    clipboard->clear();
    clipboard->setText(text);
    // Success is checked by reading the text back; a missing clipboard counts as a failure.
    copied = clipboard->text() == text;
  }
  // Either button of the box just closes it.
  ui_.Ask(copied ? kCopiedToClipboardText : kClipboardErrorText, "Quillmarshal", Ui::Buttons::OkCancel,
          copied ? Ui::Icon::Info : Ui::Icon::Error);
}

void ShowWarningsReport(Schedule& doc, Ui& ui, QWidget* over) {
  WarningsDialog dialog(doc, ui, over != nullptr ? over->window() : nullptr);
  // Centres the dialog on the given widget's centre in global coordinates.
  if (over != nullptr) dialog.move(over->mapToGlobal(over->rect().center()) - dialog.rect().center());
  dialog.exec();
}

}  // namespace qm::app
