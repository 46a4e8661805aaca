/*
 * Waits in a local event loop until a single-shot timer ends it, unless an installed recorder
 * takes the seconds and skips the wait.
 */
#include "platform/Pause.h"

#include <QEventLoop>
#include <QTimer>

namespace Pause {
namespace {
std::function<void(int)> g_recorder;
}  // namespace

void Seconds(int seconds) {
  if (g_recorder) {
    g_recorder(seconds);
    return;
  }
  QEventLoop wait;
  QTimer::singleShot(seconds * 1000, &wait, &QEventLoop::quit);
  wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void SetRecorder(std::function<void(int)> recorder) { g_recorder = std::move(recorder); }

}  // namespace Pause
