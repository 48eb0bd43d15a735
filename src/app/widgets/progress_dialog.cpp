#include "app/widgets/progress_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "app/widgets/dialog_kit.h"

namespace qm::app {

TProgressDialog::TProgressDialog(QWidget* owner, std::string_view caption, int32_t total)
    // Not a child of the owner: disabling the owner would disable the dialog with it.
    : QDialog(nullptr), owner_(owner), total_(total) {
  setObjectName("23001");
  setWindowTitle(caption.empty() ? QStringLiteral("Progress") : Latin1(caption));
  auto* layout = new QVBoxLayout(this);
  line_ = MakeStatic(this, 23002, QString());
  line_->setAlignment(Qt::AlignCenter);
  layout->addWidget(line_);
  gauge_ = new QProgressBar(this);
  gauge_->setObjectName("23003");
  gauge_->setRange(0, 100);
  gauge_->setValue(0);
  gauge_->setFormat("%p%");
  layout->addWidget(gauge_);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("2");
  cancel->hide();
  layout->addWidget(cancel);
  resize(360, 110);
  if (owner_) {
    owner_->setEnabled(false);
    move(owner_->window()->geometry().center() - rect().center());
    // Kept above its owner by the window manager, as a dialog of that window.
    winId();
    if (windowHandle() != nullptr && owner_->window()->windowHandle() != nullptr) {
      windowHandle()->setTransientParent(owner_->window()->windowHandle());
    }
  }
  show();
  QCoreApplication::processEvents();
}

void TProgressDialog::reject() {
  // No Cancel: Esc and the close box leave the import running and the dialog shown.
}

void TProgressDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
}

TProgressDialog::~TProgressDialog() {
  if (owner_) owner_->setEnabled(true);
}

void TProgressDialog::SetRange(int32_t total) {
  total_ = total;
}

void TProgressDialog::SetValue(int32_t value) {
  int percent = 0;
  if (total_ > 0) {
    const double p = value * 100.5 / total_;
    percent = p >= 100 ? 100 : (p <= 0 ? 0 : static_cast<int>(p));
  }
  gauge_->setValue(percent);
  QCoreApplication::processEvents();
}

void TProgressDialog::SetText(std::string_view text) {
  line_->setText(Latin1(text));
  QCoreApplication::processEvents();
}

QtProgress::QtProgress(QWidget* owner, std::string_view caption, int32_t total)
    : dialog_(owner, caption, total) {}

void QtProgress::SetText(int line, std::string_view text) {
  if (line == 0) dialog_.SetText(text);
}

}  // namespace qm::app
