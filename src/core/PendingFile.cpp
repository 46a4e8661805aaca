#include "core/PendingFile.h"

#include <QFile>
#include <QSaveFile>

#include "core/Ansi.h"
#include "core/Module1State.h"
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

bool Write(const QString& name, const QStringList& lines) {
  // QSaveFile writes beside the record, flushes to the disk and renames over it.
  QSaveFile file(local(name));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = Ansi::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  return file.write(bytes) == bytes.size() && file.commit();
}

void Remove(const QString& name) { QFile::remove(local(name)); }

}  // namespace PendingFile
