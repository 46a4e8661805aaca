#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Ping.h"

// Does a PC answer an ICMP echo within half a second? The answer is a fixed English
// status text; "ip success" is the only one that means reachable. The address and the
// reply time of the last call are kept for the windows that show them.
namespace ModPing {

extern QString PingAddress;  // the dotted address the last host resolved to; empty when it did not
extern int32_t PingTime;     // the last reply time in milliseconds

constexpr int kEchoTimeoutMs = 500;

// Resolves `host` (a PC name or a dotted address), sends one echo carrying `payload` and
// returns the status text of the reply; an empty text when this computer cannot send an
// echo at all (neither an ICMP socket nor the ping program), as when the sockets library
// cannot start.
QString Ping(const QString& host, const QString& payload);
// One echo to a dotted address: -1 when the text is no valid dotted address, otherwise the
// status of the reply, which is left in `reply`.
int32_t PingIp(const QString& address, const QString& payload, ::Ping::EchoReply& reply);
QString PingStatusText(int32_t status);
// The first IPv4 address of a name as dotted text; empty when the name does not resolve.
QString HostToIp(const QString& name);
// Four address bytes as dotted text: "127.0.0.1".
QString IpToText(const QByteArray& fourBytes);

}  // namespace ModPing
