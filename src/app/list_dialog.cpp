/*
 * Shows a period-separated text as a list and copies the same lines to the clipboard as soon as
 * the dialog is built.
 */
#include "list_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace qm::app {

// Each period ends a line and is dropped, and text after the last period is not listed. Example:
// "Ab.Cd.Ef" gives "Ab" and "Cd"; two periods in a row give an empty line.
QStringList ListDialogLines(std::string_view text) {
  QStringList lines;
  std::size_t start = 0;
  for (std::size_t stop = text.find('.'); stop != std::string_view::npos; stop = text.find('.', start)) {
    lines << QString::fromLatin1(text.data() + start, static_cast<qsizetype>(stop - start));
    start = stop + 1;
  }
  return lines;
}

ListDialog::ListDialog(std::string_view text, std::string_view caption, QWidget* parent) : QDialog(parent) {
  setObjectName("DIALOG_33");
  setWindowTitle(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
  auto* layout = new QVBoxLayout(this);
  auto* list = new QListWidget(this);
  list->setObjectName("101");
  const QStringList lines = ListDialogLines(text);
  list->addItems(lines);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  resize(520, 320);

  QString copy;
  // Each line is followed by a newline, the last one included.
  for (const QString& line : lines) copy += line + '\n';
  QApplication::clipboard()->setText(copy);
}

}  // namespace qm::app
