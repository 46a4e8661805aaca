// The figures of the customer windows: order-note numbers, profile codes, the monthly
// purchase series and the ranking of all customers.
#include <gtest/gtest.h>

#include "customers/CustomerFigures.h"
#include "support/TestEnvironment.h"

namespace {

using namespace CustomerFigures;

// An empty number is the expected answer for a line with no run of at least three digits.
struct PickCase {
  const char* line;
  const char* number;
};

class OrderNoteNumbers : public ::testing::TestWithParam<PickCase> {};

TEST_P(OrderNoteNumbers, PickTheCustomerNumberOfTheLine) {
  EXPECT_EQ(PickOrderNumber(QString::fromUtf8(GetParam().line)), QString::fromUtf8(GetParam().number));
}

// A longer run counts by its first four digits, so 12345678 gives 1234. The result stays text,
// which keeps the leading zeros of 0042.
INSTANTIATE_TEST_SUITE_P(
    Lines, OrderNoteNumbers,
    ::testing::Values(PickCase{"Cliente 1234", "1234"},
                      PickCase{"Tel 555 cli 0042 y 9999", "0042"},  // the first four wins after a three
                      PickCase{"12345678", "1234"},
                      PickCase{"Mesa 12, cli 345 y 678", "678"},  // only threes: the last of them
                      PickCase{"cli 345", "345"},
                      PickCase{"1 22 33 x", ""},  // no three digits together
                      PickCase{"", ""},
                      PickCase{"--------------12:30---", ""}));

// Only text with a separator on both sides is an entry, so x and y at the ends of "x;42;y" are
// dropped. Order and duplicates are kept: 779123# loses its mark and is listed beside the plain
// 779123.
TEST(ProfileCodes, ListTheEntriesBetweenTheSeparatorsWithoutTheSecondPriceMark) {
  EXPECT_EQ(ProfileCodes(";779123#;42;779123;"), (QStringList{"779123", "42", "779123"}));
  EXPECT_EQ(ProfileCodes("x;42;y"), (QStringList{"42"}));
}

TEST(ProfileCodes, AnEmptyOrMissingProfileListsNothing) {
  EXPECT_TRUE(ProfileCodes("").isEmpty());
  EXPECT_TRUE(ProfileCodes(";").isEmpty());
  EXPECT_TRUE(ProfileCodes(";;").isEmpty());
  EXPECT_TRUE(ProfileCodes("42").isEmpty());
}

// Each month holds a different figure, so a slot read from the wrong month shows up in the values.
MonthSlots numbered() {
  MonthSlots purchases{};
  for (size_t i = 0; i < 12; ++i) purchases[i] = 100.0 * static_cast<double>(i + 1);  // January 100 ... December 1200
  return purchases;
}

QStringList labels(const QList<MonthPoint>& series) {
  QStringList texts;
  for (const MonthPoint& point : series) texts << point.Label;
  return texts;
}

// Last month 5 starts the series at slot index 5 (June, 600), wraps after December to January
// (100) and ends at May (500). The average leaves out that last point and divides the other
// eleven.
TEST(MonthlySeries, RunsFromTheMonthAfterTheLastPurchaseMonthToIt) {
  const QList<MonthPoint> series = MonthlySeries(5, numbered());
  EXPECT_EQ(labels(series), (QStringList{"Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic", "Ene", "Feb", "Mar",
                                         "Abr", "May"}));
  EXPECT_EQ(series.first().Value, 600);
  EXPECT_EQ(series.last().Value, 500);
  // June to April: 600 + ... + 1200 + 100 + ... + 400 = 6300 + 1000.
  EXPECT_DOUBLE_EQ(ElevenMonthAverage(series), 7300.0 / 11.0);
}

// Month 0, a customer with no purchase month yet, must give the same labels as month 12: both
// start in January.
TEST(MonthlySeries, ANewCustomerShowsTwelveZerosFromJanuary) {
  const QList<MonthPoint> series = MonthlySeries(0, MonthSlots{});
  ASSERT_EQ(series.size(), 12);
  EXPECT_EQ(series.first().Label, "Ene");
  EXPECT_EQ(series.last().Label, "Dic");
  for (const MonthPoint& point : series) EXPECT_EQ(point.Value, 0);
  EXPECT_EQ(ElevenMonthAverage(series), 0.0);
  EXPECT_EQ(labels(MonthlySeries(12, MonthSlots{})), labels(series));
}

// Each slot is rounded down before the average: 99.99 gives 99 and -0.5 gives -1, so the sum is
// 98. The divisor stays 11 although nine of the averaged months are zero.
TEST(MonthlySeries, SlotsCountWithoutTheirCents) {
  MonthSlots purchases{};
  purchases[0] = 99.99;
  purchases[1] = -0.5;
  const QList<MonthPoint> series = MonthlySeries(12, purchases);
  EXPECT_EQ(series[0].Value, 99);
  EXPECT_EQ(series[1].Value, -1);  // towards minus infinity
  EXPECT_DOUBLE_EQ(ElevenMonthAverage(series), 98.0 / 11.0);
}

// Totals are held in ten-thousandths: 10.25 + 10.25 is 205000 against 205100 for 20.51. The two
// differ by one cent, so a total without cents would tie them. A customer with no purchases is
// still ranked, last.
TEST(RankByYear, OrdersAllCustomersByTheirYearTotalWithCents) {
  MonthSlots small{};
  small[3] = 10.25;
  small[4] = 10.25;
  MonthSlots large{};
  large[0] = 20.51;
  const QList<CustomerYear> ranked = RankByYear({{1, "Ana", small, {}}, {2, "Beto", large, {}}, {3, "Ciro", {}, {}}});
  ASSERT_EQ(ranked.size(), 3);
  EXPECT_EQ(ranked[0].Codigo, 2);
  EXPECT_EQ(ranked[0].Total.raw, 205100);
  EXPECT_EQ(ranked[1].Codigo, 1);
  EXPECT_EQ(ranked[1].Total.raw, 205000);
  EXPECT_EQ(ranked[2].Codigo, 3);
}

}  // namespace
