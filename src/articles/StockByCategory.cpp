/*
 * Formats one article's stock and sales as the text cells of a grid row. Row fills the cells in a
 * fixed order and asks OrderQuantity for the order cell; both take a bulk size below 1 as 1, which
 * also keeps the division in bulks from dividing by zero.
 */
#include "articles/StockByCategory.h"

#include <cmath>

#include "articles/FieldValues.h"
#include "core/CodeIndex.h"
#include "core/DateText.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

namespace StockByCategory {
namespace {

// Whole bulks holding `units`, rounded up: Int((units - 1) / bulk) + 1, in single precision.
float bulks(float units, float bulk) { return std::floor((units - 1.0f) / bulk) + 1.0f; }

QString plain(float value) { return FieldValues::PlainText(value); }
QString when(double date) { return MODULE1::DayDateTimeText(Vb::FromOADate(date)); }
// The year leads, so that the cells sort as text in date order.
QString key(double date) { return Vb::Format(Vb::FromOADate(date), QStringLiteral("yyyymmddhhMM")); }

}  // namespace

QString OrderQuantity(float stock, float minimum, int16_t unitsPerBulk) {
  const float bulk = unitsPerBulk < 1 ? 1.0f : float(unitsPerBulk);
  const float over = stock - minimum;
  if (minimum <= 0 || over >= bulk) return {};
  const float shortfall = std::fabs(over);
  // Stock 3, minimum 10 and bulks of 6 leave 7 units short: floor(6 / 6) + 1 gives "2 b.". With
  // single units the same shortage reads "7 u.".
  if (bulk > 1) return plain(bulks(shortfall, bulk)) + QStringLiteral(" b.");
  return plain(shortfall) + QStringLiteral(" u.");
}

QStringList Row(const PluRecord& rec, const QDate& today) {
  const float bulk = rec.UnidPackStock < 1 ? 1.0f : float(rec.UnidPackStock);
  const bool soldToday = Vb::FromOADate(rec.FechaUltVenta).date() == today;
  // Position matters: cells 12 to 14 are the sort keys of the dates in cells 6, 9 and 11, and
  // kStockDateKey points at the first of them.
  return {
      Vb::Trim(rec.DescLarga.str()),
      plain(rec.Stock),
      bulk > 1 ? plain(bulks(rec.Stock, bulk)) : QString(),
      plain(rec.StockMin),
      rec.StockMin > 1 ? plain(bulks(rec.StockMin, bulk)) : QString(),
      plain(bulk),
      when(rec.FechaStock),
      OrderQuantity(rec.Stock, rec.StockMin, rec.UnidPackStock),
      plain(rec.VendidasPeriodo),
      when(rec.FechaVendidas),
      QString::number(rec.VendidasHoy > 0 && !soldToday ? 0 : rec.VendidasHoy),
      when(rec.FechaUltVenta),
      key(rec.FechaStock),
      key(rec.FechaVendidas),
      key(rec.FechaUltVenta),
      MODULE1::CodeText(rec.Codigo),
  };
}

}  // namespace StockByCategory
