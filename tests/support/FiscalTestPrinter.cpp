/*
 * Plays the print server's side of the station's link and sets up the fiscal state around it. Both
 * servers give a packet a job number at once and its answer when a later message, a tab and that
 * number, fetches it; one takes answers from a function, the other from the emulated printer. The
 * fixture points the port base at a server, connects a link and waits for "Ok". The servers reply
 * only while the test's thread runs its events, hence pumpUntil.
 */
#include "support/FiscalTestPrinter.h"

#include <QFileInfo>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTcpSocket>
#include <utility>

#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/WinFis32.h"
#include "platform/Sound.h"

RawPrintServer::RawPrintServer() {
  // The literal is split because a hex escape takes every hex digit after it: joined, the digits
  // of 0600 would belong to \x1c. That byte is 28, the separator connectRemote sets.
  answerFor = [](const QByteArray&) { return QByteArray("0000\x1c" "0600"); };
  tcp_.listen(QHostAddress::LocalHost, 0);
  connect(&tcp_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
      clients_.append(socket);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { receive(socket); });
    }
  });
}

QList<QByteArray> RawPrintServer::packets() const {
  QList<QByteArray> out;
  for (const QByteArray& message : received) {
    if (message.startsWith('\t')) continue;
    out.append(message.startsWith('\n') ? message.mid(1) : message);
  }
  return out;
}

void RawPrintServer::dropClients() {
  // The sockets remain children of tcp_, which deletes them. jobs_ is kept, so a station that
  // connects again can still fetch an earlier job.
  for (QTcpSocket* socket : clients_) socket->disconnectFromHost();
  clients_.clear();
}

void RawPrintServer::receive(QTcpSocket* socket) {
  const QByteArray message = socket->readAll();
  received.append(message);
  if (silent) return;
  if (message.startsWith('\t')) {
    // "\t 17" loses its tab and its space and reads as 17; for an unknown job answerFor gets an
    // empty packet.
    socket->write(answerFor(jobs_.value(message.mid(1).trimmed().toInt())));
    return;
  }
  const int32_t job = nextJob++;
  jobs_.insert(job, message.startsWith('\n') ? message.mid(1) : message);
  socket->write(QByteArray::number(job));
}

QByteArray missingPort() {
  return ("/dev/no-such-fiscal-port-" + QFileInfo(TestEnvironment::root()).fileName()).toLocal8Bit();
}

void FiscalTest::SetUp() {
  ResetFiscalState();
  TestEnvironment::localDataDir();
  FS.AnswerTimeoutMs = 300;
  // The player holds this fixture's address, so TearDown must take it off.
  Sound::SetPlayer([this](const QString& path) { sounds.append(path); });
  qunsetenv("VENDAL_PRINT_SERVER_PORT_BASE");
}

void FiscalTest::TearDown() {
  for (int32_t handle = 0; handle < 4; ++handle) WinFis32::CloseComFiscal(handle);
  link.reset();
  server.reset();
  held_.reset();
  ResetFiscalState();
  Sound::SetPlayer(nullptr);
  qunsetenv("VENDAL_PRINT_SERVER_PORT_BASE");
  VendalTest::TearDown();
}

std::shared_ptr<FiscalEmulator> FiscalTest::printer(int16_t model) {
  TestEnvironment::localDataDir();
  held_ = FiscalEmulator::Connect(M1.DataPath, model);
  return held_;
}

QString FiscalTest::tape() {
  QFile file(TestEnvironment::localDataFile(QStringLiteral("EmuladorFiscal.txt")));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void FiscalTest::connectRemote(RawPrintServer& server, int16_t share, int16_t kind) {
  // With the server on port 40001 and share 1 the base is 40000, and base plus share leads back to
  // 40001. It is set before PrintServerPort is asked.
  qputenv("VENDAL_PRINT_SERVER_PORT_BASE", QByteArray::number(server.port() - share));
  FS.PrinterKind = {kind, share};
  FS.FiscalFieldSep = QString(QChar(28));
  link = std::make_unique<PrintServerLink>();
  FS.tcpClient = link.get();
  // Emptied first, so that an "Ok" from an earlier link cannot end the wait below.
  FS.PrintServerReply.clear();
  link->Connect(QStringLiteral("127.0.0.1"), PrintServerPort(share));
  ASSERT_TRUE(pumpUntil([] { return FS.PrintServerReply == QLatin1String("Ok"); }));
}

bool FiscalTest::pumpUntil(const std::function<bool()>& done) {
  const QDeadlineTimer guard(10000);
  while (!done() && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Asked once more, so a condition met in the last round of events still counts.
  return done();
}

RecordingPrintServer::RecordingPrintServer(std::shared_ptr<FiscalEmulator> printer) : printer_(std::move(printer)) {
  tcp_.listen(QHostAddress::LocalHost, 0);
  connect(&tcp_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = tcp_.nextPendingConnection())
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { receive(socket); });
  });
}

// The station sends one message and waits for its reply, so one read is one message.
void RecordingPrintServer::receive(QTcpSocket* socket) {
  QByteArray message = socket->readAll();
  if (message.startsWith('\t')) {
    reply(socket, answers_.value(static_cast<int32_t>(Vb::Val(QString::fromLatin1(message.mid(1))))));
    return;
  }
  if (message.startsWith('\n')) message.remove(0, 1);
  packets << message;
  // The packet runs on the printer now, not at the fetch, so it is printed even if its answer is
  // never asked for. The control words get a number but no stored answer.
  const int32_t job = nextJob_++;
  if (message != "CaptureControl" && message != "ReleaseControl")
    answers_.insert(job, Ansi::encode(printer_->Execute(Ansi::decode(message)).value_or(QString())));
  reply(socket, QByteArray::number(job));
}

void RecordingPrintServer::reply(QTcpSocket* socket, const QByteArray& text) {
  // Emptied before it runs: if it pumps events and another reply goes out meanwhile, it is not
  // started twice.
  if (beforeReply) std::exchange(beforeReply, {})();
  socket->write(text);
}

void FiscalTest::recordPackets() {
  // PrinterKind[0] picks the model, so a test sets it before this call; connectRemote sets the
  // kind itself.
  server = std::make_unique<RecordingPrintServer>(
      printer(FS.PrinterKind[0] == 2 ? FiscalEmulator::kModelPR4F : FiscalEmulator::kModel614F));
  constexpr int16_t kShare = 1;
  qputenv("VENDAL_PRINT_SERVER_PORT_BASE", QByteArray::number(server->port() - kShare));
  FS.PrinterKind[1] = kShare;
  link = std::make_unique<PrintServerLink>();
  FS.tcpClient = link.get();
  FS.PrintServerReply.clear();
  link->Connect(QStringLiteral("127.0.0.1"), PrintServerPort(kShare));
  ASSERT_TRUE(pumpUntil([] { return FS.PrintServerReply == QLatin1String("Ok"); }));
}
