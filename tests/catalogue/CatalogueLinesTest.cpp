/*
 * Checks the text line that stands for one article in the catalogue's lists, and the functions
 * that write, find and replace such lines. The tests set the global M1 (money format, code column
 * width, the article in PluRec, the list on show) before the calls that read it. Format_PluLine
 * turns the article into a line, the update functions put that line into a category list or the
 * news list, and the code at its end leads back to the article's record. Tests that work on lists
 * call build first, because it fills them.
 */
#include <QLabel>

#include "catalogue/CatalogueLines.h"
#include "core/Module1State.h"
#include "core/PluListFields.h"
#include "support/CatalogueFixture.h"

using CatalogueFixture::Article;
using CatalogueFixture::Line;
using CatalogueFixture::Marked;

namespace {

// The place here gives the list number: AB lines are read from lines(1), while list 2, for BE,
// stays empty in these tests.
const QStringList kCategories = {"AB,ALMACEN", "BE,BEBIDAS"};

}  // namespace

TEST_F(CatalogueTest, ArticleLineColumns) {
  struct Case {
    const char* name;
    QString money;
    float price;
    int64_t code;
    int16_t format;
    bool mark;
    int64_t group;
    QString tail;  // columns 37 to 61
  };
  // The tail is 25 columns: a bar, 8 of price, the mark, a bar, the group sign and 13 of code,
  // which with the 36 before it makes 61. The sign compares group with code: equal gives "+", as
  // for 7790001234567 in its own group, a different group gives "-", as for 1234, and group 0
  // leaves a blank. Format 9 puts "!" in the first price column.
  const Case cases[] = {
      {"marked, 13 digits", "0.00", 1.5f, 7790001234567, 0, true, 0, "|    1.50*| 7790001234567"},
      {"price 0", "0.00", 0, 7790001234567, 0, false, 0, "|    0.00 | 7790001234567"},
      {"no decimals", "0.", 5, 7790001234567, 0, false, 0, "|      5. | 7790001234567"},
      {"price too wide loses its cents by rounding", "0.00", 12345.67f, 7790001234567, 0, false, 0, "|   12346 | 7790001234567"},
      {"short code", "0.00", 2, 1234, 0, false, 0, "|    2.00 |          1234"},
      {"group leader on offer", "0.00", 5.25f, 7790001234567, 9, true, 7790001234567, "|!   5.25*|+7790001234567"},
      {"group member", "0.00", 5.25f, 1234, 0, false, 7790001234567, "|    5.25 |-         1234"},
  };
  for (const Case& c : cases) {
    M1.MoneyFormat = c.money;
    M1.PluRec = Article(c.code, "GAL", "GALLETITAS DE AGUA CRIOLL", c.price);
    M1.PluRec.Formato = c.format;
    M1.PluRec.PrecioModif = c.mark;
    M1.PluRec.Grupo = ArticleFixture::Code(c.group);
    const QString line = MODULE1::Format_PluLine();
    EXPECT_EQ(line.size(), 61) << c.name;
    EXPECT_EQ(line.left(36), "GAL | GALLETITAS DE AGUA CRIOLL     ") << c.name;
    EXPECT_EQ(line.mid(36), c.tail) << c.name;
    EXPECT_EQ(main->ItemListaPrec(), line) << c.name;
    // A 13-digit code is below 2^53, so the double holds it exactly and the comparison needs no
    // tolerance.
    EXPECT_EQ(MODULE1::CodeOfLine(line), double(c.code)) << c.name;
  }
}

// The catalogue load makes each line from the record's bytes: the same line as from the
// article read whole, for any description, price, code and code column width.
TEST_F(CatalogueTest, ALineFromTheRecordIsTheLineOfTheArticleReadWhole) {
  M1.MoneyFormat = "0.00";
  // The description mixes characters outside Latin-1, a control character, quotes and the column
  // bar itself, where a line made straight from bytes could differ from one made from decoded
  // text.
  PluRecord fractional = Article(0, "ZZ9", QString::fromUtf8("€ ÑANDÚ Œ…\u0081 \"x\"|"), -3.5f);
  fractional.Codigo = Vb::Currency::fromRaw(12345678);  // 1234.5678
  // A group equal to the code makes this article a leader, fraction included, hence the "+" in the
  // last check.
  fractional.Grupo = fractional.Codigo;
  PluRecord negative = Article(-42, "ab", "", 123456.78f);
  negative.PrecioModif = true;
  negative.Formato = 9;
  const PluRecord articles[] = {Article(7790001234567, "GAL", "GALLETITAS DE AGUA CRIOLL", 1.5f), fractional,
                                negative, Article(1, "A", "UNA LETRA", 0.00005f)};
  // Width 4 is narrower than the 13-digit code, and 0 and -1 leave no column; both ways of making
  // the line must still agree.
  for (const int width : {13, 20, 4, 0, -1}) {
    M1.CodeColWidth = int16_t(width);
    for (const PluRecord& article : articles) {
      M1.PluRec = article;
      const QString whole = MODULE1::Format_PluLine();
      const QByteArray record = article.ToBytes();
      EXPECT_EQ(MODULE1::Format_PluLine(PluListFields::Read(record.constData())), whole) << width;
    }
  }
  // The loop leaves the width at -1, so 13 is set again before the comparison with fixed text:
  // 1234.5678 takes 9 columns and gets 4 blanks.
  M1.CodeColWidth = 13;
  M1.PluRec = fractional;
  EXPECT_EQ(MODULE1::Format_PluLine().mid(36), "|   -3.50 |+    1234.5678");
}

TEST_F(CatalogueTest, CodeOfTheShownListsLines) {
  build(kCategories, {Article(12, "ABA", "ARROZ"), Article(7790001234567, "ABF", "FIDEOS")});
  M1.ShownList = 1;
  EXPECT_EQ(MODULE1::LineCode(), 0);  // no line selected
  // An index passed in reads that line whatever the selection.
  EXPECT_EQ(MODULE1::LineCode(1), 7790001234567.0);
  busq().ListAt(1)->SetListIndex(0);
  EXPECT_EQ(MODULE1::LineCode(), 12);
  M1.ShownList = 2;  // an empty list
  EXPECT_EQ(MODULE1::LineCode(), 0);
  EXPECT_EQ(MODULE1::CodeOfLine("no code here"), 0);
}

TEST_F(CatalogueTest, CategoryLineFollowsTheArticle) {
  build(kCategories, {Article(12, "ABA", "ARROZ"), Article(13, "ABF", "FIDEOS")});
  M1.PluRec = Article(13, "ABF", "FIDEOS", 9.5f);
  MODULE1::Update_RubroLine(MODULE1::Format_PluLine());
  EXPECT_EQ(lines(1), (QStringList{Line("ABA", "ARROZ", "1.00", "12"), Line("ABF", "FIDEOS", "9.50", "13")}));

  // An article of no list, and an article with no line, add nothing.
  for (const PluRecord& rec : {ArticleFixture::Deleted(), Article(99, "ABZ", "ZAPALLO")}) {
    M1.PluRec = rec;
    MODULE1::Update_RubroLine(MODULE1::Format_PluLine());
  }
  EXPECT_EQ(lines(1).size(), 2);
}

TEST_F(CatalogueTest, NewsListFollowsTheMark) {
  build(kCategories, {Marked(Article(12, "ABA", "ARROZ")), Article(13, "ABF", "FIDEOS")});
  const int news = M1.RubroCount + 1;
  // A text that no count produces, so each step shows whether the label was rewritten: it is when
  // a line is added or removed, not when one is replaced.
  busq().LblQty->setText("unchanged");
  struct Step {
    PluRecord rec;
    QStringList news;
    QString qty;
  };
  // Each step starts from the list the step before it left, so their order matters. The second
  // figure of the label stays 2 while the first follows the news lines, from 2 down to 1.
  const Step steps[] = {
      {Marked(Article(12, "ABA", "ARROZ", 3)), {Line("ABA", "ARROZ", "3.00", "12", true)}, "unchanged"},
      {Article(13, "ABF", "FIDEOS"), {Line("ABA", "ARROZ", "3.00", "12", true)}, "unchanged"},
      {Marked(Article(13, "ABF", "FIDEOS")),
       {Line("ABA", "ARROZ", "3.00", "12", true), Line("ABF", "FIDEOS", "1.00", "13", true)}, "2/2"},
      {Article(12, "ABA", "ARROZ"), {Line("ABF", "FIDEOS", "1.00", "13", true)}, "1/2"},
  };
  for (const Step& step : steps) {
    M1.PluRec = step.rec;
    MODULE1::Sync_MarkedLine(MODULE1::Format_PluLine());
    EXPECT_EQ(lines(news), step.news);
    EXPECT_EQ(busq().LblQty->text(), step.qty);
  }
}

TEST_F(CatalogueTest, NewsLineAfterAnEditFromAnotherList) {
  build(kCategories, {Marked(Article(12, "ABA", "ARROZ")), Article(13, "ABF", "FIDEOS")});
  const int news = M1.RubroCount + 1;
  M1.ShownList = 1;
  busq().ListAt(1)->SetListIndex(0);  // ARROZ
  M1.PluRec = Marked(Article(12, "ABA", "ARROZ", 4));
  MODULE1::Update_MarkedLine(MODULE1::Format_PluLine(), false);
  EXPECT_EQ(lines(news), QStringList{Line("ABA", "ARROZ", "4.00", "12", true)});

  busq().ListAt(1)->SetListIndex(1);  // FIDEOS, which has no news line
  M1.PluRec = Marked(Article(13, "ABF", "FIDEOS"));
  MODULE1::Update_MarkedLine(MODULE1::Format_PluLine(), false);
  EXPECT_EQ(lines(news).size(), 1);
  // With false a missing line stays missing; with true it is added, but made from M1.PluRec, so
  // the text passed here must not turn up.
  MODULE1::Update_MarkedLine(QStringLiteral("ignored when added"), true);
  EXPECT_EQ(lines(news).value(1), Line("ABF", "FIDEOS", "1.00", "13", true));
  EXPECT_EQ(busq().LblQty->text(), "2/2");

  // Nothing while the news list itself is on show, or for an unmarked article.
  M1.ShownList = int16_t(news);
  busq().ListAt(int16_t(news))->SetListIndex(0);
  MODULE1::Update_MarkedLine(Line("ABA", "ARROZ", "7.00", "12", true), true);
  M1.ShownList = 1;
  busq().ListAt(1)->SetListIndex(0);
  M1.PluRec = Article(12, "ABA", "ARROZ", 8);
  MODULE1::Update_MarkedLine(Line("ABA", "ARROZ", "8.00", "12"), true);
  // Still 4.00: neither the 7.00 nor the 8.00 line got in.
  EXPECT_EQ(lines(news).value(0), Line("ABA", "ARROZ", "4.00", "12", true));
}

TEST_F(CatalogueTest, SearchFilesNumberedInTurn) {
  build(kCategories, {Article(12, "ABA", "ARROZ"), Article(7790001234567, "ABF", "FIDEOS")});
  const int16_t found = M1.RubroCount + 2;
  M1.ShownList = found;
  MODULE1::Save_SearchList();
  // An empty list still uses up number 1, so the next save goes to 2.search.
  EXPECT_EQ(ArticleFixture::FileBytes("1.search"), QByteArray(" 0 \r\n"));

  busq().ListAt(found)->AddItem(Line("ABF", "FIDEOS", "1.00", "7790001234567"));
  busq().ListAt(found)->AddItem(Line("ABA", "ARROZ", "1.00", "12"));
  MODULE1::Save_SearchList();
  // FIDEOS was added first, yet code 12 is written first: the list keeps its lines sorted and the
  // file follows the list.
  EXPECT_EQ(ArticleFixture::FileBytes("2.search"), QByteArray(" 2 \r\n 12 \r\n 7790001234567 \r\n"));
  EXPECT_EQ(M1.SearchFileNo, 2);
}

TEST_F(CatalogueTest, RefreshRewritesLinesFromTheirRecords) {
  build(kCategories, {Article(12, "ABA", "ARROZ", 2), Article(13, "ABF", "FIDEOS")});
  const int16_t found = M1.RubroCount + 2;
  CatalogueList& list = *busq().ListAt(found);
  list.AddItem(Line("ABA", "ARROZ VIEJO", "1.00", "12"));
  list.AddItem(Line("ABB", "BORRADO", "1.00", "555"));  // no longer in the code index
  // The guide letters come from the record too, so ABC turns into ABF.
  list.AddItem(Line("ABC", "CAMBIADO", "1.00", "13"));
  busq().RefreshList(found);
  EXPECT_EQ(lines(found), (QStringList{Line("ABA", "ARROZ", "2.00", "12"), Line("ABB", "BORRADO", "1.00", "555"),
                                       Line("ABF", "FIDEOS", "1.00", "13")}));
}
