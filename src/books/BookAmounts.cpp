#include "books/BookAmounts.h"

#include "core/Module1State.h"

namespace BookAmounts {

std::optional<QString> RightAligned(double amount, int width) {
  const QString text = Vb::Format(amount, M1.MoneyFormat);
  if (text.size() > width) return std::nullopt;
  return text.rightJustified(width, QLatin1Char(' '));
}

Vb::Currency ValueOf(const QString& stored) { return Vb::Currency::fromDouble(Vb::Val(stored)); }

}  // namespace BookAmounts
