/*
 * Keeps one table of the figures that numeric options accept and judges both typed texts and
 * stored values against it. Of finds the range by key; Refusal checks what a user typed and words
 * the message, while Takes checks a figure read from the settings. Both leave the comparison to
 * TypedNumber::Refusal, so they share the same bounds. The bounds are in the units the user types,
 * so Takes first turns a stored factor back into a percentage.
 */
#include "options/OptionRanges.h"

#include <QHash>
#include <cmath>
#include <limits>

#include "core/VbFormat.h"
#include "options/OptionCatalogue.h"
#include "options/OptionRules.h"

namespace OptionRanges {

namespace {

using TypedNumber::Field;
using TypedNumber::Store;

// The highest values of a signed 16-bit and a signed 32-bit integer, used as bounds for figures
// kept as Integer and Long.
constexpr double kInt16Highest = 32767;
constexpr double kLongHighest = 2147483647;
// The smallest figure above 0 a Currency keeps: a rate or a factor of 0 or less means nothing.
constexpr double kAboveZero = 0.0001;

// An upper bound that no finite figure exceeds, for options that set no highest figure themselves.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// Leaves field.name empty: the table is shared by key, and Refusal fills in the caption of the row
// at hand.
Range figures(double lowest, double highest, bool whole, Store store, bool percentFactor = false) {
  Field field;
  field.lowest = lowest;
  field.highest = highest;
  field.whole = whole;
  field.store = store;
  return {field, percentFactor};
}
Range count(double lowest, double highest) { return figures(lowest, highest, true, Store::Integer); }
Range longCount(double lowest, double highest) { return figures(lowest, highest, true, Store::Long); }
Range single(double lowest) { return figures(lowest, kUnbounded, false, Store::Single); }
Range percentage() { return figures(0, 100, false, Store::Currency); }
// The bounds are the percentage as typed, not the factor: 0 to 100 stands for stored factors from
// 1 to 2.
Range percentAsFactor() { return figures(0, 100, false, Store::Currency, true); }

// By key in lower case. The tables and the short description keep the bounds their help gives.
QHash<QString, Range> makeTable() {
  // Keys must be written in lower case here, because Of lowers the key it is given before the
  // lookup.
  QHash<QString, Range> table{
      {"tablesqty", count(60, 999)},
      {"iva", percentAsFactor()},
      {"ivani", percentAsFactor()},
      {"modo_redond", count(0, 3)},
      {"modo_redond_prec", count(0, 3)},
      {"lendescrcorta", count(8, 20)},
      {"mountconfirm", single(0)},
      {"cupon_desc", percentage()},
      {"tarj_desc", percentage()},
      {"tipodecambio", figures(kAboveZero, kUnbounded, false, Store::Currency)},
      {"daysreminderprov", count(0, kInt16Highest)},
      {"tktwd", count(1, 255)},
      {"horizontaltab", count(0, 255)},
      {"verticaltab", count(0, 255)},
      {"diascintatest", count(0, kInt16Highest)},
      {"diascintatestfact", count(0, kInt16Highest)},
      {"salespoint", count(0, kInt16Highest)},
      {"cintacalcmem", longCount(0, kLongHighest)},
      {"codesecondprice", figures(0, 9999999999999, true, Store::Currency)},
      {"timeabandonpreset", single(0)},
      {"timeabandoncanceldoc", single(0)},
      {"formatooferta", count(0, kInt16Highest)},
      {"factwidthprintable", single(kAboveZero)},
      {"factheightprintable", single(kAboveZero)},
      {"leftform", longCount(-kLongHighest, kLongHighest)},
      {"topform", longCount(-kLongHighest, kLongHighest)},
      {"inittryfps2", longCount(0, kLongHighest)},
      {"maxcantnumetq", count(1, kInt16Highest)},
      {"advertpesoetq", single(0)},
      {"transparency", count(0, 256)},
      {"numerocajeroactual", count(0, kInt16Highest)},
  };
  for (int n = 1; n <= 9; ++n) table.insert("iva" + QString::number(n), percentAsFactor());
  for (int n = 1; n <= 3; ++n) table.insert("grouplimitresto" + QString::number(n), count(1, 999));
  for (int n = 0; n <= 10; ++n) table.insert("dptobalanza" + QString::number(n), count(0, kInt16Highest));
  return table;
}

QString optionName(const OptionRow& row) { return QStringLiteral("La opción \"") + Vb::Trim(row.OptionName) + u'"'; }

}  // namespace

std::optional<Range> Of(const QString& key) {
  // Built on the first call and kept. Callers get a copy of the entry, so Refusal and Takes can
  // alter their field without touching the table.
  static const QHash<QString, Range> table = makeTable();
  const auto found = table.constFind(key.toLower());
  if (found == table.constEnd()) return std::nullopt;
  return *found;
}

QString NameOf(const QString& key) {
  for (const OptionCatalogue::OptionDefinition& definition : OptionCatalogue::Definitions({}))
    if (definition.row.SettingKey.compare(key, Qt::CaseInsensitive) == 0) return Vb::Trim(definition.row.OptionName);
  return key;
}

std::optional<QString> Refusal(const OptionRow& row, const QString& typed) {
  const std::optional<Range> range = Of(row.SettingKey);
  // No message means the text is accepted, so rows without a range or with another editor pass
  // unchecked.
  if (!range || row.EditKind != OptionEditKind::kText) return std::nullopt;  // a list offers its choices only
  const std::optional<double> figure = TypedNumber::Read(typed);
  // A text of blanks gets the not-a-number message too, whatever Read makes of it.
  if (!figure || Vb::Trim(typed).isEmpty()) return OptionRules::NotANumberText(row, typed);
  Field field = range->field;
  field.name = optionName(row);
  // The figure is compared as typed: 21 for a percentage, not 1.21.
  return TypedNumber::Refusal(*figure, typed, field);
}

bool Takes(const QString& key, double stored) {
  const std::optional<Range> range = Of(key);
  if (!range) return true;
  // A stored 1.21 becomes 21 and is taken; 2.5 becomes 150 and is refused.
  double typed = range->percentFactor ? (stored - 1) * 100 : stored;
  Field field = range->field;
  // A whole-number reader rounds what it reads, as the start always has; a Single keeps
  // what it can of a figure already stored.
  if (field.whole) typed = std::nearbyint(typed);
  if (field.store == Store::Single) field.store = Store::Currency;
  // Here it only counts whether there is a message, so the field can go without a name.
  return !TypedNumber::Refusal(typed, Vb::CStr(typed), field);
}

}  // namespace OptionRanges
