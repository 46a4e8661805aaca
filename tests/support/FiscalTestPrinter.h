#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <ostream>

#include "fiscal/FiscalEmulator.h"
#include "fiscal/PrintServerLink.h"
#include "support/TestEnvironment.h"

// A print server peer on loopback that speaks the print-server link by hand: it keeps
// every message it receives, answers a packet with the next job number and a fetch
// ("\t 17") with what `answerFor` gives for the packet of that job.
class RawPrintServer : public QObject {
 public:
  RawPrintServer();

  quint16 port() const { return tcp_.serverPort(); }
  // Every message as it arrived, framing characters included.
  QList<QByteArray> received;
  // The packets alone: fetches left out, the leading character 10 taken off.
  QList<QByteArray> packets() const;

  int32_t nextJob = 17;
  std::function<QByteArray(const QByteArray& packet)> answerFor;
  bool silent = false;  // receives but never replies

  void dropClients();

 private:
  void receive(QTcpSocket* socket);
  QTcpServer tcp_;
  QList<QTcpSocket*> clients_;
  QHash<int32_t, QByteArray> jobs_;
};

// A print server on loopback in front of an emulated printer: every packet a station
// sends is kept as it arrived (Windows-1252 bytes, the framing character taken off) and
// run on the printer, so the paper is printed as the packets say; the control words
// "CaptureControl" and "ReleaseControl" are kept and answered, never printed.
class RecordingPrintServer : public QObject {
 public:
  explicit RecordingPrintServer(std::shared_ptr<FiscalEmulator> printer);

  quint16 port() const { return tcp_.serverPort(); }
  QList<QByteArray> packets;
  // Runs once, before the next reply goes: a server that answers late, for as long as it
  // runs, while the station waits for it.
  std::function<void()> beforeReply;

 private:
  void receive(QTcpSocket* socket);
  void reply(QTcpSocket* socket, const QByteArray& text);
  QTcpServer tcp_;
  std::shared_ptr<FiscalEmulator> printer_;
  QHash<int32_t, QByteArray> answers_;
  int32_t nextJob_ = 1;
};

// A serial device path that does not exist, unique to the test: the serial port's lock
// file is named after the device, so tests running in parallel must not share one.
QByteArray missingPort();

// The fixture of the fiscal layer: a fresh fiscal state, answers awaited for a short
// while only, no sound played, and the vendor library's ports closed after each test.
class FiscalTest : public VendalTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The emulated printer of the test's data folder (the one every route reaches), kept
  // alive by the fixture until forgetPrinter().
  std::shared_ptr<FiscalEmulator> printer(int16_t model = FiscalEmulator::kModel614F);
  void forgetPrinter() { held_.reset(); }
  // The paper the emulated printer printed so far.
  QString tape();

  // Route `share` to `server` through a connected link (the port base is moved so that
  // base + share is the server's port); printer kind `kind`, separator on.
  void connectRemote(RawPrintServer& server, int16_t share = 1, int16_t kind = 1);
  // Pumps events until `done` or a generous guard time passes.
  static bool pumpUntil(const std::function<bool()>& done);
  // From now on the packets go to a recording print server in front of the same printer.
  void recordPackets();

  std::unique_ptr<PrintServerLink> link;
  std::unique_ptr<RecordingPrintServer> server;
  QStringList sounds;

 private:
  std::shared_ptr<FiscalEmulator> held_;
};
