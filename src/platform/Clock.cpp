#include "platform/Clock.h"

#include <limits>
#include <optional>

namespace Clock {
namespace {
std::optional<QDateTime> g_fixed;

// The local time of day at the start of the last whole second converted. A line of a sale
// asks for the time several times within a second, and every conversion reads the
// system's zone again; an offset only ever changes on a whole second.
struct LocalSecond {
  qint64 utcSecond = std::numeric_limits<qint64>::min();
  int msecsOfDay = 0;
};
thread_local LocalSecond g_lastSecond;
}  // namespace

QDateTime Now() { return g_fixed ? *g_fixed : QDateTime::currentDateTime(); }
QDate Today() { return Now().date(); }

QTime TimeOfDay() {
  if (g_fixed) return g_fixed->time();
  const qint64 utcMs = QDateTime::currentMSecsSinceEpoch();
  const qint64 second = utcMs / 1000;
  if (second != g_lastSecond.utcSecond)
    g_lastSecond = {second, QDateTime::fromMSecsSinceEpoch(second * 1000).time().msecsSinceStartOfDay()};
  return QTime::fromMSecsSinceStartOfDay(g_lastSecond.msecsOfDay + int(utcMs % 1000));
}

double Timer() { return TimeOfDay().msecsSinceStartOfDay() / 1000.0; }

void Fix(const QDateTime& moment) { g_fixed = moment; }
void Advance(qint64 milliseconds) {
  if (g_fixed) g_fixed = g_fixed->addMSecs(milliseconds);
}
void Release() { g_fixed.reset(); }

}  // namespace Clock
