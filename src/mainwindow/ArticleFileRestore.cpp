#include "mainwindow/ArticleFileRestore.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>

#include "core/PluHeader.h"
#include "core/VbError.h"
#include "platform/PathMapper.h"

namespace ArticleFileRestore {

Copy Read(const QString& platformPath) {
  QFile file(PathMapper::ToLocal(platformPath));
  if (!file.exists()) return {Refusal::Missing, {}};
  if (!file.open(QIODevice::ReadOnly)) return {Refusal::Damaged, {}};
  const QByteArray bytes = file.readAll();
  constexpr int length = PluRecord::kLength;
  if (bytes.isEmpty() || bytes.size() % length != 0) return {Refusal::Damaged, {}};
  const qsizetype records = bytes.size() / length;
  // A header whose next free record is no record number, or promises articles the copy
  // does not hold, is damage.
  const PluRecord header = PluRecord::FromBytes(bytes.left(length));
  if (!std::isfinite(header.Stock)) return {Refusal::Damaged, {}};
  int nextFree = 0;
  try {
    nextFree = PluHeader::NextFree(header);
  } catch (const VbError&) {
    return {Refusal::Damaged, {}};
  }
  if (nextFree < 2 || nextFree - 1 > records) return {Refusal::Damaged, {}};
  // The next free record itself is copied too; past the copy's end it is an empty record.
  QByteArray copied = bytes.left(std::min<qsizetype>(nextFree, records) * length);
  copied.append(QByteArray((nextFree - copied.size() / length) * length, '\0'));
  return {Refusal::None, copied};
}

bool Replace(const QString& platformPath, const QByteArray& records) {
  QSaveFile file(PathMapper::ToLocal(platformPath));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(records) != records.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace ArticleFileRestore
