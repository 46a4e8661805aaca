#include "articles/FieldValues.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/TypedNumber.h"
#include "core/VbError.h"

namespace FieldValues {

double NumberOf(const QString& text) { return TypedNumber::Leading(text); }

std::optional<int16_t> Whole16(double value) {
  const double whole = std::nearbyint(value);  // the default rounding is half to even
  if (whole < std::numeric_limits<int16_t>::min() || whole > std::numeric_limits<int16_t>::max())
    return std::nullopt;
  return static_cast<int16_t>(whole);
}

std::optional<float> Single(double value) {
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<Vb::Currency> Currency(double value) {
  // The largest currency is about 9.2E+14; the conversion raises error 6 beyond it.
  try {
    return Vb::Currency::fromDouble(value);
  } catch (const VbError&) {
    return std::nullopt;
  }
}

double SingleValue(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::strtod(QByteArray(text, end - text).constData(), nullptr);
}

QString PlainText(float value) { return Vb::CStr(SingleValue(value)); }

}  // namespace FieldValues
