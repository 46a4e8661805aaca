// The compacted article file: deleted articles and orphan slave codes dropped, the
// survivors from record 2 in their order, the header's version, next free record and time.
#include <gtest/gtest.h>

#include "articles/PluCompaction.h"
#include "core/PluHeader.h"
#include "support/ArticleFixture.h"

using ArticleFixture::Article;
using ArticleFixture::Code;
using ArticleFixture::SlaveCode;

namespace {

QByteArray fileOf(const QList<PluRecord>& records) {
  PluRecord header = PluHeader::NewArticleFile();
  header.Margen = 3.3f;
  header.Stock = float(records.size() + 2);
  header.FechaStock = 12345;
  QByteArray bytes = header.ToBytes();
  for (const PluRecord& rec : records) bytes += rec.ToBytes();
  return bytes;
}

PluRecord recordOf(const QByteArray& file, int record) {
  return PluRecord::FromBytes(file.mid((record - 1) * PluRecord::kLength, PluRecord::kLength));
}

TEST(PluCompactionTest, KeepsTheSurvivorsInOrderFromRecordTwo) {
  PluRecord zero = Article(0, "CERO");
  const QList<PluRecord> records = {Article(100, "PRIMERO"),  ArticleFixture::Deleted(), SlaveCode(301, 999, 6),
                                    SlaveCode(302, 100, 2), zero,  Article(101, "ULTIMO")};
  // The index as the rebuild writes it: 999 is no article's code, so 301 is an orphan.
  const QString index = ArticleFixture::IndexOf(records);
  const QByteArray compacted = PluCompaction::Compacted(fileOf(records), index, 46000.5);
  ASSERT_EQ(compacted.size(), 4 * PluRecord::kLength);
  EXPECT_EQ(recordOf(compacted, 2).Codigo, Code(100));
  EXPECT_EQ(recordOf(compacted, 3).Codigo, Code(302));
  EXPECT_EQ(recordOf(compacted, 4).Codigo, Code(101));
  EXPECT_EQ(recordOf(compacted, 2).ToBytes(), records[0].ToBytes());  // the record unchanged
  const PluRecord header = recordOf(compacted, 1);
  EXPECT_EQ(header.Stock, 5.0f);
  EXPECT_EQ(header.Margen, 3.4f);
  EXPECT_EQ(header.FechaPrecio, 46000.5);
  EXPECT_EQ(header.FechaStock, 12345.0);  // the rest of the old header stays
}

TEST(PluCompactionTest, AFileWithoutArticlesKeepsItsHeaderOnly) {
  const QByteArray compacted = PluCompaction::Compacted(fileOf({}), {}, 1);
  ASSERT_EQ(compacted.size(), PluRecord::kLength);
  EXPECT_EQ(PluHeader::NextFree(recordOf(compacted, 1)), 2);
}

}  // namespace
