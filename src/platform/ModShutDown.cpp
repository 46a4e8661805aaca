/*
 * Turns a numbered exit mode into a flag word, and that into a method call on logind over the
 * system bus. ShutDownWindows() builds the flags, callFor() picks the method from them, and the
 * result goes either to the recorder or to callLoginManager(), never to both.
 */
#include "platform/ModShutDown.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDebug>
#include <array>

namespace ModShutDown {
namespace {

constexpr uint32_t kLogOff = 0;
constexpr uint32_t kShutDown = 1;
constexpr uint32_t kReboot = 2;
constexpr uint32_t kForce = 4;
constexpr uint32_t kPowerOff = 8;
constexpr uint32_t kForceIfHung = 16;

std::function<void(uint32_t, const QStringList&)> g_recorder;

// The login manager's method and its arguments. "false" is its "interactive" argument:
// no password is asked for, and an inhibitor held by another program is respected.
QStringList callFor(uint32_t flags) {
  // Drops the 4 and 16 bits, which do not affect the method chosen. Mode 3 with both options gives
  // 2 + 4 + 16 = 22, and 22 & 11 leaves 2, a reboot. Logging off is 0, so it shows as no action
  // bit left.
  const uint32_t action = flags & (kShutDown | kReboot | kPowerOff);
  if (action == kLogOff) return {QStringLiteral("TerminateSession"), qEnvironmentVariable("XDG_SESSION_ID")};
  return {action == kReboot ? QStringLiteral("Reboot") : QStringLiteral("PowerOff"), QStringLiteral("false")};
}

void callLoginManager(const QStringList& call) {
  QDBusInterface manager(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                         QStringLiteral("org.freedesktop.login1.Manager"), QDBusConnection::systemBus());
  // D-Bus arguments are typed, so a real boolean is sent here; only the recorder sees the text
  // "false".
  const QDBusMessage reply = call.first() == QLatin1String("TerminateSession")
                                 ? manager.call(call.first(), call.value(1))
                                 : manager.call(call.first(), false);
  if (reply.type() == QDBusMessage::ErrorMessage)
    qWarning().noquote() << "the login manager refused" << call.first() << ":" << reply.errorMessage();
}

}  // namespace

void ShutDownWindows(int16_t mode, bool forced, bool forceIfHung) {
  static constexpr std::array<uint32_t, 4> kByMode = {kLogOff, kShutDown, kReboot, kPowerOff};
  // Must precede the lookup, which indexes four entries by mode - 1.
  if (mode < 1 || mode > 4) return;
  uint32_t flags = kByMode[mode - 1];
  if (forced) flags += kForce;
  if (forceIfHung) flags += kForceIfHung;
  const QStringList call = callFor(flags);
  if (g_recorder) {
    g_recorder(flags, call);
    return;
  }
  callLoginManager(call);
}

void SetRecorder(std::function<void(uint32_t, const QStringList&)> recorder) { g_recorder = std::move(recorder); }

}  // namespace ModShutDown
