/*
 * Turns amounts into the fixed-width texts of the books and back, both ways through Vb::Currency,
 * so an amount keeps at most four decimals.
 */
#include "books/BookAmounts.h"

#include "core/Amounts.h"

namespace BookAmounts {

std::optional<QString> RightAligned(double amount, int width) {
  const std::optional<QString> text = Amounts::InWidth(Vb::Currency::fromDouble(amount), width, Amounts::Fit::Stored);
  if (!text) return std::nullopt;
  return text->rightJustified(width, QLatin1Char(' '));
}

Vb::Currency ValueOf(const QString& stored) { return Vb::Currency::fromDouble(Vb::Val(stored)); }

}  // namespace BookAmounts
