#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "core/VbFormat.h"

// The number in an edit box of the article windows, and whether it fits the record field
// it goes to. A number that does not fit is refused, never wrapped or cut.
namespace FieldValues {

// The leading number of the text, a decimal comma read as the point ("12,50" is 12.5,
// "12abc" is 12, a text not starting with a number is 0); a number too large for a
// Double counts as no number at all. The windows refuse a typed text that is not a
// number (TypedNumber::AllNumbers) before they take its number.
double NumberOf(const QString& text);

// The number rounded half to even as a 16-bit field; none when it falls outside.
std::optional<int16_t> Whole16(double value);
// The number as a 4-byte real field; none beyond its range.
std::optional<float> Single(double value);
// The number as a currency field (codes, groups); none beyond its range.
std::optional<Vb::Currency> Currency(double value);

// A 4-byte real field as the decimal it was typed as: 2.3 stays 2.3, not 2.2999999523.
double SingleValue(float value);
// Its plain number text ("34", "2.5").
QString PlainText(float value);

}  // namespace FieldValues
