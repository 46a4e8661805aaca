#include "platform/SystemTime.h"

#include <ctime>

namespace SystemTime {
namespace {
std::function<bool(const QDateTime&)> g_recorder;
}  // namespace

bool Set(const QDateTime& moment) {
  if (g_recorder) return g_recorder(moment);
  const qint64 ms = moment.toMSecsSinceEpoch();
  const timespec now{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  return ::clock_settime(CLOCK_REALTIME, &now) == 0;
}

void SetRecorder(std::function<bool(const QDateTime&)> recorder) { g_recorder = std::move(recorder); }

}  // namespace SystemTime
