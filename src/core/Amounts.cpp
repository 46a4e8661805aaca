#include "core/Amounts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/Module1State.h"
#include "core/Rounding.h"

namespace Amounts {

namespace {

// The ten-thousandths of a decimal text in fixed notation ("-12.345"), rounded half away
// from zero on the first digit dropped; nothing when its whole part is too long to be
// sure of the sum (the exact decimal route takes those).
std::optional<int64_t> tenThousandthsOf(const char* text, const char* end) {
  const bool negative = text < end && *text == '-';
  if (negative) ++text;
  int64_t raw = 0;
  int wholeDigits = 0;
  for (; text < end && *text != '.'; ++text, ++wholeDigits) {
    if (*text < '0' || *text > '9' || wholeDigits == 14) return std::nullopt;
    raw = raw * 10 + (*text - '0');
  }
  if (text < end) ++text;  // the point
  for (int place = 0; place < 4; ++place) {
    const int digit = text < end ? *text++ - '0' : 0;
    if (digit < 0 || digit > 9) return std::nullopt;
    raw = raw * 10 + digit;
  }
  if (text < end && *text >= '5') ++raw;
  return negative ? -raw : raw;
}

}  // namespace

Vb::Currency FromSingle(float value) {
  // Below 512 a Single's steps are finer than a ten-thousandth, so at most one number of
  // four decimals reads back as it: when the nearest one does, it is the shortest decimal
  // text of the Single, taken with no text made (every price of a catalogue load).
  if (std::fabs(value) < 512.0f) {
    const int64_t raw = std::llround(double(value) * 10000.0);
    if (float(double(raw) / 10000.0) == value) return Vb::Currency::fromRaw(raw);
  }
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  // A catalogue load reads tens of thousands of prices: a plain decimal text is scaled as
  // it stands, which is what the route through a double below gives it.
  if (std::find(text, end, 'e') == end)
    if (const std::optional<int64_t> raw = tenThousandthsOf(text, end)) return Vb::Currency::fromRaw(*raw);
  // Read back locale-free, as it was written: the shortest decimal text of the Single.
  double decimal = 0;
  std::from_chars(text, end, decimal);
  return Vb::Currency::fromDouble(decimal);
}

QString MoneyText(Vb::Currency amount) { return Vb::Format(amount, M1.MoneyFormat); }
QString MoneyText(double amount) { return MoneyText(Vb::Currency::fromDouble(amount)); }

bool IsWhole(double value) { return value == std::floor(value); }

Vb::Currency LineAmount(Vb::Currency unitPrice, double quantity) { return unitPrice * quantity; }

Vb::Currency ToCent(Vb::Currency amount) {
  constexpr int64_t kCent = 100;  // in ten-thousandths
  const int64_t half = amount.raw < 0 ? -kCent / 2 : kCent / 2;
  return Vb::Currency::fromRaw((amount.raw + half) / kCent * kCent);
}

Vb::Currency Billed(Vb::Currency total) {
  return Vb::Currency::fromDouble(Vb::Val(MODULE1::RoundBilling(total.toDouble())));
}

Vb::Currency IncludedVat(Vb::Currency total, double vatFactor) {
  const double t = total.toDouble();
  return Vb::Currency::fromDouble(t - t / vatFactor);
}

namespace {

constexpr int64_t kUnit = 10000;  // ten-thousandths in a whole unit

// The whole units of `amount`, halves away from zero, as Currency.
Vb::Currency roundedToUnits(Vb::Currency amount) {
  const int64_t half = amount.raw < 0 ? -kUnit / 2 : kUnit / 2;
  return Vb::Currency::fromRaw((amount.raw + half) / kUnit * kUnit);
}

QString unitsText(Vb::Currency wholeAmount) { return QString::number(wholeAmount.raw / kUnit); }

// The money text without the zero decimals that carry no value: "125000.00" is "125000",
// "1000000.50" is "1000000.5".
QString withoutZeroDecimals(QString money) {
  if (!money.contains(QLatin1Char('.'))) return money;
  while (money.endsWith(QLatin1Char('0'))) money.chop(1);
  if (money.endsWith(QLatin1Char('.'))) money.chop(1);
  return money;
}

}  // namespace

std::optional<QString> InWidth(Vb::Currency amount, int width, Fit fit) {
  const QString money = MoneyText(amount);
  if (money.size() <= width) return money;
  const QString shorter = withoutZeroDecimals(money);
  if (shorter.size() <= width) return shorter;
  if (fit == Fit::Shown) {
    const QString rounded = unitsText(roundedToUnits(amount));
    if (rounded.size() <= width) return rounded;
  }
  return std::nullopt;
}

QString ShownInWidth(Vb::Currency amount, int width) {
  return InWidth(amount, width, Fit::Shown).value_or(ShownMark(width));
}

QString ShownInWidth(const QString& prefix, Vb::Currency amount, int width) {
  const QString money = MoneyText(amount);
  if (prefix.size() + money.size() <= width) return prefix + money;
  return ShownInWidth(amount, width);
}

QString ShownMark(int width) { return QString(qMax(width, 0), QLatin1Char('*')); }

}  // namespace Amounts
