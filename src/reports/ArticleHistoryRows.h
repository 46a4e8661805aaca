#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

// The article history (table Main of PluSales.mdb, written by the sale and the editors)
// as the history windows read and empty it: one article's rows or every row, in the
// order they were entered.
namespace ArticleHistoryRows {

struct Entry {
  QDateTime moment;
  QString code;  // the article code, whole digits
  int op = 0;    // 0 sale, 1 price change, 2 stock change
  QString qty;   // as the table holds it
};

// "Venta", "Cambio de Precio", "Modif. de Stock"; empty for any other value.
QString OperationText(int op);

// Failures are the database layer's VbError.
QList<Entry> ForArticle(const QString& databasePath, const QString& code);
QList<Entry> All(const QString& databasePath);
// Deletes the rows of one article, or every row.
void ClearArticle(const QString& databasePath, const QString& code);
void ClearAll(const QString& databasePath);

}  // namespace ArticleHistoryRows
