// Ending the program on SIGTERM and SIGHUP (a shutdown or a session logout) as an orderly quit, not a
// crash: the signal handler only writes a byte to a pipe; the event loop then runs the callback, which
// saves what must not be lost and leaves the loop.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace qm::app {

class SignalQuit : public QObject {
  Q_OBJECT
 public:
  // Installs the handlers for SIGTERM and SIGHUP; `onSignal` runs from the event loop once per signal.
  explicit SignalQuit(std::function<void()> onSignal, QObject* parent = nullptr);
  // Restores the handlers that were there before.
  ~SignalQuit() override;

 private:
  void Read();

  std::function<void()> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace qm::app
