#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/PluRecord.h"

// The stock of one article as the stock-by-category grid shows it: stock and minimum
// stock in units and in bulks, the units per bulk, what to order to restore the minimum
// and the recent sales, then the hidden sort keys of the three dates and the code.
namespace StockByCategory {

constexpr int kColumns = 16;
constexpr int kStockDateKey = 12;

// "7 u.", "2 b.", or empty when nothing need be ordered.
QString OrderQuantity(float stock, float minimum, int16_t unitsPerBulk);

// The sixteen cells of the article's row.
QStringList Row(const PluRecord& rec, const QDate& today);

}  // namespace StockByCategory
