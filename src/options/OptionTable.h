#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "options/OptionRow.h"

// The option rows of one options page, built for one station in their fixed order.
class OptionTable {
 public:
  static constexpr int kRowCount = 250;

  // Empties the table and builds every row for `station` from the values it reads for that
  // station (this station's store, or the settings text last loaded from another
  // station). Reading writes nothing: a value the page would repair is repaired when the
  // page is stored.
  void Load_Options(const QString& station);
  // Appends a copy of `row`.
  void Add_Option(const OptionRow& row);
  void Clear();

  const std::vector<OptionRow>& rows() const { return rows_; }
  int16_t count() const { return int16_t(rows_.size()); }
  // The receipt width of the station, from its TktWd row.
  int16_t WidthActual() const { return widthActual_; }

 private:
  std::vector<OptionRow> rows_;
  int16_t widthActual_ = 0;
};
