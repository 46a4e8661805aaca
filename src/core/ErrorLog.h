#pragma once
#include <QString>
#include <functional>

namespace MODULE1 {

// Appends one line to AppVendal.log in the data folder while setting LogErrors is "Si":
// the date (dd-Mmm-yy), a blank, hh:mm, "-", the standard text of the error (none for 0),
// ":" and the place.
void WriteAppLog(int errorNumber, const QString& place);

// Restarts the whole program: closes the network links and every open file, logs
// "Restart_vendal" and starts the executable again. Does not return.
[[noreturn]] void Restart_App();

}  // namespace MODULE1

// The sales window's network sockets, which the restart closes. The sales window
// installs these when it loads; until then there is nothing to close.
struct NetSocketHooks {
  std::function<int()> highestIndex;
  std::function<void(int index)> close;
};
extern NetSocketHooks TcpNetHooks;
