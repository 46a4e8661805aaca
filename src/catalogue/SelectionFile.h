#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A selection list file (".sel"): line 1 the number of code lines that follow, then one
// article code a line, each number in print form (" 12 "), every line ending in CR LF.
// The price-table windows read exactly as many codes as line 1 counts; the catalogue
// reads every code line to the end.
namespace SelectionFile {

inline const QString kFilter = QStringLiteral("Artículos seleccionados|*.sel");

// Replaces the file at `path` (a platform path) with the count and the codes.
void Write(const QString& path, const QList<double>& codes);
// The code lines of the file at `path`, blanks trimmed, line 1 passed over.
QStringList ReadCodes(const QString& path);

}  // namespace SelectionFile
