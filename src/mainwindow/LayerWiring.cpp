#include "mainwindow/LayerWiring.h"

#include "core/LayerHooks.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "fiscal/FiscalState.h"
#include "fiscal/ImportedPrinterLines.h"
#include "mainwindow/FrmMain.h"
#include "platform/PagePrinter.h"
#include "platform/ScanRefusal.h"
#include "windows/FrmBusy.h"
#include "windows/frmIntro.h"

void WireLayers() {
  PagePrinter::SetDataFolder([] { return M1.DataPath; });
  ScanRefusal::SetSound([] { MODULE1::Play_Sound(1); });
  LayerHooks::Install({
      .checkNetwork = [] { FrmMain::Instance().tmrCheckNet_Timer(); },
      .commandToNet = [](const QString& command) { FrmMain::Instance().CommandToNet(command); },
      .logActivity = [](const QString& activity) { FrmMain::Instance().Write_Bkspc(activity, 0, false); },
      .loadSalesWindow = [] { FrmMain::Instance().Form_Load(); },
      .busyStart = &FrmBusy::Start,
      .busyProgress = &FrmBusy::Progress,
      .busyEnd = &FrmBusy::End,
      .startupStatus = &frmIntro::ShowStatus,
      .remoteServer = [] { return FS.RemoteServer; },
      .printerLine = &ProgramImportedPrinterLine,
  });
}
