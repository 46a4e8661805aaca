/*
 * Passes one imported key and value to the PFiscal setter that the key's prefix selects; other
 * keys do nothing.
 */
#include "fiscal/ImportedPrinterLines.h"

#include <cstdint>

#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"

void ProgramImportedPrinterLine(const QString& key, QString value) {
  if (FS.PrinterKind[1] != 0) return;
  int16_t attribute = 0;
  if (value.startsWith(QLatin1Char('#'))) {
    attribute = 1;
    value.remove(0, 1);
  }
  if (value.startsWith(QLatin1Char('@'))) value[0] = QChar(244);
  const int16_t line = static_cast<int16_t>(key.right(1).toInt());
  if (key.startsWith(QLatin1String("NombreDeFanta"))) PFiscal::Set_FantasyName(value, line, attribute);
  else if (key.startsWith(QLatin1String("HeaderCaption"))) PFiscal::Set_HeaderLine(value, line, attribute);
  else if (key.startsWith(QLatin1String("TrailerCaptio"))) PFiscal::Set_TrailerLine(value, line + 10, attribute);
}
