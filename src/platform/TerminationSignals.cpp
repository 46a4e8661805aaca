#include "platform/TerminationSignals.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace TerminationSignals {
namespace {

int g_pipe[2] = {-1, -1};  // [0] watched by the event loop, [1] written by the handler

struct Watch {
  QPointer<QSocketNotifier> notifier;
  std::function<void()> handling;
  int holds = 0;
  bool waiting = false;  // a signal came during a hold
  bool handled = false;
};
Watch g_watch;

// Only what is safe in a signal handler: one write, errno kept.
void onSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

bool catchSignals() {
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGHUP, &action, nullptr) == 0;
}

void drainPipe() {
  char bytes[64];
  while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

void deliver() {
  if (g_watch.handled || !g_watch.handling) return;
  if (g_watch.holds > 0) {
    g_watch.waiting = true;
    return;
  }
  g_watch.handled = true;
  g_watch.handling();
}

}  // namespace

void Handle(QObject* context, std::function<void()> handling) {
  static const bool caught = catchSignals();
  if (!caught) return;
  delete g_watch.notifier.data();
  g_watch.notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, context);
  QObject::connect(g_watch.notifier, &QSocketNotifier::activated, [] {
    drainPipe();
    deliver();
  });
  g_watch.handling = std::move(handling);
  g_watch.waiting = false;
  g_watch.handled = false;
}

Hold::Hold() { ++g_watch.holds; }

// The signal that waited is handled once the work that held it has returned to the event
// loop, never from inside it.
Hold::~Hold() {
  if (--g_watch.holds > 0 || !g_watch.waiting || !g_watch.notifier) return;
  g_watch.waiting = false;
  QTimer::singleShot(0, g_watch.notifier.data(), deliver);
}

}  // namespace TerminationSignals
