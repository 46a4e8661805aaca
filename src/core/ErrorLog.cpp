#include "core/ErrorLog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

#include "core/DateText.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/KeyHold.h"
#include "platform/PathMapper.h"
#include "platform/Process.h"

NetSocketHooks TcpNetHooks;

namespace {

void closeNetSockets() {
  if (!TcpNetHooks.close) return;
  if (M1.StationMode != 1) {
    ResumeNext([] { TcpNetHooks.close(0); });
    return;
  }
  const int highest = TcpNetHooks.highestIndex ? TcpNetHooks.highestIndex() : 0;
  for (int i = 0; i <= highest; ++i) ResumeNext([i] { TcpNetHooks.close(i); });
}

// The executable started again: the one kept in the data folder when there is one,
// else the running program itself.
QString executableToStart() {
  const QString inDataFolder = PathMapper::ToLocal(M1.DataPath + QStringLiteral("vendal"));
  const QFileInfo info(inDataFolder);
  if (info.isFile() && info.isExecutable()) return inDataFolder;
  return QCoreApplication::applicationFilePath();
}

}  // namespace

namespace MODULE1 {

void WriteAppLog(int errorNumber, const QString& place) {
  if (GetSett(QStringLiteral("LogErrors"), QStringLiteral("No")) != QLatin1String("Si")) return;
  const QDateTime now = Clock::Now();
  const QString line = DateTextShort(now) + QLatin1Char(' ') + Vb::Format(now, QStringLiteral("hh:mm")) +
                       QLatin1Char('-') + StandardErrorText(errorNumber) + QLatin1Char(':') + place;
  TextFile::TextWriter log(M1.DataPath + QStringLiteral("AppVendal.log"), TextFile::TextWriter::Append);
  log.Print(line);
}

void Restart_App() {
  const bool windows = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (windows) QApplication::setOverrideCursor(Qt::WaitCursor);
  closeNetSockets();
  ResumeNext([] { WriteAppLog(0, QStringLiteral("Restart_vendal")); });
  ResumeNext([] { OpenFiles::CloseAll(); });
  // The message loop runs once with the keys held: a key typed before the restart dies with
  // this run, and is refused with the error sound rather than lost without one.
  if (windows)
    ResumeNext(RefuseKeysNotGiven);
  else
    ResumeNext([] { QCoreApplication::processEvents(); });
  Process::RestartWith(executableToStart());
}

}  // namespace MODULE1
