// The price window's figures, apart from the window.
#include <gtest/gtest.h>

#include <QString>

#include "articles/PriceFigures.h"
#include "core/Module1State.h"

namespace {

using namespace PriceFigures;

// The twelve letters are the initials of the Spanish month names, and the list starts at the month
// after the given one: 4 runs from mayo to abril, 12 from enero to diciembre. The length of 12 is
// passed because the letters are read as plain data.
TEST(PriceFiguresTest, MonthLettersEndWithTheCurrentMonth) {
  const auto letters = MonthLetters(4);
  EXPECT_EQ(QString(letters.data(), 12), "MJJASONDEFMA");
  const auto december = MonthLetters(12);
  EXPECT_EQ(QString(december.data(), 12), "EFMAMJJASOND");
}

// Costs are compared per unit. 24 for 12 units is 2 each against 10, hence -80 %. 9.99 against 10
// is -0.1 %, which goes down to -1 and not to 0.
TEST(PriceFiguresTest, CostVariationIsTheWholePerCentRoundedDown) {
  const struct {
    double cost, units, storedCost, storedUnits;
    const char* shown;
  } cases[] = {
      {12, 1, 10, 1, "Variac. Costo: 20 %"},
      {9.99, 1, 10, 1, "Variac. Costo: -1 %"},
      {24, 12, 10, 1, "Variac. Costo: -80 %"},
      {10, 1, 10, 0, "Variac. Costo: 0 %"},  // stored units of 0 count as 1
  };
  for (const auto& c : cases)
    EXPECT_EQ(CostVariationText(CostRatio(c.cost, c.units, c.storedCost, c.storedUnits)), c.shown) << c.cost;
  // The comparison is exact: 1.2 - 1 in double falls just under 0.2, and a ratio with that error
  // would fail here.
  EXPECT_EQ(CostRatio(12, 1, 10, 1) * 1000, 200);
}

// The stored figure is in tenths of a per cent, so 10 to 12.5 gives 250. The limit itself is kept
// (10 to 60 is 5000) and a loaded price of 0 gives 0. CostVariation takes tenths already, and
// 5000.4 is cleared, so the limit is tested before any rounding.
TEST(PriceFiguresTest, PriceVariationKeepsFallsAndClearsRisesAbove500PerCent) {
  const struct {
    double price, loaded;
    int16_t stored;
  } cases[] = {{12.5, 10, 250}, {70, 10, 0}, {0, 10, -1000}, {5, 0, 0}, {10, 10, 0}, {60, 10, 5000}};
  for (const auto& c : cases) EXPECT_EQ(PriceVariation(c.price, c.loaded), c.stored) << c.price;
  EXPECT_EQ(CostVariation(5000), 5000);
  EXPECT_EQ(CostVariation(5000.4), 0);
  EXPECT_EQ(CostVariation(6000), 0);
  EXPECT_EQ(CostVariation(-1000), -1000);
}

// The discount sits in the millions above the cost: 10 and 1234.56 make 10001234.56. A Single of
// that size holds whole numbers only, so the cost comes back as 1235. Without a discount the cents
// survive, within the Single's precision.
TEST(PriceFiguresTest, PreviousCostAndDiscountShareOneField) {
  const CostAndDiscount withDiscount = UnpackCostAndDiscount(PackCostAndDiscount(10, 1234.56));
  EXPECT_EQ(withDiscount.discount, 10);
  EXPECT_EQ(withDiscount.cost, 1235);
  const CostAndDiscount plain = UnpackCostAndDiscount(PackCostAndDiscount(0, 123.45));
  EXPECT_EQ(plain.discount, 0);
  EXPECT_NEAR(plain.cost, 123.45, 1e-5);
}

// The ages are in months: a previous cost 8 months old fills bars 4 to 8, a current one 3 months
// old bars 9 to 12. Bars count from 1, and the letters of "YLOR" follow the order of the colour
// values.
TEST(PriceFiguresTest, TheChartShowsThePreviousAndTheCurrentCostByAge) {
  const Chart chart = ChartOf(10, 12, 8, 3);
  QString colours;
  for (int i = 1; i <= 12; ++i) colours += "YLOR"[int(chart.colours[size_t(i)])];
  EXPECT_EQ(colours, "YYYLLLLLOOOO");
  EXPECT_EQ(chart.values[1], 8);
  EXPECT_EQ(chart.values[4], 10);
  EXPECT_EQ(chart.values[12], 12);
  // Both changes are older than the twelve bars, so the current cost fills them all.
  const Chart old = ChartOf(10, 12, 40, 20);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(old.colours[size_t(i)], Bar::Orange);
  const auto heights = BarHeights(chart.values, false);
  ASSERT_TRUE(heights.has_value());
  // The highest bar gets the full height and the others their share: 855 * 8 / 12 = 570.
  EXPECT_EQ((*heights)[12], 855);
  EXPECT_EQ((*heights)[1], 570);
  EXPECT_EQ((*BarHeights(chart.values, true))[12], 760);
  EXPECT_FALSE(BarHeights({}, true).has_value());
}

TEST(PriceFiguresTest, ACostCarriesItsUnitsAfterTheLastSlash) {
  const CostEntry split = SplitCost("24.00/12");
  EXPECT_EQ(split.cost, "24.00");
  EXPECT_EQ(split.units.value_or("none"), "12");
  EXPECT_TRUE(SplitCost("24/").endsInSlash);
  EXPECT_FALSE(SplitCost("24").units.has_value());
}

// The discount comes off the cost first: 100 less 10 % is 90, and 117 / 90 is 1.30.
TEST(PriceFiguresTest, LiveFigures) {
  M1.MoneyFormat = "0.00";
  EXPECT_EQ(RealMargin(117, 100, 10, 1), "% real: 1.30");
  EXPECT_EQ(RealMargin(117, 0, 10, 1), "% real: 1.00");
  EXPECT_EQ(RealMargin(117, 100, 100, 1), "% real: 1.00");  // nothing left to divide by
  EXPECT_EQ(CostNote(121, 1, 1.21), "(100.00+iva)");
  EXPECT_EQ(CostNote(24, 12, 1.21), "(c/u 2.00)");
  EXPECT_EQ(CostNote(24, 0, 1.21), "");
  EXPECT_EQ(UnitCost(100, 10, 1), "(c/u 90.00)");
}

}  // namespace
