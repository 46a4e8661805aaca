/*
 * Sends one echo request and turns its outcome into a status number and a round-trip time. An
 * installed responder answers in place of the network. Otherwise the address is parsed and a
 * kernel ping socket is tried first, with the system's ping command as the fallback only when that
 * socket cannot be opened. On the socket path the errno values become status numbers; on the
 * command path the exit code and the printed time are read.
 */
#include "platform/Ping.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

namespace Ping {
namespace {

Responder g_responder;

int32_t statusOfErrno(int error) {
  switch (error) {
    case EHOSTUNREACH: return kDestHostUnreachable;
    case ENETUNREACH: return kDestNetUnreachable;
    case ECONNREFUSED: return kDestPortUnreachable;
    default: return kGeneralFailure;
  }
}

// Measured on the steady clock, so a change of the system's time cannot stretch or cut a wait.
// Fractions are dropped: 1.9 ms counts as 1.
int32_t elapsedMs(std::chrono::steady_clock::time_point since) {
  using namespace std::chrono;
  return static_cast<int32_t>(duration_cast<milliseconds>(steady_clock::now() - since).count());
}

// Waits for the echo reply of `sequence` on the datagram socket; the kernel keeps the
// identifier and the checksum of a ping socket.
EchoReply awaitReply(int fd, uint16_t sequence, int timeoutMs, std::chrono::steady_clock::time_point sent) {
  for (;;) {
    // Worked out anew on each round, so skipped packets and interrupted calls do not extend the
    // wait: with a timeout of 1000 and 300 ms gone, poll gets 700.
    const int left = timeoutMs - elapsedMs(sent);
    if (left <= 0) return {kTimedOut, 0};
    pollfd waiting{fd, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return {ready == 0 ? kTimedOut : kGeneralFailure, 0};
    unsigned char buffer[1500];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    // An unreachable answer makes the socket readable and fails this call, with the reason in
    // errno.
    if (got < 0) return {statusOfErrno(errno), 0};
    if (got < static_cast<ssize_t>(sizeof(icmphdr))) continue;
    icmphdr header;
    std::memcpy(&header, buffer, sizeof header);
    if (header.type == ICMP_ECHOREPLY && ntohs(header.un.echo.sequence) == sequence) return {kSuccess, elapsedMs(sent)};
  }
}

// False in `refused` when the kernel gives no unprivileged ICMP socket.
EchoReply echoBySocket(const in_addr& target, const QByteArray& payload, int timeoutMs, bool& refused) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  refused = fd < 0;
  // The empty reply is a filler; Echo looks at `refused` and discards it.
  if (refused) return {};
  const int on = 1;
  ::setsockopt(fd, SOL_IP, IP_RECVERR, &on, sizeof on);  // unreachable answers come back as errors

  static uint16_t lastSequence = 0;
  const uint16_t sequence = ++lastSequence;
  icmphdr header{};
  header.type = ICMP_ECHO;
  header.un.echo.sequence = htons(sequence);
  QByteArray packet(reinterpret_cast<const char*>(&header), sizeof header);
  packet += payload;

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr = target;
  const auto sent = std::chrono::steady_clock::now();
  EchoReply reply;
  if (::sendto(fd, packet.constData(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
    reply = {statusOfErrno(errno), 0};
  else
    reply = awaitReply(fd, sequence, timeoutMs, sent);
  ::close(fd);
  return reply;
}

// The system's ping command carries the payload's length and its first 16 bytes as the
// fill pattern.
EchoReply echoByCommand(const QString& address, const QByteArray& payload) {
  QStringList arguments = {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                           QStringLiteral("1"),  QStringLiteral("-s"), QString::number(payload.size())};
  // A payload of "abc" becomes the pattern 616263, which ping repeats to fill the length given
  // with -s.
  if (!payload.isEmpty()) arguments << QStringLiteral("-p") << QString::fromLatin1(payload.left(16).toHex());
  arguments << address;
  const QString program = QStandardPaths::findExecutable(QStringLiteral("ping"));
  if (program.isEmpty()) return {kGeneralFailure, 0, false};
  QProcess ping;
  // Its report is read in the C locale's words and numbers ("time=0.045 ms").
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  ping.setProcessEnvironment(environment);
  ping.start(program, arguments);
  if (!ping.waitForStarted(5000)) return {kGeneralFailure, 0, false};
  if (!ping.waitForFinished(5000) || ping.exitStatus() != QProcess::NormalExit) {
    ping.kill();
    return {};
  }
  // ping exits with 1 when no reply came and with a higher number on other errors, which give the
  // general failure.
  if (ping.exitCode() == 1) return {kTimedOut, 0};
  if (ping.exitCode() != 0) return {};
  static const QRegularExpression time(QStringLiteral("time[=<]([0-9.]+) ms"));
  const QRegularExpressionMatch match = time.match(QString::fromLocal8Bit(ping.readAllStandardOutput()));
  // Rounded to whole milliseconds: 12.6 gives 13 and 0.045 gives 0. A success without a printed
  // time also counts as 0.
  return {kSuccess, match.hasMatch() ? static_cast<int32_t>(std::lround(match.captured(1).toDouble())) : 0};
}

}  // namespace

EchoReply Echo(const QString& address, const QByteArray& payload, int timeoutMs) {
  if (g_responder) return g_responder(address, payload, timeoutMs);
  in_addr target{};
  // Host names are not resolved: text that is no IPv4 address ends as a general failure, with Sent
  // still true.
  if (::inet_aton(address.toLatin1().constData(), &target) == 0) return {};
  bool refused = false;
  const EchoReply reply = echoBySocket(target, payload, timeoutMs, refused);
  return refused ? echoByCommand(address, payload) : reply;
}

void SetResponder(Responder responder) { g_responder = std::move(responder); }

}  // namespace Ping
