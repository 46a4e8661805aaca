// The price-increase statistics, and their window on the reports menu.
#include <QLabel>

#include "articles/PriceStockFixture.h"
#include "articles/FrmIncrPrec.h"
#include "articles/PriceRiseStats.h"
#include "core/VbDate.h"
#include "platform/Clock.h"
#include "platform/Modal.h"

namespace {

// Ages are counted back from this date, which the tests pass in or fix on the clock.
const QDate kToday(2026, 12, 12);

// The change is stamped one minute before midnight, so the age has to be counted in dates: counted
// in hours, an article of today would lie in the future. Both variations are in tenths of a per
// cent, 125 being 12.5 %.
PluRecord changed(int64_t code, int daysAgo, int16_t price, int16_t cost) {
  PluRecord rec = CatalogueFixture::Article(code, "ABA", "ARTICULO");
  rec.FechaPrecio = Vb::ToOADate(QDateTime(kToday.addDays(-daysAgo), QTime(23, 59)));
  rec.VariacionPrecio = price;
  rec.VariacionCosto = cost;
  return rec;
}

// The bytes start at the first article, without the header record.
QByteArray images(const QList<PluRecord>& records) {
  QByteArray bytes;
  for (const PluRecord& rec : records) bytes += rec.ToBytes();
  return bytes;
}

QStringList column(const std::array<PriceRiseStats::Period, 5>& periods, bool price) {
  QStringList texts;
  for (const auto& period : periods) texts << (price ? period.price : period.cost).Text();
  return texts;
}

// The 8-day article misses the first period and joins the rest: (10 - 5) / 2 = 2.50 %. The 366-day
// one is in none. A variation of 0 is not counted, or the cost average would be 1.00 % instead of
// 2.00 %.
TEST(PriceRiseStatsTest, EachArticleCountsInThePeriodsItsAgeFallsIn) {
  const auto periods = PriceRiseStats::Compute(
      images({changed(1, 0, 100, 0), changed(2, 8, -50, 20), changed(3, 366, 400, 400), changed(4, 7, 0, 0)}),
      kToday);
  EXPECT_EQ(column(periods, true), QStringList({"10.00 %", "2.50 %", "2.50 %", "2.50 %", "2.50 %"}));
  EXPECT_EQ(column(periods, false), QStringList({"n/i", "2.00 %", "2.00 %", "2.00 %", "2.00 %"}));
  EXPECT_EQ(periods[0].price.count, 1);
  EXPECT_EQ(periods[1].price.count, 2);
  EXPECT_EQ(periods[4].cost.count, 1);
}

// With nothing to average, every period keeps its place and shows n/i.
TEST(PriceRiseStatsTest, NoArticlesShowNoInformation) {
  const auto periods = PriceRiseStats::Compute({}, kToday);
  EXPECT_EQ(column(periods, true), QStringList(5, "n/i"));
  EXPECT_EQ(column(periods, false), QStringList(5, "n/i"));
}

class PriceRiseWindowTest : public PriceStockTest {};

TEST_F(PriceRiseWindowTest, TheReportsMenuShowsTheAveragesWithTheirCounts) {
  Clock::Fix(QDateTime(kToday, QTime(9, 0)));
  // The deleted article still counts: from the second period on, the price average is (12.5 + 25 +
  // 30) / 3 = 22.50 %, with 3 in the tip.
  PluRecord deleted = changed(3, 30, 300, 0);
  deleted.Codigo = ArticleFixture::Code(-1);
  open({changed(1, 2, 125, 50), changed(2, 8, 250, 0), deleted}, 1);
  QStringList shown;
  QStringList tips;
  Modal::SetHandler("FrmIncrPrec", [&](QWidget& form) {
    // The panels go by period, the cost before the price.
    for (QLabel* value : static_cast<FrmIncrPrec&>(form).SSPanel1) {
      shown << value->text();
      tips << value->toolTip();
    }
  });
  main->MnuReportes_Click(14);
  EXPECT_EQ(shown, QStringList({"5.00 %", "12.50 %", "5.00 %", "22.50 %", "5.00 %", "22.50 %", "5.00 %", "22.50 %",
                                "5.00 %", "22.50 %"}));
  EXPECT_EQ(tips, QStringList({"1", "1", "1", "3", "1", "3", "1", "3", "1", "3"}));
}

}  // namespace
