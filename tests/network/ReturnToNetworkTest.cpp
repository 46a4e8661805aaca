// A station on its local files for want of its master goes back to the network once the
// network monitor writes NetMon 3: through the notice on a normal station, at once on a
// price checker; never in the middle of a sale.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTcpServer>
#include <QTimer>

#include "NetFixture.h"
#include "core/ArticleFile.h"
#include "windows/FrmReconect.h"
#include "core/OpenFiles.h"
#include "core/RecordFile.h"
#include "core/Settings.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"

namespace {

// What the network monitor writes once the master answers again.
void masterAnswers() { MODULE1::SaveSett("NetMon", "3"); }

class ReturnToNetwork : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    M1.PriceLookUpMode = "No";
    main.BufferMult = "1";  // as the load leaves an empty receipt
    // A slave that found no master at start-up: stand-alone and watching.
    MODULE1::SaveSett("MasterSlave", "2");
    openMaster("Caja 2");
    M1.NetDown = true;
    main.TmrReconnect->start(5000);
  }

  // The notice is answered with its button `choice` (0 reconnect, 1 stay); counted.
  void answerNotice(int choice) {
    Modal::SetHandler("FrmReconect", [this, choice](QWidget& form) {
      ++notices;
      static_cast<FrmReconect&>(form).Command1_Click(choice);
    });
  }
  int notices = 0;
};

TEST_F(ReturnToNetwork, NothingHappensUntilTheMonitorSeesTheMaster) {
  answerNotice(1);
  MODULE1::SaveSett("NetMon", "0");
  main.TmrReconnect_Timer();
  EXPECT_EQ(notices, 0);
  EXPECT_TRUE(M1.NetDown);
}

TEST_F(ReturnToNetwork, TheCashierWhoStaysIsNotAskedAgain) {
  answerNotice(1);
  masterAnswers();
  main.TmrReconnect_Timer();
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(M1.NetDown);
  EXPECT_EQ(WindowRegistry::Find("FrmReconect"), nullptr);
  EXPECT_EQ(M1.StationMode, 1) << "still on the local files";
  main.TmrReconnect_Timer();
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(ReturnToNetwork, ReconnectingRestartsTheProgram) {
  answerNotice(0);
  masterAnswers();
  EXPECT_THROW(main.TmrReconnect_Timer(), Process::ProcessEnded);
  EXPECT_EQ(notices, 1);
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds()[0].restarted);
}

TEST_F(ReturnToNetwork, AStationRunningMinimisedRestartsAtOnce) {
  MODULE1::SaveSett("InitMimimized", "Si");
  masterAnswers();
  EXPECT_THROW(main.TmrReconnect_Timer(), Process::ProcessEnded);
  EXPECT_TRUE(TestEnvironment::processEnds()[0].restarted);
}

struct SaleCase {
  const char* name;
  std::function<void(FrmMain&)> keyed;
};

void PrintTo(const SaleCase& c, std::ostream* os) { *os << c.name; }

class DuringASale : public ReturnToNetwork, public ::testing::WithParamInterface<SaleCase> {};

// The sale is finished first; the first tick after it brings the notice.
TEST_P(DuringASale, TheStationWaitsForTheSaleToEnd) {
  answerNotice(1);
  masterAnswers();
  GetParam().keyed(main);
  main.TmrReconnect_Timer();
  EXPECT_EQ(notices, 0);
  EXPECT_TRUE(M1.NetDown);

  M1.EntryBuffer.clear();
  main.BufferMult = "1";
  main.DecimalTyped = main.PartialPayment = false;
  main.LblItems->setText("0");
  main.TmrReconnect_Timer();
  EXPECT_EQ(notices, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sales, DuringASale,
    ::testing::Values(SaleCase{"items", [](FrmMain& m) { m.LblItems->setText("2"); }},
                      SaleCase{"entry", [](FrmMain&) { M1.EntryBuffer = "5"; }},
                      SaleCase{"decimal_point", [](FrmMain& m) { m.DecimalTyped = true; }},
                      SaleCase{"multiplier", [](FrmMain& m) { m.BufferMult = "3"; }},
                      SaleCase{"amount_due", [](FrmMain& m) { m.PartialPayment = true; }}),
    [](const ::testing::TestParamInfo<SaleCase>& info) { return std::string(info.param.name); });

// The notice's wait lets the timer tick again: no second notice comes over the first.
TEST_F(ReturnToNetwork, ATickDuringTheNoticeDoesNothing) {
  masterAnswers();
  Modal::SetHandler("FrmReconect", [this](QWidget& form) {
    ++notices;
    main.TmrReconnect_Timer();
    static_cast<FrmReconect&>(form).Command1_Click(1);
  });
  main.TmrReconnect_Timer();
  EXPECT_EQ(notices, 1);
}

// A price checker that started on its local files never dialled the master: a restart
// brings it back, without a question.
TEST_F(ReturnToNetwork, APriceCheckerThatStartedAloneRestarts) {
  M1.PriceLookUpMode = "Si";
  masterAnswers();
  EXPECT_THROW(main.TmrReconnect_Timer(), Process::ProcessEnded);
  EXPECT_TRUE(TestEnvironment::processEnds()[0].restarted);
}

class PriceCheckerReturn : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    MODULE1::SaveSett("MasterSlave", "2");
    M1.StationMode = 2;
    M1.PriceLookUpMode = "Si";
    main.BufferMult = "1";
    M1.MasterPath = "\\\\MASTERPC\\Vendal\\";
    M1.CentralFiles.fill("Si");
    TestEnvironment::localShareDir("MASTERPC");
    RecordFile(M1.MasterPath + "Plu.dbe", 289).Put(3, QByteArray(289, '\0'));  // the master's: three records
    MODULE1::OpenPluFile();
    main.tmrCheckNet->start(1000);
    ping.answer = Ping::kTimedOut;
    main.tmrCheckNet_Timer();  // the master is gone: local files
    ASSERT_TRUE(M1.NetDown);
    ASSERT_EQ(OpenFiles::Get(MODULE1::kPluFile).Lof(), 289);
    ping.answer = Ping::kSuccess;
  }
};

TEST_F(PriceCheckerReturn, GoesBackToTheMastersArticleFileAtOnce) {
  main.TmrReconnect_Timer();
  EXPECT_TRUE(M1.NetDown) << "the monitor has not seen the master yet";
  masterAnswers();
  main.TmrReconnect_Timer();
  EXPECT_EQ(M1.StationMode, 2);
  EXPECT_FALSE(M1.NetDown);
  EXPECT_FALSE(main.TmrReconnect->isActive());
  EXPECT_TRUE(main.tmrCheckNet->isActive());
  EXPECT_EQ(main.tmrCheckNet->interval(), 1000);
  EXPECT_EQ(OpenFiles::Get(MODULE1::kPluFile).Lof(), 3 * 289) << "the master's article file";
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(PriceCheckerReturn, ALinkStillDownKeepsBeingRedialled) {
  main.ReconnectPending = true;
  masterAnswers();
  main.TmrReconnect_Timer();
  EXPECT_FALSE(M1.NetDown);
  EXPECT_TRUE(main.TmrReconnect->isActive());
}

// A master that came back while the checker ran on its local files took the re-dialled
// link before the checker had its role back, so no registration reached it; back on the
// network the checker registers afresh, or the master would never tell it of a change.
class PriceCheckerRelink : public NetTest {};

TEST_F(PriceCheckerRelink, RegistersWithTheMasterWhenItGoesBack) {
  MODULE1::SaveSett("MasterSlave", "2");
  M1.PriceLookUpMode = "Si";
  main.BufferMult = "1";
  auto master = std::make_unique<RawStation>();
  openSlave(*master, "Consulta");
  ping.answer = Ping::kTimedOut;
  main.tmrCheckNet_Timer();  // the master is gone: local files
  ASSERT_TRUE(M1.NetDown);

  master.reset();  // the master's computer restarts
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.ReconnectPending; }));
  RawStation back;
  ASSERT_TRUE(back.ListenAsMaster(address));
  main.TmrReconnect_Timer();  // re-dialled while still on the local files
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return !main.ReconnectPending; }));

  ping.answer = Ping::kSuccess;
  masterAnswers();
  main.TmrReconnect_Timer();
  ASSERT_TRUE(back.WaitFor("Register"));
  EXPECT_EQ(back.records.last().bytes, NetPeer::Record("Register", "Consulta"));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return back.Links() == 1; })) << "one link to the master";
  EXPECT_EQ(M1.StationMode, 2);
}

}  // namespace
