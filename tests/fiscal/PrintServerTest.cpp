/*
 * Runs several clients against one FiscalPrintServer that drives an emulated fiscal printer. Each
 * PrintServerObject is a client: SubmitPacket returns a job number, or the permission for
 * RequestEnabled, and FetchAnswer collects a job's answer later. Control words decide whose jobs
 * run, so the order of capture, submit and release is what matters. Later tests reach the same
 * server through PFiscal, first on the local route and then over a loopback link, with FS holding
 * the route in use.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <ostream>

#include "core/Settings.h"
#include "fiscal/FiscalPrintServer.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/PrintServerListener.h"
#include "support/FiscalTestPrinter.h"

namespace {

// Four fields parted by byte 0x1C. The literal is split after each escape because a hex escape
// swallows the hex digits that follow it, so the 0600 must start a new piece.
const QString kStatusAnswer = QStringLiteral("0000\x1c" "0600\x1c" "00000000\x1c" "00000000");

class PrintServer : public FiscalTest {
 protected:
  void SetUp() override {
    FiscalTest::SetUp();
    // The clients built in the tests share this one server, which wraps the emulator handed out by
    // the base fixture.
    server = std::make_shared<FiscalPrintServer>(printer());
  }
  std::shared_ptr<FiscalPrintServer> server;
};

TEST_F(PrintServer, TheJobsOfOtherClientsWaitWhileOneHoldsControl) {
  PrintServerObject till(server);
  PrintServerObject other(server);
  till.SubmitPacket("CaptureControl", 0, 0);
  // The job is accepted and numbered although till holds control; its answer stays empty until
  // till sends ReleaseControl.
  const int32_t job = other.SubmitPacket("*", 0, -1);
  EXPECT_EQ(other.FetchAnswer(job).toString(), QString());
  const int32_t mine = till.SubmitPacket("*", 0, -1);
  EXPECT_EQ(till.FetchAnswer(mine).toString(), kStatusAnswer);
  till.SubmitPacket("ReleaseControl", 0, 0);
  EXPECT_EQ(other.FetchAnswer(job).toString(), kStatusAnswer);
  EXPECT_EQ(other.FetchAnswer(job).toString(), QString()) << "an answer is given once";
}

TEST_F(PrintServer, AClientThatGoesAwayGivesControlBack) {
  PrintServerObject other(server);
  {
    PrintServerObject till(server);
    till.SubmitPacket("CaptureControl", 0, 0);
    // While till holds control the answer is 0. No ReleaseControl is sent: the end of this block
    // destroys till, and that alone turns the answer into 1.
    EXPECT_EQ(other.SubmitPacket("RequestEnabled", 0, 0), 0);
  }
  EXPECT_EQ(other.SubmitPacket("RequestEnabled", 0, 0), 1);
}

// A printer condition and what the asking client must see: permission is the direct answer to
// RequestEnabled, message the text left in FiscalServerMsg. With captured set, a second client
// takes control first.
struct StateCase {
  const char* name;
  FiscalEmulator::Fault fault;
  bool captured;
  int32_t permission;
  const char* message;
};

// googletest picks this overload by argument type and names the case in a failure instead of
// dumping the struct's bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class PrintServerState : public PrintServer, public ::testing::WithParamInterface<StateCase> {};

// The permission comes at once; the state reaches FiscalServerMsg a moment later.
TEST_P(PrintServerState, IsReportedAfterEveryPermissionQuestion) {
  PrintServerObject till(server);
  PrintServerObject other(server);
  if (GetParam().captured) other.SubmitPacket("CaptureControl", 0, 0);
  printer()->SetFault(GetParam().fault);
  EXPECT_EQ(till.SubmitPacket("RequestEnabled", 0, 0), GetParam().permission);
  EXPECT_EQ(MODULE1::GetSett("FiscalServerMsg", ""), QString());
  QCoreApplication::processEvents();
  EXPECT_EQ(MODULE1::GetSett("FiscalServerMsg", ""), QString::fromUtf8(GetParam().message));
}

// HeldByAnotherClient pairs permission 0 with Ok. because the message tells the printer's
// condition, not who holds control.
INSTANTIATE_TEST_SUITE_P(States, PrintServerState,
                         ::testing::Values(StateCase{"Ready", FiscalEmulator::Fault::None, false, 1, "Ok."},
                                           StateCase{"HeldByAnotherClient", FiscalEmulator::Fault::None, true, 0, "Ok."},
                                           StateCase{"PaperOut", FiscalEmulator::Fault::PaperOut, false, 0,
                                                     "La Impresora Fiscal no tiene papel."},
                                           StateCase{"Silent", FiscalEmulator::Fault::Silent, false, 0,
                                                     "La Impresora Fiscal no responde."}));

TEST_F(PrintServer, TheLocalRouteCreatesTheServerOnceAndReleaseDropsIt) {
  FS.PrinterKind = {2, 0};
  EXPECT_EQ(PFiscal::Request_Enabled(), QVariant(1));
  // The null check has to follow at once, or two null pointers would compare equal after
  // Release_Control.
  const PrintServerObject* first = FS.PrintServer.get();
  ASSERT_NE(first, nullptr);
  PFiscal::Release_Control();
  EXPECT_EQ(FS.PrintServer.get(), first);
  PFiscal::Release_Server();
  EXPECT_EQ(FS.PrintServer, nullptr);
  FS.PrinterKind = {2, -1};
  FS.PrintServer = std::make_shared<PrintServerObject>(server);
  PFiscal::Release_Server();
  EXPECT_NE(FS.PrintServer, nullptr) << "the direct route keeps no print server";
}

// Another station's till prints on this printer over the network.
class NetworkPrintServer : public PrintServer {
 protected:
  void SetUp() override {
    PrintServer::SetUp();
    listener = std::make_unique<PrintServerListener>(server);
    ASSERT_TRUE(listener->Listen(QHostAddress::LocalHost, 0));
    // Port 0 let the system choose a free port. PrintServerPort(2) adds 2 to the base, so 2 is
    // taken off here: a listener on 50002 gives base 50000, and the link dials 50002.
    qputenv("VENDAL_PRINT_SERVER_PORT_BASE", QByteArray::number(listener->Port() - 2));
    FS.PrinterKind = {1, 2};
    FS.FiscalFieldSep = QString(QChar(28));
    FS.NumeroComprobante = [] { return 77; };
    link = std::make_unique<PrintServerLink>();
    FS.tcpClient = link.get();
    link->Connect("127.0.0.1", PrintServerPort(2));
    ASSERT_TRUE(pumpUntil([] { return FS.PrintServerReply == QLatin1String("Ok"); }));
  }
  std::unique_ptr<PrintServerListener> listener;
};

TEST_F(NetworkPrintServer, ASaleIsPrintedOnTheSharedPrinter) {
  PFiscal::Capture_Control();
  PFiscal::Open_FiscalReceipt("T");
  // Two units at 3.75 make the 7.50 in the counters, and the factor 1.21 appears on the tape as
  // the rate 21.00.
  PFiscal::Print_Item("Yerba 1 kg", 2, 3.75, 1.21, 1, 0);
  PFiscal::Pay_Total("Efectivo", 10);
  PFiscal::Close_FiscalReceipt();
  PFiscal::Release_Control();
  EXPECT_EQ(PFiscal::Get_ReceiptNumber(), 77) << "a shared printer keeps the station's own number";
  EXPECT_TRUE(PFiscal::Get_Counters().contains("Ventas acumuladas: 7.50\n"));
  EXPECT_TRUE(tape().contains("Yerba 1 kg (21.00)"));
}

TEST_F(NetworkPrintServer, AWantedAnswerWaitsWhileTheLocalTillHoldsThePrinter) {
  PrintServerObject till(server);
  till.SubmitPacket("CaptureControl", 0, 0);
  // A job held back counts as no answer when the wait ends. The box is announced before the call
  // because the call itself opens it.
  prompts().expectMsgBox("La Impresora Fiscal no responde", vbOK);
  EXPECT_EQ(PFiscal::Get_Counters(), QString());
  till.SubmitPacket("ReleaseControl", 0, 0);
  EXPECT_TRUE(PFiscal::Get_Counters().startsWith("Cantidad de Tickets cancelados: 0\n"));
}

TEST_F(NetworkPrintServer, ASilentPrinterEndsInTheNoAnswerMessage) {
  printer()->SetFault(FiscalEmulator::Fault::Silent);
  prompts().expectMsgBox("La Impresora Fiscal no responde", vbOK);
  EXPECT_EQ(PFiscal::Get_LastZ(), 0);
}

}  // namespace
