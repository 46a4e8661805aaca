#include "platform/Process.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <cstdlib>

#include "platform/InstanceLock.h"
#include "platform/KeyHold.h"

namespace Process {
namespace {
std::function<void(const ProcessEnded&)> g_recorder;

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
    QProcess::startDetached(executable, QCoreApplication::arguments().mid(1));
  }
  finish({0, true, executable});
}

void End(int exitCode) {
  // No window will take what the keyboard has sent and the till has not given yet.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) RefuseKeysNotGiven();
  finish({exitCode, false, {}});
}

}  // namespace Process
