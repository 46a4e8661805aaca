#pragma once
#include <QString>
#include <optional>

#include "core/VbFormat.h"

// Amounts as the sale enters them and the printed documents write them.
namespace Amounts {

// The amount a single-precision field of a record stands for: its shortest decimal text
// (12345.67, not the 12345.669921875 the field holds).
Vb::Currency FromSingle(float value);
// In the money format `M1.MoneyFormat`.
QString MoneyText(Vb::Currency amount);
QString MoneyText(double amount);
bool IsWhole(double value);

// A figure put in a fixed width keeps its value or is not written. Its money text first;
// when that is wider than `width`, the same figure without the zero decimals that carry
// no value ("125000" for 125000.00, "1000000.5" for 1000000.50); a figure only shown (a screen column, a printed line, a display) may
// then lose its cents by rounding. What still does not fit is nothing: the caller refuses
// a stored figure by the field's name, and shows ShownMark(width) for a shown one.
enum class Fit { Stored, Shown };
std::optional<QString> InWidth(Vb::Currency amount, int width, Fit fit);
// A shown figure in at most `width` characters: InWidth's text, else the mark.
QString ShownInWidth(Vb::Currency amount, int width);
// A sign that carries no value ("$") before the figure, in at most `width` characters:
// the sign goes first when both do not fit, then the figure as ShownInWidth gives it.
QString ShownInWidth(const QString& prefix, Vb::Currency amount, int width);
// The mark of a figure too wide for its place: `width` asterisks.
QString ShownMark(int width);

}  // namespace Amounts
