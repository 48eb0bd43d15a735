// The application object `QMApp`: start-up (block window, main frame, setup), the message loop, and the
// guard that turns an exception escaping the loop into the "Exception" message and exit code -1.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "model/ui.h"

namespace qm::app {

class TMainDecFrameWin;

class QMApp : public QApplication {
  Q_OBJECT
 public:
  QMApp(int& argc, char** argv);
  ~QMApp() override;

  // Start-up in order: the block window, the frame with its status bar, tool bar, menu "MENU_3" and icon,
  // shown maximized; then the block window's setup with `commandLine`. Returns an exit status when the
  // setup ended the program.
  std::optional<int> Start(const std::string& commandLine);
  // Runs the message loop until the frame closes; rethrows an exception that escaped an event handler.
  int Run();

  TMainDecFrameWin* Frame() const { return frame_; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  TMainDecFrameWin* frame_ = nullptr;
  std::exception_ptr escaped_;
};

// Runs `run` and returns its result; an exception escaping it is shown as "Quillmarshal" with the caption
// "Exception" and gives -1.
int GuardedRun(Ui& ui, const std::function<int()>& run);

}  // namespace qm::app
