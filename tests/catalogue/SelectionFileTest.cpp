// Selection files and the bulk record operations of the catalogue, without a window.
#include <gtest/gtest.h>

#include "catalogue/ArticleBulk.h"
#include "catalogue/SelectionFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "support/ArticleFixture.h"

using ArticleFixture::Code;
using ArticleFixture::RecordOf;

namespace {

// Checks the bytes a selection file holds and what is read back from them, then how bulk
// operations walk the article file. The first fixture only needs a data directory, since its tests
// name their own files in it. The second fills Plu.dbe from a list of records, runs ArticleBulk,
// and looks at the result both in the shared record M1.PluRec and in the file.
class SelectionFileTest : public VendalTest {
 protected:
  void SetUp() override { TestEnvironment::localDataDir(); }
  QString path(const QString& name) { return TestEnvironment::dataPath() + name; }
};

class ArticleBulkTest : public ArticleTest {};

}  // namespace

TEST_F(SelectionFileTest, CountAndCodesInPrintForm) {
  SelectionFile::Write(path("a.sel"), {101, 7791234567890, 5});
  EXPECT_EQ(TestEnvironment::readDataFile("a.sel"), " 3 \r\n 101 \r\n 7791234567890 \r\n 5 \r\n");
  SelectionFile::Write(path("a.sel"), {});  // replaced
  EXPECT_EQ(TestEnvironment::readDataFile("a.sel"), " 0 \r\n");
}

TEST_F(SelectionFileTest, ReadingPassesTheCountOverAndTrimsBlanks) {
  // The count says 1 yet three codes come back, so the count limits nothing. The second code lacks
  // its trailing blank and the third its line end, and both still come back as bare digits.
  TestEnvironment::writeDataFile("b.sel", " 1 \r\n 101 \r\n 102\r\n  103 ");
  EXPECT_EQ(SelectionFile::ReadCodes(path("b.sel")), QStringList({"101", "102", "103"}));
  TestEnvironment::writeDataFile("c.sel", "");
  EXPECT_TRUE(SelectionFile::ReadCodes(path("c.sel")).isEmpty());
  EXPECT_EQ(TestEnvironment::errorNumberOf([this] { SelectionFile::ReadCodes(path("none.sel")); }), 53);
}

TEST_F(ArticleBulkTest, GroupMarkReachesEveryRecordOfTheGroupOnly) {
  PluRecord leader = ArticleFixture::Article(10);
  leader.Grupo = Code(10);
  PluRecord member = ArticleFixture::Article(11);
  member.Grupo = Code(10);
  PluRecord deleted = ArticleFixture::Deleted();
  deleted.Grupo = Code(10);  // a deleted record keeps its group and is visited too
  PluRecord other = ArticleFixture::Article(12);
  other.Grupo = Code(20);
  for (PluRecord* rec : {&leader, &member, &deleted, &other}) rec->PrecioModif = false;
  ArticleFixture::OpenPluFileWith({leader, member, deleted, other});
  QList<double> visited;
  ArticleBulk::MarkGroup(Code(10), true, [&visited] {
    EXPECT_TRUE(M1.PluRec.PrecioModif);
    visited << M1.PluRec.Codigo.toDouble();
  });
  EXPECT_EQ(visited, QList<double>({10, 11, -1}));
  // The first record of the list is record 2 of the file, so 2, 3 and 4 carry group 10 and record
  // 5 carries group 20.
  for (int record : {2, 3, 4}) EXPECT_TRUE(RecordOf("Plu.dbe", record).PrecioModif) << record;
  EXPECT_FALSE(RecordOf("Plu.dbe", 5).PrecioModif);
}

TEST_F(ArticleBulkTest, LineRecordsThroughTheCodeIndex) {
  const QList<PluRecord> records = {ArticleFixture::Article(10), ArticleFixture::SlaveCode(30, 10, 6)};
  ArticleFixture::OpenPluFileWith(records);
  MODULE1::SetCodeIndex(ArticleFixture::IndexOf(records));
  const QString tail = QStringLiteral(" ").repeated(11);
  // A slave code line names the slave record itself; another line reaches its master.
  EXPECT_EQ(ArticleBulk::ReadLineRecord("@@@ | SIX PACK" + QString(34, ' ') + tail + "30"), 3);
  EXPECT_EQ(M1.PluRec.Guia.str(), "@@@");
  // The code is 30 again, but ABC is not the slave line's @@@, so the result is record 2, the
  // master with code 10.
  EXPECT_EQ(ArticleBulk::ReadLineRecord("ABC | SIX PACK" + QString(34, ' ') + tail + "30"), 2);
  // No record has code 99, and 0 cannot be mistaken for an article's record number.
  EXPECT_EQ(ArticleBulk::ReadLineRecord("ABC | GONE" + QString(38, ' ') + tail + "99"), 0);
}
