/*
 * Starts the sales window as a stand-alone station, as a slave whose master answers and as a slave
 * whose master is silent, and checks the role it ends up in. Form_Load settles that role, so the
 * settings, the shared folder and any listening peer must be in place before it. The outcome is
 * read from the listener's port, the two network timers, the network pictures and the folder the
 * data files are opened from. RawStation plays the other end over the loopback address of the
 * fixture.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTcpServer>
#include <QTimer>

#include "StartupFixture.h"
#include "core/DataFiles.h"
#include "core/OpenFiles.h"

namespace {

class StationStart : public StartupTest {};

TEST_F(StationStart, AStandAloneStationListensForStationsOnPort2002) {
  main.Form_Load();
  EXPECT_EQ(M1.StationMode, 1);
  ASSERT_TRUE(main.TcpNetListener->isListening());
  EXPECT_EQ(main.TcpNetListener->serverPort(), 2002);
  EXPECT_EQ(main.TcpNetListener->serverAddress().toString(), address);
  // The two timers exclude each other: a station running alone has the reconnect timer going, and
  // a slave linked to its master has the check timer.
  EXPECT_TRUE(main.TmrReconnect->isActive());
  EXPECT_EQ(main.TmrReconnect->interval(), 5000);
  EXPECT_FALSE(main.tmrCheckNet->isActive());

  // A real connection shows that the port is served and not merely open: the station is answered
  // and its name is entered in the list.
  RawStation slave;
  ASSERT_TRUE(slave.DialMaster(address, "Caja 2"));
  ASSERT_TRUE(slave.WaitFor("NewNetCl"));
  EXPECT_EQ(M1.NetStations, QStringList{"Caja 2"});
}

TEST_F(StationStart, ASecondTillOnTheSameAddressListensOn2003) {
  // Has to stay alive until the end of the test, since it is what keeps port 2002 taken.
  QTcpServer first;
  ASSERT_TRUE(first.listen(QHostAddress(address), 2002));
  main.Form_Load();
  ASSERT_TRUE(main.TcpNetListener->isListening());
  EXPECT_EQ(main.TcpNetListener->serverPort(), 2003);
}

TEST_F(StationStart, ASlaveWhoseMasterAnswersDialsItAndChecksItEverySecond) {
  RawStation master;
  // Listens before the load, because the load is what dials.
  ASSERT_TRUE(master.ListenAsMaster(address));
  slaveOf(address, true);
  main.Form_Load();
  ASSERT_TRUE(master.WaitFor("Register"));
  EXPECT_EQ(master.records[0].sender, "Caja 2");
  EXPECT_EQ(M1.StationMode, 2);
  EXPECT_FALSE(M1.NetDown);
  EXPECT_FALSE(main.TcpNetListener->isListening());
  EXPECT_TRUE(main.tmrCheckNet->isActive());
  EXPECT_EQ(main.tmrCheckNet->interval(), 1000);
  // isHidden() tells the picture's own state, whether or not the window around it is on the
  // screen.
  EXPECT_TRUE(main.ImgNet[0]->isHidden());
  EXPECT_FALSE(main.ImgNet[1]->isHidden());
  EXPECT_TRUE(main.ImgNet[2]->isHidden());
  EXPECT_TRUE(companion.started.isEmpty());
  // The shared files are the master's.
  EXPECT_TRUE(QFile::exists(TestEnvironment::localShareDir("MASTER") + "/Plu.dbe"));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Plu.dbe")));
}

TEST_F(StationStart, ASlaveWhoseMasterIsSilentRunsAloneOnItsOwnFiles) {
  // Nobody listens at the address and the shared folder is missing, so the master cannot be
  // reached in either way.
  slaveOf(address, false);
  set("FCentral11", "Si");
  main.Form_Load();
  EXPECT_EQ(M1.StationMode, 1);
  EXPECT_TRUE(M1.NetDown);
  // Files 0 to 10 fall back to the local folder; setting 11 lies outside that range and keeps the
  // "Si" given above.
  for (int n = 0; n <= 10; ++n) {
    EXPECT_EQ(M1.CentralFiles[n], "No") << n;
    EXPECT_TRUE(MODULE1::DataFile(n).startsWith("c:\\vendal\\")) << n;
  }
  EXPECT_EQ(M1.CentralFiles[11], "Si");
  ASSERT_EQ(companion.started.size(), 1);
  EXPECT_EQ(companion.started[0].first, "c:\\vendal\\VendalMonitorRed");
  EXPECT_EQ(setting("NetMon"), "0");
  EXPECT_TRUE(main.TmrReconnect->isActive());
  EXPECT_EQ(main.TmrReconnect->interval(), 5000);
  EXPECT_FALSE(main.tmrCheckNet->isActive());
  EXPECT_FALSE(main.ImgNet[0]->isHidden());
  EXPECT_TRUE(main.ImgNet[1]->isHidden());
  ASSERT_FALSE(intro.isNull());
  // isVisibleTo() asks whether the label would show together with the form, so the form itself
  // need not be on the screen.
  EXPECT_TRUE(intro->lblNoNet->isVisibleTo(intro));
  EXPECT_TRUE(intro->lblNoNet2->isVisibleTo(intro));
  EXPECT_TRUE(intro->imgNoNet->isVisibleTo(intro));
  EXPECT_EQ(intro->lblNoNet->text(), "No se puede conectar a la Red.");
  // It listens like a master, and its article file is its own.
  ASSERT_TRUE(main.TcpNetListener->isListening());
  EXPECT_EQ(main.TcpNetListener->serverPort(), 2002);
  // One record of 289 bytes is the header alone, a file without articles.
  EXPECT_EQ(OpenFiles::Get(1).Lof(), 289) << "a new article file";
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Plu.dbe")));
}

TEST_F(StationStart, ASilentMastersSlaveStartsWithYesterdaysArticleFile) {
  slaveOf(address, false);
  QList<PluRecord> articles = {ArticleFixture::Article(5678, "GASEOSA", 2)};
  ArticleFixture::WritePluFile(articles);
  // Taken before the live file is removed, so that the article can come back only from Tuesday's
  // backup.
  const QByteArray yesterday = TestEnvironment::readDataFile("Plu.dbe");
  write(local("Copias de Seguridad/Martes/plu.dbe"), yesterday);
  QFile::remove(TestEnvironment::localDataFile("Plu.dbe"));
  main.Form_Load();
  // Two records, 578 bytes: the header is record 1 and the article is record 2.
  EXPECT_EQ(OpenFiles::Get(1).Lof(), 2 * 289);
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 2).ToBytes(), articles[0].ToBytes());
}

}  // namespace
