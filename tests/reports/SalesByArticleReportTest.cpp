// The sales-by-article text report: one group per earlier day, today's rows left out,
// and the purge that keeps only today's rows.
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "reports/SalesByArticleReport.h"
#include "sale/ArticleSales.h"
#include "support/TestEnvironment.h"

namespace {

// Fills a sales table with five rows over four days and checks the two operations that work on it,
// the text report and the purge. The day that counts as today is passed to both as kToday, so the
// results do not depend on the clock. SetUp refills the table through path before each test.
const QDate kToday(2026, 3, 7);

class SalesByArticle : public VendalTest {
 protected:
  void SetUp() override {
    // Passing the schema gives the file its Main table, which the inserts below need.
    Database sales(path, ArticleSales::kSalesByArticleSchema);
    const QList<QVariantList> rows = {
        {"7790001000011", "YERBA                         ", "    3.50", 4, "260305"},
        {"7790001000028", "AZUCAR                        ", "    1.20", 12, "260305"},
        {"7790001000011", "YERBA                         ", "    3.50", 2, "260307"},  // today
        {"7790001000035", "CAFE                          ", "   10.00", 1, "260306"},
        {"7790001000028", "AZUCAR                        ", "    1.20", 3, "260214"},
    };
    for (const QVariantList& row : rows)
      sales.Exec("INSERT INTO Main VALUES (?, ?, ?, ?, ?)", row);
  }

  QString path = MODULE1::DataFile2(9);
};

TEST_F(SalesByArticle, ListsEachEarlierDayAfterAnEmptyLineAndLeavesTodayOut) {
  SalesByArticleReport::Write(path, kToday);
  const QString name = "Ventas por Artículo - " + MODULE1::DateText(kToday) + ".txt";
  EXPECT_EQ(SalesByArticleReport::ReportPath(kToday), M1.DataPath + name);
  // Days come out in date order though the rows went in as 5, 7, 6 March and 14 February. Within 5
  // March the order is neither that of insertion nor that of the codes: 7790001000028 precedes
  // 7790001000011.
  EXPECT_EQ(QString::fromLatin1(TestEnvironment::readDataFile(name)),
            "\r\n"
            "14/02/2026 7790001000028 AZUCAR                             1.20    3\r\n"
            "\r\n"
            "05/03/2026 7790001000028 AZUCAR                             1.20   12\r\n"
            "05/03/2026 7790001000011 YERBA                              3.50    4\r\n"
            "\r\n"
            "06/03/2026 7790001000035 CAFE                              10.00    1\r\n"
            "\r\n");
}

TEST_F(SalesByArticle, PurgeKeepsOnlyTodaysRows) {
  SalesByArticleReport::PurgeEarlierDays(path, kToday);
  Database sales(path);
  const auto left = sales.Select("SELECT Fecha, Qty FROM Main");
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left[0].value(0).toString(), "260307");
  // Quantity 2 tells today's row from the one of 5 March, which has the same article and quantity
  // 4.
  EXPECT_EQ(left[0].value(1).toInt(), 2);
}

}  // namespace
