/*
 * Exercises the direct serial route: PRNDirect opens the port named in the PortSerial setting, and
 * PFiscal commands travel through it. The far end is the built-in emulator, chosen with "EMU", or
 * a PtyPrinter, which answers frames from its own thread behind a pseudo-terminal that VENDAL_COM5
 * points to. Each test sets the port and state first and then opens or sends, checking the
 * returned text and FS.FiscalPortHandle. The later tests cover silent, missing and busy ports, and
 * a handle that is no longer valid.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "core/Ansi.h"
#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/PRNDirect.h"
#include "fiscal/WinFis32.h"
#include "support/FiscalTestPrinter.h"

namespace {

// A printer at the far end of a pseudo-terminal: it takes frames STX packet ETX and
// answers each with what `answer` gives, framed the same way (nothing for no answer).
class PtyPrinter {
 public:
  using Answer = std::function<std::optional<QByteArray>(const QByteArray& packet)>;

  // The thread starts in the body, when all members exist, including those declared after thread_.
  // The slave end stays open here too, because reads on the master fail once no slave is open. If
  // openpty fails, device_ stays empty and poll skips the descriptor -1.
  explicit PtyPrinter(Answer answer) : answer_(std::move(answer)) {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) device_ = QString::fromLocal8Bit(name);
    thread_ = std::thread([this] { serve(); });
  }
  // The thread is joined before the descriptors are closed, so serve() can't touch a closed one;
  // destroying a thread that is still joinable would end the program.
  ~PtyPrinter() {
    stop_ = true;
    thread_.join();
    close(master_);
    close(slave_);
  }
  QString device() const { return device_; }
  // Returns a copy made under the lock, as serve() may be appending at the same moment.
  QByteArray received() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }

 private:
  void serve() {
    // Holds bytes between reads, since a frame may arrive in pieces.
    QByteArray pending;
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      // The 20 ms limit lets the loop notice stop_ even when nothing arrives.
      if (poll(&fd, 1, 20) <= 0 || !(fd.revents & POLLIN)) continue;
      char buffer[512];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      pending.append(buffer, n);
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        received_.append(buffer, n);
      }
      // One read may bring several frames, so the loop runs until no ETX is left. For STX * ETX,
      // end is 2: mid(1, 1) gives "*" and three bytes are removed.
      for (qsizetype end = pending.indexOf('\x03'); end >= 0; end = pending.indexOf('\x03')) {
        const QByteArray packet = pending.mid(1, end - 1);
        pending.remove(0, end + 1);
        if (const auto reply = answer_(packet)) {
          const QByteArray frame = '\x02' + *reply + '\x03';
          if (write(master_, frame.constData(), frame.size()) < 0) return;
        }
      }
    }
  }

  Answer answer_;
  int master_ = -1;
  int slave_ = -1;
  QString device_;
  std::thread thread_;
  // Written by the test's thread and read by serve(), hence atomic.
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  QByteArray received_;
};

const QString kComError = QStringLiteral(
    "Error de comunicaciones. Verifique que la Impresora esté conectada y que el Port serial esté bien configurado.");

class DirectRoute : public FiscalTest {
 protected:
  // Kind 1 is set here because no other kind opens the port; character 28 is the \x1c seen in the
  // packets.
  void SetUp() override {
    FiscalTest::SetUp();
    FS.PrinterKind = {1, -1};
    FS.FiscalFieldSep = QString(QChar(28));
  }
  // Environment variables belong to the whole process and would otherwise carry over into later
  // tests.
  void TearDown() override {
    qunsetenv("VENDAL_COM5");
    qunsetenv("VENDAL_COM7");
    FiscalTest::TearDown();
  }
  // COM5 is the pseudo-terminal of `pty`.
  void useCom5(PtyPrinter& pty) {
    qputenv("VENDAL_COM5", pty.device().toLocal8Bit());
    MODULE1::SaveSett("PortSerial", "5");
  }
};

TEST_F(DirectRoute, OnlyKind1OpensThePort) {
  MODULE1::SaveSett("PortSerial", "EMU");
  for (const int16_t kind : {-1, 0, 2, 3, 4}) {
    FS.PrinterKind[0] = kind;
    // A non-zero start value makes the reset to 0 visible.
    FS.FiscalPortHandle = 5;
    EXPECT_EQ(PRNDirect::Open_FiscalPort(), QString()) << kind;
    EXPECT_EQ(FS.FiscalPortHandle, 0) << kind;
  }
}

TEST_F(DirectRoute, TheEmulatorPortPrintsLikeAPrinter) {
  // Blanks around the setting and its letter case must not matter.
  MODULE1::SaveSett("PortSerial", " emu ");
  printer();
  ASSERT_EQ(PRNDirect::Open_FiscalPort(), QString("Ok."));
  EXPECT_GE(FS.FiscalPortHandle, 0);
  PFiscal::Open_FiscalReceipt("T");
  PFiscal::Print_Item("Leche", 1, 1.1, 1.21, 1, 0);
  EXPECT_EQ(PFiscal::Get_Subtotal(), QString("1.10"));
  EXPECT_EQ(PFiscal::Get_ReceiptNumber(), 1);
  EXPECT_EQ(FS.FiscalDocOpen, -1);
  EXPECT_EQ(FS.FiscalAnswerBuffer.size(), 512) << "the buffer keeps its length";
}

TEST_F(DirectRoute, PacketsTravelFramedOverTheSerialPort) {
  QTemporaryDir folder;
  FiscalEmulator emulator(folder.path(), FiscalEmulator::kModel614F);
  // The emulator works on text, so bytes are decoded and encoded around it. It runs in the
  // printer's thread; declared before pty, it is destroyed after that thread has been joined.
  PtyPrinter pty([&emulator](const QByteArray& packet) -> std::optional<QByteArray> {
    const auto answer = emulator.Execute(Ansi::decode(packet));
    return answer ? std::optional<QByteArray>(Ansi::encode(*answer)) : std::nullopt;
  });
  useCom5(pty);
  ASSERT_EQ(PRNDirect::Open_FiscalPort(), QString("Ok."));
  PFiscal::Print_FiscalText("Ñandú");
  EXPECT_EQ(PFiscal::Get_ReceiptNumber(), 1);
  // The first * comes from opening the port and the last from the receipt query. Bytes are
  // recorded before they are answered, so once that query has returned all three frames are in.
  EXPECT_EQ(pty.received(), QByteArray("\x02*\x03\x02" "A\x1c\xd1" "and\xfa\x1c" "0\x03\x02*\x03"));
}

TEST_F(DirectRoute, APrinterThatDoesNotSpeakTheProtocolFailsItsInitialisation) {
  PtyPrinter pty([](const QByteArray&) { return std::optional<QByteArray>("?"); });
  useCom5(pty);
  EXPECT_EQ(PRNDirect::Open_FiscalPort(), QString("Error al inicializar la Impresora Fiscal :Error general."));
}

TEST_F(DirectRoute, ASilentPrinterFailsItsInitialisationInTime) {
  PtyPrinter pty([](const QByteArray&) { return std::nullopt; });
  useCom5(pty);
  EXPECT_EQ(PRNDirect::Open_FiscalPort(), "Error al inicializar la Impresora Fiscal :" + kComError);
}

// A device that doesn't exist and the port numbers 0 and 300 must end alike, with the error code
// left in the handle.
TEST_F(DirectRoute, AMissingDeviceCannotBeOpened) {
  qputenv("VENDAL_COM7", missingPort());
  for (const char* port : {"7", "0", "300"}) {
    MODULE1::SaveSett("PortSerial", port);
    EXPECT_EQ(PRNDirect::Open_FiscalPort(), "Error al abrir el puerto serial de comunicaciones: " + kComError) << port;
    EXPECT_EQ(FS.FiscalPortHandle, WinFis32::kCommunicationError);
  }
}

TEST_F(DirectRoute, APortHeldOpenIsReported) {
  PtyPrinter pty([](const QByteArray&) { return std::nullopt; });
  qputenv("VENDAL_COM5", pty.device().toLocal8Bit());
  // The emulator takes handle 0, which pushes COM5 to handle 1.
  ASSERT_EQ(WinFis32::OpenComFiscal(WinFis32::EmulatorPort, 1), 0);
  ASSERT_EQ(WinFis32::OpenComFiscal(5, 1), 1);  // held by another handle than the till's
  MODULE1::SaveSett("PortSerial", "5");
  EXPECT_EQ(PRNDirect::Open_FiscalPort(), QString("Error al abrir el puerto serial de comunicaciones: Puerto ya abierto."));
}

// Handle 9 was never opened. Send_Command reopens the configured port, stores the new handle 0 and
// repeats the command, so the caller just sees the answer.
TEST_F(DirectRoute, AnInvalidHandleReopensThePortAndSendsAgain) {
  MODULE1::SaveSett("PortSerial", "EMU");
  FS.FiscalPortHandle = 9;
  EXPECT_EQ(PRNDirect::Send_Command("*"), QVariant(QString("0000\x1c" "0600\x1c" "00000000\x1c" "00000000")));
  EXPECT_EQ(FS.FiscalPortHandle, 0);
}

TEST_F(DirectRoute, AnInvalidHandleThatCannotBeReopenedEndsWithTheError) {
  qputenv("VENDAL_COM7", missingPort());
  MODULE1::SaveSett("PortSerial", "7");
  FS.FiscalPortHandle = 9;
  // When reopening fails too, the error code itself comes back in place of an answer text.
  EXPECT_EQ(PRNDirect::Send_Command("*"), QVariant(WinFis32::kInvalidHandle));
  prompts().expectMsgBox("La Impresora Fiscal no responde", vbOK);
  EXPECT_EQ(PFiscal::Get_ReceiptNumber(), 0) << "no answer: the stored number (none here)";
}

}  // namespace
