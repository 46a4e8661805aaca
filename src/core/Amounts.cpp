#include "core/Amounts.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/Module1State.h"

namespace Amounts {

Vb::Currency FromSingle(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return Vb::Currency::fromDouble(std::strtod(QByteArray(text, end - text).constData(), nullptr));
}

QString MoneyText(Vb::Currency amount) { return Vb::Format(amount, M1.MoneyFormat); }
QString MoneyText(double amount) { return MoneyText(Vb::Currency::fromDouble(amount)); }

bool IsWhole(double value) { return value == std::floor(value); }

}  // namespace Amounts
