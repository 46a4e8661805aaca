/*
 * Takes a slave station's price checker through the loss and the return of its master by scripting
 * the ping answer and calling the network timer handlers directly. The fixture gives the slave a
 * master folder and an opened article file, so a loss has something to cut off. NetDown is
 * asserted before the picture or the refusal is judged, since both depend on it.
 */
#include <QLabel>
#include <QTimer>

#include "core/ArticleFile.h"
#include "core/OpenFiles.h"
#include "core/RecordFile.h"
#include "core/Settings.h"
#include "network/NetFixture.h"
#include "printing/FrmPriceLU.h"

// A price-checker slave whose screen is up: the master stops answering pings, and later
// the network monitor sees it again.
class PriceLookUpNetwork : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    MODULE1::SaveSett("MasterSlave", "2");
    M1.StationMode = 2;
    M1.PriceLookUpMode = "Si";
    main.BufferMult = "1";  // no sale in progress
    M1.MasterPath = "\\\\MASTERPC\\Vendal\\";
    M1.CentralFiles.fill("Si");
    TestEnvironment::localShareDir("MASTERPC");
    RecordFile(M1.MasterPath + "Plu.dbe", 289).Put(3, QByteArray(289, '\0'));
    MODULE1::OpenPluFile();
    main.tmrCheckNet->start(1000);
  }

  FrmPriceLU& screen() { return FrmPriceLU::Instance(); }
};

TEST_F(PriceLookUpNetwork, TheNoNetworkPictureShowsWhileTheCheckerRunsAloneAndGoesWhenItReturns) {
  screen().Show();
  ASSERT_TRUE(screen().Image2->isHidden());
  ping.answer = Ping::kTimedOut;
  main.tmrCheckNet_Timer();
  ASSERT_TRUE(M1.NetDown);
  EXPECT_TRUE(screen().Image2->isVisible());

  ping.answer = Ping::kSuccess;
  main.TmrReconnect_Timer();
  EXPECT_TRUE(screen().Image2->isVisible()) << "the monitor has not seen the master yet";
  // An answered ping alone does not end the outage: the same handler clears NetDown only once
  // NetMon holds 3.
  MODULE1::SaveSett("NetMon", "3");
  main.TmrReconnect_Timer();
  ASSERT_FALSE(M1.NetDown);
  EXPECT_TRUE(screen().Image2->isHidden());
}

TEST_F(PriceLookUpNetwork, WhileTheCheckerRunsAloneTheLookUpIsRefused) {
  ping.answer = Ping::kTimedOut;
  main.tmrCheckNet_Timer();
  ASSERT_TRUE(M1.NetDown);
  EXPECT_FALSE(screen().Image2->isHidden()) << "a screen opened now shows the picture itself";
  for (QChar digit : QString("55555")) screen().Form_KeyDown(int16_t(digit.unicode()), 0);
  screen().Form_KeyDown(13, 0);
  EXPECT_EQ(screen().Lbl[1]->text(), "No hay Red!");
}

TEST_F(PriceLookUpNetwork, ANetworkLossWithoutTheScreenLoadsNoScreen) {
  ping.answer = Ping::kTimedOut;
  main.tmrCheckNet_Timer();
  ASSERT_TRUE(M1.NetDown);
  // Loaded() only looks, whereas screen() would create the screen and spoil the check.
  EXPECT_EQ(FrmPriceLU::Loaded(), nullptr);
}
