#include "platform/Process.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <cstdlib>

#include "platform/InstanceLock.h"
#include "platform/KeyHold.h"
#include "platform/KeyboardHandover.h"

namespace Process {
namespace {
std::function<void(const ProcessEnded&)> g_recorder;

// How long the old run waits for the new one to take the keyboard: a start that stops at a
// question, or a window manager that keeps the keyboard from it, does not keep it for ever.
constexpr int kNewRunPatience = 60000;  // ms

// The new run starts with this run's arguments; this one's windows stay up, refusing what is
// typed to them with the error sound, until the new run's sales window has the keyboard.
void startTheNewRun(const QString& executable) {
  KeyboardHandover::Offer offer;
  QProcess next;
  next.setProgram(executable);
  next.setArguments(QCoreApplication::arguments().mid(1));
  next.setProcessEnvironment(offer.Environment());
  qint64 pid = 0;
  if (!next.startDetached(&pid)) return;
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) offer.AwaitTheNewRun(pid, kNewRunPatience);
}

[[noreturn]] void finish(const ProcessEnded& request) {
  if (g_recorder) {
    g_recorder(request);
    throw request;
  }
  InstanceLock::Release();  // quick_exit runs no destructor
  std::quick_exit(request.exitCode);
}
}  // namespace

void SetRecorder(std::function<void(const ProcessEnded&)> recorder) { g_recorder = std::move(recorder); }

void RestartWith(const QString& executable) {
  if (!g_recorder) {
    InstanceLock::Release();  // the new run takes the data folder over
    startTheNewRun(executable);
  }
  finish({0, true, executable});
}

void End(int exitCode) {
  // No window will take what the keyboard has sent and the till has not given yet.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) RefuseKeysNotGiven();
  finish({exitCode, false, {}});
}

}  // namespace Process
