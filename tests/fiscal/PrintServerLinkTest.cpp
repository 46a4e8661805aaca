/*
 * Drives the client side of the print server connection through its replies, a dropped connection,
 * a deliberate close and connection errors. Some tests go over a real local socket and pump the
 * event loop until the shared state in FS or the sales window changes; others call the socket's
 * event handlers directly. Prompts are answered by expectations that must be queued before the
 * event that raises them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTimer>

#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "fiscal/PrintServerLink.h"
#include "mainwindow/FrmMain.h"
#include "support/FiscalTestPrinter.h"
#include "support/RecordingPing.h"

namespace {

const QString kInterrupted =
    QStringLiteral("El Servidor de Impresión Fiscal ó la conexión de Red se han interrumpido.");

class Link : public FiscalTest {};

TEST_F(Link, ConnectSaysOkAndEveryArrivalReplacesTheReply) {
  RawPrintServer server;
  connectRemote(server);
  EXPECT_EQ(FS.PrintServerReply, QString("Ok"));
  // The stale text shows that an arrival overwrites the reply: had it been appended, the
  // comparison with "17" would never hold.
  FS.PrintServerReply = "something old";
  link->SendData("\nP");
  ASSERT_TRUE(pumpUntil([] { return FS.PrintServerReply == QLatin1String("17"); }));
}

TEST_F(Link, AClosedConnectionIsRetriedOnRequest) {
  RawPrintServer server;
  connectRemote(server);
  prompts().expectMsgBox(kInterrupted, vbRetry);
  // Connecting left "Ok" here, so without clearing it the wait below would end before any
  // reconnection.
  FS.PrintServerReply.clear();
  server.dropClients();
  ASSERT_TRUE(pumpUntil([] { return FS.PrintServerReply == QLatin1String("Ok"); }));
  EXPECT_EQ(prompts().shown().last().style, vbRetryCancel | vbCritical);
}

TEST_F(Link, CancelAfterAClosedConnectionEndsTheProgram) {
  RawPrintServer server;
  connectRemote(server);
  prompts().expectMsgBox(kInterrupted, vbCancel);
  // The handler is called directly so that the exception standing for the program's end reaches
  // this test instead of passing through the event loop.
  EXPECT_THROW(link->tcpClient_Close(), Process::ProcessEnded);
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_FALSE(TestEnvironment::processEnds().first().restarted);
}

TEST_F(Link, ClosingFromThisSideAsksNothing) {
  RawPrintServer server;
  connectRemote(server);
  link->Close();
  EXPECT_EQ(link->Socket().state(), QAbstractSocket::UnconnectedState);
  connectRemote(server);
  link.reset();  // the sales window going away closes it the same way
  // Lets any close event still queued be delivered before checking that no prompt appeared.
  QCoreApplication::processEvents();
  EXPECT_TRUE(prompts().shown().isEmpty());
}

// The refusal is told in the sales window's public text, which the connection window shows.
class RefusedLink : public Link {
 protected:
  void SetUp() override {
    Link::SetUp();
    FS.RemoteServer = "127.0.0.1";
  }
  RecordingPing ping;  // the master still answers
  FrmMain sales;
};

TEST_F(RefusedLink, MovesOnToTheNextSharedPrinter) {
  // The shared printers form a ring, 1 to 2 to 3 and back to 1, and each move is also saved in the
  // PrinterShare setting.
  for (const auto& [from, to] : std::vector<std::pair<int16_t, int16_t>>{{1, 2}, {2, 3}, {3, 1}}) {
    FS.PrinterKind = {1, from};
    sales.tcpClientLastError.clear();
    PrintServerLink link;
    link.tcpClient_Error(PrintServerLink::kConnectionRefused, "Connection refused");
    EXPECT_EQ(FS.PrinterKind[1], to);
    EXPECT_EQ(MODULE1::GetSett("PrinterShare", ""), QString::number(to));
    EXPECT_EQ(sales.tcpClientLastError, QString("(10061) Connection refused"));
  }
}

TEST_F(RefusedLink, ARealRefusalIsHandledLikeThat) {
  quint16 closedPort = 0;
  {
    // Listening on port 0 takes a free port from the system; the probe closes at the end of the
    // block, so connecting to that port is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    closedPort = probe.serverPort();
  }
  FS.PrinterKind = {1, 3};
  link = std::make_unique<PrintServerLink>();
  link->Connect("127.0.0.1", closedPort);
  ASSERT_TRUE(pumpUntil([this] { return !sales.tcpClientLastError.isEmpty(); }));
  EXPECT_TRUE(sales.tcpClientLastError.startsWith("(10061) "));
  EXPECT_EQ(MODULE1::GetSett("PrinterShare", ""), QString("1"));
}

TEST_F(Link, AnUnknownHostShortensTheConnectionWindowsWaitAndIsLogged) {
  MODULE1::SaveSett("LogErrors", "Si");
  FrmFConnect window;
  // With the timer stopped, only the error handler can bring the counter from 10 down to 2.
  window.Timer1->stop();
  window.TimeOutCounter = 10;
  PrintServerLink link;
  link.tcpClient_Error(PrintServerLink::kHostNotFound, "Host not found");
  EXPECT_EQ(window.TimeOutCounter, 2);
  QFile log(TestEnvironment::localDataFile("AppVendal.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("tcpclient_error Host not found"));
  EXPECT_EQ(FS.PrinterKind[1], 0) << "the printer number stays";
}

}  // namespace
