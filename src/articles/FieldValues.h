#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "core/VbFormat.h"

// The figures of the article windows as they work them out while the user types, and the
// record's fields as the decimals they stand for. What is stored is taken box by box
// through TypedNumber, for the field it goes to.
namespace FieldValues {

// The leading number of the text, a decimal comma read as the point ("12,50" is 12.5,
// "12abc" is 12, a text not starting with a number is 0); a number too large for a
// Double counts as no number at all.
double NumberOf(const QString& text);

// The number rounded half to even as a 16-bit field; none when it falls outside.
std::optional<int16_t> Whole16(double value);

// A 4-byte real field as the decimal it was typed as: 2.3 stays 2.3, not 2.2999999523.
double SingleValue(float value);
// Its plain number text ("34", "2.5").
QString PlainText(float value);

}  // namespace FieldValues
