#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The figures of the price window, apart from the window: the suggested price, the real
// margin, costs per unit, the cost and price variations, the previous values packed in
// one field and the 12-month unit-cost chart.
namespace PriceFigures {

// The cost less the supplier discount in per cent.
double NetCost(double cost, double discount);

// "% real: " and price / net cost x units with "0.00"; "% real: 1.00" without a cost,
// or when the discount leaves nothing to divide by.
QString RealMargin(double price, double cost, double discount, double units);
// The cost note beside the cost box: empty for 0 units, the cost without VAT for one
// unit ("(82.64+iva)"), the cost of one unit for more ("(c/u 2.00)").
QString CostNote(double cost, double units, double vatFactor);
// "(c/u " and the net cost of one unit ")"; empty for 0 units.
QString UnitCost(double cost, double discount, double units);

// A cost typed with its units after the last "/" ("24.00/12"): the cost text before it
// and the units text after it (evaluated as an expression). A "/" that ends the text
// names no units.
struct CostEntry {
  QString cost;
  std::optional<QString> units;
  bool endsInSlash = false;
};
CostEntry SplitCost(const QString& text);

// The ratio of the new cost per unit to the stored one, less 1. A stored cost or units
// of 0 count as 0.01 and 1, so the window stays usable.
double CostRatio(double cost, double units, double storedCost, double storedUnits);
// "Variac. Costo: " and the whole per cent, rounded down, of the ratio ("20", "-1").
QString CostVariationText(double ratio);

// The price variation in tenths of a per cent of a price change from `loadedPrice` (0
// taken as 0.01); a rise of more than 500 % is cleared to 0, falls are kept.
int16_t PriceVariation(double newPrice, double loadedPrice);
// The cost variation the window computed, as stored: above 5000 cleared to 0.
int16_t CostVariation(double variation);

// The previous discount and cost in one 4-byte field: discount x 1000000 + cost.
float PackCostAndDiscount(double discount, double cost);
struct CostAndDiscount {
  double discount;
  double cost;
};
CostAndDiscount UnpackCostAndDiscount(float packed);

// The twelve month letters of the chart ending with the current month (1 to 12).
std::array<QChar, 12> MonthLetters(int month);

// The bars of the chart, 1 to 12 (12 the current month), and their colours.
enum class Bar { Yellow, LightOrange, Orange, Red };
struct Chart {
  std::array<double, 13> values{};
  std::array<Bar, 13> colours{};
};
// From the previous net cost per unit, the current cost per unit and the whole months
// since the previous and the last price change.
Chart ChartOf(double previousUnitCost, double unitCost, int monthsSincePrevious, int monthsSinceLast);
// Whole calendar months from one date to another.
int MonthsBetween(double fromDate, double toDate);
// Heights in twips of the twelve bars, the largest 855 (with headroom 855 / 1.125); none
// when every value is 0.
std::optional<std::array<int, 13>> BarHeights(const std::array<double, 13>& values, bool headroom);

// A number as the platform reads it back from its 15-digit text, so that binary noise
// such as 19.999999999999996 counts as the 20 it stands for.
double Settled(double value);

}  // namespace PriceFigures
