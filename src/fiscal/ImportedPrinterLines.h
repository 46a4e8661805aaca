#pragma once
#include <QString>

// A header, trailer or fantasy-name line of an imported settings file (key and value as
// the file gives them), programmed into the station's own fiscal printer; a printer that
// another station shares gets nothing. A leading "#" means attribute 1, a leading "@"
// becomes character 244 (double width).
void ProgramImportedPrinterLine(const QString& key, QString value);
