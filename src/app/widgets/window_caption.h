// Window captions that may be empty. The windowing platform replaces an empty caption with the program's
// name; a window whose caption is cleared (the toolbox after a pairing is picked, the pairing filter
// window after a number is clicked, a question asked without a caption) must show no caption instead.
#pragma once

#include <QString>

class QWidget;

namespace qm::app {

// The caption the platform shows for `text`: a single blank in place of an empty text.
QString ShownCaption(const QString& text);
// Sets the caption of `window` (a top-level widget) to `text`, empty included.
void SetCaption(QWidget& window, const QString& text);
// Whether the caption of `window` reads as empty.
bool CaptionEmpty(const QWidget& window);

}  // namespace qm::app
