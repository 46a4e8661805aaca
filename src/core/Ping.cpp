/*
 * Turns a host name into a worded echo result: HostToIp resolves it, PingIp checks the dotted text
 * and sends the echo, and PingStatusText words the status. Ping runs these in that order and
 * leaves the address and reply time in globals. Each call overwrites both, so they must be read
 * before the next ping.
 */
#include "core/Ping.h"

#include <QMap>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>

#include "core/Ansi.h"

namespace ModPing {

QString PingAddress;
int32_t PingTime = 0;

QString Ping(const QString& host, const QString& payload) {
  PingAddress = HostToIp(host);
  ::Ping::EchoReply reply;
  const int32_t status = PingIp(PingAddress, payload, reply);
  PingTime = reply.RoundTripTime;
  if (!reply.Sent) return {};
  return PingStatusText(status);
}

int32_t PingIp(const QString& address, const QString& payload, ::Ping::EchoReply& reply) {
  // Cleared first, so a refused address does not leave an earlier reply's values with the caller.
  reply = {};
  const in_addr_t target = ::inet_addr(address.toLatin1().constData());
  if (target == INADDR_NONE) return -1;
  in_addr dotted{};
  dotted.s_addr = target;
  reply = ::Ping::Echo(QString::fromLatin1(::inet_ntoa(dotted)), Ansi::encode(payload), kEchoTimeoutMs);
  return reply.Status;
}

QString PingStatusText(int32_t status) {
  static const QMap<int32_t, QString> texts = {
      {0, QStringLiteral("ip success")},
      {500, QStringLiteral("ping timeout")},
      {11001, QStringLiteral("ip buf too_small")},
      {11002, QStringLiteral("ip dest net unreachable")},
      {11003, QStringLiteral("ip dest host unreachable")},
      {11004, QStringLiteral("ip dest prot unreachable")},
      {11005, QStringLiteral("ip dest port unreachable")},
      {11006, QStringLiteral("ip no resources")},
      {11007, QStringLiteral("ip bad option")},
      {11008, QStringLiteral("ip hw_error")},
      {11009, QStringLiteral("ip packet too_big")},
      {11010, QStringLiteral("ip req timed out")},
      {11011, QStringLiteral("ip bad req")},
      {11012, QStringLiteral("ip bad route")},
      {11013, QStringLiteral("ip ttl expired transit")},
      {11014, QStringLiteral("ip ttl expired reassem")},
      {11015, QStringLiteral("ip param_problem")},
      {11016, QStringLiteral("ip source quench")},
      {11017, QStringLiteral("ip option too_big")},
      {11018, QStringLiteral("ip bad destination")},
      {11019, QStringLiteral("ip addr deleted")},
      {11020, QStringLiteral("ip spec mtu change")},
      {11021, QStringLiteral("ip mtu_change")},
      {11022, QStringLiteral("ip unload")},
      {11023, QStringLiteral("ip addr added")},
      {11050, QStringLiteral("ip general failure")},
      {11255, QStringLiteral("ip pending")},
      {-1, QStringLiteral("inet_addr: bad IP format")},
  };
  return texts.value(status, QStringLiteral("unknown  msg returned"));
}

QString HostToIp(const QString& name) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  // An empty name is turned away before the resolver is asked.
  if (name.isEmpty() || ::getaddrinfo(name.toLocal8Bit().constData(), nullptr, &hints, &found) != 0 || !found)
    return {};
  sockaddr_in first;
  // Copied out before the list is freed; the AF_INET hint ensures that the address is a
  // sockaddr_in.
  std::memcpy(&first, found->ai_addr, sizeof first);
  ::freeaddrinfo(found);
  // s_addr is in network byte order, so its bytes in memory already follow the written order on
  // any machine.
  return IpToText(QByteArray(reinterpret_cast<const char*>(&first.sin_addr.s_addr), 4));
}

QString IpToText(const QByteArray& fourBytes) {
  QStringList parts;
  // Without the cast, a byte of 192 would print as -64 where char is signed.
  for (const char byte : fourBytes.left(4)) parts << QString::number(static_cast<unsigned char>(byte));
  return parts.join(QLatin1Char('.'));
}

}  // namespace ModPing
