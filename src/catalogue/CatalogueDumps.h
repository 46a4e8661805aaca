#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/PluRecord.h"

// The whole-catalogue dumps: every record of the article file as comma-separated lines
// (plu.csv) or as rows of the table Main of Plu.mdb, and the catalogue lists as the
// catalogue window shows them (plu.txt). Plain files and rows, no window.
namespace CatalogueDumps {

inline const QString kCsvFile = QStringLiteral("plu.csv");
inline const QString kDatabaseFile = QStringLiteral("Plu.mdb");
inline const QString kCompactedFile = QStringLiteral("Plu Compacto.mdb");
inline const QString kTextFile = QStringLiteral("plu.txt");

// Records 2 up to the header's next free record - 1 of Plu.dbe (file number 1), in
// order, deleted and slave code records included.
QList<PluRecord> AllRecords();

// The whole of plu.csv, one line per record of AllRecords: guide code, the 30-character
// long description and the price in the money format, joined by "," and ended by CR LF,
// in Windows-1252. A text holding a comma or a double quote is enclosed in double quotes
// (its quotes doubled), so that a spreadsheet reads three fields.
QByteArray CsvFile();

// The price text of the table Main: the price in the money format right-aligned in 10
// characters, without its zero decimals when wider; nothing when even that does not fit.
std::optional<QString> DatabasePriceText(float price);
// Empties the table Main of Plu.mdb in the data folder and adds one row per record, in
// one transaction; then compacts the database into "Plu Compacto.mdb", copies that over
// Plu.mdb and deletes it. A failed copy leaves Plu.mdb filled but not compacted.
// Failures of the database reach the caller as VbError; so does a price that does not fit
// its text (error 6, naming the field and the article), with nothing written.
void WriteDatabase(const QList<PluRecord>& records);

// One category list of plu.txt: its two guide letters, its name and its lines.
struct TextCategory {
  QString letters;
  QString name;
  QStringList lines;
};
// The heading line of a category in plu.txt, cut at 61 characters.
QString TextHeading(const TextCategory& category);
// The whole of plu.txt: the index title, the index lines, then each category's heading
// and lines; CR LF after every line, in Windows-1252.
QByteArray TextDump(const QStringList& indexLines, const QList<TextCategory>& categories);

}  // namespace CatalogueDumps
