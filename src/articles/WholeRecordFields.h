#pragma once
#include <QString>
#include <array>
#include <optional>

#include "core/PluRecord.h"

// The twenty raw fields of the whole-record editor: how each field of an article record
// is shown as text and how the typed text is stored back. Numbers are shown in the
// general format ("." as decimal point, no grouping), amounts in the money format, and
// typed numbers are read by their leading number (an empty text is 0).
namespace WholeRecordFields {

constexpr int kCount = 20;
using Texts = std::array<QString, kCount>;

// The caption panel of box n ("PLU #:" ... "U/P/Código:").
QString Caption(int box);
// The most characters box n takes; box 3 takes M1.ShortDescLen.
int MaxLength(int box);

// The texts of boxes 0 to 19 for `rec`.
Texts Show(const PluRecord& rec);

// The boxes stored into `rec`, whose other fields stay as they are. A number beyond its
// field's range stores nothing: the result is then the first such box.
std::optional<int> Store(const Texts& texts, PluRecord& rec);

// The leading number of a typed text, "." or a typed "," as decimal point; 0 for none.
double Value(const QString& text);
// A single-precision field as the number it stands for (12345.67, not 12345.669921875).
double SingleValue(float value);
// A single-precision field in its shortest decimal text ("12.5", "1E+07").
QString SingleText(float value);

}  // namespace WholeRecordFields
