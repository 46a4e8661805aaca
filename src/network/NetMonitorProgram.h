#pragma once
#include <QString>

// The maker's separate network monitor: started from the data folder when a station
// loses its master, it watches for the master and writes the setting NetMon as 3 once
// the master answers again.
namespace NetMonitorProgram {

// Writes NetMon 0 and starts the monitor; a monitor that is not installed is reported.
void Start();

}  // namespace NetMonitorProgram
