// The exit housekeeping: every orderly exit of the till passes through it before the
// sales window closes. It offers the daily close, takes the station off the network,
// logs the end of the run, and keeps the databases trimmed while nobody is selling.
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "catalogue/FrmBusq.h"
#include "core/AutoCopy.h"
#include "core/BulkWrite.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "daily/BestSellers.h"
#include "daily/ExitPurges.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/PrintServerLink.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MonthCalendar.h"
#include "office/FrmClock.h"
#include "platform/ModChangeRes.h"
#include "platform/ModShutDown.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/Unattended.h"
#include "platform/WindowRegistry.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kExitSound = 7;
constexpr int kCurtainTop = -9600;  // twips: the curtain waits above the sales area
constexpr int kCurtainDown = -640;  // and slides down until it covers it
constexpr int kCurtainStep = 100;
constexpr int16_t kShutDown = 2;
constexpr int kPathAccess = 75;

const QString kDailyCloseQuestion =
    u"No se ha realizado el Resúmen Diario Z1.\nDesea hacerlo antes de Salir?\n\n"
    u"SI.-              Para ejecutar el Resúmen y Salir.\n"
    u"NO.-            Para Salir sin ejecutar el Resúmen.\n"
    u"CANCELAR. Para retornar al programa."_s;

bool ownPrinter() { return FS.PrinterKind[1] < 1; }
bool master() { return M1.StationMode == 1; }

// The whole system is closing: the machine is switched off too.
void shutDownMachine() { ModShutDown::ShutDownWindows(kShutDown, true, true); }
void screenTo640x480() { ModChangeRes::ChangeResolution(640, 480); }

void stopCatalogueTimer() {
  if (auto* catalogue = qobject_cast<FrmBusq*>(WindowRegistry::Find("FrmBusq"))) catalogue->Timer2->stop();
}

// A master closing the whole system closes its stations first; any other exit lets go of
// the station's own end of the network only.
void leaveNetwork(FrmMain& main) {
  if (master() && main.ShutDownOnExit) {
    main.CommandToNet(u"CloseSys"_s);
    // The program may end before the event loop runs again: the word leaves now.
    for (QTcpSocket* link : main.TcpNet)
      if (link) link->flush();
    QCoreApplication::processEvents();
    if (FS.PrinterKind[0] > 0) PFiscal::Reset_Printer();
    return;
  }
  main.TcpNetListener->close();
  main.TcpNet[0]->close();
  QCoreApplication::processEvents();
}

void autoCopyAtExit() {
  if (MODULE1::GetSett(u"CopyToDiskSelectedAuto"_s, u"No"_s) != "Si"_L1) return;
  if (Vb::Val(MODULE1::GetSett(u"CopyToDiskSelectedAutoMode"_s, 2)) == 1) MODULE1::AutoCopyToDisk(false);
}

// Settings sent to another station are not kept once the run ends.
void removeSettingsTransfer() {
  const QString transfer = PathMapper::ToLocal(M1.DataPath + u"Settings.dbp"_s);
  if (QFile::exists(transfer) && !QFile::remove(transfer)) RaiseError(kPathAccess);
}

// The station leaves the run: the steps after the daily-close question, up to the
// automatic copy. Failures reach the caller.
void leaveRun(FrmMain& main) {
  main.setCursor(Qt::WaitCursor);
  if (FS.PrinterKind[1] > 0 && main.tcpClient) main.tcpClient->Close();
  stopCatalogueTimer();
  leaveNetwork(main);
  main.Write_Bkspc(u"----------- Apagado -----------"_s, 0, true);
  if (FS.PrinterKind[0] > 0 && FS.PrinterKind[1] == 0) {
    PFiscal::Write_Display(u"      CAJA"_s, 0);
    PFiscal::Write_Display(u"CERRADA    "_s, 1);
  }
  MODULE1::SaveSett(u"Run"_s, u"No"_s);
  autoCopyAtExit();
}

// The purges whose failure ends the housekeeping, with the best-seller statistics and
// the clock's alarms among them. Failures reach the caller.
void purge(FrmMain& main) {
  ExitPurges::DeleteTemporaryReminders(*main.Data1);
  ExitPurges::DeletePastReminders(*main.Data1, MonthCalendar::FirstDayShown(*main.Calendar1[0]));
  if (ownPrinter()) {
    ExitPurges::PurgeAuditTape(*main.DataZ1);
    ExitPurges::PurgeDepartmentHistory(*main.DataZ1);
  }
  // On a master only; an operation's journal waiting for the next start keeps the period
  // open until a later close, rather than being written over.
  if (BestSellers::Due() && !BulkJournal::Waiting()) BestSellers::Rebuild();
  if (ownPrinter()) {
    ExitPurges::PurgeDocumentRegister(*main.DataZ1b);
    ExitPurges::TrimDocumentArchive();
  }
  ExitPurges::TrimActivityLog();
  ExitPurges::CompactDebtBook();
  if (master()) ExitPurges::TrimChangeJournal();
  if (FrmClock* clock = FrmClock::Loaded()) clock->SaveAlarms();
  if (M1.PriceLookUpMode != "Si"_L1) ExitPurges::StartMaintenanceTool();
  removeSettingsTransfer();
}

// The last compactions and purges pass their own failures over.
void maintain(FrmMain& main) {
  if (master()) ExitPurges::CompactReminders(*main.Data1);
  if (ownPrinter()) ExitPurges::CompactAuditTape(*main.DataZ1, *main.DataZ1b);
  if (master()) {
    ExitPurges::PurgeArticleHistory(*main.DataPluSales);
    ExitPurges::CompactSalesByArticle(*main.DataPluSales2);
  }
  ExitPurges::DeleteOldAccountLogs();
}

// A failure ends the housekeeping and the exit goes on; the closing of the whole system
// still switches the machine off.
void abandonHousekeeping(const FrmMain& main, int errorNumber) {
  if (!main.ShutDownOnExit) return;
  shutDownMachine();
  if (errorNumber == kDbLocked) screenTo640x480();
}

}  // namespace

bool FrmMain::CloseSystem() {
  try {
    CurtainClose();
    // Nobody there (the system closing the program, an unattended run) is asked nothing,
    // and a daily close is never run unasked.
    if (Z1Pending && M1.ShowMessages && !Prompt::Unattended()) {
      MODULE1::Play_Sound(0);
      const int answer = Prompt::MsgBox(kDailyCloseQuestion, vbQuestion | vbYesNoCancel, u"Vendal"_s);
      if (answer == vbCancel) {
        CurtainOpen();
        return false;
      }
      if (answer == vbYes) {
        M1.ParamStr.clear();
        M1.DialogResult = -1;  // the final report closes itself: the close runs unattended
        Z1();
      }
    }
    leaveRun(*this);
    purge(*this);
  } catch (const VbError& e) {
    abandonHousekeeping(*this, e.number());
    return true;
  } catch (const std::exception&) {
    abandonHousekeeping(*this, 0);
    return true;
  }
  maintain(*this);
  if (ShutDownOnExit) {
    screenTo640x480();
    shutDownMachine();
  }
  unsetCursor();
  MODULE1::Play_Sound(0);
  return true;
}

// The curtain slides down over the sales area in 90 steps.
void FrmMain::CurtainClose() {
  MODULE1::Play_Sound(kExitSound);
  showCurtainPicture();
  PctCortina->setGeometry(0, px(kCurtainTop), px(-kCurtainTop), px(7200));
  PctCortina->raise();
  PctCortina->setVisible(true);
  for (int top = kCurtainTop; top <= kCurtainDown; top += kCurtainStep) {
    PctCortina->move(0, px(top));
    PctCortina->repaint();
  }
}

// And back up, out of sight.
void FrmMain::CurtainOpen() {
  PctCortina->setVisible(true);
  for (int top = kCurtainDown; top >= kCurtainTop; top -= kCurtainStep) {
    PctCortina->move(0, px(top));
    PctCortina->repaint();
    repaint();
  }
  PctCortina->setVisible(false);
  unsetCursor();
}
