// The hash beside the code index answers as a search of the index text from its start
// would, through every change the text goes through.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/CodeIndexHash.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/TextFile.h"
#include "support/ArticleFixture.h"

using namespace ArticleFixture;

namespace {

// What the look-up answered before the hash: the first match at an entry boundary.
qsizetype searched(const QString& index, const QString& entry) {
  for (qsizetype p = index.indexOf(entry); p >= 0; p = index.indexOf(entry, p + 1))
    if (p % CodeIndexHash::kWidth == 0) return p;
  return -1;
}

QString entryOf(int code) { return MODULE1::CodeIndexEntry(QString::number(code)); }

// A few codes over and over, deleted entries, and now and then a stretch that is no entry.
QString randomIndex(QRandomGenerator& random, int entries) {
  QString index;
  for (int k = 0; k < entries; ++k) {
    const int kind = random.bounded(10);
    if (kind == 0) index += QStringLiteral("00000000000-1,");
    else if (kind == 1) index += QStringLiteral("xxxxxxxxxxxxxx");
    else index += entryOf(random.bounded(1, 12));
  }
  return index;
}

void expectSameAnswers(CodeIndexHash& hash, const QString& index) {
  for (int code = -1; code <= 12; ++code)
    ASSERT_EQ(hash.Find(index, entryOf(code)), searched(index, entryOf(code))) << "code " << code << " in " << index.toStdString();
}

TEST(CodeIndexHash, TheFirstOfEqualCodesWinsAndOnlyEntryBoundariesMatch) {
  CodeIndexHash hash;
  const QString index = QStringLiteral("0000000000007,0000000000005,0000000000007,00000000000-1,00000000000-1,");
  EXPECT_EQ(hash.Find(index, entryOf(7)), 0);
  EXPECT_EQ(hash.Find(index, entryOf(5)), 14);
  EXPECT_EQ(hash.Find(index, entryOf(-1)), 42);
  EXPECT_EQ(hash.Find(index, entryOf(70)), -1);
  // "0000000000007," also stands across the boundary of the entries 1000000000000 and 7.
  const QString across = QStringLiteral("00000000000100,0000000000007,");
  EXPECT_EQ(hash.Find(across, entryOf(7)), -1) << "the text is not a whole number of entries";
}

TEST(CodeIndexHash, AppendsAndReplacementsKeepItInStepWithTheText) {
  QRandomGenerator random(18);
  for (int round = 0; round < 40; ++round) {
    CodeIndexHash hash;
    QString index = randomIndex(random, random.bounded(0, 30));
    expectSameAnswers(hash, index);
    for (int change = 0; change < 25; ++change) {
      const qsizetype entries = index.size() / CodeIndexHash::kWidth;
      if (entries == 0 || random.bounded(3) == 0)
        hash.Append(index, random.bounded(4) == 0 ? QStringLiteral("00000000000-1,") : entryOf(random.bounded(1, 12)));
      else
        hash.Replace(index, random.bounded(entries), random.bounded(3) == 0 ? entryOf(-1) : entryOf(random.bounded(1, 12)));
      expectSameAnswers(hash, index);
    }
  }
}

TEST(CodeIndexHash, AChangeMadeBehindItsBackIsNoticed) {
  CodeIndexHash hash;
  QString index = entryOf(1) + entryOf(2);
  ASSERT_EQ(hash.Find(index, entryOf(2)), 14);
  index.replace(0, 14, entryOf(2));  // in place, not through the hash
  EXPECT_EQ(hash.Find(index, entryOf(2)), 0);
  EXPECT_EQ(hash.Find(index, entryOf(1)), -1);
  index += entryOf(3);
  EXPECT_EQ(hash.Find(index, entryOf(3)), 28);
  index = entryOf(9);
  EXPECT_EQ(hash.Find(index, entryOf(2)), -1);
  EXPECT_EQ(hash.Find(index, entryOf(9)), 0);
  index.clear();
  EXPECT_EQ(hash.Find(index, entryOf(9)), -1);
}

// The look-ups of the till through every writer of the index.
class CodeIndexWriters : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    M1.StationMode = 1;
    records = {Article(501, "CERVEZA", 150), Article(12345, "YERBA", 900), Article(501, "CERVEZA BIS", 160)};
    OpenPluFileWith(records);
    MODULE1::Load_CodeIndex(true);
  }
  static int16_t recordOf(const QString& text) {
    QString code = text;
    int16_t record = 0;
    return MODULE1::Get_Plu(code, false, &record) ? record : int16_t(0);
  }
  QList<PluRecord> records;
};

TEST_F(CodeIndexWriters, TheRebuildGivesTheFirstOfTwoEqualCodes) {
  EXPECT_EQ(recordOf("501"), 2);
  EXPECT_EQ(recordOf("12345"), 3);
  EXPECT_EQ(recordOf("777"), 0);
  EXPECT_FALSE(MODULE1::ExistPlu("777"));
}

TEST_F(CodeIndexWriters, AnAppendedArticleIsFoundAndADuplicateStaysBehindTheFirst) {
  M1.PluRec = Article(777, "NUEVO", 100);
  EXPECT_EQ(MODULE1::AppendPlu(), 5);
  MODULE1::FinishPluAppend();
  EXPECT_EQ(recordOf("777"), 5);
  M1.PluRec = Article(12345, "YERBA BIS", 100);
  MODULE1::AppendPlu();
  MODULE1::FinishPluAppend();
  EXPECT_EQ(recordOf("12345"), 3);
}

TEST_F(CodeIndexWriters, ADeletedEntryLeavesItsCodeToTheNextRecordThatHasIt) {
  MODULE1::SetCodeIndexEntry(2, Code(-1));  // what a deletion writes
  EXPECT_EQ(recordOf("501"), 4);
  EXPECT_TRUE(MODULE1::ExistPlu("-1"));
  MODULE1::SetCodeIndexEntry(4, Code(-1));
  EXPECT_EQ(recordOf("501"), 0);
}

TEST_F(CodeIndexWriters, AnEntryRewrittenInPlaceIsFoundUnderItsNewCode) {
  // The record first, as a code change writes them.
  OpenFiles::Get(MODULE1::kPluFile).Put(3, Article(444, "YERBA", 900).ToBytes());
  MODULE1::SetCodeIndexEntry(3, Code(444));
  EXPECT_EQ(recordOf("444"), 3);
  EXPECT_EQ(recordOf("12345"), 0);
}

TEST_F(CodeIndexWriters, AnIndexSetWholeOrReloadedFromDiskIsSearchedAsItNowStands) {
  M1.CodeIndex = IndexOf({Article(501, "CERVEZA", 150)});  // as a test or an old writer sets it
  EXPECT_EQ(recordOf("501"), 2);
  EXPECT_EQ(recordOf("12345"), 0);
  MODULE1::SetCodeIndex(TextFile::ReadFirstLine(MODULE1::CodeIndexPath()));  // another station's "ReloadCB"
  EXPECT_EQ(recordOf("12345"), 3);
}

}  // namespace
