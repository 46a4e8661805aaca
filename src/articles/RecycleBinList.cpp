/*
 * Lists the deleted articles and puts chosen ones back into the article file, marking their bin
 * records instead of removing them, so that record numbers stay valid. Entries hands out the
 * numbers that Read and Restore take. The current article travels in the shared M1.PluRec, which
 * all three can overwrite.
 */
#include "articles/RecycleBinList.h"

#include <QFile>
#include <QFileInfo>

#include "articles/NewArticleRules.h"
#include "catalogue/CatalogueLines.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/RecordFile.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "platform/PathMapper.h"

namespace RecycleBinList {
namespace {

constexpr double kFirstFreeCode = 100;
// Currency counts ten-thousandths, so -1 is -10000 raw.
const Vb::Currency kRestored = Vb::Currency::fromRaw(-10000);  // code -1

QString binPath() { return M1.DataPath + QStringLiteral("Papelera.dbe"); }

// The bin's path, the bin created (header only) when missing or empty.
QString readyBin() {
  const QFileInfo info(PathMapper::ToLocal(binPath()));
  if (!info.exists() || info.size() == 0)
    RecordFile(binPath(), PluRecord::kLength).Put(1, PluHeader::NewRecycleBin().ToBytes());
  return binPath();
}

void restore(RecordFile& bin, int16_t record) {
  PluRecord binned = PluRecord::FromBytes(bin.Get(record));
  // The changes go into a copy, so a new code or the price mark does not reach the bin's own
  // record.
  const PluRecord restored = [&] {
    PluRecord rec = binned;
    if (MODULE1::ExistPlu(MODULE1::CodeText(rec.Codigo)))
      rec.Codigo = Vb::Currency::fromDouble(NewArticleRules::FirstFreeCode(kFirstFreeCode));
    rec.PrecioModif = true;
    return rec;
  }();
  // AppendPlu takes no argument: the article must be in M1.PluRec before the call.
  M1.PluRec = restored;
  MODULE1::AppendPlu();
  // The next free record follows; the index stamp follows the index once it is written.
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  PluRecord header = PluRecord::FromBytes(plu.Get(1));
  // In record 1 the Stock field serves as the number of the next free record, so one appended
  // article raises it by one.
  header.Stock += 1;
  plu.Put(1, header.ToBytes());
  binned.Codigo = kRestored;
  bin.Put(record, binned.ToBytes());
}

}  // namespace

QList<Entry> Entries() {
  RecordFile bin(readyBin(), PluRecord::kLength);
  const int next = PluHeader::NextFree(PluRecord::FromBytes(bin.Get(1)));
  QList<Entry> entries;
  if (next <= 2) return entries;
  // Record 1 is the header: with 5 as the next free record this reads records 2, 3 and 4 in one
  // go.
  const QByteArray records = bin.GetRange(2, next - 2);
  for (int r = 2; r < next; ++r) {
    // Format_PluLine takes no argument either, so each record passes through M1.PluRec.
    M1.PluRec = PluRecord::FromBytes(records.mid(qsizetype(r - 2) * PluRecord::kLength, PluRecord::kLength));
    if (M1.PluRec.Codigo == kRestored) continue;
    const QString deleted = Vb::FromOADate(M1.PluRec.FechaBaja).toString(QStringLiteral("yyyy-MM-dd| "));
    entries.append({int16_t(r), deleted + MODULE1::Format_PluLine()});
  }
  return entries;
}

void Read(int16_t record) { M1.PluRec = PluRecord::FromBytes(RecordFile(readyBin(), PluRecord::kLength).Get(record)); }

void Restore(const QList<int16_t>& records) {
  if (records.isEmpty()) return;
  // The index in memory changes as articles are appended and is not covered by the BulkWrite, so a
  // copy is kept to put back on failure.
  const QString indexBefore = M1.CodeIndex;
  try {
    RecordFile bin(readyBin(), PluRecord::kLength);
    // Declared after the bin, so it is destroyed before the file it holds.
    BulkWrite bulk(QStringLiteral("la restauración de artículos de la papelera de reciclaje"));
    bulk.Holds(bin);
    for (int16_t record : records) restore(bin, record);
    bulk.Commit();
  } catch (const VbError&) {
    MODULE1::SetCodeIndex(indexBefore);  // nothing was written
    throw;
  }
  MODULE1::StampCodeIndexTime();  // the time of the index just written
}

// The next call of Entries, Read or a non-empty Restore creates the bin again.
void Empty() { QFile::remove(PathMapper::ToLocal(binPath())); }

}  // namespace RecycleBinList
