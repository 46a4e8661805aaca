#pragma once
#include <QObject>
#include <functional>

// SIGTERM and SIGHUP (the machine shutting down, the session ending, a service manager
// stopping the till) become an event of the till's event loop, so that the till closes
// in order instead of being cut off. The signal handler itself only writes a byte to a
// pipe that the event loop watches.
namespace TerminationSignals {

// From now on SIGTERM and SIGHUP run `handling` on the event loop, once: a signal that
// comes while it runs finds the close already under way. A later call replaces the
// handling (and its `context`, whose end ends it).
void Handle(QObject* context, std::function<void()> handling);

// While a Hold lives (work that must not be cut half-way, such as the posting of a
// sale), a signal's handling waits for its end.
class Hold {
 public:
  Hold();
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};

}  // namespace TerminationSignals
