// A station running on its local files for want of its master goes back to the network
// once the network monitor has seen the master answer again (it writes NetMon 3).
#include <QLabel>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include "core/ArticleFile.h"
#include "core/ErrorLog.h"
#include "windows/FrmReconect.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "printing/FrmPriceLU.h"

namespace {

constexpr int kMasterAnswers = 3;
constexpr int kCheckNetMs = 1000;

}  // namespace

void FrmMain::returnToNetwork() {
  if (Vb::Val(MODULE1::GetSett(QStringLiteral("NetMon"), 0)) != kMasterAnswers) return;
  const bool priceChecker = M1.PriceLookUpMode == QLatin1String("Si");
  if (priceChecker && !TcpNetListener->isListening()) {
    // A price checker that lost its master while running goes back at once.
    M1.StationMode = Vb::CLng(Vb::Val(MODULE1::GetSett(QStringLiteral("MasterSlave"), 1)));
    M1.NetDown = false;
    if (!ReconnectPending) TmrReconnect->stop();  // a link still down keeps being re-dialled
    if (FrmPriceLU* screen = FrmPriceLU::Loaded()) screen->Image2->hide();
    OpenFiles::Close(MODULE1::kPluFile);
    MODULE1::OpenPluFile();  // the master's article file again
    tmrCheckNet->start(kCheckNetMs);
    // A registration sent while on the local files went nowhere, and a link that lived
    // through the master's restart is known to nobody there: a fresh link registers again.
    dialMaster();
    return;
  }
  // A station that started on its local files never dialled the master and took none of
  // its files: a restart brings them back; a price checker has no cashier to ask.
  if (priceChecker || MODULE1::GetSett(QStringLiteral("InitMimimized"), QStringLiteral("No")) == QLatin1String("Si"))
    MODULE1::Restart_App();
  // The notice restarts the program, at once or after its count-down, unless the cashier
  // stays on the local files; then the station is not asked again this run.
  QPointer<FrmReconect> notice = new FrmReconect(this);
  Modal::ShowModal(notice);
  if (notice && WindowRegistry::IsLoaded(notice)) WindowRegistry::Unload(notice);
  M1.NetDown = false;
}
