#pragma once
#include <QString>

#include "core/PluRecord.h"

// The fixed-width lines of the costs and stock sheet (96 characters) and of the shortages
// sheet (87 characters). Numbers are never cut: one wider than its column widens the line.
namespace SheetLines {

QString CostStockHeader();
// The article's line; the costs in M1.MoneyFormat, the cost without VAT by M1.VatFactor.
QString CostStockLine(const PluRecord& rec);
QString ShortagesHeader();
QString ShortagesLine(const PluRecord& rec);
// The line of an article that could not be read: its code and "no encontrado".
QString CostStockMissing(const QString& code);
QString ShortagesMissing(const QString& code);
// A category row followed by blanks, cut to the sheet's width.
QString CategoryLine(const QString& categoryRow, int width);

constexpr int kCostStockWidth = 96;
constexpr int kShortagesWidth = 87;

}  // namespace SheetLines
