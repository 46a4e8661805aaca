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

void Write(const QString& name, const QStringList& lines) {
  TextFile::WriteTextAtomically(M1.DataPath + name, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void Remove(const QString& name) { QFile::remove(local(name)); }

}  // namespace PendingFile
