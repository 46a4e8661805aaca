#include "articles/PluCompaction.h"

#include "core/CodeIndex.h"
#include "core/PluHeader.h"
#include "core/PluRecord.h"

namespace PluCompaction {
namespace {

PluRecord recordAt(const QByteArray& plu, qsizetype index) {
  return PluRecord::FromBytes(plu.mid(index * PluRecord::kLength, PluRecord::kLength));
}

bool survives(const PluRecord& rec, const QString& codeIndex) {
  if (rec.Codigo.raw < Vb::Currency::fromDouble(1).raw) return false;  // deleted
  if (rec.CodigoMaster.raw <= 0) return true;
  // A slave code lives on only while its master's code is in the index.
  return codeIndex.indexOf(MODULE1::CodeIndexEntry(rec.CodigoMaster)) >= 0;
}

}  // namespace

QByteArray Compacted(const QByteArray& plu, const QString& codeIndex, double now) {
  const qsizetype records = plu.size() / PluRecord::kLength;
  if (records == 0) return {};
  PluRecord header = recordAt(plu, 0);
  const qsizetype last = qMin<qsizetype>(PluHeader::NextFree(header) - 1, records);
  QByteArray body;
  int kept = 0;
  for (qsizetype r = 2; r <= last; ++r) {
    const QByteArray bytes = plu.mid((r - 1) * PluRecord::kLength, PluRecord::kLength);
    if (!survives(PluRecord::FromBytes(bytes), codeIndex)) continue;
    body += bytes;
    ++kept;
  }
  header.Margen = PluHeader::kVersion;
  header.Stock = float(kept + 2);
  header.FechaPrecio = now;
  return header.ToBytes() + body;
}

}  // namespace PluCompaction
