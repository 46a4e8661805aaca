/*
 * Tests pinging from the bottom up: status texts, name resolution, `ModPing::Ping`, and then what
 * `MODULE1` makes of the result when it checks the master or warns of a lost network. `Ping`
 * returns a text and leaves the address and the time in `PingAddress` and `PingTime`, which the
 * tests read right after the call. Fixtures built on `PingTest` hold a RecordingPing that keeps
 * the requests and gives the reply set on it; the loopback and no-means tests do without it and
 * depend on the machine.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/Ping.h"
#include "fiscal/FiscalState.h"
#include "support/RecordingPing.h"
#include "support/RecordingSound.h"
#include "support/TestEnvironment.h"

namespace {

// The -1 is the program's own code for an address that could not be read, as PingIp returns it
// below. Codes without a text of their own, here 11024 and 1, share the last one, double space
// included.
TEST(PingStatusText, EveryStatusHasItsText) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "ip success"},         {500, "ping timeout"},         {11003, "ip dest host unreachable"},
      {11010, "ip req timed out"}, {11050, "ip general failure"}, {11255, "ip pending"},
      {-1, "inet_addr: bad IP format"}, {11024, "unknown  msg returned"}, {1, "unknown  msg returned"}};
  for (const auto& [status, text] : cases) EXPECT_EQ(ModPing::PingStatusText(status), text) << status;
}

TEST(PingAddresses, NamesAndBytesBecomeDottedText) {
  // The length is given because the bytes contain zeros; read as a C string the array would end
  // after the first byte.
  EXPECT_EQ(ModPing::IpToText(QByteArray("\x7f\x00\x00\x01", 4)), "127.0.0.1");
  // Bytes above 127 must be read as unsigned: 0xc0 is 192, 0xa8 is 168 and 0xfe is 254.
  EXPECT_EQ(ModPing::IpToText(QByteArray("\xc0\xa8\x01\xfe", 4)), "192.168.1.254");
  EXPECT_EQ(ModPing::HostToIp("10.1.2.3"), "10.1.2.3");
  EXPECT_EQ(ModPing::HostToIp("localhost"), "127.0.0.1");
  EXPECT_EQ(ModPing::HostToIp("no-such-station.invalid"), "");
  EXPECT_EQ(ModPing::HostToIp(""), "");
}

class PingTest : public VendalTest {
 protected:
  RecordingPing echo;
};

TEST_F(PingTest, ADottedAddressIsPingedAsItIsWithTheCallersData) {
  echo.roundTripTime = 7;
  EXPECT_EQ(ModPing::Ping("192.0.2.10", " "), "ip success");
  EXPECT_EQ(ModPing::PingAddress, "192.0.2.10");
  EXPECT_EQ(ModPing::PingTime, 7);
  ASSERT_EQ(echo.requests.size(), 1);
  EXPECT_EQ(echo.requests[0].address, "192.0.2.10");
  EXPECT_EQ(echo.requests[0].payload, " ");
  EXPECT_EQ(echo.requests[0].timeoutMs, 500);
}

TEST_F(PingTest, TheReplysStatusIsTheAnswer) {
  echo.answer = Ping::kTimedOut;
  EXPECT_EQ(ModPing::Ping("192.0.2.10", QString(30, ' ')), "ip req timed out");
  // The caller's text goes out as bytes, one for each of the thirty spaces.
  EXPECT_EQ(echo.requests.last().payload, QByteArray(30, ' '));
  echo.answer = Ping::kDestHostUnreachable;
  EXPECT_EQ(ModPing::Ping("192.0.2.10", " "), "ip dest host unreachable");
}

TEST_F(PingTest, ANameThatDoesNotResolveIsABadAddressAndSendsNothing) {
  // An address left from an earlier ping is planted here, to show that a failed lookup clears it
  // instead of leaving it to be taken for the new one.
  ModPing::PingAddress = "10.0.0.1";
  EXPECT_EQ(ModPing::Ping("no-such-station.invalid", " "), "inet_addr: bad IP format");
  EXPECT_EQ(ModPing::PingAddress, "");
  EXPECT_TRUE(echo.requests.isEmpty());
  ::Ping::EchoReply reply;
  // 300 does not fit in a byte, so this is no address, and PingIp reports it by its return value.
  EXPECT_EQ(ModPing::PingIp("300.1.2.3", " ", reply), -1);
}

// Through the kernel's ICMP datagram socket, or the system's ping where the kernel gives
// none: the machine must be able to ping, or no slave ever finds its master.
TEST(PingLoopback, TheLoopbackAddressAnswers) {
  EXPECT_EQ(ModPing::Ping("127.0.0.1", " "), "ip success");
  EXPECT_EQ(ModPing::PingAddress, "127.0.0.1");
  // The real time is unknown and may round down to 0 on loopback.
  EXPECT_GE(ModPing::PingTime, 0);
}

// Where the kernel gives the till no ICMP socket and no ping program is on the path, no
// echo is sent: the answer says so, and is no "no reply".
TEST(PingWithoutMeans, NoIcmpSocketAndNoPingProgramSendNothing) {
  // Asks the kernel for an ICMP datagram socket. If it grants one, the situation under test cannot
  // arise on this machine and the test is skipped.
  const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (probe >= 0) {
    ::close(probe);
    GTEST_SKIP() << "this machine gives unprivileged ICMP sockets (net.ipv4.ping_group_range)";
  }
  QTemporaryDir emptyPath;
  const QByteArray path = qgetenv("PATH");
  // An empty directory as the whole path leaves no ping program to be found. The old value is put
  // back before the check, so that a failure cannot leave later tests without it.
  qputenv("PATH", emptyPath.path().toLocal8Bit());
  const Ping::EchoReply reply = Ping::Echo("127.0.0.1", " ", 500);
  qputenv("PATH", path);
  EXPECT_FALSE(reply.Sent);
}

// PingMaster takes the address to ping from FS.RemoteServer.
class PingMasterTest : public PingTest {
 protected:
  void SetUp() override { FS.RemoteServer = "192.0.2.20"; }
};

TEST_F(PingMasterTest, ASilentFirstPingIsTriedOnceMore) {
  const struct {
    int32_t answer;
    bool answered;
  } cases[] = {{Ping::kSuccess, true}, {Ping::kTimedOut, false}};
  // A success ends after one request; a timeout leads to a second request and then to false. The
  // requests are cleared for each case, or the second count would include the first case's.
  for (const auto& c : cases) {
    echo.requests.clear();
    echo.answer = c.answer;
    EXPECT_EQ(MODULE1::PingMaster(), c.answered);
    EXPECT_EQ(echo.requests.size(), c.answered ? 1 : 2);
    for (const auto& request : echo.requests) {
      EXPECT_EQ(request.address, "192.0.2.20");
      EXPECT_EQ(request.payload, " ");
    }
  }
}

// Ping is optional: a computer that cannot ping at all does not take its master for gone
// (which would send a slave to its local files and start it again at every check).
TEST_F(PingMasterTest, WithoutAnyWayToPingTheMasterIsNotTakenForGone) {
  // With nothing sent the text is empty, which sets this case apart from a timeout, where the
  // master does count as gone.
  echo.sent = false;
  EXPECT_EQ(ModPing::Ping("192.0.2.20", " "), "");
  EXPECT_TRUE(MODULE1::PingMaster());
}

TEST_F(PingMasterTest, TheSecondPingCanFindTheMaster) {
  int asked = 0;
  Ping::SetResponder([&](const QString&, const QByteArray&, int) {
    // `asked` is raised before it is compared, so the first call sees 1 and times out, and the
    // second succeeds.
    return Ping::EchoReply{++asked == 1 ? Ping::kTimedOut : Ping::kSuccess, 1};
  });
  EXPECT_TRUE(MODULE1::PingMaster());
  EXPECT_EQ(asked, 2);
}

class WarnNetDownTest : public VendalTest {
 protected:
  RecordingSound sound;
};

// The first call, with the network up, must leave both recordings empty; what they hold after the
// second call therefore comes from that call alone.
TEST_F(WarnNetDownTest, WarnsOnlyWhileTheNetworkIsDown) {
  M1.SoundFiles[1] = "Error.wav";
  MODULE1::WarnNetDown();
  EXPECT_TRUE(sound.played().isEmpty());
  EXPECT_TRUE(prompts().shown().isEmpty());

  M1.NetDown = true;
  prompts().expectMsgBox("ADVERTENCIA: Al no estar disponible temporalmente el servicio de Red, cualquier cambio o "
                         "ingreso de datos se perderá al restablecerse nuevamente éste.",
                         vbOK);
  MODULE1::WarnNetDown();
  EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\Error.wav"});
  EXPECT_EQ(prompts().shown().last().style, vbExclamation);
}

}  // namespace
