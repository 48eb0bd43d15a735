#include "shared_notes_dialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace qm::app {

namespace {
constexpr int kLimit = static_cast<int>(Schedule::kSharedNotesLimit);
}

SharedNotesDialog::SharedNotesDialog(Schedule& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
  setObjectName("DIALOG_52");
  setWindowTitle("Shared Notes for File");
  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName("101");
  // Notes written elsewhere may end their lines with CR LF; the edit shows plain line breaks.
  QString text = QString::fromLatin1(doc.sharedNotes);
  text.replace("\r\n", "\n");
  edit_->setPlainText(text.left(kLimit));
  shown_ = edit_->toPlainText();
  connect(edit_, &QPlainTextEdit::textChanged, this, &SharedNotesDialog::Limit);

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("1");
  ok->setAutoDefault(false);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("2");
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edit_);
  layout->addLayout(buttons);
  resize(480, 360);
}

void SharedNotesDialog::Limit() {
  // Typing or pasting past the limit keeps the first 31999 characters.
  const QString text = edit_->toPlainText();
  if (text.size() <= kLimit) return;
  QSignalBlocker block(edit_);
  edit_->setPlainText(text.left(kLimit));
  edit_->moveCursor(QTextCursor::End);
}

void SharedNotesDialog::accept() {
  // Unchanged notes are left byte for byte as they were (their line ends included).
  const QString text = edit_->toPlainText();
  if (text != shown_) doc_.sharedNotes = text.toLatin1().toStdString();
  QDialog::accept();
}

void EditSharedNotes(Schedule& doc, QWidget* parent) {
  SharedNotesDialog dialog(doc, parent);
  dialog.exec();
}

}  // namespace qm::app
