#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "core/PluRecord.h"

// The stock data of one article as the stock editor changes it, apart from the window.
namespace StockEdit {

// The stock after adding `packs` packs of `unitsPerPack` units to `stock`.
double AddPacks(double stock, int16_t unitsPerPack, double packs);

// The units per pack for stock of a figure its 16-bit field holds: 1 for 0, else the
// figure rounded to a whole (halves to the even neighbour).
int16_t UnitsPerPack(double figure);

// What the editor owns of the record. The units sold count and its start date go only
// after a reset, so that units sold meanwhile at this or another station are kept.
struct Fields {
  float StockMin = 0;
  float Stock = 0;
  int16_t UnidPackStock = 1;
  int16_t ModoStockMin = 0;
  bool Historial = false;
  std::optional<double> ResetAt;  // the moment of a units-sold reset
};

// The editor's fields written into `record` (the record as it is on file now), stamped
// with the stock change moment `now`. Every other field keeps the record's value.
void Apply(PluRecord& record, const Fields& fields, double now);

// The units sold today: the record's count when its last sale is today, else 0.
int16_t SoldToday(const PluRecord& record, double now);

}  // namespace StockEdit
