// What a peer on the network may cost the master: a link registers once and within a few
// seconds, a burst of registrations is announced once, a link that never ends a record is
// cut off, and a crowd of silent links leaves the till its stations and its files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "NetFixture.h"
#include "network/NetDispatcher.h"
#include "network/NetSockets.h"
#include "sale/ReceiptGridFile.h"
#include "support/SaleWindow.h"
#include "support/ScarceDescriptors.h"

using NetPeer::Record;

namespace {

class LinkBounds : public NetTest {
 protected:
  int links() const {
    int held = 0;
    for (int i = 1; i < main.TcpNet.size(); ++i) held += main.TcpNet[i] != nullptr;
    return held;
  }
};

TEST_F(LinkBounds, ThreeThousandRegistrationsInOneWriteRegisterOneStationAnnouncedOnce) {
  openMaster();
  auto caja2 = join("Caja 2");
  RawStation intruder;
  ASSERT_TRUE(intruder.DialMaster(address));
  QByteArray burst;
  for (int i = 1; i <= 3000; ++i) burst += Record("Register", QString("Intruso %1").arg(i));
  burst += Record("PluDirty", "Intruso 1");  // relayed to Caja 2 once everything before it is handled
  intruder.Send(burst);
  ASSERT_TRUE(caja2->WaitFor("PluDirty"));
  ASSERT_TRUE(caja2->WaitFor("NewNetCl"));
  flushTo(*caja2);
  ASSERT_TRUE(intruder.WaitFor("Flushed"));

  EXPECT_EQ(M1.NetStations, (QStringList{"Caja 2", "Intruso 1"}));
  EXPECT_EQ(captions(main.mnuSend), (QStringList{"[Ninguno]", "Caja 2", "Intruso 1"}));
  EXPECT_EQ(captions(main.mnuExploreIn), (QStringList{"[Ninguno]", "Caja 2", "Intruso 1"}));
  EXPECT_EQ(tooltip(), "Conectados: Caja 2 - Intruso 1");
  // Nothing the burst brings grows with it: one answer of each kind, one list.
  for (RawStation* station : {caja2.get(), &intruder}) {
    const QStringList words = station->Words();
    EXPECT_EQ(words.count("SincTime"), 1);
    EXPECT_EQ(words.count("IncNumTk"), 1);
    EXPECT_EQ(words.count("NewNetCl"), 1);
    EXPECT_EQ(station->records[words.indexOf("NewNetCl")].param, "Master;Caja 2;Intruso 1");
  }
  EXPECT_EQ(caja2->Words().size(), 5) << caja2->Words().join(" ").toStdString();
  EXPECT_EQ(intruder.Words().size(), 4) << intruder.Words().join(" ").toStdString();
}

TEST_F(LinkBounds, ALinkRegistersOnceAndItsOneEntryLeavesWithIt) {
  openMaster();
  RawStation station;
  ASSERT_TRUE(station.DialMaster(address, "Caja 2"));
  ASSERT_TRUE(station.WaitFor("NewNetCl"));
  station.Send(Record("Register", "Caja 3") + Record("Register", "Caja 4"));
  flushTo(station);
  EXPECT_EQ(station.Words(), (QStringList{"SincTime", "IncNumTk", "NewNetCl", "Flushed"}));
  EXPECT_EQ(M1.NetStations, QStringList{"Caja 2"});
  EXPECT_EQ(main.TcpNet[1]->property("Tag").toString(), "Caja 2");

  station.Close();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.TcpNet.size() == 1; }));
  EXPECT_TRUE(M1.NetStations.isEmpty());
  EXPECT_EQ(captions(main.mnuSend), QStringList{"[Ninguno]"});
}

// Registrations handled before the window is back in its event loop share one list of
// stations and one rebuild of the menus; each station still gets its time and number.
TEST_F(LinkBounds, RegistrationsHandledTogetherAreAnnouncedOnce) {
  openMaster();
  auto caja2 = join("Caja 2");
  RawStation caja3;
  RawStation caja4;
  ASSERT_TRUE(caja3.DialMaster(address));
  ASSERT_TRUE(caja4.DialMaster(address));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.TcpNet.size() == 4; }));
  NetDispatcher::Dispatch(main, 2, NetCommand::Parse(QString(Record("Register", "Caja 3")).chopped(1)));
  NetDispatcher::Dispatch(main, 3, NetCommand::Parse(QString(Record("Register", "Caja 4")).chopped(1)));
  ASSERT_TRUE(caja2->WaitFor("NewNetCl"));
  flushTo(*caja2);
  EXPECT_EQ(caja2->Words(), (QStringList{"SincTime", "IncNumTk", "SincTime", "IncNumTk", "NewNetCl", "Flushed"}));
  EXPECT_EQ(caja2->records[4].param, "Master;Caja 2;Caja 3;Caja 4");
  EXPECT_EQ(captions(main.mnuSend), (QStringList{"[Ninguno]", "Caja 2", "Caja 3", "Caja 4"}));
}

// Two stations of one name, and a third that registered under the name the registry gave
// the second: whatever order they leave in, each leaving takes one entry and the last
// leaves the registry empty.
class LeavingOrder : public LinkBounds, public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(LeavingOrder, StationsOfOneNameLeaveNoEntryBehind) {
  openMaster();
  std::vector<std::unique_ptr<RawStation>> stations;
  stations.push_back(join("Caja 2"));
  stations.push_back(join("Caja 2"));
  stations.push_back(join("Caja 2(2)"));
  EXPECT_EQ(M1.NetStations, (QStringList{"Caja 2", "Caja 2(2)", "Caja 2(2)(2)"}));
  for (int left = 2; left >= 0; --left) {
    stations[GetParam()[2 - left]]->Close();
    ASSERT_TRUE(NetPeer::PumpUntil([&] { return links() == left; }));
    EXPECT_EQ(M1.NetStations.size(), left);
  }
  EXPECT_EQ(tooltip(), "Máster sin clientes.");
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, LeavingOrder,
                         ::testing::Values(std::array{0, 1, 2}, std::array{1, 0, 2}, std::array{2, 1, 0},
                                           std::array{1, 2, 0}, std::array{2, 0, 1}, std::array{0, 2, 1}));

TEST_F(LinkBounds, ALinkThatHasNotRegisteredWhenItsTimeIsUpIsClosed) {
  openMaster();
  auto caja2 = join("Caja 2");
  RawStation silent;
  ASSERT_TRUE(silent.DialMaster(address));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.TcpNet.size() == 3; }));

  main.TcpNet_RegistrationDue(1);
  main.TcpNet_RegistrationDue(2);
  EXPECT_NE(main.TcpNet[1], nullptr) << "a registered station stays";
  EXPECT_EQ(main.TcpNet.size(), 2);
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return silent.Links() == 0; }));
  EXPECT_EQ(M1.NetStations, QStringList{"Caja 2"});
  EXPECT_EQ(tooltip(), "Conectado: Caja 2");
}

TEST_F(LinkBounds, ASilentLinkIsClosedAfterAFewSeconds) {
  openMaster();
  RawStation silent;
  ASSERT_TRUE(silent.DialMaster(address));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.TcpNet.size() == 2; }));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return silent.Links() == 0; }));
  EXPECT_EQ(main.TcpNet.size(), 1);
}

TEST_F(LinkBounds, APeerThatNeverEndsARecordIsCutOff) {
  openMaster();
  auto caja2 = join("Caja 2");
  auto chatter = join("Caja 3");
  chatter->Send(Record("PluDirty", "Caja 3") + QByteArray(kMostPendingBytes + 1, 'x'));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return chatter->Links() == 0; }));
  ASSERT_TRUE(caja2->WaitFor("PluDirty")) << "what it sent whole is handled";
  EXPECT_EQ(main.TcpNet[2], nullptr);
  EXPECT_EQ(M1.NetStations, QStringList{"Caja 2"});
  EXPECT_EQ(captions(main.mnuSend), (QStringList{"[Ninguno]", "Caja 2"}));
}

TEST_F(LinkBounds, TheMostLinksAreAQuarterOfTheOpenFileLimit) {
  {
    ScarceDescriptors::Limit limit(1024);
    EXPECT_EQ(NetSockets::MostStationLinks(), 250);
  }
  {
    ScarceDescriptors::Limit limit(400);
    EXPECT_EQ(NetSockets::MostStationLinks(), 100);
  }
}

// The listener stops accepting when the process has no descriptor left (a connection
// cannot be taken, and trying again at once would only spin) and starts again a moment
// later: the station that waited is taken and registers.
TEST_F(LinkBounds, AListenerOutOfDescriptorsAcceptsAgainOnceItHasSome) {
  openMaster();
  int failures = 0;
  QObject::connect(main.TcpNetListener, &QTcpServer::acceptError, [&] { ++failures; });
  ScarceDescriptors::Limit limit(1024);
  const int waiting = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(waiting, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(2002);
  to.sin_addr.s_addr = htonl(QHostAddress(address).toIPv4Address());
  {
    ScarceDescriptors::AllTaken exhausted;
    ::connect(waiting, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ASSERT_TRUE(NetPeer::PumpUntil([&] { return failures > 0; }));
    for (int i = 0; i < 100; ++i) QCoreApplication::processEvents();
    EXPECT_LT(failures, 10) << "the listener keeps trying";
    EXPECT_EQ(main.TcpNet.size(), 1);
  }
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.TcpNet.size() == 2; }));
  const QByteArray registration = Record("Register", "Caja 2");
  ASSERT_EQ(::write(waiting, registration.constData(), registration.size()), registration.size());
  EXPECT_TRUE(NetPeer::PumpUntil([&] { return M1.NetStations == QStringList{"Caja 2"}; }));
  ::close(waiting);
}

// A till of role 1 with its sale on screen, under a limit of 1,024 open files.
class SilentCrowd : public SaleWindowTest {
 protected:
  int links() const {
    int held = 0;
    for (int i = 1; i < main.TcpNet.size(); ++i) held += main.TcpNet[i] != nullptr;
    return held;
  }
};

TEST_F(SilentCrowd, TwoThousandSilentLinksLeaveRoomForStationsAndTheSale) {
  load();
  main.TmrCnslt->stop();  // its notices of the day would come up during the long wait
  ASSERT_TRUE(main.TcpNetListener->isListening());
  const QString address = NetPeer::StationAddress();
  ScarceDescriptors::Limit limit(1024);
  ScarceDescriptors::IdlePeers crowd(address, 2000);
  int mostHeld = 0;
  const QDeadlineTimer guard(120000);
  while (!crowd.AllConnected() && !crowd.Failed() && !guard.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    mostHeld = std::max(mostHeld, links());
  }
  ASSERT_TRUE(crowd.AllConnected());
  EXPECT_LE(mostHeld, NetSockets::MostStationLinks());

  RawStation caja2;
  ASSERT_TRUE(caja2.DialMaster(address, "Caja 2"));
  ASSERT_TRUE(caja2.WaitFor("NewNetCl"));
  EXPECT_EQ(M1.NetStations, QStringList{"Caja 2"});

  sell("5678");
  EXPECT_EQ(cell(1, 0), "5678");
  const ReceiptGridFile::Document saved = ReceiptGridFile::Decode(recoveryFile());
  ASSERT_EQ(saved.Rows.size(), 1);
  EXPECT_EQ(saved.Rows[0][0], "5678");
}

}  // namespace
