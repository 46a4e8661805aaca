/*
 * Translates a till path to a local one and hands it to the desktop as a file URL, unless a
 * recorder is set and answers instead.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/PathMapper.h"

namespace Shell {
namespace {
std::function<bool(const QString&)> g_recorder;
}  // namespace

bool Open(const QString& platformPath) {
  if (g_recorder) return g_recorder(platformPath);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(PathMapper::ToLocal(platformPath)));
}

void SetRecorder(std::function<bool(const QString&)> recorder) { g_recorder = std::move(recorder); }

}  // namespace Shell
