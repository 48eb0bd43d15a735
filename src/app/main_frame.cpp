/*
 * The program's main window, titled Quillmarshal, with Ready in its status bar.
 */
#include "main_frame.h"

#include <QStatusBar>

namespace qm::app {

TMainDecFrameWin::TMainDecFrameWin(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Quillmarshal");
  statusBar()->showMessage("Ready");
}

}  // namespace qm::app
