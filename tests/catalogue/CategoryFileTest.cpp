/*
 * Checks how categories are read from and written to the fixed 46-byte records of Rubr.dbe, and
 * how their letters are tested for being reserved or already used. Each test lays down raw bytes
 * or a list, calls the file functions, and compares bytes or fields.
 */
#include "catalogue/CategoryFile.h"
#include "core/Module1State.h"
#include "support/TestEnvironment.h"

namespace {

using CategoryFile::Category;

class CategoryFileTest : public VendalTest {
 protected:
  void SetUp() override { M1.DataPath = TestEnvironment::dataPath(); }
  static QByteArray rec(const QByteArray& text) { return text.leftJustified(46, ' '); }
};

TEST_F(CategoryFileTest, WritingFewerCategoriesKeepsTheOldRecordsAfterThem) {
  QByteArray old = rec("19");
  for (int k = 1; k <= 20; ++k) old += rec("A" + QByteArray::number(k % 10) + ",OLD " + QByteArray::number(k));
  TestEnvironment::writeDataFile("Rubr.dbe", old);
  QList<Category> categories;
  // The blanks around each name are there to show that Write trims them.
  for (int k = 1; k <= 13; ++k) categories.append({QStringLiteral("B%1").arg(k % 10), QStringLiteral(" Nº %1 ").arg(k)});

  CategoryFile::Write(categories);

  const QByteArray file = TestEnvironment::readDataFile("Rubr.dbe");
  ASSERT_EQ(file.size(), old.size());
  EXPECT_EQ(file.left(46), rec("12"));
  // The ordinal sign is stored as the single Latin-1 byte BA; two bytes would upset the record
  // length.
  EXPECT_EQ(file.mid(46, 46), rec("B1,N\xBA 1"));
  // The stale records stay, and the count of 12 keeps Read to 13 categories.
  EXPECT_EQ(file.mid(14 * 46), old.mid(14 * 46));  // records 15 to 21
  EXPECT_FALSE(file.contains('\n'));
  EXPECT_EQ(CategoryFile::Read().size(), 13);
  EXPECT_EQ(CategoryFile::Read()[12].name, QStringLiteral("Nº 13"));
}

TEST_F(CategoryFileTest, ReadingTakesTheCountRecord) {
  // A count of 1 means two categories, so the ZZ record is ignored.
  TestEnvironment::writeDataFile("Rubr.dbe", rec("1") + rec("BE,BEBIDAS") + rec("L ,LACTEOS") + rec("ZZ,EXTRA"));
  const QList<Category> categories = CategoryFile::Read();
  ASSERT_EQ(categories.size(), 2);
  EXPECT_EQ(categories[0].letters, QStringLiteral("BE"));
  EXPECT_EQ(categories[1].letters, QStringLiteral("L "));
  EXPECT_EQ(categories[1].name, QStringLiteral("LACTEOS"));
  // A blank count reads as 0, which still means one category.
  TestEnvironment::writeDataFile("Rubr.dbe", rec("") + rec("AB,UNO"));
  EXPECT_EQ(CategoryFile::Read().size(), 1);
}

TEST_F(CategoryFileTest, ReservedAndUsedLettersAreFoundInAnyCase) {
  for (const char* letters : {"XX", "yY", "zz", "^^", "@@"}) EXPECT_TRUE(CategoryFile::IsReserved(letters)) << letters;
  for (const char* letters : {"XY", "BE", "@"}) EXPECT_FALSE(CategoryFile::IsReserved(letters)) << letters;
  const QList<Category> categories{{"AL", "ALMACEN"}, {"BE", "BEBIDAS"}};
  // The last argument is the row being edited, which is not compared with itself; -1 skips no row.
  EXPECT_EQ(CategoryFile::UsedBy(categories, "be", 0), 1);
  EXPECT_EQ(CategoryFile::UsedBy(categories, "be", 1), -1);
  EXPECT_EQ(CategoryFile::UsedBy(categories, "CA", -1), -1);
}

}  // namespace
