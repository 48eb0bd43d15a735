// What the rooms under the shell may do with the main frame: set its caption, rebuild its menu (the
// recent-files list changed), show a text on its status bar and drive the tool bar's month gauge.
#pragma once

#include <QString>

class QProgressBar;

namespace qm::app {

class FrameView {
 public:
  virtual ~FrameView() = default;
  // "Quillmarshal" alone for an empty text, otherwise "Quillmarshal - <text>".
  virtual void SetCaption(const QString& documentName) = 0;
  // Builds the current menu again.
  virtual void RefreshMenu() = 0;
  virtual void ShowStatus(const QString& text) = 0;
  virtual QProgressBar* MonthGaugeBar() const = 0;
};

}  // namespace qm::app
