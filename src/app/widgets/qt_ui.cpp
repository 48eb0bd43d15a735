/*
 * Implements the model's Ui port with Qt widgets. Ask and Message map the port's icon and button
 * sets onto a QMessageBox, run it modally over the owner's top-level window and translate the
 * pressed button back into a Ui::Answer. Lists go to ListDialog and progress to QtProgress.
 * Repaint notes go to the optional callback. Captions pass through ShownCaption, so an empty
 * caption shows as blank.
 */
#include "app/widgets/qt_ui.h"

#include <QApplication>
#include <QMessageBox>

#include "app/widgets/dialog_kit.h"
#include "app/widgets/list_dialog.h"
#include "app/widgets/progress_dialog.h"
#include "app/widgets/window_caption.h"

namespace qm::app {

namespace {

QMessageBox::Icon BoxIcon(Ui::Icon icon) {
  switch (icon) {
    case Ui::Icon::None:
      return QMessageBox::NoIcon;
    case Ui::Icon::Info:
      return QMessageBox::Information;
    case Ui::Icon::Question:
      return QMessageBox::Question;
    case Ui::Icon::Warning:
      return QMessageBox::Warning;
    case Ui::Icon::Error:
    // Error and Stop both show the critical icon.
    case Ui::Icon::Stop:
      return QMessageBox::Critical;
  }
  // Reached only for a value outside the enumerators, since every listed case returns.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(Ui::Buttons buttons) {
  switch (buttons) {
    case Ui::Buttons::Ok:
      return QMessageBox::Ok;
    case Ui::Buttons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case Ui::Buttons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case Ui::Buttons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Ui::Buttons::RetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
  }
  // Reached only for a value outside the enumerators; such a set shows OK alone.
  return QMessageBox::Ok;
}

}  // namespace

QtUi::QtUi(QWidget* owner, std::function<void(const ChangeNote&)> changed)
    : owner_(owner), changed_(std::move(changed)) {}

QWidget* QtUi::Parent() const {
  // QPointer reads as null once the owner is destroyed, so boxes then open without a parent.
  return owner_ ? owner_->window() : nullptr;
}

Ui::Answer QtUi::Ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) {
  QMessageBox box(BoxIcon(icon), ShownCaption(Latin1(caption)), Latin1(text), BoxButtons(buttons), Parent());
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Retry:
      return Answer::Retry;
    default:
      // Closing the box without a button is its "leave things unchanged" answer.
      return FitAnswer(buttons, Answer::Cancel);
  }
}

void QtUi::Message(std::string_view text, std::string_view caption, Icon icon) {
  QMessageBox box(BoxIcon(icon), ShownCaption(Latin1(caption)), Latin1(text), QMessageBox::Ok, Parent());
  box.exec();
}

void QtUi::Beep() {
  QApplication::beep();
}

void QtUi::ShowList(std::string_view text, std::string_view caption) {
  ListDialog dialog(text, caption, Parent());
  dialog.exec();
}

std::unique_ptr<Ui::Progress> QtUi::BeginProgress(std::string_view caption, int32_t total) {
  // The dialog lives inside the returned object. It shows and disables the owner right away, and
  // destroying the object re-enables the owner.
  return std::make_unique<QtProgress>(Parent(), caption, total);
}

void QtUi::Changed(const ChangeNote& note) {
  // An empty callback turns change notes into no-ops.
  if (changed_) changed_(note);
}

}  // namespace qm::app
