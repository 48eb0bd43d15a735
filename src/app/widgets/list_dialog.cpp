#include "app/widgets/list_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "imports/summary_list.h"

namespace qm::app {

QStringList ListDialogLines(std::string_view text) {
  QStringList lines;
  for (const std::string& line : SplitListText(text)) lines << QString::fromLatin1(line);
  return lines;
}

ListDialog::ListDialog(std::string_view text, std::string_view caption, QWidget* parent) : QDialog(parent) {
  setObjectName("DIALOG_33");
  setWindowTitle(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
  auto* layout = new QVBoxLayout(this);
  auto* list = new QListWidget(this);
  list->setObjectName("101");
  const std::vector<std::string> lines = SplitListText(text);
  for (const std::string& line : lines) list->addItem(QString::fromLatin1(line));
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  resize(520, 320);

  // The lines go to the clipboard as plain text; a clipboard that does not take them is reported.
  const QString copy = QString::fromLatin1(ListClipboardText(lines));
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->setText(copy);
  if (clipboard->text() != copy) {
    QMessageBox box(QMessageBox::NoIcon, "Quillmarshal", "Error Copying to Clipboard.",
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.exec();
  }
}

}  // namespace qm::app
