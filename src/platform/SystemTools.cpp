/*
 * Starts an installed viewer or opens a folder through Shell, after giving a recorder, when set,
 * the chance to take the request and answer for it.
 */
#include "platform/SystemTools.h"

#include <QProcess>
#include <QStandardPaths>

#include "platform/Shell.h"

namespace SystemTools {
namespace {

SystemTools::Recorder g_recorder;

// System information viewers of the usual Linux desktops, the first one installed wins.
const QStringList kInfoTools = {QStringLiteral("hardinfo"), QStringLiteral("gnome-system-monitor"),
                                QStringLiteral("ksysguard"), QStringLiteral("xfce4-taskmanager")};

}  // namespace

bool ShowSystemInformation() {
  if (g_recorder) return g_recorder(QStringLiteral("sysinfo"), {});
  for (const QString& tool : kInfoTools) {
    const QString program = QStandardPaths::findExecutable(tool);
    // The first tool found decides the result: if it fails to start, the later ones are not tried.
    // Detached, it keeps running after the till closes.
    if (!program.isEmpty()) return QProcess::startDetached(program, {});
  }
  return false;
}

bool ExploreFolder(const QString& platformPath) {
  if (g_recorder) return g_recorder(QStringLiteral("explore"), platformPath);
  return Shell::Open(platformPath);
}

void SetRecorder(Recorder recorder) { g_recorder = std::move(recorder); }

}  // namespace SystemTools
