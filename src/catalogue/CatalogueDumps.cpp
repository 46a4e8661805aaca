#include "catalogue/CatalogueDumps.h"

#include <QFile>

#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/PathMapper.h"

using namespace Qt::StringLiterals;

namespace CatalogueDumps {
namespace {

const QString kCrLf = u"\r\n"_s;
const QString kTextIndexTitle = u"       ============= INDICE GENERAL DE RUBROS =========="_s;
const QString kDashes = u" -------------------------------------------------"_s;  // a blank and 49 dashes

const QStringList kMainTable = {
    u"CREATE TABLE IF NOT EXISTS Main (Codigo INTEGER, CodigoMaster INTEGER, Guia TEXT, DescLarga TEXT, "
    u"DescCorta TEXT, Precio TEXT)"_s};

QString csvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"')) return text;
  QString quoted = text;
  quoted.replace(u"\""_s, u"\"\""_s);
  return u'"' + quoted + u'"';
}

QString money(float amount) { return Vb::Format(double(amount), M1.MoneyFormat); }

}  // namespace

QList<PluRecord> AllRecords() {
  QList<PluRecord> records;
  MODULE1::EachPluRecord([&records](PluRecord& record, int16_t) {
    records << record;
    return false;
  });
  return records;
}

QByteArray CsvLine(const PluRecord& record) {
  return Ansi::encode(csvField(record.Guia.str()) + u',' + csvField(record.DescLarga.str()) + u',' +
                      money(record.Precio) + kCrLf);
}

QString DatabasePriceText(float price) { return Vb::Right(Vb::Space(8) + money(price), 10); }

void WriteDatabase(const QList<PluRecord>& records) {
  const QString database = M1.DataPath + kDatabaseFile;
  const QString compacted = M1.DataPath + kCompactedFile;
  {
    Database plu(database, kMainTable);
    plu.Exec(u"BEGIN IMMEDIATE"_s);  // the whole table or the old one, a failed commit told
    plu.Exec(u"DELETE FROM Main"_s);
    for (const PluRecord& record : records)
      plu.Exec(u"INSERT INTO Main (Codigo, CodigoMaster, Guia, DescLarga, DescCorta, Precio) "
               u"VALUES (?, ?, ?, ?, ?, ?)"_s,
               {qlonglong(record.Codigo.raw), qlonglong(record.CodigoMaster.raw), record.Guia.str(),
                Vb::Trim(record.DescLarga.str()), Vb::Trim(record.DescCorta.str()),
                DatabasePriceText(record.Precio)});
    plu.Exec(u"COMMIT"_s);
  }
  const QString compactedLocal = PathMapper::ToLocal(compacted);
  QFile::remove(compactedLocal);
  {
    Database plu(database, kMainTable);
    plu.Exec(u"VACUUM INTO ?"_s, {compactedLocal});
  }
  const bool copied = MODULE1::CopyFileTo(compacted, database);
  QFile::remove(compactedLocal);
  if (!copied) RaiseError(75);
}

QString TextHeading(const TextCategory& category) {
  return Vb::Left(category.letters + u"    | --- "_s + category.name + kDashes, 61);
}

QByteArray TextDump(const QStringList& indexLines, const QList<TextCategory>& categories) {
  QString text = kTextIndexTitle + kCrLf;
  for (const QString& line : indexLines) text += line + kCrLf;
  for (const TextCategory& category : categories) {
    text += TextHeading(category) + kCrLf;
    for (const QString& line : category.lines) text += line + kCrLf;
  }
  return Ansi::encode(text);
}

}  // namespace CatalogueDumps
