#pragma once
#include <QLocalServer>
#include <QProcessEnvironment>

// A restart leaves no moment in which a key reaches no till. The run that starts the program
// again offers the keyboard to the new run and keeps its windows up, refusing every key typed
// to them with the error sound, until a window of the new run has the keyboard (its sales
// window, or a window its start stops at, as the printer's connection); the new run says so
// through a local socket named in its environment.
namespace KeyboardHandover {

// The old run's side.
class Offer {
 public:
  Offer();
  Offer(const Offer&) = delete;
  Offer& operator=(const Offer&) = delete;

  // The environment the new run starts with: this one, naming the offer.
  QProcessEnvironment Environment() const;
  // Until the new run, process `pid`, has taken the keyboard, has ended, or `patience` (ms)
  // has passed, each key press typed to this run's windows is refused with the error sound.
  // No timer's work runs meanwhile: this run's files are closed.
  void AwaitTheNewRun(qint64 pid, int patience);

 private:
  QLocalServer server_;
};

// The new run's side: a window of it has the keyboard, the old run may go. Said once: by
// itself as soon as a window of this run gets the keyboard, or here (a start that ends with
// the keyboard kept from the sales window).
void Taken();
// The process of the run that offered this one the keyboard, until it has been taken; 0
// when none. Its windows are the till's as well: this run's take the keyboard from them.
qint64 RunBefore();

}  // namespace KeyboardHandover
