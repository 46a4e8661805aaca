#pragma once
#include <QStringList>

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

}  // namespace ArticleSales
