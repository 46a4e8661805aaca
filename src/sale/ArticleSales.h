#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QDateTime;
class ReceiptModel;

// The databases the close posts each article line into.
namespace ArticleSales {

// PluSales.mdb (second data-file table, 8), table Main: the history of the articles whose
// history switch is on. Id and Fecha are filled as a row is added; Plu is the article
// code as a currency amount (ten-thousandths), Op 0 a sale (1 a price change, 2 a stock
// change) and Qty the quantity, price or stock.
extern const QStringList kHistorySchema;

// Ventas por Artículo.mdb (second data-file table, 9), table Main: one row per code sold
// and day, read by position: the code (13 characters), the description, the unit price
// (8 characters, right-aligned), the units and the day "YYMMDD".
extern const QStringList kSalesByArticleSchema;

// The article lines of the receipt (rows 1 to linea - 1) on their records of the article
// file: each record as the sale leaves its stock and sold counters, by record number (a
// second line of one article adds to what the first left). An article removed since its
// line was sold is passed over; `bought` takes each other line's entry of a customer's
// purchase profile (the code, "#" marking the second price).
std::map<int, QByteArray> PostedArticles(const ReceiptModel& receipt, int linea,
                                         const std::function<void(const QString& entry)>& bought);
// Each article line's entry of a customer's purchase profile, as PostedArticles gives them.
QStringList ProfileEntries(const ReceiptModel& receipt, int linea);
// The lines' rows of the article history and of the sales by article, into the databases
// given; the history's rows bear `moment`, the moment the document's paper bears.
void PostArticleRows(const ReceiptModel& receipt, int linea, const QString& historyPath, const QString& salesPath,
                     const QDateTime& moment);

}  // namespace ArticleSales
