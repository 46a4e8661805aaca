#pragma once
#include <QString>
#include <array>
#include <optional>

#include "core/PluRecord.h"
#include "core/TypedNumber.h"

// The twenty raw fields of the whole-record editor: how each field of an article record
// is shown as text and how what is typed is stored back. Numbers are shown in the
// general format ("." as decimal point, no grouping), amounts in the money format; a
// typed figure is taken for its field (TypedNumber, FieldOf).
namespace WholeRecordFields {

constexpr int kCount = 20;
using Texts = std::array<QString, kCount>;
// The figures of the boxes that hold numbers (every box but 2, 3 and 4, the texts).
using Figures = std::array<double, kCount>;

// Whether box n holds a number rather than a text.
bool HoldsFigure(int box);
// The field a number box takes: named by its caption, held by its field of the record
// (codes, alias and group Currency, the counts 16-bit, the rest Single).
TypedNumber::Field FieldOf(int box);

// The caption panel of box n ("PLU #:" ... "U/P/Código:").
QString Caption(int box);
// The characters box n shows: the most a text box takes (box 3 M1.ShortDescLen); a box of
// figures takes any length, for its field to take or refuse.
int Characters(int box);

// The texts of boxes 0 to 19 for `rec`.
Texts Show(const PluRecord& rec);

// The texts of boxes 2 to 4 and the figures of the others, each taken for its field,
// stored into `rec`, whose other fields stay as they are.
void Store(const Texts& texts, const Figures& figures, PluRecord& rec);

// A single-precision field as the number it stands for (12345.67, not 12345.669921875).
double SingleValue(float value);
// A single-precision field in its shortest decimal text ("12.5", "1E+07").
QString SingleText(float value);

}  // namespace WholeRecordFields
