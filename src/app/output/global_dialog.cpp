/*
 * Shows the month's summary lines and copies them to the clipboard on request. The lines are
 * computed once in the constructor and kept in lines_, so a copy matches what the list shows.
 */
#include "app/output/global_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/dialog_kit.h"
#include "reports/global_summary.h"

namespace qm::app {

// Success is judged by reading the clipboard back and comparing it with the text that was set.
bool CopyTextToClipboard(const std::string& text) {
  const QString copy = Latin1(text);
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->setText(copy);
  return clipboard->text() == copy;
}

GlobalDialog::GlobalDialog(const Schedule& doc, Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  setObjectName("DIALOG_28");
  setWindowTitle("Global Information");
  lines_ = GlobalSummaryLines(doc);

  QListWidget* list = MakeList(this, 101, {});
  // A fixed-width face keeps the summary's columns aligned. The style hint picks another monospace
  // font when Courier New is missing.
  QFont mono("Courier New");
  mono.setStyleHint(QFont::Monospace);
  list->setFont(mono);
  for (const std::string& line : lines_) list->addItem(QString::fromLatin1(line));

  QPushButton* copy = MakeButton(this, 200, "Copy to Clipboard");
  connect(copy, &QPushButton::clicked, this, &GlobalDialog::CopyToClipboard);
  QPushButton* ok = MakeOkButton(this);
  auto* help = new QPushButton("Help", this);
  help->setObjectName("9");
  help->setEnabled(false);
  auto* foot = new QHBoxLayout;
  foot->addWidget(copy);
  foot->addStretch();
  foot->addWidget(ok);
  foot->addWidget(help);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list);
  layout->addLayout(foot);
  resize(480, 520);
}

void GlobalDialog::CopyToClipboard() {
  // Success and failure are both reported in a message box.
  if (CopyTextToClipboard(GlobalSummaryClipboardText(lines_))) {
    ui_.Ask("Copied to Clipboard.", "Quillmarshal", Ui::Buttons::OkCancel, Ui::Icon::None);
  } else {
    ui_.Ask("Error Copying to Clipboard.", "Quillmarshal", Ui::Buttons::OkCancel, Ui::Icon::None);
  }
}

}  // namespace qm::app
