#include "articles/StockEdit.h"

#include "articles/FieldValues.h"
#include "core/DateText.h"
#include "core/VbDate.h"

namespace StockEdit {

double AddPacks(const QString& stockText, int16_t unitsPerPack, const QString& packsText) {
  return FieldValues::NumberOf(stockText) + unitsPerPack * FieldValues::NumberOf(packsText);
}

std::optional<int16_t> UnitsPerPack(const QString& text) {
  const std::optional<int16_t> units = FieldValues::Whole16(FieldValues::NumberOf(text));
  if (units && *units == 0) return int16_t(1);
  return units;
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
  record.Historial = fields.Historial ? -1 : 0;
}

int16_t SoldToday(const PluRecord& record, double now) {
  return MODULE1::SameDay(Vb::FromOADate(now), Vb::FromOADate(record.FechaUltVenta)) ? record.VendidasHoy : 0;
}

}  // namespace StockEdit
