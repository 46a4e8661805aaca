#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "options/OptionRow.h"

// Storing the values of an options page for its station, each row by its value type.
namespace OptionStore {

enum class Outcome {
  Stored,      // every value reached the station's store or its settings file
  Refused,     // a value cannot travel to the other station; nothing was written
  NotWritten,  // the other station's settings file could not be written
};

// This station: every value into the settings store, and the header, trailer and
// fantasy-name lines into the station's own fiscal printer when it prints through its
// local print server (PrinterShare 0). Another station: every value into its
// "\\station\Vendal\Settings.dbp", for the station to load when told to. A refusal or a
// failure is told to the user here. `shown` and `keyValues` hold the page's grid: one
// shown text and one key combination per row.
Outcome Save_Options(const QString& station, const std::vector<OptionRow>& rows, const QStringList& shown,
                     const std::vector<int32_t>& keyValues);

}  // namespace OptionStore
