#pragma once
#include <QString>
#include <cstdint>

// One setting as the options editor shows it: a line of a page's grid.
struct OptionRow {
  QString GroupName;     // caption of the tree node that shows the row
  QString OptionName;    // the row's caption; not unique
  QString ValueText;     // the value as the grid shows it
  int16_t ValueType = 0; // how the shown text is stored back (OptionValueType)
  int16_t EditKind = 0;  // which value editor the row opens (OptionEditKind)
  QString SettingKey;
  QString Choices;       // list rows: the choices, joined by ";"
  QString FileFilter;    // location rows "description|pattern", sound rows a bare pattern
  int32_t KeyValue = 0;  // key rows: shift mask x 256 + key code, as stored
  QString DefaultValue;  // assumed when the key was never stored
  QString HelpText;
};

// How the shown text is stored back.
namespace OptionValueType {
inline constexpr int16_t kText = 0;         // the text, trimmed
inline constexpr int16_t kNumber = 2;       // the number at its start
inline constexpr int16_t kNumberLess1 = 5;  // the number at its start, minus 1
inline constexpr int16_t kPercent = 6;      // p stored as the factor p / 100 + 1
inline constexpr int16_t kYesNoNumber = 7;  // "Si" as -1, anything else 0
inline constexpr int16_t kPrinterLine = 8;  // a header, trailer or fantasy-name line
}  // namespace OptionValueType

// The value editor a row opens.
namespace OptionEditKind {
inline constexpr int16_t kText = 0;
inline constexpr int16_t kList = 1;
inline constexpr int16_t kLocation = 2;
inline constexpr int16_t kKey = 3;
inline constexpr int16_t kSound = 4;
}  // namespace OptionEditKind
