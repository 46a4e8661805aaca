/*
 * Looks for the fiscal printer at start-up and, when it is not found, offers the ways to go on.
 * The constructor builds the controls, then Form_Load sets their starting state; work begins at
 * Timer1's first tick, which picks one of three attempts by FS.PrinterKind[1]. An attempt that
 * succeeds puts a non-zero value in M1.DialogResult before it closes the window, so the result is
 * ready when the dialog returns. The local and network attempts report failure through
 * showFailure, the direct one through message boxes. The waits run events in nested loops, so
 * timers and buttons can act in the middle of an attempt.
 */
#include "fiscal/FrmFConnect.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "controls/ProgressBar.h"
#include "core/CompanionPrograms.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Ping.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/PRNDirect.h"
#include "fiscal/PrintServerLink.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "platform/ScanRefusal.h"
#include "platform/ScreenFit.h"
#include "platform/Sound.h"
#include "platform/WindowRegistry.h"

namespace {

// Empty reads 1 to 5000 each let events run; the 5001st stores a text of its own instead, which
// ends the wait.
constexpr int kServerMessageReads = 5001;
// Tested only on Timer3's ticks, 50 s apart, so the restart comes at the first tick past this age,
// not at the exact second.
constexpr double kRestartAfterSeconds = 600;
constexpr int kFailureHeight = 4650;  // twips

QFont sansSerif(double points) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

// Hands the widget back with its own type, so that creating, placing and storing it fit in one
// expression. Positions are in twips, relative to the widget's parent.
template <typename W>
W* placed(W* widget, const QString& name, int left, int top, int width, int height) {
  return Twips::Place(widget, name, {left, top, width, height});
}

QLabel* icon(QWidget* parent, const QString& name, int left, int top) {
  auto* label = placed(new QLabel(parent), name, left, top, 480, 480);
  label->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(px(480)));
  return label;
}

QString setting(const char* key, const QString& fallback = {}) {
  return MODULE1::GetSett(QString::fromLatin1(key), fallback);
}

}  // namespace

FrmFConnect::FrmFConnect(QWidget* parent) : QDialog(parent) {
  // Must come before Form_Load, which uses Label1, Command1[2] and Bar: these pointers have no
  // value until build creates the controls.
  build();
  // The start shows it by itself: a scan typed to it is the cashier starting the first
  // sale, which it cannot take; it is refused with the error sound, not lost in it.
  (new ScanRefusal(this))->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmFConnect::build() {
  setWindowTitle(QStringLiteral("   Vorantek - Vendal"));
  // CustomizeWindowHint drops the default title bar buttons and only the title is asked back, so
  // the window has no close button: the user leaves through Command1 or Esc.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(px(6195), px(1260));

  Label1 = placed(new QLabel(this), QStringLiteral("Label1"), 840, 120, 2595, 735);
  Label1->setText(QStringLiteral("Intentando establecer conexión con el Servidor de Impresión Fiscal..."));
  Label1->setFont(sansSerif(9.75));
  Label1->setWordWrap(true);
  Image1 = icon(this, QStringLiteral("Image1"), 180, 240);

  // The index is the button's place in Command1 and the case it runs in Command1_Click, so the two
  // must be changed together. It is captured by value because the connection outlives this call.
  const auto button = [this](int index, QWidget* parent, const QString& caption, int left, int top, int width,
                             int height) {
    Command1[index] = placed(new QPushButton(caption, parent), QStringLiteral("Command1"), left, top, width, height);
    Command1[index]->setProperty("index", index);
    // Form_Load puts a wait cursor on the whole window, which children inherit; their own arrow
    // shows that the buttons can be used meanwhile.
    Command1[index]->setCursor(Qt::ArrowCursor);
    // An auto-default button becomes the dialog's default when it gets the focus; without it that
    // role stays with Command1[5].
    Command1[index]->setAutoDefault(false);
    connect(Command1[index], &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
  };
  button(0, this, QStringLiteral("Cancelar"), 3960, 120, 1755, 375);

  Bar = placed(new Vendal::Bar(this), QStringLiteral("Bar"), 540, 960, 2925, 195);
  Bar->setToolTip(QStringLiteral("Time Out"));
  // Both countdowns start from 10: attemptLocal shows 10 - PollTicks and attemptRemote shows
  // TimeOutCounter. A longer countdown needs a larger maximum here.
  Bar->setMax(10);
  Bar->hide();

  Frame1 = placed(new QGroupBox(QStringLiteral(" Iniciar "), this), QStringLiteral("Frame1"), 3600, 720, 2535, 3495);
  Frame1->hide();
  button(1, Frame1, QStringLiteral("Iniciar &Sin Impresora"), 120, 300, 2295, 375);
  button(2, Frame1, QStringLiteral("&Con Impresora Local"), 120, 720, 2295, 375);
  Command1[2]->setEnabled(false);
  button(3, Frame1, QStringLiteral("&No conectar a  Serv. Fiscal"), 120, 1140, 2295, 375);
  button(4, Frame1, QStringLiteral("&Vendal de Emergencia"), 120, 1560, 2295, 375);
  button(6, Frame1, QStringLiteral("Solucionador de &Problemas de Impresora Fiscal"), 120, 1980, 2295, 555);
  // Alt+R is "Reintentar"'s: the network set-up takes the first letter no other button has.
  button(7, Frame1, QStringLiteral("Con&figuración Rápida de Red"), 120, 2580, 2295, 375);
  button(8, Frame1, QStringLiteral("Panel de &Opciones"), 120, 3000, 2295, 375);

  // Not hidden, unlike Frame1: its top at 1380 lies below the window's first height of 1260, so it
  // comes into view only when showFailure enlarges the window.
  Picture1 = placed(new QWidget(this), QStringLiteral("Picture1"), 60, 1380, 3495, 2835);
  Label2 = placed(new QLabel(Picture1), QStringLiteral("Label2"), 180, 660, 3075, 1695);
  Label2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  button(5, Picture1, QStringLiteral("&Reintentar"), 2100, 2400, 1215, 315);
  Command1[5]->setDefault(true);
  LblNet = placed(new QLabel(Picture1), QStringLiteral("LblNet"), 60, 2430, 1995, 255);
  LblNet->setFrameStyle(QFrame::Box | QFrame::Plain);
  LblNet->setAlignment(Qt::AlignCenter);
  LblNet->setAutoFillBackground(true);
  LblNet->setStyleSheet(QStringLiteral("background-color: #00FFFF;"));
  LblNet->setFont(sansSerif(8.25));
  Label3 = placed(new QLabel(QStringLiteral("NO SE PUEDE ESTABLECER LA CONEXION"), Picture1), QStringLiteral("Label3"),
                  660, 120, 2655, 375);
  Label3->setAlignment(Qt::AlignCenter);
  Label3->setStyleSheet(QStringLiteral("color: #FF0000;"));
  Label3->setFont(sansSerif(8.25));
  Image2 = icon(Picture1, QStringLiteral("Image2"), 120, 60);

  const auto timer = [this](const QString& name, int interval, bool enabled, void (FrmFConnect::*tick)()) {
    auto* t = new QTimer(this);
    t->setObjectName(name);
    t->setInterval(interval);
    connect(t, &QTimer::timeout, this, tick);
    if (enabled) t->start();
    return t;
  };
  // Repeats every 500 ms, which paces the polling of attemptLocal; the other two attempts stop it
  // at once.
  Timer1 = timer(QStringLiteral("Timer1"), 500, true, &FrmFConnect::Timer1_Timer);
  Timer2 = timer(QStringLiteral("Timer2"), 100, false, &FrmFConnect::Timer2_Timer);
  Timer3 = timer(QStringLiteral("Timer3"), 50000, true, &FrmFConnect::Timer3_Timer);
  Timer4 = timer(QStringLiteral("Timer4"), 10000, true, &FrmFConnect::Timer4_Timer);
}

void FrmFConnect::Form_Load() {
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label1);
  // Going back to the local printer is a choice only when the route in use is the network one.
  Command1[2]->setEnabled(FS.PrinterKind[1] > 0);
  Bar->setValue(10);
  setCursor(Qt::WaitCursor);
  // Counted in seconds since midnight, hence the correction for a negative difference in
  // Timer3_Timer.
  LoadTime = Clock::Timer();
}

void FrmFConnect::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmFConnect::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // QDialog would answer Esc by closing the window with whatever M1.DialogResult holds; the
    // click goes through Command1_Click(0) and ends the program.
    Command1[0]->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmFConnect::Timer1_Timer() {
  switch (FS.PrinterKind[1]) {
    case -1: attemptDirect(); return;
    case 0: attemptLocal(); return;
    default: attemptRemote();
  }
}

// Every way out of a failed port open ends or restarts the program, so one attempt is
// enough: the timer does not start a second one behind the message boxes.
void FrmFConnect::attemptDirect() {
  Timer1->stop();
  QString text = PRNDirect::Open_FiscalPort();
  if (text == QLatin1String("Ok.")) {
    M1.DialogResult = -1;
    close();
    return;
  }
  if (text.contains(QLatin1String("Puerto ya abierto")))
    text += QLatin1Char('\n') +
            QStringLiteral("Otra aplicación, posiblemente el Serv. de Impr. Fiscal, sigue activo, utilizando este "
                           "puerto. Cierre esta aplicación e intente nuevamente.");
  if (Prompt::MsgBox(text, vbRetryCancel | vbCritical) == vbCancel) Process::End(0);
  // "No" is the default button. Either answer restarts the program; "Yes" first stores the other
  // route, so that the new start uses it.
  if (Prompt::MsgBox(QStringLiteral("Desea conectar Vendal al Servidor de Impresión Fiscal?"),
                     vbYesNo | vbQuestion | vbDefaultButton2) == vbYes)
    MODULE1::SaveSett(QStringLiteral("PrinterShare"), QStringLiteral("0"));
  MODULE1::Restart_App();
}

// Makes one request per Timer1 tick. PollTicks goes from 1 to 9 while the bar falls from 9 to 1:
// ticks 1 to 8 return to wait for the next one, and the ninth, some 4.5 s after the timer started,
// goes on to read the server's message.
void FrmFConnect::attemptLocal() {
  Bar->show();
  // Zeroed first, so that a request that fails inside ResumeNext counts as no answer.
  M1.DialogResult = 0;
  ResumeNext([this] { M1.DialogResult = Vb::CInt(Vb::Val(PFiscal::Request_Enabled().toString())); });
  PFiscal::Release_Control();
  if (M1.DialogResult != 0) {
    close();
    return;
  }
  // Emptied on each tick because awaitServerMessage accepts any non-empty text: one left from
  // before would be taken for the server's answer.
  MODULE1::SaveSett(QStringLiteral("FiscalServerMsg"), QString());
  ++PollTicks;
  Bar->setValue(10 - PollTicks);
  if (PollTicks <= 8) return;
  PollTicks = 0;
  Timer1->stop();  // the wait below lets events run; no second attempt may start inside it
  const QString message = awaitServerMessage();
  if (message == QLatin1String("Ok.")) {
    // The server is there but does not let this station print: the till runs without
    // the printer, as with "Iniciar Sin Impresora".
    FS.PrinterKind = {-1, 0};
    close();
    return;
  }
  showFailure(QStringLiteral("   ") + message + QLatin1Char('\n') +
              QStringLiteral("   Pruebe a conectar directamente con la Impresora ó a iniciar Sin Impresora."));
}

// The print server writes its state into FiscalServerMsg; events run between the reads
// so that a server in this process gets its turn.
QString FrmFConnect::awaitServerMessage() {
  QString message;
  for (int reads = 1; (message = setting("FiscalServerMsg")).isEmpty(); ++reads) {
    if (reads >= kServerMessageReads) MODULE1::SaveSett(QStringLiteral("FiscalServerMsg"), QStringLiteral("Sin respuesta."));
    else QCoreApplication::processEvents();
  }
  return message;
}

void FrmFConnect::attemptRemote() {
  Timer1->stop();
  // Set before Connect, so that the 2 the link's error handler may put here is not overwritten.
  TimeOutCounter = 10;
  Bar->show();
  Timer2->start();
  // An "Ok" left from an earlier connection would end the wait below at once.
  FS.PrintServerReply.clear();
  PrintServerLink* link = FS.tcpClient;
  if (link) link->Connect(FS.RemoteServer, PrintServerPort(FS.PrinterKind[1]));
  else StopWaiting = true;
  while (FS.PrintServerReply != QLatin1String("Ok") && !StopWaiting) {
    // A link that stopped trying (the print server gone or refusing, its host unknown, the
    // time-out's close) brings no connection: the wait ends, and the time-out shows why.
    if (link->Socket().state() == QAbstractSocket::UnconnectedState) {
      StopWaiting = true;
      break;
    }
    // Sleeps until something happens instead of spinning; Timer2's ticks wake it even when the
    // network is silent.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  // The window is left as it is: either Timer2 shows the failure, or Command1_Click(1) has already
  // closed it.
  if (StopWaiting) return;
  // Timer2 above all must stop, or its countdown would close the link that has just answered.
  for (QTimer* timer : {Timer1, Timer2, Timer3, Timer4}) timer->stop();
  M1.DialogResult = -1;
  close();
}

// From 10, the ninth tick brings the counter to 1 and the attempt fails after about 0.9 s. A
// counter set to 2 by the link's error handler fails on the very next tick.
void FrmFConnect::Timer2_Timer() {
  --TimeOutCounter;
  Bar->setValue(TimeOutCounter);
  if (TimeOutCounter > 1) return;
  // Closing the link also releases the loop in attemptRemote, which leaves once the socket is
  // unconnected.
  if (PrintServerLink* link = FS.tcpClient) link->Close();
  const auto* sales = qobject_cast<FrmMain*>(WindowRegistry::Find("FrmMain"));
  showFailure(QStringLiteral("   ") + (sales ? sales->tcpClientLastError : QString()) + QStringLiteral(".\n") +
              QStringLiteral("    El Servidor de Impresión Fiscal ubicado en ") + FS.RemoteServer +
              QStringLiteral(" no responde a este cliente de Impresora compartida. Verifique que Vendal se esté "
                             "ejecutando en esa PC o inicie sin Impresora."));
  Timer2->stop();
  MODULE1::WriteAppLog(0, QStringLiteral("frmfconnect.Timer2 Time out tcp"));
}

void FrmFConnect::Timer3_Timer() {
  double elapsed = Clock::Timer() - LoadTime;
  // Loaded at 86300 and checked at 400, the difference is -85900; adding a day gives the true 500
  // s, still under the limit.
  if (elapsed < 0) elapsed += 86400;  // the window stayed open past midnight
  if (elapsed > kRestartAfterSeconds) MODULE1::Restart_App();
}

void FrmFConnect::Timer4_Timer() {
  const QString status = ModPing::Ping(FS.RemoteServer, QStringLiteral(" "));
  if (status.isEmpty()) {
    // Without any way to ping, nothing is known of the network: the label says what is
    // missing instead of a verdict.
    LblNet->setText(QStringLiteral("Falta el programa ping"));
    LblNet->setToolTip(QStringLiteral("Sin el programa ping (paquete iputils-ping) no se comprueba la Red."));
    return;
  }
  const bool answers = status == QLatin1String("ip success");
  LblNet->setText(answers ? QStringLiteral("Red Ok.") : QStringLiteral("La Red No Funciona"));
  // Clears the hint left by an earlier tick that found no ping program.
  LblNet->setToolTip(QString());
}

void FrmFConnect::showFailure(const QString& message) {
  Label2->setText(message);
  unsetCursor();
  playSound("sonido1", "error.wav");
  // The size is fixed, so growing means fixing a new one; it is done before placing, so that the
  // full height is what gets fitted on the screen.
  setFixedSize(width(), px(kFailureHeight));
  // Its place on the sales area, kept whole on the screen, frame and all.
  const QPoint at = MODULE1::SalesAreaTopLeft().toPoint() + QPoint(px(945), px(2325));
  ScreenFit::Place(*this, [at](const QSize&) { return at; });
  Frame1->show();
  setWindowTitle(QStringLiteral("Vendal"));
  Command1[5]->setFocus();
}

// The cases that finish with Process::End or Restart_App have no return after it and count on
// those calls not coming back. A case that does come back needs its own return, as 1 and 6 have.
void FrmFConnect::Command1_Click(int index) {
  playSound("sonido14", "CloseWindow.wav");
  switch (index) {
    case 0: Process::End(0);
    case 1: {
      // This click may be running inside attemptRemote's loop: the flag makes that loop end
      // without reporting a printer.
      StopWaiting = true;
      if (PrintServerLink* link = FS.tcpClient) link->Close();
      FS.PrinterKind = {-1, 0};
      M1.DialogResult = 0;
      close();
      return;
    }
    // The route is saved before the restart, since the new start reads it.
    case 2: MODULE1::SaveSett(QStringLiteral("PrinterShare"), QStringLiteral("0")); MODULE1::Restart_App();
    case 3: MODULE1::SaveSett(QStringLiteral("PrinterShare"), QStringLiteral("-1")); MODULE1::Restart_App();
    case 4: CompanionPrograms::StartOrReport(CompanionPrograms::kEmergencyReceipt); Process::End(0);
    case 5: MODULE1::Restart_App();
    // The one companion program that leaves this window open, so that the user can still retry
    // afterwards.
    case 6: CompanionPrograms::StartOrReport(CompanionPrograms::kServiceTool, {QStringLiteral("3")}); return;
    case 7: CompanionPrograms::StartOrReport(CompanionPrograms::kQuickNetworkSetup); Process::End(0);
    case 8: CompanionPrograms::StartOrReport(CompanionPrograms::kOptionsPanel); Process::End(0);
    default: return;
  }
}

// The window opens before the sales window has read its sound table, so it reads the
// sound settings it needs itself.
void FrmFConnect::playSound(const char* key, const char* fallback) {
  Sound::PlayFile(M1.DataPath + setting(key, QString::fromLatin1(fallback)));
}

