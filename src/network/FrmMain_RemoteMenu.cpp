// The network items of the sales window: remote control of the stations from the
// master, cloning another station's settings, and the reconnection popup of a station
// that lost its master.
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTimer>

#include "core/DataFiles.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kOtherStation = 11;        // "Otra PC..."
constexpr qint64 kAnswerWaitMs = 15000;  // how long the other station has to write its settings
constexpr int kLookUpMs = 100;

// The settings file another station writes on "SettnReq", in its shared program folder.
QString settingsFileOf(const QString& station) { return u"\\\\"_s + station + u"\\Vendal\\Settings.dbp"_s; }

// Looks for the file again and again until it is there or the time is up, measured on
// the clock over the whole wait. Meanwhile neither the user nor the network reaches the
// till; only timers tick.
bool waitForFile(const QString& file) {
  const QDateTime asked = Clock::Now();
  QTimer wakeUp;
  wakeUp.start(kLookUpMs);
  while (!QFileInfo::exists(PathMapper::ToLocal(file))) {
    if (asked.msecsTo(Clock::Now()) > kAnswerWaitMs) return false;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// Every pair of the file's line ("key=value|") into this station's store. A piece
// without a key (a value that held "|" splits its pair) or cut short at the end stores
// nothing. False when the file cannot be read.
bool importSettings(const QString& file) {
  QString line;
  try {
    line = TextFile::FirstLineOf(TextFile::ReadAll(file));
  } catch (const VbError&) {
    return false;
  }
  QStringList pieces = line.split(u'|');
  pieces.removeLast();
  for (const QString& piece : pieces) {
    const qsizetype eq = piece.indexOf(u'=');
    if (eq > 0) ResumeNext([&] { MODULE1::SaveSett(piece.left(eq), piece.mid(eq + 1)); });
  }
  return true;
}

}  // namespace

void FrmMain::mnuRemote_Click(int Index) {
  static const QHash<int, QString> kWords = {
      {0, u"ExecZ1"_s}, {1, u"ListRefr"_s}, {2, u"UpdatExe"_s}, {5, u"CloseVdl"_s}, {6, u"CloseSys"_s}};
  if (kWords.contains(Index)) CommandToNet(kWords.value(Index));
}

void FrmMain::mnuClon_Click(int Index) {
  const QString station =
      Index == kOtherStation
          ? Prompt::InputBox(u"Introduzca el nombre de la PC desde donde desea clonar las Opciones."_s)
          : mnuClon.at(Index)->text().replace(u"&&"_s, u"&"_s);
  if (station.isEmpty()) return;
  if (Prompt::MsgBox(u"ADVERTENCIA: Esta operación puede provocar que Vendal funcione incorrectamente o quede fuera "
                     u"de servicio. Está Ud. seguro de que desea continuar?"_s,
                     vbYesNo + vbDefaultButton2 + vbExclamation) != vbYes)
    return;
  CommandToNet(u"SettnReq"_s, station);
  // The request leaves now: the wait below serves no socket.
  for (QTcpSocket* link : TcpNet)
    if (link) link->flush();
  const QString file = settingsFileOf(station);
  setCursor(Qt::WaitCursor);
  const bool arrived = waitForFile(file);
  unsetCursor();
  // A file that cannot be read is no answer either: nothing is said to have worked.
  if (!arrived || !importSettings(file)) {
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(station.toUpper() + u" no responde. Asegúrese de que esté encendida y que Vendal se esté "
                                       u"ejecutando en esa máquina."_s,
                   vbCritical);
    return;
  }
  Prompt::MsgBox(u"Esta operación se ha realizado exitosamente. Vendal se reiniciará con la nueva configuración."_s,
                 vbInformation);
  MODULE1::Restart_App();
}

void FrmMain::mnuRetrayConnect_Click() {
  if (MODULE1::PingMaster() && MasterFolderReachable()) MODULE1::Restart_App();
  Prompt::MsgBox(u"La conexión de red aún no está disponible"_s, vbCritical);
}
