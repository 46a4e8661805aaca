/*
 * Drives the window that ties the till to its fiscal printer at start-up, over the direct serial
 * route, the print server inside the till and a shared printer on another PC. A test puts the
 * route in FS.PrinterKind and the saved settings, builds the form, then calls its timer and button
 * handlers by hand or lets its events run. What comes out is read from M1.DialogResult,
 * FS.PrinterKind, the settings, the sounds and the labels. Where the program would end or restart,
 * ProcessEnded is thrown and the end is recorded. Route and settings have to be in place before
 * the attempt that reads them.
 */
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <ostream>

#include "controls/ProgressBar.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "fiscal/FiscalPrintServer.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "fiscal/WinFis32.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "support/EmulatorProgram.h"
#include "support/FiscalTestPrinter.h"
#include "support/Keyboard.h"
#include "support/RecordingPing.h"

namespace {

// Far past the remote attempt's own time-out (under a second), for a loaded machine.
constexpr int kGuardMs = 30000;

// Second line of the failure text on the in-till server route. The reason goes before it, ended by
// a newline; the remote route has a wording of its own that names the server.
const QString kLocalHint =
    QStringLiteral("   Pruebe a conectar directamente con la Impresora ó a iniciar Sin Impresora.");

// The window opens before the sales window reads its sound table: it reads the sound
// settings itself.
class ConnectWindow : public FiscalTest {
 protected:
  // The print server's port is one that nobody listens on: a connection to it is refused.
  static void printServerPortNobodyListensOn() {
    // Listening on port 0 makes the system pick a free port. Once the probe is closed nothing
    // holds that port, so a connection is refused at once instead of timing out.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 closedPort = probe.serverPort();
    probe.close();
    // The window connects to the base plus the shared printer's number, so the base is one less
    // for printer 1: with 40000 closed, the base is 39999 and 39999 + 1 is refused. Callers must
    // therefore use PrinterKind {1, 1}.
    qputenv("VENDAL_PRINT_SERVER_PORT_BASE", QByteArray::number(closedPort - 1));
  }
  // As the printer start-up shows it: modally, here with ticks of the attempt timer, then
  // its events running, as its own loop runs them, until `done` (none: at once).
  void showAndTick(FrmFConnect& form, int ticks = 1, const std::function<bool()>& done = {}) {
    // The handler stands in for the modal loop and is looked up by the window's name, which is
    // what makes the static_cast below valid. Ticks are direct calls to Timer1_Timer, so the
    // countdown takes no real time.
    Modal::SetHandler("FrmFConnect", [ticks, done](QWidget& w) {
      auto& window = static_cast<FrmFConnect&>(w);
      for (int i = 0; i < ticks; ++i) window.Timer1_Timer();
      if (done) {
        // qWaitFor runs the event loop, so the form's own timers and sockets work while `done` is
        // awaited. Without a `done` the handler returns right after the ticks, which is enough
        // when the attempt finishes inside the tick.
        EXPECT_TRUE(QTest::qWaitFor(done, kGuardMs));
      }
    });
    Modal::ShowModal(&form);
  }
  // Frame1 holds the failure display. isHidden tells whether the frame itself was hidden, and so
  // works on a form that was not shown; isVisible would be false there in both cases.
  static bool failureShown(const FrmFConnect& form) { return !form.Frame1->isHidden(); }
};

// Pins the state the constructor leaves: the attempt timer already runs, the remote countdown
// (Timer2) does not, and the bar stands at 10, from which both countdowns go down to 1.
TEST_F(ConnectWindow, StartsAsTheFirstRowOnly) {
  FS.PrinterKind = {1, 0};
  FrmFConnect form;
  EXPECT_EQ(form.windowTitle(), QString("   Vorantek - Vendal"));
  EXPECT_EQ(form.size(), QSize(px(6195), px(1260)));
  EXPECT_TRUE(form.Bar->isHidden());
  EXPECT_TRUE(form.Frame1->isHidden());
  EXPECT_EQ(form.Bar->Value(), 10);
  EXPECT_TRUE(form.Timer1->isActive());
  EXPECT_FALSE(form.Timer2->isActive());
  EXPECT_EQ(form.Command1[0]->text(), QString("Cancelar"));
  EXPECT_EQ(form.Command1[3]->text(), QString("&No conectar a  Serv. Fiscal"));
}

// The second number of PrinterKind is the route: -1 is the direct serial port, 0 the server inside
// the till, and a positive number a shared printer on a remote server. Button 2 switches to the
// local printer, so it is enabled only for the last.
TEST_F(ConnectWindow, LocalPrinterButtonOnlyForASharedPrinter) {
  for (const auto& [share, enabled] : std::vector<std::pair<int16_t, bool>>{{-1, false}, {0, false}, {2, true}}) {
    FS.PrinterKind = {1, share};
    FrmFConnect form;
    form.Timer1->stop();
    EXPECT_EQ(form.Command1[2]->isEnabled(), enabled) << share;
  }
}

// DialogResult tells the caller how the attempt ended: -1 connected directly or to a remote
// server, 1 granted by the server inside the till, 0 started without a printer.
TEST_F(ConnectWindow, DirectRouteConnects) {
  FS.PrinterKind = {1, -1};
  MODULE1::SaveSett("PortSerial", "EMU");
  FrmFConnect form;
  showAndTick(form);
  EXPECT_EQ(M1.DialogResult, -1);
  EXPECT_EQ(FS.PrinterKind, (std::array<int16_t, 2>{1, -1}));
}

// One path through the message boxes after the serial port fails to open. `retry` answers the
// first box and `toServer` the second, which comes only after Retry, so an empty `toServer` means
// no second box is expected. `share` is the PrinterShare setting left behind.
struct DirectFailure {
  int retry;
  std::optional<int> toServer;
  bool restarted;
  const char* share;
};

void PrintTo(const DirectFailure& c, std::ostream* os) {
  *os << (c.retry == vbRetry ? "Retry" : "Cancel");
  if (c.toServer) *os << (*c.toServer == vbYes ? "ThenToTheServer" : "ThenStayDirect");
}

class ConnectWindowDirectFailure : public ConnectWindow, public ::testing::WithParamInterface<DirectFailure> {};

TEST_P(ConnectWindowDirectFailure, OffersToRetryThroughThePrintServer) {
  FS.PrinterKind = {1, -1};
  MODULE1::SaveSett("PrinterShare", "-1");
  MODULE1::SaveSett("PortSerial", "7");
  // COM7 is pointed at a device that does not exist, so the open fails on any machine. The
  // variable is removed again after the attempt, to keep it out of later tests.
  qputenv("VENDAL_COM7", missingPort());
  FrmFConnect form;
  prompts().expectMsgBox("Error al abrir el puerto serial de comunicaciones: Error de comunicaciones.",
                         GetParam().retry);
  if (GetParam().toServer) prompts().expectMsgBox("Desea conectar Vendal al Servidor de Impresión Fiscal?", *GetParam().toServer);
  // Each answer ends the program, so the handler does not return normally: Retry restarts the till
  // to try again, Cancel closes it.
  EXPECT_THROW(form.Timer1_Timer(), Process::ProcessEnded);
  qunsetenv("VENDAL_COM7");
  EXPECT_FALSE(form.Timer1->isActive()) << "no second attempt behind the message boxes";
  EXPECT_EQ(prompts().shown().first().style, vbRetryCancel | vbCritical);
  if (GetParam().toServer) {
    // The second button of a Yes/No box is No, so a plain Enter keeps the direct route.
    EXPECT_EQ(prompts().shown().last().style, vbYesNo | vbQuestion | vbDefaultButton2);
  }
  EXPECT_EQ(TestEnvironment::processEnds().last().restarted, GetParam().restarted);
  EXPECT_EQ(MODULE1::GetSett("PrinterShare", ""), QString(GetParam().share));
}

// Only Retry followed by Yes changes the route: PrinterShare goes from -1 to 0 and the restarted
// till uses the print server. Retry then No restarts with -1 kept, and Cancel ends without a
// restart.
INSTANTIATE_TEST_SUITE_P(Answers, ConnectWindowDirectFailure,
                         ::testing::Values(DirectFailure{vbRetry, vbYes, true, "0"},
                                           DirectFailure{vbRetry, vbNo, true, "-1"},
                                           DirectFailure{vbCancel, std::nullopt, false, "-1"}));

TEST_F(ConnectWindow, APortHeldByAnotherProgramGetsAHint) {
  // A pseudo-terminal gives COM6 a real device to open. It takes handle 0, so that the emulator's
  // port, opened next, gets handle 1 and is still held when the till tries to open it.
  int master = -1;
  int slave = -1;
  char name[256] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  qputenv("VENDAL_COM6", name);
  // The till closes its own handle 0 before it opens; handle 1 keeps the emulator's port.
  ASSERT_EQ(WinFis32::OpenComFiscal(6, 1), 0);
  ASSERT_EQ(WinFis32::OpenComFiscal(WinFis32::EmulatorPort, 1), 1);
  FS.PrinterKind = {1, -1};
  MODULE1::SaveSett("PortSerial", "EMU");
  FrmFConnect form;
  prompts().expectMsgBox("Error al abrir el puerto serial de comunicaciones: Puerto ya abierto.\nOtra aplicación, "
                         "posiblemente el Serv. de Impr. Fiscal, sigue activo, utilizando este puerto. Cierre esta "
                         "aplicación e intente nuevamente.",
                         vbCancel);
  EXPECT_THROW(form.Timer1_Timer(), Process::ProcessEnded);
  qunsetenv("VENDAL_COM6");
  close(master);
  close(slave);
}

TEST_F(ConnectWindow, APR4FOnTheDirectRouteShowsAnEmptyMessage) {
  FS.PrinterKind = {2, -1};
  FrmFConnect form;
  prompts().expectMsgBox("", vbCancel);
  EXPECT_THROW(form.Timer1_Timer(), Process::ProcessEnded);
  EXPECT_EQ(prompts().shown().first().text, QString());
}

TEST_F(ConnectWindow, LocalServerGrantsThePrinter) {
  FS.PrinterKind = {1, 0};
  FrmFConnect form;
  showAndTick(form);
  EXPECT_EQ(M1.DialogResult, 1);
  EXPECT_EQ(FS.PrinterKind, (std::array<int16_t, 2>{1, 0}));
}

// The other station captures control first, through its own object on the same server, so the
// server answers but refuses the printer. That is no fault: the countdown ends in a start without
// the printer and shows no failure display.
TEST_F(ConnectWindow, LocalServerBusyWithAnotherStationStartsWithoutPrinter) {
  FS.PrinterKind = {1, 0};
  auto server = std::make_shared<FiscalPrintServer>(printer());
  PrintServerObject other(server);
  other.SubmitPacket("CaptureControl", 0, 0);
  FS.PrintServer = std::make_shared<PrintServerObject>(server);
  FrmFConnect form;
  // Each tick takes one off the bar, 10 to 9 on the first and down to 2 on the eighth. The ninth,
  // made by showAndTick below, reaches the end of the countdown.
  for (int tick = 1; tick <= 8; ++tick) {
    form.Timer1_Timer();
    EXPECT_EQ(form.Bar->Value(), 10 - tick);
    // The default "x" tells a setting stored as empty from one that was not stored: the attempt
    // must have cleared the message.
    EXPECT_EQ(MODULE1::GetSett("FiscalServerMsg", "x"), QString());
  }
  showAndTick(form);
  EXPECT_EQ(M1.DialogResult, 0);
  EXPECT_EQ(FS.PrinterKind, (std::array<int16_t, 2>{-1, 0}));
  EXPECT_FALSE(failureShown(form));
}

// Nine ticks take the bar from 10 to 1, where the failure display opens. Unlike the busy server, a
// printer that does not answer leaves a reason to show, so the window grows and waits for the
// cashier with Timer1 stopped.
TEST_F(ConnectWindow, LocalServerWithASilentPrinterShowsTheFailure) {
  FS.PrinterKind = {1, 0};
  printer()->SetFault(FiscalEmulator::Fault::Silent);
  FrmFConnect form;
  showAndTick(form, 9);
  EXPECT_EQ(M1.DialogResult, 0);
  EXPECT_TRUE(failureShown(form));
  EXPECT_EQ(form.Label2->text(), "   La Impresora Fiscal no responde.\n" + kLocalHint);
  EXPECT_EQ(form.windowTitle(), QString("Vendal"));
  EXPECT_EQ(form.height(), px(4650));
  EXPECT_EQ(form.pos(), QPoint(px(945), px(2325)));
  EXPECT_FALSE(form.Timer1->isActive());
  EXPECT_EQ(form.Bar->Value(), 1);
  EXPECT_EQ(sounds, QStringList({"c:\\vendal\\error.wav"}));
}

// No command is sent for kind 3, so nothing can answer and the countdown runs out with the stored
// default message. The display's place is relative to the sales area: LeftForm 1500 plus 945 gives
// 2445 twips from the left.
TEST_F(ConnectWindow, AVirtualPrinterOnTheLocalRouteRelysOnTheServerMessage) {
  FS.PrinterKind = {3, 0};
  MODULE1::SaveSett("LeftForm", "1500");
  FrmFConnect form;
  showAndTick(form, 9);
  EXPECT_EQ(form.Label2->text(), "   Sin respuesta.\n" + kLocalHint);
  EXPECT_EQ(MODULE1::GetSett("FiscalServerMsg", ""), QString("Sin respuesta."));
  EXPECT_EQ(form.pos(), QPoint(px(1500 + 945), px(2325)));
  EXPECT_EQ(FS.PrintServer, nullptr) << "no packet for a kind without fiscal commands";
}

TEST_F(ConnectWindow, RemoteServerOnPort999PlusTheSharedPrinter) {
  RawPrintServer server;
  // Printer 2 is asked for, so the base is the server's port less 2 and the sum is the port that
  // really listens.
  qputenv("VENDAL_PRINT_SERVER_PORT_BASE", QByteArray::number(server.port() - 2));
  FS.PrinterKind = {1, 2};
  FS.RemoteServer = "127.0.0.1";
  link = std::make_unique<PrintServerLink>();
  FS.tcpClient = link.get();
  FrmFConnect form;
  showAndTick(form);
  EXPECT_EQ(M1.DialogResult, -1);
  EXPECT_EQ(link->Socket().peerPort(), server.port());
  // A connected window must leave no timer running: Timer3 could still restart the till, and
  // Timer2 could still count down to the failure display.
  for (const QTimer* timer : {form.Timer1, form.Timer2, form.Timer3, form.Timer4})
    EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
}

// No attempt is made here: the counter is set and Timer2 ticked by hand, so MASTER is only text
// for the message. Eight ticks go from 10 to 2 with nothing shown, and the ninth reaches 1 and
// opens the display.
TEST_F(ConnectWindow, RemoteCountdownShowsTheFailureAtOne) {
  MODULE1::SaveSett("LogErrors", "Si");
  FS.PrinterKind = {1, 1};
  FS.RemoteServer = "MASTER";
  link = std::make_unique<PrintServerLink>();
  FS.tcpClient = link.get();
  FrmMain sales;
  // The reason shown comes from the sales window, which keeps the last socket error, so a FrmMain
  // has to exist before the countdown ends.
  sales.tcpClientLastError = "(10061) Connection refused";
  FrmFConnect form;
  form.TimeOutCounter = 10;
  for (int tick = 1; tick <= 8; ++tick) form.Timer2_Timer();
  EXPECT_FALSE(failureShown(form));
  EXPECT_EQ(form.Bar->Value(), 2);
  form.Timer2_Timer();
  EXPECT_TRUE(failureShown(form));
  EXPECT_EQ(form.Label2->text(),
            QString("   (10061) Connection refused.\n    El Servidor de Impresión Fiscal ubicado en MASTER no responde "
                    "a este cliente de Impresora compartida. Verifique que Vendal se esté ejecutando en esa PC o inicie "
                    "sin Impresora."));
  QFile log(TestEnvironment::localDataFile("AppVendal.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("frmfconnect.Timer2 Time out tcp"));
}

// Nobody listens: the refusal moves the printer number on, the countdown shows why, and
// the cashier starts without the printer.
TEST_F(ConnectWindow, RemoteRefusalThenStartWithoutPrinter) {
  printServerPortNobodyListensOn();
  FS.PrinterKind = {1, 1};
  FS.RemoteServer = "127.0.0.1";
  RecordingPing ping;  // the master answers: the refusal changes only the printer number
  FrmMain sales;
  link = std::make_unique<PrintServerLink>();
  FS.tcpClient = link.get();
  FrmFConnect form;
  bool withoutPrinter = false;
  // Here the real Timer2 runs. The slot does nothing until the countdown has opened the failure
  // display, and the flag, set before the click, keeps a later tick from clicking twice.
  QObject::connect(form.Timer2, &QTimer::timeout, &form, [&] {
    if (form.Frame1->isHidden() || withoutPrinter) return;
    withoutPrinter = true;
    form.Command1_Click(1);
  });
  showAndTick(form, 1, [&withoutPrinter] { return withoutPrinter; });
  EXPECT_EQ(M1.DialogResult, 0);
  EXPECT_EQ(FS.PrinterKind, (std::array<int16_t, 2>{-1, 0}));
  // The refusal saved the next printer number, 1 to 2. Starting without the printer does not write
  // this setting, so the value can only come from the refusal.
  EXPECT_EQ(MODULE1::GetSett("PrinterShare", ""), QString("2"));
  EXPECT_TRUE(form.Label2->text().startsWith("   (10061) ")) << form.Label2->text().toStdString();
}

// The print server program died before the station connected: the wait of the attempt
// ends by itself (a guard far past the window's time-out ends one that would not), and the
// window shows why, with Reintentar, which restarts the till to try again.
TEST_F(ConnectWindow, APrintServerGoneEndsTheWaitWithTheFailure) {
  const QString address = QStringLiteral("127.0.0.94");
  const QString folder = TestEnvironment::root() + QStringLiteral("/impresora");
  QDir().mkpath(folder);
  EmulatorProgram program;
  // The program is started and then ended, so that the port is one it really served and the
  // connection meets a server that has gone.
  ASSERT_TRUE(program.start(address, folder)) << program.said.constData();
  qputenv("VENDAL_PRINT_SERVER_PORT_BASE", program.portBase());
  program.end();
  FS.PrinterKind = {1, 1};
  FS.RemoteServer = address;
  RecordingPing ping;  // the master answers: the refusal changes only the printer number
  FrmMain sales;
  link = std::make_unique<PrintServerLink>();
  FS.tcpClient = link.get();
  FrmFConnect form;
  bool guardEnded = false;
  QTimer guard;
  guard.setSingleShot(true);
  // Should the attempt's wait hang, this click on button 1 releases it, so the test fails on
  // guardEnded instead of blocking the whole run.
  QObject::connect(&guard, &QTimer::timeout, &form, [&] {
    guardEnded = true;
    form.Command1_Click(1);
  });
  guard.start(kGuardMs);
  showAndTick(form);
  ASSERT_FALSE(guardEnded) << "the wait did not end";
  // The tick only covers the attempt. The countdown that follows runs on the real Timer2, which
  // needs the event loop that qWaitFor provides.
  ASSERT_TRUE(QTest::qWaitFor([&form] { return failureShown(form); }, kGuardMs));
  ASSERT_TRUE(sales.tcpClientLastError.startsWith("(10061) ")) << sales.tcpClientLastError.toStdString();
  EXPECT_EQ(form.Label2->text(),
            "   " + sales.tcpClientLastError + ".\n    El Servidor de Impresión Fiscal ubicado en " + address +
                " no responde a este cliente de Impresora compartida. Verifique que Vendal se esté ejecutando en esa "
                "PC o inicie sin Impresora.");
  EXPECT_EQ(M1.DialogResult, 0) << "not connected";
  EXPECT_THROW(form.Command1_Click(5), Process::ProcessEnded);
  EXPECT_TRUE(TestEnvironment::processEnds().last().restarted) << "Reintentar";
}

// Button 1 drops the open connection and marks the printer as absent in FS.PrinterKind only.
// PrinterShare is not written, so the choice does not change the saved route.
TEST_F(ConnectWindow, StartWithoutPrinter) {
  RawPrintServer server;
  connectRemote(server, 1);
  FrmFConnect form;
  form.Command1_Click(1);
  EXPECT_EQ(M1.DialogResult, 0);
  EXPECT_EQ(FS.PrinterKind, (std::array<int16_t, 2>{-1, 0}));
  EXPECT_EQ(link->Socket().state(), QAbstractSocket::UnconnectedState);
  EXPECT_EQ(MODULE1::GetSett("PrinterShare", "unchanged"), QString("unchanged"));
  EXPECT_EQ(sounds, QStringList({"c:\\vendal\\CloseWindow.wav"}));
}

// What one button of the window should do. An empty `missingProgram` means no message box, and a
// `share` of "unchanged" is the default given to GetSett, so it stands for a setting that was not
// written.
struct ButtonCase {
  int index;
  const char* missingProgram;  // reported when it is not installed
  bool ends;
  bool restarted;
  const char* share;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << "Button" << c.index; }

class ConnectWindowButtons : public ConnectWindow, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ConnectWindowButtons, EndRestartOrStartACompanion) {
  FS.PrinterKind = {1, 2};
  FrmFConnect form;
  form.Timer1->stop();
  // Tests the first character, so an empty name sets up no expected box.
  if (*GetParam().missingProgram)
    prompts().expectMsgBox(QString("No se encuentra el programa ") + GetParam().missingProgram, vbOK);
  if (GetParam().ends) {
    EXPECT_THROW(form.Command1_Click(GetParam().index), Process::ProcessEnded);
    EXPECT_EQ(TestEnvironment::processEnds().last().restarted, GetParam().restarted);
  } else {
    form.Command1_Click(GetParam().index);
    EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  }
  EXPECT_EQ(MODULE1::GetSett("PrinterShare", "unchanged"), QString(GetParam().share));
  EXPECT_EQ(sounds.first(), QString("c:\\vendal\\CloseWindow.wav"));
}

// Buttons 2 and 3 save a route, 0 or -1, and restart to use it; 5 restarts with the route as it
// was. Buttons 4, 6, 7 and 8 look for a companion program, and of these only 6 leaves the till
// running. Button 1 has a test of its own.
INSTANTIATE_TEST_SUITE_P(Buttons, ConnectWindowButtons,
                         ::testing::Values(ButtonCase{0, "", true, false, "unchanged"},
                                           ButtonCase{2, "", true, true, "0"},
                                           ButtonCase{3, "", true, true, "-1"},
                                           ButtonCase{4, "VendalEmergencia", true, false, "unchanged"},
                                           ButtonCase{5, "", true, true, "unchanged"},
                                           ButtonCase{6, "VendalServicio", false, false, "unchanged"},
                                           ButtonCase{7, "VendalRedRapida", true, false, "unchanged"},
                                           ButtonCase{8, "VendalOpciones", true, false, "unchanged"}));

TEST_F(ConnectWindow, EscIsCancelarAndEndsTheProgram) {
  FS.PrinterKind = {1, 0};
  M1.DialogResult = -1;  // left by an earlier dialog: Esc must not pass for connected
  FrmFConnect form;
  form.Timer1->stop();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers the key within this call, so the exception thrown by the handler reaches
  // EXPECT_THROW; a posted event would be handled later, from an event loop.
  EXPECT_THROW(QCoreApplication::sendEvent(&form, &escape), Process::ProcessEnded);
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_FALSE(TestEnvironment::processEnds().first().restarted);
  EXPECT_EQ(sounds, QStringList({"c:\\vendal\\CloseWindow.wav"}));
}

// In the failure display each button has a letter of its own: Alt and the letter press it
// as a click does (Alt+R retries), never only move the keyboard to one of two buttons.
TEST_F(ConnectWindow, AltAndEachButtonsLetterPressesItInTheFailureDisplay) {
  RecordingPing ping;
  FS.PrinterKind = {1, 0};
  printer()->SetFault(FiscalEmulator::Fault::Silent);
  FrmFConnect form;
  form.Timer1->stop();
  for (int tick = 0; tick < 9; ++tick) form.Timer1_Timer();
  ASSERT_TRUE(failureShown(form));
  form.show();
  ASSERT_TRUE(WaitForKeyboard(&form));
  QHash<int, int> presses;
  QList<int> lettered;
  for (int i = 0; i < int(form.Command1.size()); ++i) {
    QPushButton* button = form.Command1[i];
    // The form's own slots are taken off first, since a real press would end or restart the
    // program. What remains is a count of the presses.
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QAbstractButton::clicked, [&presses, i] { ++presses[i]; });
    // Only buttons the cashier could press now are tried. On route 0 the local printer button,
    // number 2, is disabled and so is left out.
    if (button->isVisible() && button->isEnabled() && button->text().contains(u'&')) lettered << i;
  }
  ASSERT_TRUE(lettered.contains(5)) << "Reintentar";
  for (const int i : lettered) {
    const QString caption = form.Command1[i]->text();
    // The letter after the ampersand is the shortcut, made upper case because Qt's key codes for
    // letters are those of the capitals: "&No conectar" gives N.
    const QChar letter = caption.at(caption.indexOf(u'&') + 1).toUpper();
    presses.clear();
    PressKey(Qt::Key(letter.unicode()), Qt::AltModifier);
    // When two buttons share a letter, Qt only moves the focus between them and clicks neither, so
    // the count stays 0 and this wait fails. value() does not add an entry to the hash, which
    // keeps the size check below exact.
    EXPECT_TRUE(QTest::qWaitFor([&] { return presses.value(i) == 1; })) << "Alt+" << letter.toLatin1() << " presses \""
                                                                         << caption.toStdString() << '"';
    EXPECT_EQ(presses.size(), 1) << "Alt+" << letter.toLatin1() << " presses one button";
  }
}

// Setting sonido1 names the sound of the failure display and sonido14 that of a button. Both are
// read without the sales window having loaded its sound table.
TEST_F(ConnectWindow, PlaysTheSoundsOfItsOwnSettings) {
  MODULE1::SaveSett("sonido1", "Falla.wav");
  MODULE1::SaveSett("sonido14", "Clic.wav");
  FS.PrinterKind = {3, 0};
  FrmFConnect form;
  showAndTick(form, 9);
  form.Command1_Click(1);
  EXPECT_EQ(sounds, QStringList({"c:\\vendal\\Falla.wav", "c:\\vendal\\Clic.wav"}));
}

TEST_F(ConnectWindow, RestartsTenMinutesAfterItOpened) {
  // The second time crosses midnight: opened at 23:55, the ten minutes are up at 00:05 of the next
  // day, so a comparison by time of day alone would go wrong.
  for (const QTime loaded : {QTime(9, 0), QTime(23, 55)}) {
    Clock::Fix(QDateTime(QDate(2024, 3, 5), loaded));
    FS.PrinterKind = {1, 1};
    FrmFConnect form;
    form.Timer1->stop();
    // The recorded ends add up over both rounds of the loop, so the check compares with the count
    // before this round.
    const auto endsBefore = TestEnvironment::processEnds().size();
    // Exactly 600 seconds after opening must not restart yet; 50 seconds more, at 650, must.
    Clock::Advance(600'000);
    form.Timer3_Timer();
    EXPECT_EQ(TestEnvironment::processEnds().size(), endsBefore);
    Clock::Advance(50'000);
    EXPECT_THROW(form.Timer3_Timer(), Process::ProcessEnded);
    EXPECT_TRUE(TestEnvironment::processEnds().last().restarted);
  }
}

}  // namespace

// The failure display grows down from its place on the sales area; where that would take
// it past the screen's foot it is kept whole on the screen, frame and all.
TEST_F(ConnectWindow, TheFailureDisplayLiesWhollyOnTheScreen) {
  FS.PrinterKind = {3, 0};
  FrmFConnect form;
  // TopForm is chosen so that half the display would fall below the screen. If px gives 155 for
  // 2325 and 310 for 4650 and the screen's bottom is 1079, the setting stands for 769; the display
  // would then start at 924 and run 155 pixels too far.
  const QRect screen = form.screen()->availableGeometry();
  // The sales area's top where the display, at its place below it, would end past the foot.
  MODULE1::SaveSett("TopForm", QString::number(twips(screen.bottom() - px(2325) - px(4650) / 2)));
  // Shown for real, because frameGeometry takes in the title bar and borders only once the window
  // is on the screen.
  form.show();
  showAndTick(form, 9);  // the print server never answers
  ASSERT_TRUE(failureShown(form));
  EXPECT_TRUE(screen.contains(form.frameGeometry()))
      << form.frameGeometry().bottom() << " past the screen's foot at " << screen.bottom();
  // The window is moved up, not cut down: its full height is kept.
  EXPECT_EQ(form.height(), px(4650));
}

// Without ping (no program, no ICMP socket for the till) nothing is known of the network:
// a print server's refusal does not take the master for gone, so no message covers the
// failure display and no restart ends it; its label says ping is missing, and Alt+R on it
// retries.
TEST_F(ConnectWindow, WithoutPingARefusalLeavesTheFailureDisplayWholeAndWorking) {
  printServerPortNobodyListensOn();
  FS.PrinterKind = {1, 1};
  FS.RemoteServer = "127.0.0.1";
  RecordingPing ping;
  ping.sent = false;
  FrmMain sales;
  link = std::make_unique<PrintServerLink>();
  FS.tcpClient = link.get();
  FrmFConnect form;
  int retries = 0;
  // Reintentar would restart the till, so its slot is replaced by a counter and the test can go on
  // after Alt+R.
  QObject::disconnect(form.Command1[5], &QAbstractButton::clicked, nullptr, nullptr);
  QObject::connect(form.Command1[5], &QAbstractButton::clicked, [&retries] { ++retries; });
  QString told;
  bool withoutPrinter = false;
  QObject::connect(form.Timer2, &QTimer::timeout, &form, [&] {
    if (form.Frame1->isHidden() || withoutPrinter) return;
    // Called by hand because Timer4 fires only every ten seconds, later than this test needs the
    // label.
    form.Timer4_Timer();
    told = form.LblNet->text();
    if (WaitForKeyboard(&form)) PressKey(Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&retries] { return retries > 0; })) << "Alt+R";
    withoutPrinter = true;
    form.Command1_Click(1);
  });
  form.show();
  showAndTick(form, 1, [&withoutPrinter] { return withoutPrinter; });
  EXPECT_EQ(MODULE1::GetSett("PrinterShare", ""), QString("2")) << "refused";
  EXPECT_TRUE(prompts().shown().isEmpty()) << prompts().shown().first().text.toStdString();
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_EQ(told, "Falta el programa ping");
  EXPECT_EQ(retries, 1) << "Alt+R";
}

// Three outcomes are told apart: the master answers, the ping went out but timed out, and the ping
// could not be sent. Only the last speaks of a missing program, and its tooltip names the package
// to install.
TEST_F(ConnectWindow, ShowsWhetherTheMasterAnswers) {
  RecordingPing ping;
  FS.RemoteServer = "127.0.0.1";
  FrmFConnect form;
  EXPECT_EQ(form.Timer4->interval(), 10000);
  form.Timer4_Timer();
  EXPECT_EQ(form.LblNet->text(), "Red Ok.");
  ASSERT_EQ(ping.requests.size(), 1);
  EXPECT_EQ(ping.requests[0].address, "127.0.0.1");
  ping.answer = Ping::kTimedOut;
  form.Timer4_Timer();
  EXPECT_EQ(form.LblNet->text(), "La Red No Funciona");
  ping.sent = false;
  form.Timer4_Timer();
  EXPECT_EQ(form.LblNet->text(), "Falta el programa ping");
  EXPECT_TRUE(form.LblNet->toolTip().contains("iputils-ping"));
}
