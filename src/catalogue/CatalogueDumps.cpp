/*
 * Turns the article catalogue into three dumps. CsvFile reads the article file itself in blocks
 * and formats each line from the raw record images; WriteDatabase takes records already loaded,
 * such as those of AllRecords, and refills the table Main in one transaction before compacting the
 * database through a second file. TextDump touches no file: it joins the lines it is handed and
 * encodes them at the end. CsvFile and TextDump return bytes for the caller to store.
 */
#include "catalogue/CatalogueDumps.h"

#include <QFile>
#include <algorithm>
#include <array>

#include "core/Amounts.h"
#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluListFields.h"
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

constexpr int kBlockRecords = 256;  // records read at once
constexpr int kDatabasePriceWidth = 10;
constexpr int kOverflow = 6;

// A field of plu.csv written at `to`, in Windows-1252; the end is returned.
template <size_t N>
char* csvField(char* to, const std::array<char16_t, N>& text) {
  // One comma or quote anywhere encloses the whole field, and each inner quote is doubled: A"B
  // becomes "A""B". The field is written at its full width, and no bound is checked, so the
  // caller's buffer must hold the worst case.
  const bool quoted =
      std::find_if(text.begin(), text.end(), [](char16_t c) { return c == u',' || c == u'"'; }) != text.end();
  if (quoted) *to++ = '"';
  for (const char16_t c : text) {
    if (quoted && c == u'"') *to++ = '"';
    *to++ = Ansi::encodeChar(QChar(c));
  }
  if (quoted) *to++ = '"';
  return to;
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

QByteArray CsvFile() {
  // The 3 characters of the guide and the 30 of the description take 66 bytes when all are
  // doubled; four enclosing quotes and two commas make 72, well inside these 136. Wider fields
  // would need a larger figure.
  constexpr int kTextsWidth = 2 * (2 * 33 + 2);  // both texts quoted, every character a doubled quote
  QByteArray text;
  const int last = MODULE1::PluCount() - 1;
  text.reserve(qsizetype(qMax(last - 1, 0)) * 48);
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  // Each line straight from the fields it shows, read from the record's image.
  for (int first = 2; first <= last; first += kBlockRecords) {
    // The last block is cut to what remains: with 300 as the last record, the first block takes 2
    // to 257 and the second the 43 from 258.
    const int count = qMin(kBlockRecords, last - first + 1);
    const QByteArray block = plu.GetRange(first, count);
    for (int i = 0; i < count; ++i) {
      const PluListFields record = PluListFields::Read(block.constData() + qsizetype(i) * PluRecord::kLength);
      char texts[kTextsWidth];
      char* end = csvField(texts, record.Guia);
      *end++ = ',';
      end = csvField(end, record.DescLarga);
      *end++ = ',';
      text.append(texts, end - texts);
      text += Ansi::encode(money(record.Precio));
      text += "\r\n";
    }
  }
  return text;
}

std::optional<QString> DatabasePriceText(float price) {
  const std::optional<QString> text = Amounts::InWidth(Amounts::FromSingle(price), kDatabasePriceWidth, Amounts::Fit::Stored);
  if (!text) return std::nullopt;
  return text->rightJustified(kDatabasePriceWidth);
}

void WriteDatabase(const QList<PluRecord>& records) {
  const QString database = M1.DataPath + kDatabaseFile;
  const QString compacted = M1.DataPath + kCompactedFile;
  // Every price is turned into text before the database is opened, so one that does not fit stops
  // the work with the old table intact. The list runs parallel to `records`.
  QStringList prices;
  prices.reserve(records.size());
  for (const PluRecord& record : records) {
    const std::optional<QString> price = DatabasePriceText(record.Precio);
    if (!price)
      throw VbError(kOverflow, u"el Precio del artículo "_s + MODULE1::CodeText(record.Codigo) + u" ("_s +
                                   Amounts::MoneyText(Amounts::FromSingle(record.Precio)) + u") no cabe en sus "_s +
                                   QString::number(kDatabasePriceWidth) + u" caracteres; no se escribió nada."_s);
    prices << *price;
  }
  {
    // The block closes this connection once the rows are committed; VACUUM cannot run inside an
    // open transaction.
    Database plu(database, kMainTable);
    plu.Exec(u"BEGIN IMMEDIATE"_s);  // the whole table or the old one, a failed commit told
    plu.Exec(u"DELETE FROM Main"_s);
    for (qsizetype i = 0; i < records.size(); ++i) {
      const PluRecord& record = records[i];
      plu.Exec(u"INSERT INTO Main (Codigo, CodigoMaster, Guia, DescLarga, DescCorta, Precio) "
               u"VALUES (?, ?, ?, ?, ?, ?)"_s,
               {qlonglong(record.Codigo.raw), qlonglong(record.CodigoMaster.raw), record.Guia.str(),
                Vb::Trim(record.DescLarga.str()), Vb::Trim(record.DescCorta.str()), prices[i]});
    }
    plu.Exec(u"COMMIT"_s);
  }
  const QString compactedLocal = PathMapper::ToLocal(compacted);
  // VACUUM INTO refuses a target that already has content, so a compacted file left by an earlier
  // run must go first.
  QFile::remove(compactedLocal);
  {
    Database plu(database, kMainTable);
    plu.Exec(u"VACUUM INTO ?"_s, {compactedLocal});
  }
  const bool copied = MODULE1::CopyFileTo(compacted, database);
  // The compacted file is removed whether or not the copy worked, and only then is the failure
  // raised.
  QFile::remove(compactedLocal);
  if (!copied) RaiseError(75);
}

QString TextHeading(const TextCategory& category) {
  // Two letters and the separator take 12 characters, and the dashes fill the rest up to the cut:
  // a name of 8 leaves room for a blank and 40 dashes. A name longer than 49 is itself cut.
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
