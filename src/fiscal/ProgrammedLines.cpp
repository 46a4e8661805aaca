/*
 * Sends the stored captions back to the printer through PFiscal, trailer lines first and two
 * header lines only on request.
 */
#include "fiscal/ProgrammedLines.h"

#include "core/Settings.h"
#include "fiscal/PFiscal.h"

namespace ProgrammedLines {

void Restore(bool header) {
  for (int k = 0; k <= 9; ++k)
    PFiscal::Set_TrailerLine(MODULE1::GetSett(QStringLiteral("TrailerCaption") + QString::number(k), QString()),
                             static_cast<int16_t>(11 + k), 0);
  if (!header) return;
  PFiscal::Set_HeaderLine(MODULE1::GetSett(QStringLiteral("HeaderCaption8"), QString()), 9, 0);
  PFiscal::Set_HeaderLine(MODULE1::GetSett(QStringLiteral("HeaderCaption9"), QString()), 10, 0);
}

}  // namespace ProgrammedLines
