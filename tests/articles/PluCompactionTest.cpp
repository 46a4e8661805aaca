// The compacted article file: deleted articles and orphan slave codes dropped, the
// survivors from record 2 in their order, the header's version, next free record and time.
#include <gtest/gtest.h>

#include <QFile>

#include "articles/PluCompaction.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "support/ArticleFixture.h"
#include "support/ProcessEnd.h"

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

// A process end at a moment of the compaction, then a start: Plu.dbe is the old file or
// the compacted one, whole, and the start's code index is the one of the file it finds.
struct EndCase {
  const char* step;
  bool compacted;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.step; }

class EndedCompaction : public ArticleTest, public ::testing::WithParamInterface<EndCase> {
 protected:
  void TearDown() override {
    PluCompaction::StepHook() = nullptr;
    OpenFiles::CloseAll();
    ArticleTest::TearDown();
  }
};

TEST_P(EndedCompaction, LeavesTheOldFileOrTheNewOneWithItsOwnIndex) {
  const EndCase& c = GetParam();
  const QList<PluRecord> records = {Article(100, "PRIMERO"), ArticleFixture::Deleted(), SlaveCode(301, 999, 6),
                                    SlaveCode(302, 100, 2), Article(101, "ULTIMO")};
  ArticleFixture::OpenPluFileWith(records);
  M1.CodeIndex = ArticleFixture::IndexOf(records);
  ArticleFixture::WriteFileBytes("Codebar.dbp", (M1.CodeIndex + "\r\n").toLatin1());
  const QByteArray before = ArticleFixture::FileBytes("Plu.dbe");
  const QByteArray after = PluCompaction::Compacted(before, M1.CodeIndex, 46000.5);

  ProcessEnd::InChild([&] {
    PluCompaction::StepHook() = [step = QByteArray(c.step)](const char* now) {
      if (step == now) _exit(ProcessEnd::kEnded);
    };
    PluCompaction::ReplaceArticleFile(46000.5);
  });

  EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), c.compacted ? after : before);
  if (c.compacted) {
    EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Codebar.dbp")));
  }
  OpenFiles::CloseAll();
  MODULE1::OpenPluFile();
  MODULE1::Load_CodeIndex(false);
  const QList<PluRecord> survivors = {records[0], records[3], records[4]};
  EXPECT_EQ(M1.CodeIndex, ArticleFixture::IndexOf(c.compacted ? survivors : records));
}

INSTANTIATE_TEST_SUITE_P(Moments, EndedCompaction,
                         ::testing::Values(EndCase{"compact file", false}, EndCase{"index", false},
                                           EndCase{"replaced", true}));

}  // namespace
