// The "&Acceso Directo" menu (the user's shortcuts, the utilities, the system's folders)
// and the "&Ayuda" menu.
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTcpSocket>

#include "core/CompanionPrograms.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/VbFormat.h"
#include "daily/Backups.h"
#include "daily/FrmUtilitys.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/PrintServerLink.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "windows/KeyboardHelp.h"
#include "windows/FrmHist.h"

using namespace Qt::StringLiterals;

namespace {

// Most utilities hand the computer over to the program they start: the till ends at once,
// without its exit housekeeping. A program that does not start leaves the till running.
void startAndEnd(const QString& program, const QStringList& arguments = {}) {
  if (CompanionPrograms::Start(program, arguments)) Process::End(0);
}

}  // namespace

void FrmMain::mnuTools_Click(int Index) {
  using namespace CompanionPrograms;
  switch (Index) {
    case 0: Start(kPrintFormatEditor); return;
    case 1:
      if (FS.PrinterKind[1] > 0 && FS.tcpClient) FS.tcpClient->Close();
      startAndEnd(kServiceTool, {u"6"_s});
      return;
    case 2: startAndEnd(kServiceTool, {u"1"_s}); return;
    case 3:
      if (!Start(kServiceTool, {u"4"_s})) return;
      MODULE1::SaveSett(u"LastDateCompactDB"_s, Vb::Format(Clock::Today(), u"dd/mm/yyyy"_s));
      Process::End(0);
    case 4: startAndEnd(kQuickNetworkSetup); return;
    case 6: {
      QPointer<FrmUtilitys> utilities = new FrmUtilitys(this);
      Modal::ShowModal(utilities);
      if (utilities) WindowRegistry::Unload(utilities);
      return;
    }
    case 8: startAndEnd(kInternetUpdate); return;
    default: return;
  }
}

void FrmMain::mnuExploreIn_Click(int Index) {
  if (Index < 1 || Index >= mnuExploreIn.size()) return;
  Shell::Open(u"\\\\"_s + mnuExploreIn[Index]->text() + u"\\vendal\\"_s);
}

void FrmMain::MnuExec_Click(int Index) {
  setCursor(Qt::WaitCursor);
  mnuTools[1]->setEnabled(M1.StationMode != 2);
  if (Index >= 10 && Index <= 18) openShortcut(Index - 9);
  unsetCursor();
}

// The shortcut's path opens as the desktop opens it; what the desktop made of it is not
// looked at. "Cerrar Vendal" then leaves the machine to it at once: the connections and
// files are let go, and no exit housekeeping runs.
void FrmMain::openShortcut(int n) {
  Shell::Open(AccDirPath[n]);
  if (AccDirAction[n] == "Minimizar Vendal"_L1) {
    showMinimized();
  } else if (AccDirAction[n] == "Cerrar Vendal"_L1) {
    for (QTcpSocket* link : TcpNet)
      if (link) ResumeNext([link] { link->close(); });
    ResumeNext(PFiscal::Release_Server);
    ResumeNext(OpenFiles::CloseAll);
    QCoreApplication::processEvents();
    Process::End(0);
  }
}

void FrmMain::mnuExploreVendal_Click(int Index) {
  if (Index != 0) return;
  MODULE1::Play_Sound(0);
  Shell::Open(M1.DataPath);
}

void FrmMain::mnuExploreBackupDir_Click(int Index) {
  if (Index == 0) Shell::Open(M1.BackupPath + u"Copia Manual"_s);
  if (Index == 1) Shell::Open(M1.BackupPath + u"Movimientos en Cta.Cte"_s);
  if (Index >= 3 && Index <= 9) Shell::Open(Backups::WeekdayFolder(Index - 3));
  if (Index == 11) Shell::Open(MODULE1::GetSett(u"CopyToDiskSelectedDest"_s, u"c:\\"_s));
}

namespace {

// The user manual of the data folder; a folder without one says so, naming the file.
void openManual() {
  const QString manual = M1.DataPath + u"Manual del Usuario.htm"_s;
  if (!QFileInfo::exists(PathMapper::ToLocal(manual))) {
    Prompt::MsgBox(u"No se encuentra el Manual del usuario: falta el archivo "_s + PathMapper::ToLocal(manual) + u'.',
                   vbInformation | vbOKOnly);
    return;
  }
  Shell::Open(manual);
}

}  // namespace

void FrmMain::MnuHelp_Click(int Index) {
  switch (Index) {
    case 1:
      if (!M1.ListsLoading) MODULE1::ShowKeyHelp(u"frmmain"_s);
      return;
    case 2: openManual(); return;
    case 8: {
      QPointer<FrmHist> about = new FrmHist(this);
      Modal::ShowModal(about);
      if (about) WindowRegistry::Unload(about);
      return;
    }
    default: return;
  }
}
