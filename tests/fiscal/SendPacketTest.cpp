/*
 * Drives PFiscal::Send_Packet over its three routes, chosen by FS.PrinterKind: direct to the port,
 * through the local print server, or over the network to a RawPrintServer that records what it
 * receives. The second argument tells whether the answer is wanted: -1 waits for it, 0 does not,
 * and each route gives back something different for 0. While Send_Packet waits, the event loop
 * keeps running, so timers set before the call fire inside it. When a wait runs out, the user gets
 * the no-answer message.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>

#include "core/Settings.h"
#include "fiscal/FiscalPrintServer.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/PRNDirect.h"
#include "fiscal/WinFis32.h"
#include "support/FiscalTestPrinter.h"

namespace {

const QString kNoAnswer = QStringLiteral("La Impresora Fiscal no responde");
const QString kStatus = QStringLiteral("*");

class SendPacket : public FiscalTest {
 protected:
  // Puts the emulator behind the direct route. The port setting and the emulator must both be in
  // place before Open_FiscalPort, which has to report Ok.
  void useDirectEmulator() {
    FS.PrinterKind = {1, -1};
    FS.FiscalFieldSep = QString(QChar(28));
    MODULE1::SaveSett("PortSerial", "EMU");
    printer();
    ASSERT_EQ(PRNDirect::Open_FiscalPort(), QString("Ok."));
  }
  void useLocal() {
    FS.PrinterKind = {1, 0};
    FS.FiscalFieldSep = QString(QChar(28));
    printer();
  }
};

TEST_F(SendPacket, DirectRouteSendsNoControlWord) {
  FS.PrinterKind = {1, -1};
  for (const char* word : {"CaptureControl", "ReleaseControl", "RequestEnabled"}) {
    EXPECT_FALSE(PFiscal::Send_Packet(word, -1).isValid()) << word;
    EXPECT_FALSE(PFiscal::Send_Packet(word, 0).isValid()) << word;
  }
  EXPECT_TRUE(prompts().shown().isEmpty());  // nothing reached the (unopened) port
}

TEST_F(SendPacket, DirectRouteAnswersThroughTheLibrary) {
  useDirectEmulator();
  // The direct route gives the answer even with 0, since it has no job number to hand back.
  EXPECT_EQ(PFiscal::Send_Packet(kStatus, 0), QVariant(QString("0000\x1c" "0600\x1c" "00000000\x1c" "00000000")));
}

TEST_F(SendPacket, LocalRouteGivesTheJobNumberOrTheAnswer) {
  useLocal();
  const QVariant job = PFiscal::Send_Packet(kStatus, 0);
  EXPECT_EQ(job.typeId(), QMetaType::Int);
  EXPECT_GT(job.toInt(), 0);
  EXPECT_EQ(PFiscal::Send_Packet(kStatus, -1), QVariant(QString("0000\x1c" "0600\x1c" "00000000\x1c" "00000000")));
  // Job numbers rise by one per packet. The packet sent with -1 used a number too, though its
  // caller saw the answer, so this one is two after the first.
  EXPECT_EQ(PFiscal::Send_Packet(kStatus, 0).toInt(), job.toInt() + 2);
}

TEST_F(SendPacket, RemoteRouteWithoutWaitGivesAnEmptyTextAfterTheJobNumber) {
  RawPrintServer server;
  connectRemote(server);
  const QVariant result = PFiscal::Send_Packet("P\x1c" "1", 0);
  EXPECT_EQ(result.typeId(), QMetaType::QString);
  EXPECT_TRUE(result.toString().isEmpty());
  // A packet whose answer is not wanted travels without a mark in front.
  EXPECT_EQ(server.received, QList<QByteArray>({"P\x1c" "1"}));
}

TEST_F(SendPacket, RemoteRouteFetchesTheAnswerOfTheJob) {
  RawPrintServer server;
  server.answerFor = [](const QByteArray& packet) { return "answer to " + packet; };
  connectRemote(server);
  EXPECT_EQ(PFiscal::Send_Packet(kStatus, -1), QVariant(QString("answer to *")));
  EXPECT_EQ(FS.PrintServerReply, QString("answer to *"));
  server.nextJob = -3;
  PFiscal::Send_Packet(kStatus, -1);
  // A leading newline marks a packet whose answer is wanted, and a tab with the job number asks
  // for that answer. The number keeps a place for its sign: a blank before 17, the minus in -3.
  EXPECT_EQ(server.received, QList<QByteArray>({"\n*", "\t 17", "\n*", "\t-3"}));
}

// The till is kept from running past the answer time while the server's answer is on its
// way, as on a busy machine: the answer is taken when the till runs again, not told as a
// printer that does not answer.
TEST_F(SendPacket, RemoteRouteTakesAnAnswerThatArrivedWhileTheTillWasKeptWaiting) {
  RawPrintServer server;
  server.answerFor = [](const QByteArray& packet) { return "answer to " + packet; };
  connectRemote(server);
  for (const int16_t wait : {-1, 0}) {
    // The timer fires inside the wait of Send_Packet and blocks the thread for twice the answer
    // time. The limit has passed when the loop runs again, with the reply already waiting to be
    // read.
    QTimer::singleShot(0, [] { QThread::msleep(2 * FS.AnswerTimeoutMs); });
    const QVariant answer = PFiscal::Send_Packet(kStatus, wait);
    EXPECT_EQ(answer, QVariant(QString(wait ? "answer to *" : ""))) << "wait " << wait;
  }
  EXPECT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join(" | ").toStdString();
}

TEST_F(SendPacket, PrintServerPortIs999PlusTheSharedPrinterUnlessMoved) {
  EXPECT_EQ(PrintServerPort(1), 1000);
  EXPECT_EQ(PrintServerPort(2), 1001);
  qputenv("VENDAL_PRINT_SERVER_PORT_BASE", "40000");
  // The variable replaces the default base of 999, and the printer's number is added to it: 40000
  // + 3.
  EXPECT_EQ(PrintServerPort(3), 40003);
}

TEST_F(SendPacket, SharedPrinter2ReachesBasePlus2) {
  RawPrintServer server;
  connectRemote(server, 2);
  EXPECT_EQ(PrintServerPort(2), server.port());
  PFiscal::Feed_Paper();
  EXPECT_EQ(server.packets(), QList<QByteArray>({"P\x1c" "1"}));
}

TEST_F(SendPacket, APacketSentWhileARemotePacketWaitsIsNotSent) {
  RawPrintServer server;
  connectRemote(server);
  // Starts as a valid text, so the check below fails if the timer never ran as well as if the
  // nested packet went through.
  QVariant nested = QStringLiteral("not run");
  QTimer::singleShot(0, [&] { nested = PFiscal::Send_Packet("P\x1c" "1", -1); });
  PFiscal::Send_Packet(kStatus, -1);
  EXPECT_FALSE(nested.isValid());
  // Here packets() lists the packet without its newline mark and leaves out the request for the
  // answer.
  EXPECT_EQ(server.packets(), QList<QByteArray>({"*"}));
}

// Every wait for the printer ends: the user is told, the result is Empty (or the
// library's number on the direct route), and the next command may go.
TEST_F(SendPacket, LocalRouteStopsWaitingForASilentPrinter) {
  useLocal();
  printer()->SetFault(FiscalEmulator::Fault::Silent);
  prompts().expectMsgBox(kNoAnswer, vbOK);
  EXPECT_FALSE(PFiscal::Send_Packet(kStatus, -1).isValid());
}

TEST_F(SendPacket, RemoteRouteStopsWaitingForASilentServer) {
  RawPrintServer server;
  connectRemote(server);
  server.silent = true;
  prompts().expectMsgBox(kNoAnswer, vbOK);
  EXPECT_FALSE(PFiscal::Send_Packet(kStatus, -1).isValid());
  prompts().expectMsgBox(kNoAnswer, vbOK);
  // With 0 the call still waits for the job number, so a silent server ends this one with the
  // message too.
  EXPECT_FALSE(PFiscal::Send_Packet(kStatus, 0).isValid());
}

TEST_F(SendPacket, RemoteRouteWithoutALinkTellsAtOnce) {
  FS.PrinterKind = {1, 1};
  prompts().expectMsgBox(kNoAnswer, vbOK);
  EXPECT_FALSE(PFiscal::Send_Packet(kStatus, -1).isValid());
}

TEST_F(SendPacket, DirectRouteStopsWaitingForASilentPrinter) {
  useDirectEmulator();
  printer()->SetFault(FiscalEmulator::Fault::Silent);
  prompts().expectMsgBox(kNoAnswer, vbOK);
  // The direct route hands back the library's own error number, where the other two routes give an
  // empty value.
  EXPECT_EQ(PFiscal::Send_Packet(kStatus, -1), QVariant(WinFis32::kCommunicationError));
}

}  // namespace
