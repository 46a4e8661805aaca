// The sales window's links to the other stations: sending records, the master's
// listener and registry, the slave's link to the master, its re-dialling, and the check
// that falls a station back to its local files when the master is gone.
#include <QApplication>
#include <QDir>
#include <QHostAddress>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/DataFiles.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Sounds.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "network/NetCommand.h"
#include "network/NetDispatcher.h"
#include "network/NetMonitorProgram.h"
#include "network/NetPictures.h"
#include "network/NetSockets.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "printing/FrmPriceLU.h"

namespace {

constexpr quint16 kMasterPort = 2002;
constexpr quint16 kSecondMasterPort = 2003;  // when another program holds 2002
constexpr int kRedialMs = 1000;
constexpr int kWatchMs = 5000;
constexpr int kMostMasterPicture = 10;
constexpr int kSlaveDownPicture = 11;
constexpr int kSlaveUpPicture = 12;
constexpr int kConnectionReset = 10054;
constexpr int kConnectionRefused = 10061;
constexpr int kRegisterWithinMs = 5000;   // a station registers as soon as its link is up
constexpr int kResumeAcceptingMs = 1000;  // after the system ran short of descriptors
const char* const kTag = "Tag";             // the name a station registered with
const char* const kEntry = "NetEntry";      // the registry entry its registration made
const char* const kPending = "NetPending";  // the unterminated rest of what a link received

void send(QTcpSocket* link, const QByteArray& record) {
  if (link && link->state() == QAbstractSocket::ConnectedState) link->write(record);
}

bool registered(const QTcpSocket* link) { return link->property(kEntry).isValid(); }

}  // namespace

void FrmMain::CommandToNet(const QString& Comm, const QVariant& Param, const QString& Exclude) {
  const QByteArray record = Ansi::encode(NetCommand::Record(Comm, M1.StationName, Param.toString()));
  if (M1.StationMode != 1) {
    send(TcpNet.value(0), record);
    return;
  }
  for (int i = 1; i < TcpNet.size(); ++i)
    if (TcpNet[i] && TcpNet[i]->property(kTag).toString() != Exclude) send(TcpNet[i], record);
}

void FrmMain::OpenNetwork() {
  connect(tmrCheckNet, &QTimer::timeout, this,
          [this] { NetSockets::HandleEvent(QStringLiteral("tmrCheckNet"), [this] { tmrCheckNet_Timer(); }); });
  connect(TmrReconnect, &QTimer::timeout, this,
          [this] { NetSockets::HandleEvent(QStringLiteral("TmrReconnect"), [this] { TmrReconnect_Timer(); }); });
  connect(TcpNetListener, &QTcpServer::newConnection, this,
          [this] { NetSockets::HandleEvent(QStringLiteral("TcpNet_ConnectionRequest"), [this] { TcpNet_ConnectionRequest(0); }); });
  connect(TcpNetListener, &QTcpServer::acceptError, this, [this] { resumeAcceptingSoon(); });
  watchLink(0);
  if (M1.StationMode != 1) {
    dialMaster();
    return;
  }
  if (TcpNetListener->isListening()) return;  // opened again: the stations reach it already
  // Requests that arrive together wait in the queue rather than being dropped and retried
  // a second or more later.
  TcpNetListener->setListenBacklogSize(NetSockets::MostStationLinks());
  if (!TcpNetListener->listen(NetSockets::BindAddress(), kMasterPort) &&
      !TcpNetListener->listen(NetSockets::BindAddress(), kSecondMasterPort))
    Prompt::MsgBox(QStringLiteral("Esta estación no puede recibir a las demás estaciones de la red: los puertos %1 y %2 "
                                  "no están disponibles (%3).")
                       .arg(kMasterPort).arg(kSecondMasterPort).arg(TcpNetListener->errorString()),
                   vbExclamation | vbOKOnly);
}

// The element's events reach the window's handlers, as the socket array's events do.
void FrmMain::watchLink(int Index) {
  QTcpSocket* link = TcpNet[Index];
  connect(link, &QTcpSocket::connected, this,
          [this, Index] { NetSockets::HandleEvent(QStringLiteral("TcpNet_Connect"), [&] { TcpNet_Connect(Index); }); });
  connect(link, &QTcpSocket::readyRead, this,
          [this, Index] { NetSockets::HandleEvent(QStringLiteral("TcpNet_DataArrival"), [&] { TcpNet_DataArrival(Index); }); });
  connect(link, &QTcpSocket::disconnected, this,
          [this, Index] { NetSockets::HandleEvent(QStringLiteral("TcpNet_Close"), [&] { TcpNet_Close(Index); }); });
  connect(link, &QTcpSocket::errorOccurred, this, [this, Index, link](QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::RemoteHostClosedError) return;  // its close event follows
    NetSockets::HandleEvent(QStringLiteral("TcpNet_Error"), [&] { TcpNet_Error(Index, NetSockets::ErrorNumber(error), link->errorString()); });
  });
}

void FrmMain::dialMaster() {
  QTcpSocket* link = TcpNet[0];
  {
    const QSignalBlocker quiet(link);
    link->abort();
  }
  NetSockets::BindForDial(*link);
  link->connectToHost(FS.RemoteServer, kMasterPort);
}

// Only the listener accepts; each station gets the element above the highest in use and
// a few seconds to register.
void FrmMain::TcpNet_ConnectionRequest(int Index) {
  if (Index != 0) return;
  while (QTcpSocket* accepted = TcpNetListener->nextPendingConnection()) {
    if (!makeRoomForLink()) {
      accepted->abort();
      delete accepted;
      continue;
    }
    const int element = static_cast<int>(TcpNet.size());
    accepted->setObjectName(QStringLiteral("TcpNet_%1").arg(element));
    TcpNet.append(accepted);
    watchLink(element);
    QTimer::singleShot(kRegisterWithinMs, accepted, [this, element, accepted] {
      if (TcpNet.value(element) != accepted) return;
      NetSockets::HandleEvent(QStringLiteral("TcpNet_RegistrationDue"), [&] { TcpNet_RegistrationDue(element); });
    });
  }
}

void FrmMain::TcpNet_RegistrationDue(int Index) {
  const QTcpSocket* link = TcpNet.value(Index);
  if (Index > 0 && link && !registered(link)) unloadStation(Index);
}

// At the most links the process can afford, the link that connected first and has not
// registered gives way to the new one; when every link held is a registered station,
// there is no room.
bool FrmMain::makeRoomForLink() {
  int held = 0;
  int oldestIdle = 0;
  for (int i = 1; i < TcpNet.size(); ++i) {
    if (!TcpNet[i]) continue;
    ++held;
    if (!oldestIdle && !registered(TcpNet[i])) oldestIdle = i;
  }
  if (held < NetSockets::MostStationLinks()) return true;
  if (!oldestIdle) return false;
  unloadStation(oldestIdle);
  return true;
}

// A listener that could not accept (no descriptor left, a request aborted) stops
// accepting; it starts again a moment later, when links and files may have let some go.
void FrmMain::resumeAcceptingSoon() {
  QTimer::singleShot(kResumeAcceptingMs, TcpNetListener, [listener = TcpNetListener] { listener->resumeAccepting(); });
}

void FrmMain::TcpNet_Connect(int Index) {
  if (Index != 0) return;
  ReconnectPending = false;
  if (!M1.NetDown) TmrReconnect->stop();
  SetLinkPicture(kSlaveUpPicture);
  ImgNet[3]->setToolTip(QStringLiteral("Conectado a ") + FS.RemoteServer);
  CommandToNet(QStringLiteral("Register"));
  // A station that shares the receipt numbers tells its own right after registering: a
  // sale it closed while its master was away (its announcement lost) or a master that
  // came back with an older number must not make another station give that number again.
  // Every station takes only a number ahead of its own, and the master relays it.
  if (M1.SyncReceiptNo == QLatin1String("Si")) CommandToNet(QStringLiteral("IncNumTk"), M1.DiarioRec.NumeroComprobante);
}

void FrmMain::TcpNet_DataArrival(int Index) {
  if (DataArrivalDisabled) return;  // what waits in the socket is taken by a later arrival
  QTcpSocket* link = TcpNet.value(Index);
  if (!link) return;
  QByteArray pending = link->property(kPending).toByteArray();
  bool overflowed = false;
  const QStringList records = TakeRecords(pending, link->readAll(), &overflowed);
  link->setProperty(kPending, pending);
  for (const QString& record : records)
    NetSockets::HandleEvent(QStringLiteral("TcpNet_DataArrival"),
             [&] { NetDispatcher::Dispatch(*this, Index, NetCommand::Parse(record)); });
  // A station that sends no end of record is cut off; a slave's link to its master only
  // drops the rest.
  if (overflowed && Index > 0 && TcpNet.value(Index) == link) unloadStation(Index);
}

void FrmMain::TcpNet_Close(int Index) {
  if (Index == 0)
    linkLost(true);
  else
    unloadStation(Index);
}

// On the slave's link only a reset or a refusal means the master is gone; a station's
// element that fails on the master is let go as if it had closed.
void FrmMain::TcpNet_Error(int Index, int Number, const QString&) {
  if (Index > 0)
    unloadStation(Index);
  else if (Number == kConnectionReset || Number == kConnectionRefused)
    linkLost(false);
}

void FrmMain::linkLost(bool closed) {
  SetLinkPicture(kSlaveDownPicture);
  ReconnectPending = true;
  TmrReconnect->start(kRedialMs);
  ImgNet[3]->setToolTip(QStringLiteral("Desconectado de ") + FS.RemoteServer);
  RefreshNetMenus();
  if (!closed) return;
  const QSignalBlocker quiet(TcpNet[0]);
  TcpNet[0]->abort();
}

// The link's descriptor is let go at once; a link that never registered leaves the
// registry, the picture and the menus as they are.
void FrmMain::unloadStation(int Index) {
  QTcpSocket* link = TcpNet.value(Index);
  if (Index <= 0 || !link) return;
  const bool station = registered(link);
  if (station) leaveRegistry(link);
  disconnect(link, nullptr, this, nullptr);
  if (link->state() != QAbstractSocket::UnconnectedState) link->abort();
  link->deleteLater();
  TcpNet[Index] = nullptr;
  while (TcpNet.size() > 1 && !TcpNet.last()) TcpNet.removeLast();
  if (!station) return;
  SetLinkPicture(std::min<int>(static_cast<int>(M1.NetStations.size()) + 1, kMostMasterPicture));
  RefreshNetMenus();
  ShowNetClients();
}

// The registry holds one entry per registered link. A link that leaves takes away the
// entry of the name it registered with; when that entry was another link's (two stations
// of one name), that link keeps the entry this one leaves behind.
void FrmMain::leaveRegistry(QTcpSocket* link) {
  const QString name = link->property(kTag).toString();
  const QString entry = link->property(kEntry).toString();
  if (!M1.NetStations.removeOne(name) || name == entry) {
    M1.NetStations.removeOne(entry);
    return;
  }
  for (QTcpSocket* other : std::as_const(TcpNet))
    if (other && other != link && other->property(kEntry).toString() == name) {
      other->setProperty(kEntry, entry);
      return;
    }
  M1.NetStations.removeOne(entry);
}

// The element the record came on carries the name; the registry makes it unique.
bool FrmMain::RegisterStation(int Index, const QString& Name) {
  QTcpSocket* link = TcpNet.value(Index);
  if (link && registered(link)) return false;
  QString entry = Name;
  for (int n = 2; M1.NetStations.contains(entry); ++n) entry = Name + QStringLiteral("(%1)").arg(n);
  M1.NetStations.append(entry);
  if (link) {
    link->setProperty(kTag, Name);
    link->setProperty(kEntry, entry);
  }
  SetLinkPicture(std::min<int>(static_cast<int>(M1.NetStations.size()) + 1, kMostMasterPicture));
  ShowNetClients();
  return true;
}

void FrmMain::announceStationsSoon() {
  if (!stationsDue_) {
    stationsDue_ = new QTimer(this);
    stationsDue_->setSingleShot(true);
    stationsDue_->setInterval(0);
    connect(stationsDue_, &QTimer::timeout, this,
            [this] { NetSockets::HandleEvent(QStringLiteral("NewNetCl"), [this] { announceStations(); }); });
  }
  stationsDue_->start();
}

void FrmMain::announceStations() {
  RefreshNetMenus();
  CommandToNet(QStringLiteral("NewNetCl"), (QStringList{M1.StationName} + M1.NetStations).join(QLatin1Char(';')));
}

void FrmMain::SetLinkPicture(int Number) {
  if (imlNet.isEmpty()) imlNet = NetLinkPictures();
  ImgNet[3]->setPixmap(imlNet.value(Number - 1));
}

void FrmMain::ShowNetClients() {
  const QStringList& stations = M1.NetStations;
  if (stations.isEmpty()) {
    ImgNet[3]->setToolTip(QStringLiteral("Máster sin clientes."));
    return;
  }
  ImgNet[3]->setToolTip(QStringLiteral("Conectado") + (stations.size() > 1 ? QStringLiteral("s") : QString()) +
                        QStringLiteral(": ") + stations.join(QStringLiteral(" - ")));
}

// A tick that comes while the return's notice is on screen does nothing, so that no
// second notice is stacked on the first.
void FrmMain::TmrReconnect_Timer() {
  if (reconnectTickRunning_) return;
  reconnectTickRunning_ = true;
  const auto done = qScopeGuard([this] { reconnectTickRunning_ = false; });
  if (ReconnectPending) dialMaster();
  if (M1.NetDown && !SaleInProgress()) returnToNetwork();
}

void FrmMain::tmrCheckNet_Timer() { checkNet(false); }

void FrmMain::tcpClient_NetCheck() { checkNet(true); }

// A check already running (its pings and its message let other events in) is not
// started again.
void FrmMain::checkNet(bool fromPrintServer) {
  if (netCheckRunning_) return;
  netCheckRunning_ = true;
  const auto done = qScopeGuard([this] { netCheckRunning_ = false; });
  if (MODULE1::PingMaster() || ShutDownOnExit || M1.NetDown) return;
  NetMonitorProgram::Start();
  if (!fromPrintServer) tmrCheckNet->stop();
  if (M1.PriceLookUpMode != QLatin1String("Si")) {
    if (Linea > 1) {
      MODULE1::Play_Sound(1);
      if (fromPrintServer || QApplication::activeWindow() == this)
        Prompt::MsgBox(QStringLiteral("El servicio de Red se ha interrumpido.\nVendal se reiniciará para seguir "
                                      "trabajando con los archivos locales."),
                       vbCritical);
    }
    MODULE1::Restart_App();  // the start-up finds the master's folder gone and runs on the local files
  }
  M1.StationMode = 1;
  M1.NetDown = true;
  TmrReconnect->start(kWatchMs);
  if (FrmPriceLU* screen = FrmPriceLU::Loaded()) screen->Image2->show();  // a screen opened later shows it itself
  OpenFiles::Close(MODULE1::kPluFile);
  MODULE1::OpenPluFile();  // the local article file now
}

FrmMain::NetEventsRelease::~NetEventsRelease() {
  for (QTcpSocket* link : window->TcpNet)
    if (link) QObject::disconnect(link, nullptr, window, nullptr);
  QObject::disconnect(window->TcpNetListener, nullptr, window, nullptr);
}

bool FrmMain::MasterFolderReachable() {
  if (M1.MasterPath.isEmpty()) return false;
  const QDir folder(PathMapper::ToLocal(M1.MasterPath));
  return folder.exists() &&
         !folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}
