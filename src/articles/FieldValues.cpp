/*
 * Conversions between typed text, doubles and the narrower number fields of an article record.
 */
#include "articles/FieldValues.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/TypedNumber.h"

namespace FieldValues {

double NumberOf(const QString& text) { return TypedNumber::Leading(text); }

std::optional<int16_t> Whole16(double value) {
  // 2.5 becomes 2 and 3.5 becomes 4. The range is tested after rounding, so 32767.4 fits and
  // 32767.6 does not.
  const double whole = std::nearbyint(value);  // the default rounding is half to even
  if (whole < std::numeric_limits<int16_t>::min() || whole > std::numeric_limits<int16_t>::max())
    return std::nullopt;
  return static_cast<int16_t>(whole);
}

double SingleValue(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  // to_chars writes no terminator; the QByteArray supplies the one strtod needs.
  return std::strtod(QByteArray(text, end - text).constData(), nullptr);
}

QString PlainText(float value) { return Vb::CStr(SingleValue(value)); }

}  // namespace FieldValues
