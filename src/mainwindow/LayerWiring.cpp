#include "mainwindow/LayerWiring.h"

#include "core/LayerHooks.h"
#include "core/Module1State.h"
#include "core/SettingDefaults.h"
#include "core/Sounds.h"
#include "fiscal/FiscalState.h"
#include "fiscal/ImportedPrinterLines.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/StartupSettings.h"
#include "platform/PagePrinter.h"
#include "platform/ScanRefusal.h"
#include "windows/FrmBusy.h"
#include "windows/frmIntro.h"

namespace {

// A key refused before the start has read the sound table (a scan typed to the printer
// connection) is heard all the same: the error sound is the one the settings name.
void refuseKey() {
  if (M1.SoundFiles[1].isEmpty()) {
    if (StartupSettings::Si(QStringLiteral("DisableSounds"), QStringLiteral("No"))) return;
    M1.SoundFiles[1] =
        StartupSettings::Text(StartupSettings::Numbered("sonido", 1), QString::fromUtf8(SettingDefaults::kSoundFiles[1]));
  }
  MODULE1::Play_Sound(1);
}

}  // namespace

void WireLayers() {
  PagePrinter::SetDataFolder([] { return M1.DataPath; });
  ScanRefusal::SetSound(refuseKey);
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
