/*
 * Changes many article records in one go, each operation under a BulkWrite whose Commit comes
 * last, so that an exception on the way never reaches it. MarkGroup and ClearPriceMarks walk the
 * file with EachPluRecord, whose callback returns true to have a record written back, while
 * ResetSoldUnits patches bytes by their offsets. DeleteLines starts from catalogue lines:
 * ReadLineRecord finds the record and fills M1.PluRec, the shared record that is then edited and
 * rewritten.
 */
#include "catalogue/ArticleBulk.h"

#include <QtEndian>
#include <bit>
#include <optional>

#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluImage.h"
#include "core/RecycleBin.h"

namespace ArticleBulk {
namespace {

const QString kDeletedGuide = QStringLiteral("^^^");

}  // namespace

int16_t ReadLineRecord(const QString& line) {
  QString code = Vb::Trim(Vb::Mid(line, 49));
  if (!line.startsWith(QLatin1String("@@@"))) {
    int16_t record = 0;
    return MODULE1::Get_Plu(code, false, &record) ? record : int16_t(0);
  }
  const qsizetype at = MODULE1::FindCodeEntry(MODULE1::CodeIndexEntry(code));
  // Position 0 is a hit, so only a negative one means not found; IndexRecord counts entries from
  // 1.
  if (at < 0) return 0;
  const int16_t record = MODULE1::IndexRecord(at + 1, MODULE1::kCodeEntryWidth);
  M1.PluRec = PluRecord::FromBytes(OpenFiles::Get(MODULE1::kPluFile).Get(record));
  return record;
}

void MarkGroup(Vb::Currency group, bool marked, const std::function<void()>& visit) {
  BulkWrite bulk(QStringLiteral("la marca de precio del grupo ") + MODULE1::CodeText(group));
  MODULE1::EachPluRecord([&](PluRecord& record, int16_t r) {
    if (record.Grupo != group) return false;
    record.PrecioModif = marked;
    OpenFiles::Get(MODULE1::kPluFile).Put(r, record.ToBytes());
    if (visit) {
      M1.PluRec = record;
      visit();
    }
    return false;  // written already, before the visit
  });
  bulk.Commit();
}

// The two fields of every record patched in the record as the file holds it at the
// commit, with no record read or decoded: the journal writes them a span of records at a
// time.
void ResetSoldUnits(double now) {
  BulkWrite bulk(QStringLiteral("la puesta a cero de las unidades vendidas"));
  const QByteArray zero(sizeof(float), '\0');
  QByteArray day(sizeof(double), Qt::Uninitialized);
  qToLittleEndian(std::bit_cast<uint64_t>(now), day.data());
  // The count runs one past the last record: with 10, records 2 to 9 are patched, and with 2 none.
  const int last = MODULE1::PluCount() - 1;
  for (int r = 2; r <= last; ++r) {
    bulk.Patches(MODULE1::kPluFile, r, PluImage::SoldUnitsOffset(), zero);
    bulk.Patches(MODULE1::kPluFile, r, PluImage::SoldUnitsDateOffset(), day);
  }
  bulk.Commit();
}

void ClearPriceMarks(int16_t format) {
  BulkWrite bulk(QStringLiteral("el borrado de las marcas de precio modificado"));
  MODULE1::EachPluRecord([format](PluRecord& record, int16_t) {
    // Format 0 is a filter like any other; only a negative one takes in every format.
    if (!record.PrecioModif || (format >= 0 && record.Formato != format)) return false;
    record.PrecioModif = false;
    return true;
  });
  bulk.Commit();
}

void DeleteLines(const QStringList& lines, double now) {
  // Declared before `bulk` so that it is destroyed after it: the bin's file is still open if an
  // exception unwinds the bulk write.
  std::optional<MODULE1::RecycleBinWriter> bin;  // opened at the first article deleted, open until the commit
  BulkWrite bulk(QStringLiteral("la eliminación de todos los artículos del rubro"));
  for (const QString& line : lines) {
    const int16_t record = ReadLineRecord(line);
    if (record == 0 || M1.PluRec.Guia.str() == kDeletedGuide) continue;
    if (!bin) {
      bin.emplace();
      bulk.Holds(bin->File());
    }
    PluRecord& rec = M1.PluRec;
    // The bin must get the article before the fields below are overwritten. Likewise the short
    // description takes its 20 characters before the long one is replaced.
    bin->Add(rec);
    rec.Codigo = Vb::Currency::fromRaw(-10000);
    rec.Guia = kDeletedGuide;
    rec.DescCorta = rec.DescLarga.str().left(20);
    rec.DescLarga = QStringLiteral("Artículo eliminado");
    rec.FechaCreacion = now;
    MODULE1::RewritePlu(record);
  }
  bulk.Commit();
}

}  // namespace ArticleBulk
