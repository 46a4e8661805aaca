// The repaired header of a damaged article file and the file rebuilt from a backup.
#include <gtest/gtest.h>

#include "articles/PluRepair.h"
#include "core/PluHeader.h"
#include "support/ArticleFixture.h"

using ArticleFixture::Article;

namespace {

TEST(PluRepairTest, TheRepairCountsTheWholeRecords) {
  PluRecord damaged = PluHeader::NewArticleFile();
  damaged.Margen = 7.7f;
  damaged.Stock = -3;
  damaged.FechaStock = 42;
  const struct {
    qint64 length;
    int next;
  } cases[] = {{2890, 11}, {2890 + 100, 11}, {290, 2}};
  for (const auto& c : cases) {
    const PluRecord repaired = PluRepair::RepairedHeader(damaged, damaged.ToBytes(), c.length);
    EXPECT_EQ(PluHeader::NextFree(repaired), c.next) << c.length;
    EXPECT_EQ(repaired.Stock, float(c.next)) << c.length;  // a whole number, never a fraction
    EXPECT_EQ(repaired.Margen, 3.4f);
    EXPECT_EQ(repaired.FechaStock, 42.0);
  }
}

// Repaired from the menu over a sound header (the buffer holds the last article read), the
// file keeps the articles its header counts: none that an import killed before its header
// left past them comes back, whole or cut part way.
TEST(PluRepairTest, ASoundHeadersCountHolds) {
  PluRecord onFile = PluHeader::NewArticleFile();
  onFile.Stock = 11;  // ten articles
  const PluRecord lastRead = Article(100);
  const struct {
    qint64 length;
    int next;
  } cases[] = {{289 * 11, 11}, {289 * 688, 11}, {289 * 688 + 100, 11}, {289 * 8, 9}};
  for (const auto& c : cases) {
    const PluRecord repaired = PluRepair::RepairedHeader(lastRead, onFile.ToBytes(), c.length);
    EXPECT_EQ(PluHeader::NextFree(repaired), c.next) << c.length;
    EXPECT_EQ(repaired.Margen, 3.4f);
    EXPECT_EQ(repaired.Codigo, lastRead.Codigo);
  }
}

TEST(PluRepairTest, ARestoreTakesTheBackupsRecordsUpToItsNextFree) {
  PluRecord header = PluHeader::NewArticleFile();
  header.Stock = 4;  // records 2 and 3 in use
  const QByteArray backup =
      header.ToBytes() + Article(100).ToBytes() + Article(101).ToBytes() + Article(102).ToBytes();  // 4 is spare
  const std::optional<QByteArray> restored = PluRepair::RestoredFile(backup);
  ASSERT_TRUE(restored);
  EXPECT_EQ(*restored, backup.left(3 * PluRecord::kLength));

  header.Stock = 9;  // a backup shorter than its header says keeps what it has
  EXPECT_EQ(PluRepair::RestoredFile(header.ToBytes() + Article(100).ToBytes())->size(), 2 * PluRecord::kLength);
  EXPECT_FALSE(PluRepair::RestoredFile(QByteArray(100, 'x')));
  EXPECT_FALSE(PluRepair::RestoredFile({}));
}

}  // namespace
