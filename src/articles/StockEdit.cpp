/*
 * Computes the stock editor's figures and writes its fields into a record; the moment is passed in
 * as a date number, never read from the clock here.
 */
#include "articles/StockEdit.h"

#include <cmath>

#include "core/DateText.h"
#include "core/VbDate.h"

namespace StockEdit {

double AddPacks(double stock, int16_t unitsPerPack, double packs) { return stock + unitsPerPack * packs; }

int16_t UnitsPerPack(double figure) {
  // 2.5 gives 2 and 3.5 gives 4; 0.4 rounds to 0 and so becomes 1 below.
  const auto units = int16_t(std::nearbyint(figure));  // the default rounding is half to even
  return units == 0 ? int16_t(1) : units;
}

void Apply(PluRecord& record, const Fields& fields, double now) {
  record.StockMin = fields.StockMin;
  record.Stock = fields.Stock;
  record.FechaStock = now;
  if (fields.ResetAt) {
    record.Vendidas = 0;
    record.FechaVendidas = *fields.ResetAt;
  }
  record.UnidPackStock = fields.UnidPackStock;
  record.ModoStockMin = fields.ModoStockMin;
  // -1 is True in Visual Basic's 16-bit Boolean.
  record.Historial = fields.Historial ? -1 : 0;
}

int16_t SoldToday(const PluRecord& record, double now) {
  return MODULE1::SameDay(Vb::FromOADate(now), Vb::FromOADate(record.FechaUltVenta)) ? record.VendidasHoy : 0;
}

}  // namespace StockEdit
