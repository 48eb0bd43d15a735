/*
 * Turns SIGTERM and SIGHUP into a callback run on the event loop. The handler writes the signal
 * number into one end of a shared socket pair; a socket notifier on the other end wakes Read,
 * which drains the bytes and calls the callback.
 */
#include "app/shell/signal_quit.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

namespace qm::app {

namespace {

// Shared by all instances: the pair is created only once.
int pipeEnds[2] = {-1, -1};
struct sigaction previousTerm {};
struct sigaction previousHup {};

void OnSignal(int signal) {
  const char byte = static_cast<char>(signal);
  // Nothing else is safe here; a full pipe already holds a pending quit.
  (void)!::write(pipeEnds[0], &byte, 1);
}

}  // namespace

SignalQuit::SignalQuit(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (pipeEnds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0) return;
  ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
  ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
  notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SignalQuit::Read);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART makes system calls interrupted by the signal resume.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &previousTerm);
  sigaction(SIGHUP, &action, &previousHup);
}

SignalQuit::~SignalQuit() {
  if (notifier_ == nullptr) return;
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGHUP, &previousHup, nullptr);
}

void SignalQuit::Read() {
  char bytes[16];
  // Drains every pending byte, so several signals arriving before the loop runs give a single
  // callback.
  while (::read(pipeEnds[1], bytes, sizeof bytes) > 0) {
  }
  if (onSignal_) onSignal_();
}

}  // namespace qm::app
