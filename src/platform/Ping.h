#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// One ICMP echo request, as the till's host ping sends it. The answer carries the status
// numbers of the platform's ICMP service, which the till turns into its status texts.
namespace Ping {

constexpr int32_t kSuccess = 0;
constexpr int32_t kDestNetUnreachable = 11002;
constexpr int32_t kDestHostUnreachable = 11003;
constexpr int32_t kDestPortUnreachable = 11005;
constexpr int32_t kTimedOut = 11010;
constexpr int32_t kGeneralFailure = 11050;

struct EchoReply {
  int32_t Status = kGeneralFailure;
  int32_t RoundTripTime = 0;  // milliseconds between the request and the reply
  // False when this computer has no way to send an echo at all, so that nothing is known
  // of the address: the kernel gives no unprivileged ICMP socket and the system has no
  // ping command (iputils-ping, which the till can go without).
  bool Sent = true;
};

// Sends one echo carrying `payload` to the IPv4 address (dotted text) and waits up to
// `timeoutMs` for the reply. Through an unprivileged ICMP datagram socket; where the
// kernel refuses one, through the system's ping command (which waits a whole second).
EchoReply Echo(const QString& address, const QByteArray& payload, int timeoutMs);

// Tests: every echo goes to `responder` instead of the network; nullptr goes back to it.
using Responder = std::function<EchoReply(const QString& address, const QByteArray& payload, int timeoutMs)>;
void SetResponder(Responder responder);

}  // namespace Ping
