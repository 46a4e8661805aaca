/*
 * Maps a platform path to a local one and launches it detached, so the program outlives the till;
 * a recorder, when set, gets the unmapped path instead.
 */
#include "platform/Companion.h"

#include <QProcess>

#include "platform/PathMapper.h"

namespace Companion {
namespace {
std::function<bool(const QString&, const QStringList&)> g_recorder;
}  // namespace

bool Start(const QString& platformPath, const QStringList& arguments) {
  if (g_recorder) return g_recorder(platformPath, arguments);
  return QProcess::startDetached(PathMapper::ToLocal(platformPath), arguments);
}

void SetRecorder(std::function<bool(const QString&, const QStringList&)> recorder) {
  g_recorder = std::move(recorder);
}

}  // namespace Companion
