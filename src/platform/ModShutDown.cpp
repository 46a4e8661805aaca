#include "platform/ModShutDown.h"

#include <QProcess>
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

QStringList commandFor(uint32_t flags) {
  const uint32_t action = flags & (kShutDown | kReboot | kPowerOff);
  if (action == kLogOff) {
    const QString session = qEnvironmentVariable("XDG_SESSION_ID");
    return session.isEmpty() ? QStringList{QStringLiteral("loginctl"), QStringLiteral("terminate-user"),
                                           qEnvironmentVariable("USER")}
                             : QStringList{QStringLiteral("loginctl"), QStringLiteral("terminate-session"), session};
  }
  QStringList command{QStringLiteral("systemctl"),
                      action == kReboot ? QStringLiteral("reboot") : QStringLiteral("poweroff")};
  if (flags & kForce) command << QStringLiteral("--ignore-inhibitors");
  return command;
}

}  // namespace

void ShutDownWindows(int16_t mode, bool forced, bool forceIfHung) {
  static constexpr std::array<uint32_t, 4> kByMode = {kLogOff, kShutDown, kReboot, kPowerOff};
  if (mode < 1 || mode > 4) return;
  uint32_t flags = kByMode[mode - 1];
  if (forced) flags += kForce;
  if (forceIfHung) flags += kForceIfHung;
  const QStringList command = commandFor(flags);
  if (g_recorder) {
    g_recorder(flags, command);
    return;
  }
  QProcess::startDetached(command.first(), command.mid(1));
}

void SetRecorder(std::function<void(uint32_t, const QStringList&)> recorder) { g_recorder = std::move(recorder); }

}  // namespace ModShutDown
