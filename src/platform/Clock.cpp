#include "platform/Clock.h"

#include <optional>

namespace Clock {
namespace {
std::optional<QDateTime> g_fixed;
}

QDateTime Now() { return g_fixed ? *g_fixed : QDateTime::currentDateTime(); }
QDate Today() { return Now().date(); }
double Timer() { return Now().time().msecsSinceStartOfDay() / 1000.0; }

void Fix(const QDateTime& moment) { g_fixed = moment; }
void Advance(qint64 milliseconds) {
  if (g_fixed) g_fixed = g_fixed->addMSecs(milliseconds);
}
void Release() { g_fixed.reset(); }

}  // namespace Clock
