/*
 * Stores article codes as text lines and reads them back as trimmed strings, not numbers.
 */
#include "catalogue/SelectionFile.h"

#include "core/TextFile.h"
#include "core/VbFormat.h"

namespace SelectionFile {

void Write(const QString& path, const QList<double>& codes) {
  TextFile::TextWriter file(path, TextFile::TextWriter::Output);
  file.Print(Vb::Str(double(codes.size())) + QLatin1Char(' '));
  for (const double code : codes) file.Print(Vb::Str(code) + QLatin1Char(' '));
}

QStringList ReadCodes(const QString& path) {
  QStringList codes;
  const QStringList lines = TextFile::ReadLines(path);
  // Starts past the count, which is not checked; a file with nothing after it gives an empty list.
  for (qsizetype i = 1; i < lines.size(); ++i) codes << Vb::Trim(lines.at(i));
  return codes;
}

}  // namespace SelectionFile
