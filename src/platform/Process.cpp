#include "platform/Process.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdlib>

namespace Process {
namespace {
std::function<void(const ProcessEnded&)> g_recorder;

[[noreturn]] void finish(const ProcessEnded& request) {
  if (g_recorder) {
    g_recorder(request);
    throw request;
  }
  std::quick_exit(request.exitCode);
}
}  // namespace

void SetRecorder(std::function<void(const ProcessEnded&)> recorder) { g_recorder = std::move(recorder); }

void RestartWith(const QString& executable) {
  if (!g_recorder) QProcess::startDetached(executable, QCoreApplication::arguments().mid(1));
  finish({0, true, executable});
}

void End(int exitCode) { finish({exitCode, false, {}}); }

}  // namespace Process
