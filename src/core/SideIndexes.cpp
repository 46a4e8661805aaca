#include "core/SideIndexes.h"

#include <QCoreApplication>
#include <functional>

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluRecord.h"
#include "core/Sounds.h"
#include "core/TextFile.h"

namespace MODULE1 {
namespace {

constexpr int64_t kOne = 10000;                      // Currency 1
constexpr int64_t kSupplierCodeFloor = 100000000 * kOne;

// A deleted or slave code record has no entry of its own; nor has a code below 1.
bool hasNoEntry(const PluRecord& rec) {
  return rec.Codigo.raw < kOne || rec.Guia == QLatin1String("^^^") || rec.Guia == QLatin1String("@@@");
}

// The records are read into a record of the build's own, never into M1.PluRec: the long
// names are built while the till serves events, under windows that hold the article
// they show in that buffer.
QString build(const QString& fileName, const std::function<QString(const PluRecord&)>& entryOf, bool pumpEvents) {
  const int16_t count = PluCount();
  RecordFile& plu = OpenFiles::Get(kPluFile);
  QString index;
  for (int r = 2; r <= count - 1; ++r) {
    index += entryOf(PluRecord::FromBytes(plu.Get(r)));
    if (pumpEvents) QCoreApplication::processEvents();
  }
  TextFile::WriteTextAtomically(M1.DataPath + fileName, index);
  return index;
}

}  // namespace

QString AliasEntry(Vb::Currency alias) { return Vb::Right(Vb::Space(13) + CodeText(alias), 13) + QLatin1Char(','); }

// A code of 9 digits has only two digits from the 8th on; it gets "000" like a short
// code, so that every entry keeps its 4 characters and the record arithmetic holds.
QString ProvCodeEntry(Vb::Currency code) {
  const QString text = CodeText(code);
  if (code.raw > kSupplierCodeFloor && text.size() >= 10) return text.mid(7, 3) + QLatin1Char(',');
  return QStringLiteral("000,");
}

void Build_LongNameIndex() {
  M1.LongNameIndex.clear();
  M1.LongNameIndex = build(
      QStringLiteral("LongNameString.dbp"),
      [](const PluRecord& rec) { return hasNoEntry(rec) ? Vb::Space(kLongNameWidth) : rec.DescLarga.str(); }, true);
  Play_Sound(14);
}

void Build_AliasIndex() {
  M1.AliasIndex.clear();
  M1.AliasIndex = build(
      QStringLiteral("AliasString.dbp"),
      [](const PluRecord& rec) { return hasNoEntry(rec) ? Vb::Space(13) + QLatin1Char(',') : AliasEntry(rec.Alias); },
      false);
}

void Build_ProvCodeIndex() {
  M1.ProvCodeIndex.clear();
  M1.ProvCodeIndex = build(
      QStringLiteral("ProvCodeString.dbp"), [](const PluRecord& rec) { return ProvCodeEntry(rec.Codigo); }, false);
}

QList<int16_t> SearchIndex(const QString& index, int width, const QString& text) {
  QList<int16_t> records;
  if (text.isEmpty()) return records;
  for (qsizetype p = index.indexOf(text, 0, Qt::CaseInsensitive); p >= 0;
       p = index.indexOf(text, p + 1, Qt::CaseInsensitive)) {
    if (p % width + text.size() > width) continue;
    records.append(IndexRecord(p + 1, width));
    p += width - p % width - 1;  // on to the next entry
  }
  return records;
}

void EachFoundRecord(const QList<int16_t>& records, const std::function<void(const char* image)>& visit) {
  constexpr int kBlockRecords = 256;
  RecordFile& plu = OpenFiles::Get(kPluFile);
  QByteArray block;
  int first = 0;
  for (const int16_t r : records) {
    if (block.isEmpty() || r < first || r >= first + kBlockRecords) {
      first = r;
      block = plu.GetRange(first, kBlockRecords);  // what lies past the end reads as zeros
    }
    visit(block.constData() + qsizetype(r - first) * PluRecord::kLength);
  }
}

}  // namespace MODULE1
