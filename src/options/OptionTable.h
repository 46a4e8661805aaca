#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "options/OptionRow.h"

// The option rows of one options page, built for one station in their fixed order.
class OptionTable {
 public:
  static constexpr int kRowCount = 250;

  static constexpr int kLoadAttempts = 6;
  static constexpr int kAttemptSpacingMs = 500;

  // Loads the settings another station exported for its page (it writes them when asked
  // for them, so the file may arrive late): up to six attempts, `wait` between two of
  // them (by default about half a second with the events handled meanwhile). False when
  // no attempt could read the file. This station needs no loading.
  static bool LoadStationSettings(const QString& station, const std::function<void()>& wait = {});

  // Empties the table and builds every row for `station` from the values it reads for that
  // station (this station's store, or the settings text last loaded from another
  // station). Reading writes nothing: a value the page would repair is repaired when the
  // page is stored.
  void Load_Options(const QString& pageStation);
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
