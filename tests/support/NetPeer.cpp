/*
 * Drives both ends of a station network over loopback in one process. RawStation accepts or dials
 * sockets and splits what arrives at each "|" into records, and NetCapture registers such a
 * station with a real sales window to see what that window sends. Waiting happens in PumpUntil,
 * which keeps this thread's event loop turning so that the window and the raw station both make
 * progress.
 */
#include "support/NetPeer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"

namespace NetPeer {

QString StationAddress() {
  // The process id spread over three bytes; the last byte never 0, 1 or 255.
  const auto pid = static_cast<unsigned>(::getpid());
  // The two middle bytes take 16 bits of the process id and the last takes the lowest 6, so ids
  // below 2^22 get distinct addresses. The last byte runs from 4 to 193. Process 12345 gives
  // 127.0.192.175.
  const QString address =
      QStringLiteral("127.%1.%2.%3").arg((pid >> 14) & 0xff).arg((pid >> 6) & 0xff).arg(4 + (pid & 0x3f) * 3);
  qputenv("VENDAL_BIND_ADDRESS", address.toLatin1());
  return address;
}

QByteArray Record(const QString& word, const QString& sender, const QString& param) {
  // The `true` cuts longer text as well as padding shorter, so the parameter starts at column 38
  // whatever is passed, which is where the reader in watch looks for it.
  return Ansi::encode(word.leftJustified(8, QLatin1Char(' '), true) + sender.leftJustified(30, QLatin1Char(' '), true) +
                      param + QLatin1Char('|'));
}

bool PumpUntil(const std::function<bool()>& done) {
  const QDeadlineTimer guard(10000);
  while (!done() && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Asked once more after the loop, so what the final pass of events brought in still counts.
  return done();
}

}  // namespace NetPeer

RawStation::RawStation() {
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* link = server_.nextPendingConnection()) watch(link);
  });
}

RawStation::~RawStation() { Close(); }

bool RawStation::ListenAsMaster(const QString& address) { return server_.listen(QHostAddress(address), 2002); }

bool RawStation::DialMaster(const QString& address, const QString& name) {
  auto* link = new QTcpSocket(this);
  // Watched before it connects, so that no early data or disconnection is missed.
  watch(link);
  link->connectToHost(address, 2002);
  if (!link->waitForConnected(10000)) return false;
  if (!name.isEmpty()) link->write(NetPeer::Record(QStringLiteral("Register"), name));
  return true;
}

void RawStation::watch(QTcpSocket* link) {
  links_.append(link);
  connect(link, &QTcpSocket::readyRead, this, [this, link] {
    const QByteArray arrived = link->readAll();
    bytes += arrived;
    pending_ += arrived;
    // TCP keeps no record boundaries: one read may hold several records or part of one. Each whole
    // record is cut off the front, and a tail without its "|" waits in pending_ for the next read.
    for (qsizetype end; (end = pending_.indexOf('|')) >= 0; pending_.remove(0, end + 1)) {
      const QString text = Ansi::decode(pending_.left(end));
      records.append({Vb::Trim(text.left(8)), Vb::Trim(text.mid(8, 30)), text.mid(38), pending_.left(end + 1)});
    }
  });
  connect(link, &QTcpSocket::disconnected, this, [this, link] {
    links_.removeOne(link);
    link->deleteLater();
  });
}

void RawStation::Send(const QByteArray& data) {
  for (QTcpSocket* link : links_) {
    link->write(data);
    link->flush();
  }
}

void RawStation::Close() {
  server_.close();
  // The list is emptied and the signals are cut before abort, which would otherwise emit
  // disconnected and run the handler that edits links_ and deletes the socket.
  for (QTcpSocket* link : std::exchange(links_, {})) {
    link->disconnect(this);
    link->abort();
    link->deleteLater();
  }
}

int RawStation::Links() const { return static_cast<int>(links_.size()); }

QStringList RawStation::Words() const {
  QStringList words;
  for (const auto& record : records) words << record.word;
  return words;
}

bool RawStation::WaitFor(const QString& word, int count) {
  // Counts over `records` as it stands, so words that arrived before the call count too, unless
  // the records were cleared.
  return NetPeer::PumpUntil([&] { return Words().count(word) >= count; });
}

bool NetCapture::Attach(FrmMain& main) {
  main_ = &main;
  // The role and the bind address are both set before OpenNetwork, which starts the network with
  // them.
  M1.StationMode = 1;
  const QString address = NetPeer::StationAddress();
  main.OpenNetwork();
  const bool registered =
      station_.DialMaster(address, QStringLiteral("Captura")) && station_.WaitFor(QStringLiteral("NewNetCl"));
  // The registration's own answers are dropped, so the first Take holds only what the test caused.
  station_.records.clear();
  return registered;
}

bool NetCapture::WordsUpTo(const QString& word, QStringList& words) {
  const bool arrived = station_.WaitFor(word);
  // Filled even when the wait fails, so a test can show what did arrive.
  words = station_.Words();
  station_.records.clear();
  return arrived;
}

QList<NetPeer::Received> NetCapture::Take() {
  // The closing record goes out as a master's, whatever role the test gave the station.
  const QString closing = QStringLiteral("Captured");
  const int32_t role = std::exchange(M1.StationMode, 1);
  main_->CommandToNet(closing);
  M1.StationMode = role;
  if (!station_.WaitFor(closing)) ADD_FAILURE() << "the sales window's records no longer arrive";
  QList<NetPeer::Received> taken = std::exchange(station_.records, {});
  // The closing record was sent last on the same link, so it stands at the end and is not part of
  // the answer.
  if (!taken.isEmpty()) taken.removeLast();
  return taken;
}
