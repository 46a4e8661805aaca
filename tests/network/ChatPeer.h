#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include "core/Ansi.h"
#include "support/NetPeer.h"

// A chat frame built by hand: the sender field padded to 20 characters, then the body.
inline QByteArray ChatFrame(const QString& sender, const QString& body) {
  return Ansi::encode(sender.leftJustified(20, QLatin1Char(' '), true) + body);
}

// A chat station spoken for by hand beside the window under test: a server listening on
// a port of the test's address (2000, or 1999 for activation requests), or a client of
// one of the window's ports. It keeps every byte it receives and counts its links.
class RawChat : public QObject {
 public:
  RawChat() {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* link = server_.nextPendingConnection()) {
        ++accepted;
        watch(link);
      }
    });
  }
  ~RawChat() override { Close(); }

  bool Listen(const QString& address, quint16 port = 2000) { return server_.listen(QHostAddress(address), port); }
  bool Dial(const QString& address, quint16 port = 2000) {
    auto* link = new QTcpSocket(this);
    watch(link);
    link->connectToHost(address, port);
    return link->waitForConnected(10000);
  }
  // To every link.
  void Send(const QByteArray& frame) {
    for (QTcpSocket* link : links_) {
      link->write(frame);
      link->flush();
    }
  }
  void Close() {
    server_.close();
    for (QTcpSocket* link : std::exchange(links_, {})) {
      link->disconnect(this);
      link->abort();
      link->deleteLater();
    }
  }
  int Links() const { return static_cast<int>(links_.size()); }
  // Pumps events until everything received so far ends with `expected`.
  bool WaitFor(const QByteArray& expected) {
    return NetPeer::PumpUntil([&] { return bytes.endsWith(expected); });
  }

  QByteArray bytes;  // everything received, in order
  int accepted = 0;  // links ever accepted
  int closed = 0;    // links the other side closed

 private:
  void watch(QTcpSocket* link) {
    links_.append(link);
    connect(link, &QTcpSocket::readyRead, this, [this, link] { bytes += link->readAll(); });
    connect(link, &QTcpSocket::disconnected, this, [this, link] {
      ++closed;
      links_.removeOne(link);
      link->deleteLater();
    });
  }

  QTcpServer server_;
  QList<QTcpSocket*> links_;
};
