#include "articles/PluRepair.h"

#include <algorithm>

#include "core/PluHeader.h"

namespace PluRepair {

PluRecord RepairedHeader(PluRecord header, qint64 fileLength) {
  header.Margen = PluHeader::kVersion;
  header.Stock = float(fileLength / PluRecord::kLength + 1);
  return header;
}

std::optional<QByteArray> RestoredFile(const QByteArray& backup) {
  if (backup.size() < PluRecord::kLength) return std::nullopt;
  const int next = PluHeader::NextFree(PluRecord::FromBytes(backup.left(PluRecord::kLength)));
  const qsizetype whole = backup.size() / PluRecord::kLength;
  const qsizetype records = std::clamp<qsizetype>(next - 1, 1, whole);
  return backup.left(records * PluRecord::kLength);
}

}  // namespace PluRepair
