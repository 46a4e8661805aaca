#include "articles/PluCompaction.h"

#include <QFile>

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/PluRecord.h"
#include "platform/PathMapper.h"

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

QString dataFile(const QString& name) { return M1.DataPath + name; }

// A leftover from an earlier run is removed first, so that nothing of it survives.
bool writeCompactFile(const QByteArray& bytes) {
  const QString path = PathMapper::ToLocal(dataFile(kCompactFile));
  QFile::remove(path);
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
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

bool KeepCopyBefore() { return MODULE1::CopyFileTo(dataFile(QStringLiteral("Plu.dbe")), dataFile(kCopyBefore)); }

bool ReplaceArticleFile(double now) {
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  const QByteArray compacted = Compacted(plu.GetRange(1, plu.RecordCount()), M1.CodeIndex, now);
  const bool written = !compacted.isEmpty() && writeCompactFile(compacted);
  OpenFiles::Close(MODULE1::kPluFile);
  // The copy goes beside Plu.dbe and is renamed over it: a failure leaves it whole.
  const bool replaced = written && MODULE1::CopyFileTo(dataFile(kCompactFile), dataFile(QStringLiteral("Plu.dbe")));
  QFile::remove(PathMapper::ToLocal(dataFile(QStringLiteral("Codebar.dbp"))));
  return replaced;
}

}  // namespace PluCompaction
