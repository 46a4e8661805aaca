#include "platform/CommandLine.h"

#include <QProcess>
#include <QStringList>

#include "platform/PathMapper.h"

namespace CommandLine {
namespace {
std::function<bool(const QString&)> g_recorder;
}  // namespace

// A program cannot be asked here to start minimised: its window is left to the window
// manager, and the caller takes the focus back afterwards.
bool StartMinimized(const QString& commandLine) {
  if (g_recorder) return g_recorder(commandLine);
  QStringList words = QProcess::splitCommand(commandLine);
  if (words.isEmpty()) return false;
  const QString program = words.takeFirst();
  const bool platformPath = program.contains(QLatin1Char('\\')) || program.contains(QLatin1Char(':'));
  return QProcess::startDetached(platformPath ? PathMapper::ToLocal(program) : program, words);
}

void SetRecorder(std::function<bool(const QString&)> recorder) { g_recorder = std::move(recorder); }

}  // namespace CommandLine
