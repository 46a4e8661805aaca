#include "core/PendingFile.h"

#include <QFile>

#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "platform/PathMapper.h"

namespace PendingFile {

namespace {

QString local(const QString& name) { return PathMapper::ToLocal(M1.DataPath + name); }

}  // namespace

std::optional<Values> Read(const QString& name) {
  QFile file(local(name));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  Values values;
  for (const QString& line : Ansi::decode(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq > 0) values[line.left(eq)] = line.mid(eq + 1);
  }
  return values;
}

// Laid out once in a text of its final size: a sale's close writes its journal three times,
// and a join followed by the last line's end copied the whole text a second time.
void Write(const QString& name, const QStringList& lines) {
  qsizetype size = 0;
  for (const QString& line : lines) size += line.size() + 2;
  QString text;
  text.reserve(size);
  for (const QString& line : lines) text.append(line).append(QLatin1String("\r\n"));
  TextFile::WriteTextAtomically(M1.DataPath + name, text);
}

void Remove(const QString& name) { QFile::remove(local(name)); }

}  // namespace PendingFile
