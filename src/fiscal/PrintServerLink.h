#pragma once
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <cstdint>

// The port of the print server that shares printer `share` (1 to 3): 999 + share. The
// environment variable VENDAL_PRINT_SERVER_PORT_BASE replaces 999 where ports below
// 1024 are not available (tests, a print server run without privileges).
quint16 PrintServerPort(int16_t share);

// The sales window's link to the print server of another station (`FrmMain.tcpClient`):
// the socket and its connect, data-arrival, close and error event handlers. Every reply
// reaches the fiscal layer through `FS.PrintServerReply`; the last refused connection is
// told in the sales window's `tcpClientLastError`.
class PrintServerLink : public QObject {
  Q_OBJECT

 public:
  explicit PrintServerLink(QObject* parent = nullptr);
  ~PrintServerLink() override;

  QTcpSocket& Socket() { return socket_; }

  void Connect(const QString& host, quint16 port);
  // Closes the link from this side: no close event follows.
  void Close();
  // Closes and connects again to the same print server.
  void Reconnect() {
    if (!host_.isEmpty()) Connect(host_, port_);
  }
  // Sends the text as single-byte characters; false when the link is not connected.
  bool SendData(const QString& text);

  void tcpClient_Connect();
  void tcpClient_DataArrival();
  void tcpClient_Close();
  void tcpClient_Error(int number, const QString& description);

  static constexpr int kConnectionRefused = 10061;
  static constexpr int kHostNotFound = 11001;

 signals:
  // PrintServerReply was written.
  void replyChanged();

 private:
  void socketError(QAbstractSocket::SocketError error);

  QTcpSocket socket_;
  QString host_;
  quint16 port_ = 0;
};
