// Driving dialogs offscreen: finding controls by their numeric ids, and acting on a modal dialog that the
// code under test opens (exec) once it shows.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace qm::app::test {

// The control `id` of `parent`, or nullptr.
template <typename T = QWidget>
T* Control(QWidget* parent, int id) {
  return parent->findChild<T*>(QString::number(id));
}

// Clicks button `id` of `parent`; false when there is no such button.
inline bool Click(QWidget* parent, int id) {
  auto* button = Control<QAbstractButton>(parent, id);
  if (button == nullptr) return false;
  button->click();
  return true;
}

// Runs `act` on the visible top-level widget named `name` as soon as it shows (checked from the event loop
// the modal dialog runs). Gives up after a few hundred looks so that a dialog that never opens cannot reach
// into a later test.
inline void WhenShown(const QString& name, std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  auto looks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, name, act, looks] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->objectName() == name) {
        timer->stop();
        timer->deleteLater();
        act(w);
        return;
      }
    }
    if (++*looks > 400) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
}

}  // namespace qm::app::test
