#include "app/shell/qm_app.h"

#include <QScreen>

#include "app/shell/main_frame.h"
#include "app/shell/qm_win.h"
#include "app/shell/signal_quit.h"

namespace qm::app {

QMApp::QMApp(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("Quillmarshal");
  setApplicationVersion(QM_VERSION);
}

QMApp::~QMApp() {
  delete frame_;
}

std::optional<int> QMApp::Start(const std::string& commandLine) {
  auto* client = new TqmWin();
  frame_ = new TMainDecFrameWin(client);
  frame_->setAttribute(Qt::WA_DeleteOnClose, false);
  // Without a window manager (a bare X server) "maximized" means nothing: start at the full screen size.
  if (QScreen* screen = frame_->screen()) frame_->setGeometry(screen->availableGeometry());
  frame_->showMaximized();
  // SIGTERM and SIGHUP (shutdown, logout) end the program in order: the ".BAK" copy of a modified
  // schedule, then the loop ends and the trace log gets its termination line as on a normal exit.
  new SignalQuit(
      [this] {
        if (frame_ != nullptr && frame_->Client() != nullptr) frame_->Client()->SaveBakBeforeQuit();
        exit(0);
      },
      this);
  return client->Setup(commandLine);
}

int QMApp::Run() {
  const int status = exec();
  if (escaped_) {
    std::exception_ptr e = escaped_;
    escaped_ = nullptr;
    std::rethrow_exception(e);
  }
  return status;
}

bool QMApp::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // An exception must not unwind through Qt's event dispatch: keep it, leave the loop and let Run()
    // rethrow it to the program entry.
    if (!escaped_) escaped_ = std::current_exception();
    exit(-1);
    return false;
  }
}

int GuardedRun(Ui& ui, const std::function<int()>& run) {
  try {
    return run();
  } catch (...) {
    ui.Message("Quillmarshal", "Exception", Ui::Icon::Stop);
    return -1;
  }
}

}  // namespace qm::app
