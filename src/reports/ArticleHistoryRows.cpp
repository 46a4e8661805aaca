/*
 * Reads and deletes article history rows, for one article or for the whole table. Each call opens
 * the database for itself, so no connection or cursor is kept between calls. Codes are scaled up
 * by stored on the way into a query and scaled down again in select, so callers handle plain codes
 * only.
 */
#include "reports/ArticleHistoryRows.h"

#include <QSqlRecord>

#include "core/Database.h"
#include "sale/ArticleSales.h"

namespace ArticleHistoryRows {

namespace {

// The table keeps the code as a currency amount: ten-thousandths of the whole code.
constexpr qint64 kCurrencyScale = 10000;

// A 13-digit code still fits in 64 bits: 7790001234567 becomes 77900012345670000. A text that is
// not a whole number becomes 0, and so stands for code 0.
qint64 stored(const QString& code) { return code.toLongLong() * kCurrencyScale; }

QList<Entry> select(const QString& databasePath, const QString& where, const QVariantList& values) {
  Database history(databasePath, ArticleSales::kHistorySchema);  // a new installation has none yet
  QList<Entry> entries;
  // Fields are read by position, so the order of columns in the SELECT must match the indexes 0 to
  // 3. A date that is not in ISO form gives an invalid QDateTime, but the row is kept.
  for (const QSqlRecord& row :
       history.Select(QStringLiteral("SELECT Fecha, Plu, Op, Qty FROM Main ") + where + QStringLiteral(" ORDER BY Id"),
                      values))
    entries << Entry{QDateTime::fromString(row.value(0).toString(), Qt::ISODate),
                     QString::number(row.value(1).toLongLong() / kCurrencyScale), row.value(2).toInt(),
                     row.value(3).toString()};
  return entries;
}

}  // namespace

QString OperationText(int op) {
  switch (op) {
    case 0: return QStringLiteral("Venta");
    case 1: return QStringLiteral("Cambio de Precio");
    case 2: return QStringLiteral("Modif. de Stock");
    default: return {};
  }
}

QList<Entry> ForArticle(const QString& databasePath, const QString& code) {
  return select(databasePath, QStringLiteral("WHERE Plu = ?"), {stored(code)});
}

QList<Entry> All(const QString& databasePath) { return select(databasePath, {}, {}); }

// The code is scaled just as in ForArticle, so this deletes exactly the rows that function would
// list.
void ClearArticle(const QString& databasePath, const QString& code) {
  Database(databasePath, ArticleSales::kHistorySchema).Exec(QStringLiteral("DELETE FROM Main WHERE Plu = ?"),
                                                            {stored(code)});
}

void ClearAll(const QString& databasePath) {
  Database(databasePath, ArticleSales::kHistorySchema).Exec(QStringLiteral("DELETE FROM Main"));
}

}  // namespace ArticleHistoryRows
