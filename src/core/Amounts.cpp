#include "core/Amounts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/Module1State.h"
#include "core/ReceiptModel.h"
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
  // From 512 to 131072 a Single's steps are finer than a cent, and its whole part has three
  // digits or more: a number of cents that reads back as it has the fewest digits of all
  // the numbers that do, so it is the shortest text (every price of an import).
  if (std::fabs(value) < 131072.0f) {
    const int64_t cents = int64_t(double(value) * 100.0 + (value < 0 ? -0.5 : 0.5));  // checked below
    if (float(double(cents) / 100.0) == value) return Vb::Currency::fromRaw(cents * 100);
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

Vb::Currency LineAmount(Vb::Currency unitPrice, double quantity) {
  // A price of four decimals times a quantity of three has seven: worked out to the
  // ten-millionth, the product is exact and is rounded once, to the cent (0.0033 x 1.5 is
  // 0.00495, so 0.00; rounded first to the ten-thousandth, 0.0050, it would be 0.01).
  constexpr int64_t kFiner = 1000;              // ten-millionths in a ten-thousandth
  constexpr int64_t kCentFiner = 100 * kFiner;  // ten-millionths in a cent
  constexpr double kFinerRange = 9.0e11;        // the figures a ten-millionths count holds
  const double price = std::fabs(unitPrice.toDouble());
  if (price >= kFinerRange || price * std::fabs(quantity) >= kFinerRange) return ToCent(unitPrice * quantity);
  const int64_t product = (Vb::Currency::fromRaw(unitPrice.raw * kFiner) * quantity).raw;
  const int64_t half = product < 0 ? -kCentFiner / 2 : kCentFiner / 2;
  return Vb::Currency::fromRaw((product + half) / kCentFiner * 100);
}

Vb::Currency ReceiptTotal(const ReceiptModel& receipt, int linea) {
  constexpr int kAmountColumn = 4;
  Vb::Currency total;
  for (int row = 1; row < linea; ++row)
    total = total + Vb::Currency::fromDouble(Vb::Val(receipt.TextMatrix(row, kAmountColumn)));
  return total;
}

double LineQuantity(double quantity) {
  return Vb::FormattedValue(quantity, QStringLiteral("0.000")).value_or(quantity);
}

Vb::Currency ToCent(Vb::Currency amount) { return ToPlaces(amount, 2); }

Vb::Currency ToPlaces(Vb::Currency amount, int places) {
  int64_t step = 1;  // in ten-thousandths
  for (int k = std::clamp(places, 0, 4); k < 4; ++k) step *= 10;
  const int64_t half = amount.raw < 0 ? -step / 2 : step / 2;
  return Vb::Currency::fromRaw((amount.raw + half) / step * step);
}

Vb::Currency Billed(Vb::Currency total) {
  if (M1.RoundModeBill == 0) return ToCent(total);
  return Vb::Currency::fromDouble(Vb::Val(MODULE1::RoundBilling(total.toDouble())));
}

Vb::Currency BillingRounding(Vb::Currency total) { return Billed(total) - total; }

QString BilledText(Vb::Currency total) { return ChargedText(Billed(total)); }

namespace {

// The decimals of the money format: 2 for "0.00", none for the "0." of a shop without cents.
int moneyDecimals() {
  const qsizetype point = M1.MoneyFormat.indexOf(QLatin1Char('.'));
  return point < 0 ? 0 : static_cast<int>(M1.MoneyFormat.size() - point - 1);
}

}  // namespace

Vb::Currency ChargedPrice(Vb::Currency unitPrice) { return ToPlaces(unitPrice, moneyDecimals()); }

Vb::Currency ChargedLine(Vb::Currency unitPrice, double quantity) {
  return LineAmount(ChargedPrice(unitPrice), quantity);
}

QString ChargedText(Vb::Currency amount) {
  if (ToPlaces(amount, moneyDecimals()) == amount) return MoneyText(amount);
  return Vb::Format(ToCent(amount), QStringLiteral("0.00"));
}

namespace {

// A factor as the settings write it (1.21, 1.105), in ten-thousandths: the hundredths of a
// percent a fiscal packet carries.
int64_t factorTenThousandths(double factor) { return std::llround(factor * 10000.0); }

// numerator / denominator in whole cents, a half away from zero, as ten-thousandths.
Vb::Currency centsOfQuotient(__int128 numerator, __int128 denominator) {
  if (denominator < 0) numerator = -numerator, denominator = -denominator;
  const __int128 half = numerator < 0 ? -denominator : denominator;
  return Vb::Currency::fromRaw(static_cast<int64_t>((2 * numerator + half) / (2 * denominator)) * 100);
}

}  // namespace

// Worked out on the decimal values, never through a binary quotient that may land a
// hair's breadth beside the half cent it stands for.
NetAndVat SplitVat(Vb::Currency total, double vatFactor) {
  const Vb::Currency charged = ToCent(total);
  const int64_t factor = factorTenThousandths(vatFactor);
  if (factor <= 0) return {charged, {}};
  // charged.raw / 10000 / (factor / 10000) in cents
  const Vb::Currency net = centsOfQuotient(__int128(charged.raw) * 100, factor);
  return {net, charged - net};
}

int64_t RateOf(double vatFactor) { return factorTenThousandths(vatFactor) - 10000; }

ReceiptVat VatByRate(const std::map<int64_t, Vb::Currency>& linesByRate) {
  ReceiptVat receipt;
  for (const auto& [rate, lines] : linesByRate) {
    const Vb::Currency amount = ToCent(lines);
    const NetAndVat split = SplitVat(amount, double(10000 + rate) / 10000);
    // Half the rate again on the rate's net: amount / (1 + rate) x rate / 2, in cents.
    const Vb::Currency surcharge =
        rate <= 0 ? Vb::Currency{} : centsOfQuotient(__int128(amount.raw) * rate, __int128(10000 + rate) * 200);
    receipt.rates.push_back({rate, amount, split.net, split.vat, surcharge});
  }
  return receipt;
}

namespace {

Vb::Currency sumOf(const ReceiptVat& receipt, Vb::Currency RateFigures::*figure) {
  Vb::Currency sum;
  for (const RateFigures& rate : receipt.rates) sum = sum + rate.*figure;
  return sum;
}

}  // namespace

Vb::Currency ReceiptVat::Net() const { return sumOf(*this, &RateFigures::net); }
Vb::Currency ReceiptVat::Vat() const { return sumOf(*this, &RateFigures::vat); }
Vb::Currency ReceiptVat::Surcharge() const { return sumOf(*this, &RateFigures::surcharge); }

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

QString ChargedInWidth(const QString& prefix, Vb::Currency amount, int width) {
  const QString charged = ChargedText(amount);
  if (prefix.size() + charged.size() <= width) return prefix + charged;
  if (charged.size() <= width) return charged;
  return ShownInWidth(prefix, amount, width);
}

QString ShownMark(int width) { return QString(qMax(width, 0), QLatin1Char('*')); }

}  // namespace Amounts
