// The code book: its line file, the order of the sides of the booklet, the questions
// between them and the pages each side carries.
#include "core/Module1State.h"
#include "printing/CodeBook.h"
#include "printing/LabelFixture.h"
#include "support/TestEnvironment.h"

using Module2::SidePages;

namespace {

// Each pair is the left and the right page of one side, front and back of a sheet in turn. The two
// numbers add up to one more than the page count: 5 for one sheet of four pages, 9 for two sheets
// of eight.
TEST(BookletSidesTest, FoldedSheetsReadInPageOrder) {
  EXPECT_EQ(Module2::BookletSides(1), (QList<SidePages>{{4, 1}, {2, 3}}));
  EXPECT_EQ(Module2::BookletSides(2), (QList<SidePages>{{8, 1}, {2, 7}, {6, 3}, {4, 5}}));
}

TEST(CodeBookLinesTest, HeadingIsCutAtTheLineLength) {
  const QString name = QString(43, u'N');
  const QStringList lines = Module2::CodeBookLines({"index"}, {{name, {"a"}}});
  // An empty line, the title, one index line, another empty line, the heading and one article make
  // six, so the heading is at index 4.
  ASSERT_EQ(lines.size(), 6);
  // The dashes after the name fill the line up to 61 characters: 6 + 43 + 1 + 11.
  EXPECT_EQ(lines[4], QStringLiteral("----- ") + name + u' ' + QString(11, u'-'));
}

// A shop of two categories with five articles each, whose codes run in separate ranges. The book
// printed from it fits on one sheet.
class CodeBookTest : public LabelTest {
 protected:
  void SetUp() override {
    LabelTest::SetUp();
    QList<PluRecord> articles;
    for (int i = 0; i < 5; ++i) {
      articles << CatalogueFixture::Article(7790001000100 + i, "AL", QStringLiteral("ALMACEN %1").arg(i));
      articles << CatalogueFixture::Article(7790001000200 + i, "BE", QStringLiteral("BEBIDA %1").arg(i));
    }
    build({"AL,ALMACEN", "BE,BEBIDAS"}, articles);
  }

  // The header lines printed, one a side.
  QStringList headers() const {
    QStringList found;
    for (const PrintedText& t : paper.texts)
      if (t.text.contains(QStringLiteral("LIBRO DE CODIGOS"))) found << t.text;
    return found;
  }
};

TEST_F(CodeBookTest, TwoCategoriesMakeOneSheetPrintedSideBySide) {
  // The questions come in this order: one before each side, numbered against the total of sides,
  // and one at the end. Each expected text need only be part of the message.
  prompts().expectMsgBox(QStringLiteral("1/2\n\nPrepare 1 hoja(s) de papel"), vbOK);
  prompts().expectMsgBox(QStringLiteral("2/2\n\nEspere a que la impresora termine de imprimir y expulse"), vbOK);
  prompts().expectMsgBox(QStringLiteral("Impresión concluida."), vbOK);
  Module2::Print_RubroIndex();
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_EQ(prompts().shown().first().title, QStringLiteral("Compaginar..."));
  EXPECT_EQ(prompts().shown().last().title, QStringLiteral("Imprimir"));

  const QByteArray file = TestEnvironment::readFile(TestEnvironment::localDataFile("plu.rnd"));
  // Each line takes a record of 61 bytes. The 21 lines are the empty one, the title, 5 index
  // lines, 2 headings with their empty lines, and 10 articles.
  EXPECT_EQ(file.size(), 21 * 61);
  const QStringList h = headers();
  // Two sides of two pages give four headers, left before right. The left page has its number at
  // the start of the header and the right page at the end, so the numbers fall on the outer edges.
  ASSERT_EQ(h.size(), 4);
  EXPECT_TRUE(h[0].startsWith(QStringLiteral("    -pág.4-")));
  EXPECT_TRUE(h[1].endsWith(QStringLiteral("-pág.1-")));
  EXPECT_TRUE(h[2].startsWith(QStringLiteral("    -pág.2-")));
  EXPECT_TRUE(h[3].endsWith(QStringLiteral("-pág.3-")));
  EXPECT_EQ(paper.endedDocuments, 2);
  // Page 1, on the right of side 1, opens with the index title.
  EXPECT_TRUE(printed().join(u'\n').contains(QStringLiteral("INDICE GENERAL DE RUBROS")));
}

// 224 lines: the empty line, the title, 5 index lines (2 categories, 3 special lists), 2
// headings with their empty lines and 213 articles.
class LongCodeBookTest : public CodeBookTest {
 protected:
  void SetUp() override {
    // Calls the base of the parent class directly, because the parent's own SetUp would build the
    // shop of ten articles first.
    LabelTest::SetUp();
    QList<PluRecord> articles;
    // The 11 lines that are not articles leave 224 - 11 = 213 to create. Odd numbers go to AL and
    // even ones to BE: 106 and 107.
    for (int i = 0; i < 224 - 11; ++i)
      articles << CatalogueFixture::Article(7790002000000 + i, i % 2 ? "AL" : "BE", QStringLiteral("ART %1").arg(i));
    build({"AL,ALMACEN", "BE,BEBIDAS"}, articles);
  }
};

TEST_F(LongCodeBookTest, TwoHundredTwentyFourLinesTakeTwoSheets) {
  prompts().expectMsgBox(QStringLiteral("1/4\n\nPrepare 2 hoja(s)"), vbOK);
  prompts().expectMsgBox(QStringLiteral("2/4\n\nEspere a que la impresora termine de imprimir y expulse"), vbOK);
  // Sides 1 and 2 share a sheet, so the user is asked for the next one only before side 3.
  prompts().expectMsgBox(QStringLiteral("3/4\n\nEspere a que la impresora termine de imprimir e introduzca la siguiente"),
                         vbOK);
  prompts().expectMsgBox(QStringLiteral("4/4\n\nEspere a que la impresora termine de imprimir y expulse"), vbOK);
  prompts().expectMsgBox(QStringLiteral("Impresión concluida."), vbOK);
  Module2::Print_RubroIndex();
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_EQ(TestEnvironment::readFile(TestEnvironment::localDataFile("plu.rnd")).size(), 224 * 61);
  const QStringList h = headers();
  ASSERT_EQ(h.size(), 8);
  const QList<QPair<int, int>> pages = {{8, 1}, {2, 7}, {6, 3}, {4, 5}};
  // Side i has its left page header at 2 * i and its right one at 2 * i + 1.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(h[2 * i].startsWith(QStringLiteral("    -pág.%1-").arg(pages[i].first))) << i;
    EXPECT_TRUE(h[2 * i + 1].endsWith(QStringLiteral("-pág.%1-").arg(pages[i].second))) << i;
  }
  EXPECT_EQ(paper.endedDocuments, 4);
}

TEST_F(CodeBookTest, CancelAtTheFirstQuestionPrintsNothing) {
  prompts().expectMsgBox(QStringLiteral("1/2"), vbCancel);
  Module2::Print_RubroIndex();
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_EQ(paper.endedDocuments, 0);
  // A single question shown means that neither the later sides nor the closing message came up
  // after Cancel.
  EXPECT_EQ(prompts().shown().size(), 1);
}

}  // namespace
