/*
 * Exercises what a slave station does when its master stops answering pings, mostly by calling
 * tmrCheckNet_Timer directly and then reading the recorded pings, sounds, started programs and
 * process ends. One answered ping settles the check. Two unanswered ones start the network monitor
 * and restart the process or, for a price checker, switch it to its local article file. A restart
 * surfaces as a thrown Process::ProcessEnded, so those tests catch it before looking at the state
 * left behind. Errors of PrintServerLink lead to the same pings by a second route, which treats
 * the warning and the timer differently.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "NetFixture.h"
#include "core/ArticleFile.h"
#include "core/OpenFiles.h"
#include "core/RecordFile.h"
#include "core/Settings.h"
#include "fiscal/PrintServerLink.h"
#include "platform/PathMapper.h"

namespace {

const QString kLost =
    "El servicio de Red se ha interrumpido.\nVendal se reiniciará para seguir trabajando con los archivos locales.";
const QString kMonitor = "c:\\vendal\\VendalMonitorRed";

class NetCheck : public NetTest {
 protected:
  // Leaves a slave whose pings all time out; tests about a healthy master change ping.answer back.
  // The timer is started so that isActive can later show whether the check stopped it.
  void SetUp() override {
    NetTest::SetUp();
    M1.StationMode = 2;
    M1.PriceLookUpMode = "No";
    main.tmrCheckNet->start(1000);
    ping.answer = Ping::kTimedOut;
  }

  // Exactly one process end counts, so ending twice fails too. The size is compared first because
  // element 0 does not exist when nothing has ended.
  bool restarted() const {
    return TestEnvironment::processEnds().size() == 1 && TestEnvironment::processEnds()[0].restarted;
  }
};

TEST_F(NetCheck, WhileTheMasterAnswersNothingHappens) {
  ping.answer = Ping::kSuccess;
  main.tmrCheckNet_Timer();
  ASSERT_EQ(ping.requests.size(), 1);
  EXPECT_EQ(ping.requests[0].address, address);
  EXPECT_TRUE(main.tmrCheckNet->isActive());
  EXPECT_TRUE(started.isEmpty());
}

TEST_F(NetCheck, ASilentMasterWithNoSaleRestartsTheStationWithoutAWord) {
  EXPECT_THROW(main.tmrCheckNet_Timer(), Process::ProcessEnded);
  EXPECT_EQ(ping.requests.size(), 2);
  EXPECT_EQ(MODULE1::GetSett("NetMon", ""), "0");
  EXPECT_EQ(started, QStringList{kMonitor});
  EXPECT_FALSE(main.tmrCheckNet->isActive());
  EXPECT_TRUE(restarted());
  EXPECT_TRUE(sound.played().isEmpty());
}

TEST_F(NetCheck, ASaleInTheGridIsToldBeforeTheRestartOverTheSalesWindow) {
  main.Linea = 2;
  main.show();
  // The message box depends on the sales window being the active one, so the test makes it active
  // and asserts that before running the check.
  QApplication::setActiveWindow(&main);
  ASSERT_EQ(QApplication::activeWindow(), &main);
  prompts().expectMsgBox(kLost, vbOK);
  EXPECT_THROW(main.tmrCheckNet_Timer(), Process::ProcessEnded);
  EXPECT_EQ(prompts().shown().last().style, vbCritical);
  EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\Error.wav"});
  EXPECT_TRUE(restarted());
}

TEST_F(NetCheck, OverAnotherWindowTheSaleIsOnlyHeard) {
  // The window is not shown here, so it cannot be the active one: the sale still causes the sound,
  // but no box.
  main.Linea = 2;
  EXPECT_THROW(main.tmrCheckNet_Timer(), Process::ProcessEnded);
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\Error.wav"});
  EXPECT_TRUE(restarted());
}

TEST_F(NetCheck, NothingHappensWhileClosingOrAlreadyOnLocalFiles) {
  for (bool closing : {true, false}) {
    main.ShutDownOnExit = closing;
    M1.NetDown = !closing;
    main.tmrCheckNet_Timer();
  }
  // Two calls with two timed-out pings each make four: neither flag keeps the check from pinging,
  // they only hold back what would follow.
  EXPECT_EQ(ping.requests.size(), 4);
  EXPECT_TRUE(started.isEmpty());
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_TRUE(main.tmrCheckNet->isActive());
}

TEST_F(NetCheck, AMissingNetworkMonitorIsReported) {
  // Replaces the fixture's recorder with one that reports a failed start. The failure costs a
  // message but does not hold up the restart.
  Companion::SetRecorder([](const QString&, const QStringList&) { return false; });
  prompts().expectMsgBox("No se encuentra el programa VendalMonitorRed en la carpeta " +
                         TestEnvironment::localDataDir() + "/.",
                         vbOK);
  EXPECT_THROW(main.tmrCheckNet_Timer(), Process::ProcessEnded);
  EXPECT_TRUE(restarted());
}

// The check's pings let other events run; a check they start is not run twice.
TEST_F(NetCheck, ACheckStartedDuringACheckDoesNothing) {
  Ping::SetResponder([this](const QString& to, const QByteArray& data, int timeoutMs) {
    ping.requests.append({to, data, timeoutMs});
    // Re-enters the check from inside its first ping. The request is appended beforehand, so the
    // size is 1 only that once; the total of two pings then belongs to the outer check alone.
    if (ping.requests.size() == 1) main.tmrCheckNet_Timer();
    return Ping::EchoReply{Ping::kTimedOut, 0};
  });
  EXPECT_THROW(main.tmrCheckNet_Timer(), Process::ProcessEnded);
  EXPECT_EQ(ping.requests.size(), 2);
  EXPECT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_EQ(started.size(), 1);
}

TEST_F(NetCheck, APriceCheckerSwitchesToItsLocalArticleFileAtOnce) {
  M1.PriceLookUpMode = "Si";
  M1.MasterPath = "\\\\MASTERPC\\Vendal\\";
  M1.CentralFiles.fill("Si");
  TestEnvironment::localShareDir("MASTERPC");
  // Records are numbered from 1, so writing number 3 makes the file 3 * 289 = 867 bytes long. The
  // local file has 289, which lets the length tell which of the two is open.
  RecordFile(M1.MasterPath + "Plu.dbe", 289).Put(3, QByteArray(289, '\0'));  // the master's: three records
  MODULE1::OpenPluFile();
  ASSERT_EQ(OpenFiles::Get(MODULE1::kPluFile).Lof(), 3 * 289);

  main.tmrCheckNet_Timer();
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_EQ(M1.StationMode, 1);
  EXPECT_TRUE(M1.NetDown);
  EXPECT_TRUE(main.TmrReconnect->isActive());
  EXPECT_EQ(main.TmrReconnect->interval(), 5000);
  EXPECT_FALSE(main.tmrCheckNet->isActive());
  EXPECT_EQ(OpenFiles::Get(MODULE1::kPluFile).Lof(), 289) << "the local file, a new installation's header";
  EXPECT_EQ(started, QStringList{kMonitor});

  main.tmrCheckNet_Timer();  // already on the local files
  EXPECT_EQ(started.size(), 1);
}

class PrintServerNetCheck : public NetCheck {
 protected:
  PrintServerLink link;
};

TEST_F(PrintServerNetCheck, ARefusalWhileTheMasterAnswersOnlyMovesThePrinterNumber) {
  ping.answer = Ping::kSuccess;
  FS.PrinterKind = {1, 3};
  // A refused connection does cause a ping, but the master answers it, so the station keeps
  // running and just the entry at index 1 goes from 3 to 1.
  link.tcpClient_Error(PrintServerLink::kConnectionRefused, "Connection refused");
  EXPECT_EQ(FS.PrinterKind[1], 1);
  EXPECT_EQ(ping.requests.size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

// Unlike the timer's check, this route shows the message although the sales window was not made
// active.
TEST_F(PrintServerNetCheck, WithTheMasterGoneTheSaleIsToldOverAnyWindow) {
  main.Linea = 3;
  prompts().expectMsgBox(kLost, vbOK);
  EXPECT_THROW(link.tcpClient_Error(10053, "Software caused connection abort"), Process::ProcessEnded);
  EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\Error.wav"});
  EXPECT_TRUE(main.tmrCheckNet->isActive()) << "this path leaves the network check running";
  EXPECT_EQ(started, QStringList{kMonitor});
  EXPECT_TRUE(restarted());
}

TEST_F(PrintServerNetCheck, AnUnknownHostIsNoReasonToCheckTheNetwork) {
  link.tcpClient_Error(PrintServerLink::kHostNotFound, "Host not found");
  EXPECT_TRUE(ping.requests.isEmpty());
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

class MasterFolder : public NetTest {};

TEST_F(MasterFolder, ReachableWhenItsFolderListsSomething) {
  M1.MasterPath = "\\\\MASTERPC\\Vendal\\";
  EXPECT_FALSE(main.MasterFolderReachable()) << "no share mounted";
  const QString share = TestEnvironment::localShareDir("MASTERPC");
  EXPECT_FALSE(main.MasterFolderReachable()) << "an empty mount point is no master's folder";
  QFile(share + "/Plu.dbe").open(QIODevice::WriteOnly);
  EXPECT_TRUE(main.MasterFolderReachable());
  // Plu.dbe is still in the share at this point, so the false result comes from the empty path
  // alone.
  M1.MasterPath.clear();
  EXPECT_FALSE(main.MasterFolderReachable());
}

}  // namespace
