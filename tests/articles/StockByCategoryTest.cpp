// The stock-by-category grid.
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>

#include "articles/PriceStockFixture.h"
#include "articles/FrmStockRubr.h"
#include "articles/StockByCategory.h"
#include "core/VbDate.h"
#include "platform/Clock.h"

namespace {

// Checks StockByCategory first through plain functions, one giving the order text and one the
// cells of a row, and then through the FrmStockRubr grid. The row and grid tests count their dates
// from this one day, so the expected texts hold whenever they run. The clicks of the grid test
// build on each other: each starts from the column and direction the one before it left.
const QDate kToday(2026, 12, 12);

TEST(StockByCategoryTest, TheOrderRestoresTheMinimumInUnitsOrWholeBulks) {
  // A shortfall of 10 - 3 = 7 is ordered as 7 units when the bulk is 0 or 1, and as 2 bulks when
  // it is 6, since one would bring only 6. Stock equal to the minimum still gives a zero quantity,
  // while a minimum of 0 gives an empty text.
  const struct {
    float stock, minimum;
    int16_t bulk;
    const char* order;
  } cases[] = {
      {12, 10, 6, "1 b."}, {3, 10, 1, "7 u."}, {3, 10, 6, "2 b."}, {10, 10, 6, "0 b."},
      {10, 10, 1, "0 u."}, {10, 4, 1, ""},     {5, 0, 1, ""},      {3, 10, 0, "7 u."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StockByCategory::OrderQuantity(c.stock, c.minimum, c.bulk), c.order) << c.stock << " " << c.minimum;
}

TEST(StockByCategoryTest, ARowShowsUnitsBulksDatesAndKeys) {
  PluRecord rec = CatalogueFixture::Article(1001, "ABA", "  ARROZ", 1);
  rec.Stock = 3;
  rec.StockMin = 10;
  rec.UnidPackStock = 6;
  rec.VendidasHoy = 4;
  rec.VendidasPeriodo = 12;
  rec.FechaUltVenta = Vb::ToOADate(QDateTime(kToday.addDays(-1), QTime(18, 5)));
  rec.FechaStock = Vb::ToOADate(QDateTime(QDate(2026, 11, 30), QTime(9, 7)));
  const QStringList row = StockByCategory::Row(rec, kToday);
  ASSERT_EQ(row.size(), 16);
  // A part bulk counts as a whole one: with 6 to the bulk, 3 units show as 1 and 10 as 2.
  EXPECT_EQ(row.mid(0, 6), QStringList({"ARROZ", "3", "1", "10", "2", "6"}));
  EXPECT_EQ(row[7], "2 b.");
  EXPECT_EQ(row[8], "12");
  EXPECT_EQ(row[10], "0");  // today's count of a sale made yesterday
  // The keys run from year to minute with leading zeros, so sorting them as text sorts by date.
  EXPECT_EQ(row[12], "202611300907");
  EXPECT_EQ(row[14], "202612111805");
  EXPECT_EQ(row[15], "1001");
}

class StockGridTest : public PriceStockTest {};

TEST_F(StockGridTest, TheGridListsTheShownListAndSortsDatesByTheirKeys) {
  Clock::Fix(QDateTime(kToday, QTime(9, 0)));
  QList<PluRecord> records;
  // Newest first this gives 1003, 1001, 1002, an order that neither the codes nor the stocks would
  // produce.
  const int days[] = {5, 40, 2};
  for (int i = 0; i < 3; ++i) {
    PluRecord rec = CatalogueFixture::Article(1001 + i, "ABA", QString("ARTICULO %1").arg(i), 1);
    rec.Stock = float(10 * (i + 1));
    rec.FechaVendidas = Vb::ToOADate(QDateTime(kToday.addDays(-days[i]), QTime(8, 0)));
    records << rec;
  }
  open(records, 1001);
  FrmStockRubr form;
  ASSERT_EQ(form.Grd->rowCount(), 3);
  EXPECT_EQ(form.Label2[0]->text(), form.Label2[1]->text());
  EXPECT_TRUE(form.Label2[0]->text().contains("ALMACEN"));
  EXPECT_TRUE(form.Grd->isColumnHidden(13));
  const auto column = [&form](int c) {
    QStringList texts;
    for (int r = 0; r < form.Grd->rowCount(); ++r) texts << form.Grd->item(r, c)->text();
    return texts;
  };
  form.Grd_MouseDown(9, false);  // "Desde": the newest first
  EXPECT_EQ(column(15), QStringList({"1003", "1001", "1002"}));
  EXPECT_EQ(form.CurrentColumn(), 9);
  EXPECT_EQ(form.SB->currentMessage(), "   Fecha desde la cual se vendieron las unidades indicadas a la izq.");
  form.Grd_MouseDown(9, false);  // then the oldest
  EXPECT_EQ(column(15), QStringList({"1002", "1001", "1003"}));
  form.Grd_MouseDown(1, false);  // stock, the highest first
  EXPECT_EQ(column(1), QStringList({"30", "20", "10"}));
  form.Grd_MouseDown(0, false);  // an article cell sorts nothing
  EXPECT_EQ(column(1), QStringList({"30", "20", "10"}));
  form.Grd_MouseDown(0, true);  // the article head sorts the current column as text, by its flag
  EXPECT_EQ(column(1), QStringList({"30", "20", "10"}));
  EXPECT_EQ(form.CurrentColumn(), 1);
  form.Grd_MouseDown(0, true);
  EXPECT_EQ(column(1), QStringList({"10", "20", "30"}));
}

}  // namespace
