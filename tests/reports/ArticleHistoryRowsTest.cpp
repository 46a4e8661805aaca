// The article history as the history windows read and empty it.
#include <gtest/gtest.h>

#include "core/DataFiles.h"
#include "core/Database.h"
#include "reports/ArticleHistoryRows.h"
#include "sale/ArticleSales.h"
#include "support/TestEnvironment.h"

namespace {

// Seeds a history file with three operations on two articles, then reads it back through
// ArticleHistoryRows by article and as a whole, and empties it the same two ways. Each call gets
// only the file's path, so the file is the one state they share.
class ArticleHistoryRowsTest : public VendalTest {
 protected:
  void SetUp() override {
    Database history(path, ArticleSales::kHistorySchema);
    // Plu holds the article code times 10000: 7790001000011 is stored as 77900010000110000, and
    // 77900020000000 reads back as 7790002000.
    const QList<QVariantList> rows = {{"2026-03-05T10:00:00", 77900010000110000LL, 0, 2},
                                      {"2026-03-05T11:00:00", 77900020000000LL, 1, 3.5},
                                      {"2026-03-05T12:00:00", 77900010000110000LL, 2, 40}};
    for (const QVariantList& row : rows) history.Exec("INSERT INTO Main (Fecha, Plu, Op, Qty) VALUES (?, ?, ?, ?)", row);
  }
  QString path = MODULE1::DataFile2(8);
};

TEST_F(ArticleHistoryRowsTest, OneArticlesRowsInEntryOrderWithTheirOperations) {
  const auto rows = ArticleHistoryRows::ForArticle(path, "7790001000011");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].moment, QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
  EXPECT_EQ(ArticleHistoryRows::OperationText(rows[0].op), "Venta");
  EXPECT_EQ(ArticleHistoryRows::OperationText(rows[1].op), "Modif. de Stock");
  // Operation 1 belongs to the other article, so its text is asked for directly.
  EXPECT_EQ(ArticleHistoryRows::OperationText(1), "Cambio de Precio");
  const auto all = ArticleHistoryRows::All(path);
  ASSERT_EQ(all.size(), 3);
  EXPECT_EQ(all[1].code, "7790002000");
  EXPECT_EQ(all[1].qty, "3.5");
}

TEST_F(ArticleHistoryRowsTest, ClearingOneArticleLeavesTheOthers) {
  ArticleHistoryRows::ClearArticle(path, "7790001000011");
  const auto all = ArticleHistoryRows::All(path);
  // Two of the three rows carry the cleared code, which leaves one.
  ASSERT_EQ(all.size(), 1);
  EXPECT_EQ(all[0].code, "7790002000");
  ArticleHistoryRows::ClearAll(path);
  EXPECT_TRUE(ArticleHistoryRows::All(path).isEmpty());
}

}  // namespace
