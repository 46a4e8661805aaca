/*
 * Sets the clock through a D-Bus call on the system bus, or passes the moment to a recorder when
 * one is set. The service's error text is kept between calls, so the refusal message can be built
 * after a failed attempt.
 */
#include "platform/SystemTime.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>

#include "platform/Prompt.h"

namespace SystemTime {
namespace {

std::function<bool(const QDateTime&)> g_recorder;
QString g_refusal;  // the system's reason for the last refusal

// The moment goes out in microseconds: 1,500 ms after the epoch is sent as 1,500,000. Only an
// error reply counts as a refusal.
bool setThroughTimeService(const QDateTime& moment) {
  QDBusInterface timedate(QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
                          QStringLiteral("org.freedesktop.timedate1"), QDBusConnection::systemBus());
  // Microseconds since the epoch, absolute (not relative), not interactive.
  const QDBusMessage reply = timedate.call(QStringLiteral("SetTime"), qint64(moment.toMSecsSinceEpoch()) * 1000, false, false);
  if (reply.type() != QDBusMessage::ErrorMessage) return true;
  g_refusal = reply.errorMessage();
  return false;
}

}  // namespace

bool Set(const QDateTime& moment) {
  // Cleared before each attempt, so that a recorder's refusal does not show the reason of an
  // earlier one.
  g_refusal.clear();
  if (g_recorder) return g_recorder(moment);
  return setThroughTimeService(moment);
}

bool SetOrTell(const QDateTime& moment) {
  if (Set(moment)) return true;
  Prompt::MsgBox(RefusalText(), vbExclamation | vbOKOnly);
  return false;
}

QString RefusalText() {
  QString text = QStringLiteral("El sistema no permitió poner en hora la computadora.");
  if (!g_refusal.isEmpty()) text += QStringLiteral("\n(%1)").arg(g_refusal);
  return text;
}

void SetRecorder(std::function<bool(const QDateTime&)> recorder) { g_recorder = std::move(recorder); }

}  // namespace SystemTime
