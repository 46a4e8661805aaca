#include "fiscal/PrintServerLink.h"

#include <QSignalBlocker>

#include "core/Ansi.h"
#include "core/ErrorLog.h"
#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "mainwindow/FrmMain.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

quint16 PrintServerPort(int16_t share) {
  bool ok = false;
  const int base = qEnvironmentVariableIntValue("VENDAL_PRINT_SERVER_PORT_BASE", &ok);
  return static_cast<quint16>((ok ? base : 999) + share);
}

PrintServerLink::PrintServerLink(QObject* parent) : QObject(parent) {
  connect(&socket_, &QTcpSocket::connected, this, &PrintServerLink::tcpClient_Connect);
  connect(&socket_, &QTcpSocket::readyRead, this, &PrintServerLink::tcpClient_DataArrival);
  connect(&socket_, &QTcpSocket::disconnected, this, &PrintServerLink::tcpClient_Close);
  connect(&socket_, &QTcpSocket::errorOccurred, this, &PrintServerLink::socketError);
}

// Going away is no interruption the user must hear about.
PrintServerLink::~PrintServerLink() { Close(); }

void PrintServerLink::Connect(const QString& host, quint16 port) {
  host_ = host;
  port_ = port;
  Close();
  socket_.connectToHost(host, port);
}

void PrintServerLink::Close() {
  const QSignalBlocker quiet(&socket_);
  socket_.abort();
}

bool PrintServerLink::SendData(const QString& text) {
  if (socket_.state() != QAbstractSocket::ConnectedState) return false;
  return socket_.write(Ansi::encode(text)) >= 0;
}

void PrintServerLink::tcpClient_Connect() {
  FS.PrintServerReply = QStringLiteral("Ok");
  emit replyChanged();
}

void PrintServerLink::tcpClient_DataArrival() {
  FS.PrintServerReply = Ansi::decode(socket_.readAll());
  emit replyChanged();
}

void PrintServerLink::tcpClient_Close() {
  Close();
  // A packet waiting for its reply reports the cut itself, once, to whoever sent it.
  if (FS.RemoteSendBusy) {
    FS.RemoteLinkLost = true;
    return;
  }
  const int answer = Prompt::MsgBox(
      QStringLiteral("El Servidor de Impresión Fiscal ó la conexión de Red se han interrumpido."),
      vbRetryCancel | vbCritical);
  if (answer == vbCancel) Process::End(0);
  Connect(host_, port_);
}

// A refused connection moves on to the next shared printer, so that the next start tries
// the next port; a host that does not exist cuts the connection window's wait short.
// Every other error, and a refusal, then checks that the master is still there.
void PrintServerLink::tcpClient_Error(int number, const QString& description) {
  if (number == kConnectionRefused) {
    const int16_t share = FS.PrinterKind[1];
    FS.PrinterKind[1] = static_cast<int16_t>(share >= 3 ? 1 : share + 1);
    MODULE1::SaveSett(QStringLiteral("PrinterShare"), FS.PrinterKind[1]);
    Close();
    if (auto* sales = qobject_cast<FrmMain*>(WindowRegistry::Find("FrmMain")))
      sales->tcpClientLastError = QStringLiteral("(%1) %2").arg(number).arg(description);
  } else if (number == kHostNotFound) {
    if (auto* window = qobject_cast<FrmFConnect*>(WindowRegistry::Find("FrmFConnect"))) window->TimeOutCounter = 2;
    MODULE1::WriteAppLog(0, QStringLiteral("tcpclient_error ") + description);
    return;
  }
  if (auto* sales = qobject_cast<FrmMain*>(WindowRegistry::Find("FrmMain"))) sales->tcpClient_NetCheck();
}

void PrintServerLink::socketError(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::RemoteHostClosedError: return;  // the close event reports it
    case QAbstractSocket::ConnectionRefusedError: tcpClient_Error(kConnectionRefused, socket_.errorString()); return;
    case QAbstractSocket::HostNotFoundError: tcpClient_Error(kHostNotFound, socket_.errorString()); return;
    default: tcpClient_Error(static_cast<int>(error), socket_.errorString());
  }
}
