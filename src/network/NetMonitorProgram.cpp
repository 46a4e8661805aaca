#include "network/NetMonitorProgram.h"

#include "core/Module1State.h"
#include "core/Settings.h"
#include "platform/Companion.h"
#include "platform/Prompt.h"

namespace NetMonitorProgram {

void Start() {
  MODULE1::SaveSett(QStringLiteral("NetMon"), 0);
  if (!Companion::Start(M1.DataPath + kProgram))
    Prompt::MsgBox(QStringLiteral("No se encuentra el programa ") + kProgram + QStringLiteral(" en la carpeta ") +
                       M1.DataPath + QLatin1Char('.'),
                   vbExclamation);
}

}  // namespace NetMonitorProgram
