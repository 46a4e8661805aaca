/*
 * Builds three side indexes over the article file and compares the string kept in M1 with the data
 * file written from it. Each record adds one entry of fixed width in file order, with blanks or
 * zeros where it has nothing to give, so a position in the string leads back to a record.
 * SearchIndex depends on that width to turn a text match into numbers. The article file has to be
 * open first; without it the alias build throws.
 */
#include "core/Module1State.h"
#include "core/VbError.h"
#include "core/SideIndexes.h"
#include "platform/Sound.h"
#include "support/ArticleFixture.h"

using namespace ArticleFixture;

namespace {

class SideIndexesTest : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    M1.SoundFiles[14] = "ok.wav";
    Sound::SetPlayer([this](const QString& path) { sounds << path; });
  }
  // The player's lambda holds a pointer to this fixture, so it is taken out before the fixture
  // goes; a sound played later would otherwise append to a destroyed list.
  void TearDown() override {
    Sound::SetPlayer(nullptr);
    ArticleTest::TearDown();
  }
  QStringList sounds;
};

}  // namespace

TEST_F(SideIndexesTest, LongNamesLeaveBlanksForDeletedAndSlaveRecords) {
  OpenPluFileWith({Article(1, "YERBA MATE 1 KG X", 900), Deleted(), SlaveCode(7, 1, 6)});
  M1.PluRec = Article(1, "YERBA MATE 1 KG X", 900);  // the article a window shows
  MODULE1::Build_LongNameIndex();
  // Each entry is 30 characters wide. The name has 17, so 13 blanks complete it, and the deleted
  // and slave records add 30 blanks each, 90 characters in all.
  const QString expected = QStringLiteral("YERBA MATE 1 KG X") + QString(13 + 60, QLatin1Char(' '));
  EXPECT_EQ(M1.LongNameIndex, expected);
  EXPECT_EQ(FileBytes("LongNameString.dbp"), expected.toLatin1());
  EXPECT_EQ(M1.PluRec.Codigo, Code(1)) << "the build reads into a record of its own";
  EXPECT_EQ(M1.PluRec.DescLarga.str().trimmed(), "YERBA MATE 1 KG X");
  EXPECT_EQ(sounds, QStringList{"c:\\vendal\\ok.wav"});
}

TEST_F(SideIndexesTest, AliasEntriesAreRightAlignedInThirteenBlanks) {
  PluRecord withAlias = Article(1);
  withAlias.Alias = Code(123);
  PluRecord codeZero = Article(0);
  codeZero.Alias = Code(55);
  OpenPluFileWith({withAlias, Article(2), Deleted(), codeZero});
  M1.PluRec = withAlias;
  MODULE1::Build_AliasIndex();
  const QString blank13 = QString(13, QLatin1Char(' '));
  // An entry is 13 characters and a comma. An article with no alias gives a right-aligned 0, while
  // a deleted record and an article whose code is 0 give blanks, even though the latter has alias
  // 55.
  const QString expected = "          123," + QString(12, QLatin1Char(' ')) + "0," + blank13 + "," + blank13 + ",";
  EXPECT_EQ(M1.AliasIndex, expected);
  EXPECT_EQ(FileBytes("AliasString.dbp"), expected.toLatin1());
  EXPECT_EQ(M1.PluRec.Alias, Code(123)) << "the build reads into a record of its own";
}

TEST_F(SideIndexesTest, SupplierCodesAreDigitsEightToTenOfLongCodes) {
  // In 1234567035999 the digits after the first seven are 035; in 1234567890 they are 890. Codes
  // of nine digits or fewer, zero and negative codes have no such group and give 000.
  const struct {
    int64_t code;
    QString entry;
  } cases[] = {
      {1234567035999, "035,"}, {4321, "000,"},        {-1, "000,"},  {0, "000,"},
      {123456789, "000,"},     {1234567890, "890,"}, {100000000, "000,"},
  };
  QList<PluRecord> records;
  QString expected;
  for (const auto& c : cases) {
    EXPECT_EQ(MODULE1::ProvCodeEntry(Code(c.code)), c.entry) << c.code;
    records << Article(c.code);
    expected += c.entry;
  }
  OpenPluFileWith(records);
  MODULE1::Build_ProvCodeIndex();
  EXPECT_EQ(M1.ProvCodeIndex, expected);
  // Three digits and a comma make each entry four characters long.
  EXPECT_EQ(M1.ProvCodeIndex.size(), 4 * records.size());
  EXPECT_EQ(FileBytes("ProvCodeString.dbp"), expected.toLatin1());
}

TEST_F(SideIndexesTest, AnEmptyArticleFileGivesEmptyIndexesAndFiles) {
  OpenPluFileWith({});
  M1.AliasIndex = "stale";
  MODULE1::Build_LongNameIndex();
  MODULE1::Build_AliasIndex();
  MODULE1::Build_ProvCodeIndex();
  EXPECT_TRUE(M1.LongNameIndex.isEmpty());
  EXPECT_TRUE(M1.AliasIndex.isEmpty());
  EXPECT_TRUE(M1.ProvCodeIndex.isEmpty());
  // With no records the files are still created, so finding them here shows that the builds ran to
  // the writing step.
  for (const char* name : {"LongNameString.dbp", "AliasString.dbp", "ProvCodeString.dbp"})
    EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile(name))) << name;
}

TEST_F(SideIndexesTest, AFailedBuildLeavesTheIndexEmpty) {
  M1.AliasIndex = "stale";
  EXPECT_THROW(MODULE1::Build_AliasIndex(), VbError);  // no article file open
  // The old text is gone although the build threw, so a search after a failure cannot match
  // entries of an earlier article file.
  EXPECT_TRUE(M1.AliasIndex.isEmpty());
}

TEST(SearchIndex, FindsEveryEntryHoldingTheText) {
  const QString aliases = MODULE1::AliasEntry(Code(5)) + MODULE1::AliasEntry(Code(0)) + MODULE1::AliasEntry(Code(123)) +
                          MODULE1::AliasEntry(Code(1123));
  // Numbering begins at 2 for the first entry, so the third entry, 123, is reported as 4. The text
  // searched for is a whole entry with its blanks and comma, which keeps 1123 from matching.
  EXPECT_EQ(MODULE1::SearchIndex(aliases, 14, MODULE1::AliasEntry(Code(123))), QList<int16_t>{4});

  // The third entry ends in L and the fourth starts with ECHE. Joined they read LECHE, but a match
  // must lie inside one 30-character entry. The second entry holds the word twice and is reported
  // once.
  const QString names = QStringLiteral("LECHE ENTERA").leftJustified(30) + QStringLiteral("DULCE DE LECHE LECHE").leftJustified(30) +
                        QString(29, QLatin1Char(' ')) + "L" + QStringLiteral("ECHE").leftJustified(30);
  EXPECT_EQ(MODULE1::SearchIndex(names, 30, "LECHE"), (QList<int16_t>{2, 3}));  // once per entry, none across two
  // An empty text would match everywhere, so it is answered with no entries at all.
  EXPECT_TRUE(MODULE1::SearchIndex(names, 30, "").isEmpty());
  EXPECT_EQ(MODULE1::SearchIndex(names, 30, "leche e"), QList<int16_t>{2});  // letters in any case
  EXPECT_TRUE(MODULE1::SearchIndex(names, 30, "LÉCHE").isEmpty());
}
