// The main frame of the desktop program.
#pragma once

#include <QMainWindow>

namespace qm::app {

class TMainDecFrameWin : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainDecFrameWin(QWidget* parent = nullptr);
};

}  // namespace qm::app
