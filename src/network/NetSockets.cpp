/*
 * Supplies the links with a local address, platform error numbers and a limit on their count. The
 * address is read from the environment at each call, the limit from the process's open-file
 * allowance.
 */
#include "network/NetSockets.h"

#include <sys/resource.h>

#include <algorithm>

namespace NetSockets {

namespace {
const char* const kBindVariable = "VENDAL_BIND_ADDRESS";
constexpr rlim_t kMostStationLinks = 250;
}

QHostAddress BindAddress() {
  const QString address = qEnvironmentVariable(kBindVariable);
  return address.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(address);
}

void BindForDial(QAbstractSocket& socket) {
  // With the variable unset the socket stays unbound, and the system picks the local address when
  // it dials.
  if (qEnvironmentVariableIsSet(kBindVariable)) socket.bind(BindAddress());
}

int ErrorNumber(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::RemoteHostClosedError: return 10054;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketAccessError: return 10013;
    case QAbstractSocket::SocketResourceError: return 10055;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    case QAbstractSocket::NetworkError: return 10050;
    case QAbstractSocket::AddressInUseError: return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError: return 10045;
    // Errors outside the table keep Qt's own enum value.
    default: return static_cast<int>(error);
  }
}

int MostStationLinks() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return static_cast<int>(kMostStationLinks);
  // A soft limit of 256 files gives 64 links; from 1000 files up, the cap of 250 holds.
  return static_cast<int>(std::min(kMostStationLinks, limit.rlim_cur / 4));
}

}  // namespace NetSockets
