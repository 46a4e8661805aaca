#include <gtest/gtest.h>

#include <QMenu>
#include <QTcpServer>
#include <QTimer>

#include "NetFixture.h"
#include "core/VbDate.h"

using NetPeer::Record;

namespace {

class SlaveLink : public NetTest {};

TEST_F(SlaveLink, ACaja2RegistersWithItsNamePaddedTo30) {
  RawStation master;
  M1.StationMode = 2;
  M1.StationName = "Caja 2";
  ASSERT_TRUE(master.ListenAsMaster(address));
  main.OpenNetwork();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return master.bytes.size() >= 39; }));
  EXPECT_EQ(master.bytes, "Register" + QByteArray("Caja 2") + QByteArray(24, ' ') + "|");
  EXPECT_EQ(master.bytes.size(), 39);
  EXPECT_TRUE(showsLinkPicture(12));
  EXPECT_EQ(tooltip(), "Conectado a " + address);
  EXPECT_FALSE(main.ReconnectPending);
}

TEST_F(SlaveLink, WhenTheMasterClosesTheSlaveRedialsEverySecondAndRegistersAgain) {
  RawStation master;
  openSlave(master);
  main.TmrReconnect->start(5000);  // running from the load on every station

  master.Close();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.ReconnectPending; }));
  EXPECT_TRUE(showsLinkPicture(11));
  EXPECT_EQ(tooltip(), "Desconectado de " + address);
  EXPECT_TRUE(main.TmrReconnect->isActive());
  EXPECT_EQ(main.TmrReconnect->interval(), 1000);
  EXPECT_EQ(main.TcpNet[0]->state(), QAbstractSocket::UnconnectedState);

  // A tick while the master is still away: refused, still lost.
  main.TmrReconnect_Timer();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.TcpNet[0]->state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_TRUE(main.ReconnectPending);

  RawStation back;
  ASSERT_TRUE(back.ListenAsMaster(address));
  main.TmrReconnect_Timer();
  ASSERT_TRUE(back.WaitFor("Register"));
  EXPECT_EQ(back.records[0].sender, "Caja 2");
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return !main.ReconnectPending; }));
  EXPECT_TRUE(showsLinkPicture(12));
  EXPECT_FALSE(main.TmrReconnect->isActive()) << "nothing left to re-dial";
}

TEST_F(SlaveLink, AMasterThatRefusesTheCallIsALostLink) {
  M1.StationMode = 2;
  M1.StationName = "Caja 2";
  main.OpenNetwork();  // nobody listens on the master's port
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.ReconnectPending; }));
  EXPECT_TRUE(showsLinkPicture(11));
  EXPECT_EQ(main.TmrReconnect->interval(), 1000);
}

TEST_F(SlaveLink, OtherErrorsOfTheLinkChangeNothing) {
  RawStation master;
  openSlave(master);
  main.TcpNet_Error(0, 10060, "timed out");
  EXPECT_FALSE(main.ReconnectPending);
  EXPECT_TRUE(showsLinkPicture(12));
  main.TcpNet_Error(0, 10054, "reset");
  EXPECT_TRUE(main.ReconnectPending);
  EXPECT_TRUE(showsLinkPicture(11));
}

TEST_F(SlaveLink, ASlaveSendsToTheMasterOnlyAndLosesWhatItSendsWhileTheLinkIsDown) {
  RawStation master;
  openSlave(master);
  main.CommandToNet("IncNumTk", 42);
  main.CommandToNet("SincTime", 46366.609259259256);
  ASSERT_TRUE(master.WaitFor("SincTime"));
  EXPECT_EQ(master.records[0].bytes, "IncNumTk" + QByteArray("Caja 2").leftJustified(30) + "42|");
  EXPECT_EQ(master.records[1].param.toDouble(), 46366.609259259256) << "every digit, with a decimal point";

  master.Close();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.ReconnectPending; }));
  main.CommandToNet("ReloadCB");  // returns normally, nothing is kept for later
  RawStation back;
  ASSERT_TRUE(back.ListenAsMaster(address));
  main.TmrReconnect_Timer();
  ASSERT_TRUE(back.WaitFor("Register"));
  main.CommandToNet("PluDirty");
  ASSERT_TRUE(back.WaitFor("PluDirty"));
  EXPECT_EQ(back.Words(), (QStringList{"Register", "PluDirty"}));
}

class MasterLink : public NetTest {};

TEST_F(MasterLink, AStandAloneStationListensOn2002AndSendsToNobody) {
  openMaster();
  EXPECT_TRUE(main.TcpNetListener->isListening());
  EXPECT_EQ(main.TcpNetListener->serverPort(), 2002);
  main.CommandToNet("ReloadCB");  // nobody to send to, nothing to report
  EXPECT_EQ(main.TcpNet.size(), 1);
}

TEST_F(MasterLink, ASecondProgramOnTheSameComputerListensOn2003) {
  RawStation first;
  ASSERT_TRUE(first.ListenAsMaster(address));
  openMaster();
  EXPECT_TRUE(main.TcpNetListener->isListening());
  EXPECT_EQ(main.TcpNetListener->serverPort(), 2003);
}

TEST_F(MasterLink, AMasterThatCannotListenOnEitherPortSaysSo) {
  QTcpServer first;
  QTcpServer second;
  ASSERT_TRUE(first.listen(QHostAddress(address), 2002));
  ASSERT_TRUE(second.listen(QHostAddress(address), 2003));
  prompts().expectMsgBox("Esta estación no puede recibir a las demás estaciones de la red: los puertos 2002 y 2003 no "
                         "están disponibles");
  openMaster();
  EXPECT_FALSE(main.TcpNetListener->isListening());
  EXPECT_EQ(prompts().shown().last().style, vbExclamation | vbOKOnly);
}

TEST_F(MasterLink, RegisteredStationsAreAnsweredWithTimeAndStationList) {
  Clock::Fix(QDateTime(QDate(2026, 12, 10), QTime(14, 37, 20)));
  M1.DiarioRec.NumeroComprobante = 1234;
  openMaster();
  auto caja2 = join("Caja 2");
  auto caja3 = std::make_unique<RawStation>();
  ASSERT_TRUE(caja3->DialMaster(address, "Caja 3"));
  ASSERT_TRUE(caja3->WaitFor("NewNetCl"));
  ASSERT_TRUE(caja2->WaitFor("NewNetCl"));

  for (RawStation* station : {caja2.get(), caja3.get()}) {
    EXPECT_EQ(station->Words(), (QStringList{"SincTime", "IncNumTk", "NewNetCl"}));
    EXPECT_EQ(station->records[0].sender, "Master");
    EXPECT_DOUBLE_EQ(station->records[0].param.toDouble(), Vb::ToOADate(Clock::Now()));
    EXPECT_EQ(station->records[1].param, "1234");
    EXPECT_EQ(station->records[2].param, "Master;Caja 2;Caja 3");
  }
  EXPECT_EQ(M1.NetStations, (QStringList{"Caja 2", "Caja 3"}));
  EXPECT_EQ(tooltip(), "Conectados: Caja 2 - Caja 3");
  EXPECT_TRUE(showsLinkPicture(3));
  EXPECT_EQ(captions(main.mnuSend), (QStringList{"[Ninguno]", "Caja 2", "Caja 3"}));
}

TEST_F(MasterLink, OneStationIsAnsweredWithANewDaysReceiptNumber) {
  openMaster();
  RawStation caja2;
  ASSERT_TRUE(caja2.DialMaster(address, "Caja 2"));
  ASSERT_TRUE(caja2.WaitFor("NewNetCl"));
  EXPECT_EQ(caja2.Words(), (QStringList{"SincTime", "IncNumTk", "NewNetCl"}));
  EXPECT_EQ(caja2.records[1].param, "0");
  EXPECT_EQ(tooltip(), "Conectado: Caja 2");
  EXPECT_TRUE(showsLinkPicture(2));
}

TEST_F(MasterLink, TwoStationsOfOneNameAreMadeUniqueAndLeaveByTheirTag) {
  openMaster();
  auto first = join("Caja 2");
  auto second = join("Caja 2");
  auto third = join("Caja 2");
  EXPECT_EQ(M1.NetStations, (QStringList{"Caja 2", "Caja 2(2)", "Caja 2(3)"}));
  EXPECT_EQ(tooltip(), "Conectados: Caja 2 - Caja 2(2) - Caja 2(3)");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(main.TcpNet[i]->property("Tag").toString(), "Caja 2");

  second->Close();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return M1.NetStations.size() == 2; }));
  EXPECT_EQ(M1.NetStations, (QStringList{"Caja 2(2)", "Caja 2(3)"}));
  EXPECT_TRUE(showsLinkPicture(3));
}

TEST_F(MasterLink, TheLastStationLeavingLeavesAMasterWithoutClients) {
  openMaster();
  auto caja2 = join("Caja 2");
  caja2->Close();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return M1.NetStations.isEmpty(); }));
  EXPECT_EQ(tooltip(), "Máster sin clientes.");
  EXPECT_TRUE(showsLinkPicture(1));
  EXPECT_EQ(captions(main.mnuSend), QStringList{"[Ninguno]"});
  EXPECT_EQ(main.TcpNet.size(), 1);
}

TEST_F(MasterLink, ANewConnectionTakesTheElementAboveTheHighestInUse) {
  openMaster();
  auto a = join("A");
  auto b = join("B");
  ASSERT_EQ(main.TcpNet.size(), 3);
  a->Close();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.TcpNet[1] == nullptr; }));
  auto c = join("C");
  ASSERT_EQ(main.TcpNet.size(), 4);
  EXPECT_EQ(main.TcpNet[3]->property("Tag").toString(), "C");
  EXPECT_EQ(main.TcpNet[2]->property("Tag").toString(), "B");
}

// The registration names the element it arrived on, not the newest one: a station that
// connected later and has not registered yet keeps its empty tag.
TEST_F(MasterLink, RegistrationTagsTheLinkTheRecordCameOn) {
  openMaster();
  RawStation early;
  ASSERT_TRUE(early.DialMaster(address));
  RawStation late;
  ASSERT_TRUE(late.DialMaster(address));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.TcpNet.size() == 3; }));
  early.Send(Record("Register", "Caja 2"));
  ASSERT_TRUE(early.WaitFor("NewNetCl"));
  EXPECT_EQ(main.TcpNet[1]->property("Tag").toString(), "Caja 2");
  EXPECT_EQ(main.TcpNet[2]->property("Tag").toString(), "");

  late.Send(Record("Register", "Caja 3"));
  ASSERT_TRUE(late.WaitFor("NewNetCl"));
  early.records.clear();
  late.records.clear();
  main.CommandToNet("PluDirty", {}, "Caja 2");
  flushTo(early);
  ASSERT_TRUE(late.WaitFor("Flushed"));
  EXPECT_EQ(early.Words(), QStringList{"Flushed"});
  EXPECT_EQ(late.Words(), (QStringList{"PluDirty", "Flushed"}));
}

TEST_F(MasterLink, AnUnregisteredStationGetsRelaysButNotTheMastersOwnWords) {
  openMaster();
  auto caja2 = join("Caja 2");
  RawStation anonymous;
  ASSERT_TRUE(anonymous.DialMaster(address));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.TcpNet.size() == 3; }));

  main.CommandToNet("BlinkLed");
  caja2->Send(Record("PluDirty", "Caja 2"));
  ASSERT_TRUE(anonymous.WaitFor("PluDirty"));
  EXPECT_EQ(anonymous.Words(), QStringList{"PluDirty"});
  EXPECT_EQ(anonymous.records[0].sender, "Master");
  ASSERT_TRUE(caja2->WaitFor("BlinkLed"));
}

TEST_F(MasterLink, AStationsFailingLinkIsLetGoAndTheListenerStays) {
  openMaster();
  auto caja2 = join("Caja 2");
  auto caja3 = join("Caja 3");
  main.TcpNet_Error(1, 10054, "Connection reset by peer");
  EXPECT_EQ(M1.NetStations, QStringList{"Caja 3"});
  EXPECT_EQ(main.TcpNet[1], nullptr);
  EXPECT_TRUE(main.TcpNetListener->isListening());
  auto caja4 = join("Caja 4");
  EXPECT_EQ(M1.NetStations, (QStringList{"Caja 3", "Caja 4"}));
}

TEST_F(MasterLink, TheLinkPictureStopsAtTenForManyStations) {
  openMaster();
  std::vector<std::unique_ptr<RawStation>> stations;
  for (int i = 0; i < 10; ++i) stations.push_back(join(QString("Caja %1").arg(i + 2)));
  EXPECT_TRUE(showsLinkPicture(10));
}

TEST_F(MasterLink, TheLinkPicturesAreTwelveDifferentPictures) {
  openMaster();
  auto caja2 = join("Caja 2");
  ASSERT_EQ(main.imlNet.size(), 12);
  for (int i = 0; i < 12; ++i)
    for (int j = i + 1; j < 12; ++j) EXPECT_NE(main.imlNet[i].toImage(), main.imlNet[j].toImage()) << i << " " << j;
}

class NetMenus : public NetTest {};

TEST_F(NetMenus, TheStationMenusFollowTheRegistry) {
  QMenu sendTo;
  sendTo.addAction(main.mnuSend[0]);
  RawStation master;
  openSlave(master);
  EXPECT_EQ(captions(main.mnuSend), QStringList{"[Ninguno]"});

  master.Send(Record("NewNetCl", "Master", "Master;Caja 2;Caja 3"));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.mnuSend.size() == 3; }));
  EXPECT_EQ(M1.NetStations, (QStringList{"Master", "Caja 3"}));
  for (const auto* menu : {&main.mnuSend, &main.mnuExploreIn}) {
    EXPECT_EQ(captions(*menu), (QStringList{"[Ninguno]", "Master", "Caja 3"}));
    EXPECT_FALSE((*menu)[0]->isVisible());
    EXPECT_TRUE((*menu)[1]->isVisible() && (*menu)[1]->isEnabled());
  }
  EXPECT_EQ(sendTo.actions(), main.mnuSend) << "the stations follow [Ninguno] into its menu";
  EXPECT_EQ(main.mnuSend[2]->objectName(), "mnuSend_2");

  master.Send(Record("NewNetCl", "Master", "Caja 2"));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.mnuSend.size() == 1; }));
  EXPECT_TRUE(M1.NetStations.isEmpty());
  for (const auto* menu : {&main.mnuSend, &main.mnuExploreIn}) {
    EXPECT_EQ(captions(*menu), QStringList{"[Ninguno]"});
    EXPECT_TRUE((*menu)[0]->isVisible());
  }
  EXPECT_EQ(sendTo.actions(), QList<QAction*>{main.mnuSend[0]});
}

TEST_F(NetMenus, ALostLinkKeepsTheStationsInTheMenus) {
  RawStation master;
  openSlave(master);
  master.Send(Record("NewNetCl", "Master", "Master;Caja 2;Caja 3"));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.mnuSend.size() == 3; }));
  master.Close();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.ReconnectPending; }));
  EXPECT_EQ(captions(main.mnuExploreIn), (QStringList{"[Ninguno]", "Master", "Caja 3"}));
}

}  // namespace
