// The station's role at start-up and its network connection: a master or stand-alone
// station listens for the slaves; a slave whose master's folder answers dials the master
// and checks it every second; a slave whose master is silent falls back to its own files
// and runs as a stand-alone station until the master answers again.
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include "core/DataFiles.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "core/frmIntro.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/StartupFiles.h"
#include "network/NetMonitorProgram.h"
#include "platform/PathMapper.h"
#include "platform/WindowRegistry.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kCheckNetMs = 1000;
constexpr int kReconnectMs = 5000;
constexpr int kLastFallBackFile = 10;  // data files 0 to 10 come back to the data folder

// The network icons of the status panel: 0 the master is lost, 1 connected to it.
void showNetIcon(FrmMain& main, int shown) {
  for (int i = 0; i <= 2; ++i) main.ImgNet[i]->setVisible(i == shown);
  main.ImgNet[shown]->repaint();
}

// The start-up form tells that the network is down.
void showNoNetOnIntro() {
  auto* intro = qobject_cast<frmIntro*>(WindowRegistry::Find("frmIntro"));
  if (!intro) return;
  for (QWidget* shown : std::initializer_list<QWidget*>{intro->imgNoNet, intro->lblNoNet, intro->lblNoNet2})
    shown->setVisible(true);
  intro->repaint();
}

// A missing or empty local article file becomes yesterday's copy. Without one it is left
// as it is: the opening of the files for the run then makes a new installation's file
// for a missing one, and tells of an empty one, which is no file the till writes.
void ensureLocalArticleFile() {
  const QString articles = MODULE1::DataFile(0);
  if (QFileInfo(PathMapper::ToLocal(articles)).size() == 0)
    MODULE1::CopyFileTo(MODULE1::YesterdaysCopy(u"plu.dbe"_s), articles);
}

}  // namespace

void FrmMain::startStationRole() {
  if (M1.StationMode == 1) {
    DayBackup();
    return;
  }
  if (!MasterFolderReachable()) {
    fallBackToLocalFiles();
    return;
  }
  // The weekday backup follows the copy from the master, so that it keeps fresh copies.
  const bool priceChecker = M1.PriceLookUpMode == "Si"_L1;
  if (!priceChecker || Vb::Val(MODULE1::GetSett(u"BlockNoNet"_s, -1)) != -1) {
    frmIntro::ShowStatus(u"Copiando archivos desde máster"_s);
    BackUpFilesFromMaster(true);
  }
  if (!priceChecker) DayBackup();
  showNetIcon(*this, 1);
  tmrCheckNet->start(kCheckNetMs);
}

void FrmMain::fallBackToLocalFiles() {
  for (int n = 0; n <= kLastFallBackFile; ++n) M1.CentralFiles[n] = u"No"_s;
  M1.StationMode = 1;
  M1.NetDown = true;
  TmrReconnect->start(kReconnectMs);
  NetMonitorProgram::Start();
  showNetIcon(*this, 0);
  showNoNetOnIntro();
  ensureLocalArticleFile();
  DayBackup();
}

// A port that cannot be opened leaves the station without its link for this run.
void FrmMain::connectNetwork() {
  ResumeNext([this] { OpenNetwork(); });
  ResumeNext([this] { OpenChatCall(); });
  TmrReconnect->start(kReconnectMs);
}
