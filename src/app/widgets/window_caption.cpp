/*
 * Keeps empty captions empty on screen by substituting a single blank. A title made only of blanks
 * counts as empty.
 */
#include "app/widgets/window_caption.h"

#include <QWidget>

namespace qm::app {

QString ShownCaption(const QString& text) {
  return text.isEmpty() ? QStringLiteral(" ") : text;
}

void SetCaption(QWidget& window, const QString& text) {
  window.setWindowTitle(ShownCaption(text));
}

bool CaptionEmpty(const QWidget& window) {
  return window.windowTitle().trimmed().isEmpty();
}

}  // namespace qm::app
