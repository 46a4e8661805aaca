#pragma once
#include <QAbstractSocket>
#include <QHostAddress>
#include <QString>
#include <exception>

#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/VbError.h"
#include "platform/Process.h"

// What every TCP link of the till shares: the local address it listens on or dials from,
// and the platform's error numbers, which the windows show and tell apart.
namespace NetSockets {

// The environment's VENDAL_BIND_ADDRESS (several stations on one computer), any when unset.
QHostAddress BindAddress();
// Binds a socket about to dial to that address, when one is set.
void BindForDial(QAbstractSocket& socket);
// The platform's number of a socket error: 10061 a refused connection, 10048 an address
// in use, 11001 a host not found, and so on.
int ErrorNumber(QAbstractSocket::SocketError error);
// How many stations' links a master holds at once: more than any shop has, and never more
// than a quarter of the process's open-file limit, so that whatever the network brings the
// till keeps descriptors for its own files, databases and printers.
int MostStationLinks();

// Runs the handler of a socket event: a failing handler is logged under `place`, and a
// socket event never ends the program.
template <typename Handler>
void HandleEvent(const QString& place, Handler&& handler) {
  try {
    handler();
  } catch (const Process::ProcessEnded&) {
    throw;
  } catch (const VbError& e) {
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), place); });
  } catch (const std::exception&) {
    ResumeNext([&] { MODULE1::WriteAppLog(0, place); });
  }
}

}  // namespace NetSockets
