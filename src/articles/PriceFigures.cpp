/*
 * Computes the price window's figures and texts from plain values; the one piece of outside state
 * is the money format in M1. Ratios pass through Settled before they are rounded down or compared
 * with a limit, so that binary noise cannot tip the result. Previous discount and cost travel as
 * one packed number, and ChartOf supplies the values that BarHeights scales.
 */
#include "articles/PriceFigures.h"

#include <algorithm>
#include <cmath>

#include "core/Module1State.h"
#include "core/Rounding.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

namespace PriceFigures {
namespace {

constexpr double kDiscountScale = 1000000;
// In tenths of a per cent, so 5000 is 500 %.
constexpr double kMostVariation = 5000;
constexpr int kChartHeight = 855;

QString money(double value) { return Vb::Format(value, M1.MoneyFormat); }

}  // namespace

// Infinities and NaN skip the trip through text and come back unchanged.
double Settled(double value) { return std::isfinite(value) ? Vb::Val(Vb::CStr(value)) : value; }

double NetCost(double cost, double discount) { return cost - cost * discount / 100; }

QString RealMargin(double price, double cost, double discount, double units) {
  const double net = NetCost(cost, discount);
  if (cost == 0 || net == 0) return QStringLiteral("% real: 1.00");
  // A price of 3 against a net cost of 24 for 12 units gives 3 / 24 x 12 = 1.50.
  return QStringLiteral("% real: ") + Vb::Format(price / net * units, QStringLiteral("0.00"));
}

QString CostNote(double cost, double units, double vatFactor) {
  if (units == 0) return {};
  if (units == 1) return QLatin1Char('(') + money(vatFactor != 0 ? cost / vatFactor : cost) + QStringLiteral("+iva)");
  return QStringLiteral("(c/u ") + money(cost / units) + QLatin1Char(')');
}

QString UnitCost(double cost, double discount, double units) {
  if (units == 0) return {};
  return QStringLiteral("(c/u ") + money(NetCost(cost, discount) / units) + QLatin1Char(')');
}

CostEntry SplitCost(const QString& text) {
  CostEntry entry{text, std::nullopt, false};
  // The last slash divides, so "1/2/12" gives cost "1/2" and units "12".
  const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return entry;
  if (slash == text.size() - 1) {
    entry.endsInSlash = true;
    return entry;
  }
  entry.units = text.mid(slash + 1);
  entry.cost = text.left(slash);
  return entry;
}

double CostRatio(double cost, double units, double storedCost, double storedUnits) {
  if (storedCost == 0) storedCost = 0.01;
  if (storedUnits == 0) storedUnits = 1;
  if (units == 0) units = 1;
  // A cost of 24 for 12 units against a stored 20 for 12 gives 2 / 1.6667 - 1 = 0.2.
  return Settled((cost / units) / (storedCost / storedUnits) - 1);
}

QString CostVariationText(double ratio) {
  return QStringLiteral("Variac. Costo: ") + Vb::CStr(std::floor(Settled(ratio * 100))) + QStringLiteral(" %");
}

int16_t PriceVariation(double newPrice, double loadedPrice) {
  if (loadedPrice == 0) loadedPrice = 0.01;
  const double variation = Settled((newPrice / loadedPrice - 1) * 1000);
  // From 100 to 120 gives 200; from 0, taken as 0.01, to 10 gives 999000 and is cleared.
  return variation > kMostVariation ? int16_t(0) : Vb::CInt(variation);
}

int16_t CostVariation(double variation) {
  variation = Settled(variation);
  // Falls are held at -5000, which keeps the value within 16 bits.
  return variation > kMostVariation ? int16_t(0) : Vb::CInt(std::max(variation, -kMostVariation));
}

float PackCostAndDiscount(double discount, double cost) { return static_cast<float>(discount * kDiscountScale + cost); }

CostAndDiscount UnpackCostAndDiscount(float packed) {
  const double value = packed;
  // 10000250 gives discount 10 and cost 250. This holds only for costs from 0 to below 1000000; a
  // larger one would spill into the discount.
  const double discount = std::floor(value / kDiscountScale);
  return {discount, value - discount * kDiscountScale};
}

std::array<QChar, 12> MonthLetters(int month) {
  static const QString kLetters = QStringLiteral("EFMAMJJASONDEFMAMJJASOND");
  std::array<QChar, 12> letters{};
  // For month 3 the letters run from index 3 (April) to 14 (March); month 12 ends at 23, the last
  // letter.
  for (int i = 1; i <= 12; ++i) letters[size_t(i - 1)] = kLetters.at(month + i - 1);
  return letters;
}

Chart ChartOf(double previousUnitCost, double unitCost, int monthsSincePrevious, int monthsSinceLast) {
  Chart chart;
  auto fill = [&chart](int from, int to, double value, Bar colour) {
    // Clamped to bars 1 to 12, because month counts of 12 or more, or negative ones, give limits
    // outside the arrays.
    for (int i = std::max(from, 1); i <= std::min(to, 12); ++i) {
      chart.values[size_t(i)] = value;
      chart.colours[size_t(i)] = colour;
    }
  };
  if (monthsSincePrevious < 12) {
    // With 8 and 3 months, bars 1 to 3 are yellow, 4 to 8 light orange and 9 to 12 orange.
    fill(1, 11 - monthsSincePrevious, 0.8 * previousUnitCost, Bar::Yellow);
    fill(12 - monthsSincePrevious, 11 - monthsSinceLast, previousUnitCost, Bar::LightOrange);
    fill(12 - monthsSinceLast, 12, unitCost, Bar::Orange);
  } else if (monthsSinceLast < 12) {
    fill(1, 11 - monthsSinceLast, previousUnitCost, Bar::LightOrange);
    fill(12 - monthsSinceLast, 12, unitCost, Bar::Orange);
  } else {
    fill(1, 12, unitCost, Bar::Orange);
  }
  return chart;
}

int MonthsBetween(double fromDate, double toDate) {
  const QDate from = Vb::FromOADate(fromDate).date();
  const QDate to = Vb::FromOADate(toDate).date();
  // Days are ignored: 31 January to 1 February counts as one month.
  return (to.year() - from.year()) * 12 + to.month() - from.month();
}

std::optional<std::array<int, 13>> BarHeights(const std::array<double, 13>& values, bool headroom) {
  double largest = 0;
  for (int i = 1; i <= 12; ++i) largest = std::max(largest, values[size_t(i)]);
  if (headroom) largest *= 1.125;
  // Also met when no value is above 0, which avoids dividing by zero below.
  if (largest == 0) return std::nullopt;
  std::array<int, 13> heights{};
  for (int i = 1; i <= 12; ++i)
    heights[size_t(i)] = static_cast<int>(std::lround(std::max(values[size_t(i)], 0.0) / largest * kChartHeight));
  return heights;
}

}  // namespace PriceFigures
