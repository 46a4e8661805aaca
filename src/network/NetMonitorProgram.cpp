/*
 * Clears the old answer in the settings first, then launches the separate monitor process.
 */
#include "network/NetMonitorProgram.h"

#include "core/CompanionPrograms.h"
#include "core/Settings.h"

namespace NetMonitorProgram {

void Start() {
  MODULE1::SaveSett(QStringLiteral("NetMon"), 0);
  CompanionPrograms::StartOrReport(CompanionPrograms::kNetworkMonitor);
}

}  // namespace NetMonitorProgram
