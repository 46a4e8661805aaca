#include "core/Amounts.h"

#include <charconv>
#include <cmath>

#include "core/Module1State.h"

namespace Amounts {

Vb::Currency FromSingle(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  // Read back locale-free, as it was written: the shortest decimal text of the Single.
  double decimal = 0;
  std::from_chars(text, end, decimal);
  return Vb::Currency::fromDouble(decimal);
}

QString MoneyText(Vb::Currency amount) { return Vb::Format(amount, M1.MoneyFormat); }
QString MoneyText(double amount) { return MoneyText(Vb::Currency::fromDouble(amount)); }

bool IsWhole(double value) { return value == std::floor(value); }

}  // namespace Amounts
