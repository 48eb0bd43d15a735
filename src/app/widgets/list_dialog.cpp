/*
 * Builds the summary list dialog. The text is split into lines once; the same lines fill list 101
 * and are joined into the clipboard text. The copy happens while the dialog is constructed, before
 * exec shows it.
 */
#include "app/widgets/list_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/dialog_kit.h"
#include "imports/summary_list.h"

namespace qm::app {

QStringList ListDialogLines(std::string_view text) {
  QStringList lines;
  // Splits with the same SplitListText the dialog uses, so callers get exactly the lines the list
  // shows.
  for (const std::string& line : SplitListText(text)) lines << QString::fromLatin1(line);
  return lines;
}

ListDialog::ListDialog(std::string_view text, std::string_view caption, QWidget* parent) : QDialog(parent) {
  setObjectName("DIALOG_33");
  setWindowTitle(Latin1(caption));
  auto* layout = new QVBoxLayout(this);
  const std::vector<std::string> lines = SplitListText(text);
  layout->addWidget(MakeList(this, 101, lines));
  layout->addLayout(OkButtonRow(this));
  resize(520, 320);

  // The lines go to the clipboard as plain text; a clipboard that does not take them is reported.
  const QString copy = QString::fromLatin1(ListClipboardText(lines));
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->setText(copy);
  // The copy is checked by reading the clipboard back. Any difference shows the error box, whose
  // pressed button is not used.
  if (clipboard->text() != copy) {
    QMessageBox box(QMessageBox::NoIcon, "Quillmarshal", "Error Copying to Clipboard.",
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.exec();
  }
}

}  // namespace qm::app
