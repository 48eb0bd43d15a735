#include "app/edit/shared_notes_dialog.h"

#include "app/widgets/dialog_kit.h"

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

  QHBoxLayout* buttons = OkCancelButtons(this, OkButton::NotDefault);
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
  if (text != shown_) doc_.sharedNotes = Latin1Bytes(text);
  QDialog::accept();
}

void EditSharedNotes(Schedule& doc, QWidget* parent) {
  SharedNotesDialog dialog(doc, parent);
  dialog.exec();
}

}  // namespace qm::app
