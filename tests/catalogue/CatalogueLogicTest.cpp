// The catalogue's plain rules, without a window: history entries, short codes, the
// search dialog's conditions and the info strip's figures.
#include <gtest/gtest.h>

#include "catalogue/HistoryEntry.h"
#include "catalogue/InfoStrip.h"
#include "catalogue/SearchCriteria.h"
#include "catalogue/ShortCode.h"
#include "core/CodeIndex.h"
#include "core/VbDate.h"
#include "support/ArticleFixture.h"

using ArticleFixture::Article;

// Four numbers of five columns each (list, selected line, top line, search file) and two letters
// make the 22 columns. The first case reads 00012, 01150, 01140, 00000, AB.
TEST(HistoryEntryTest, TwentyTwoColumns) {
  const struct {
    HistoryEntry entry;
    QString text;
  } cases[] = {
      {{12, 1150, 1140, 0, "AB"}, "00012011500114000000AB"},
      {{0, 3, 0, 0, "  "}, "00000000030000000000  "},    // the category index
      {{5, 0, 0, 3, "ZZ"}, "00005000000000000003ZZ"},    // a search file
      {{5, -1, 0, 4, "ZZ"}, "00005-0001000000000" "4ZZ"},  // no line selected: the columns stay
  };
  for (const auto& c : cases) {
    const QString text = c.entry.Encode();
    EXPECT_EQ(text, c.text);
    // Decode has no separators to go by, so the fixed length is what lets it find each part; a
    // minus sign therefore takes one of the five columns, as in -0001.
    EXPECT_EQ(text.size(), 22);
    const HistoryEntry back = HistoryEntry::Decode(text);
    EXPECT_EQ(back.list, c.entry.list);
    EXPECT_EQ(back.selected, c.entry.selected);
    EXPECT_EQ(back.top, c.entry.top);
    EXPECT_EQ(back.searchFile, c.entry.searchFile);
    // Two blanks must come back as two blanks, not as an empty text.
    EXPECT_EQ(back.letters, c.entry.letters);
  }
}

// A key has four characters: shorter entries are filled with zeros on the left, longer ones lose
// their first digits, and text that is no number gives no key.
TEST(ShortCodeTest, KeysOfEntries) {
  EXPECT_EQ(ShortCode::KeyOf("12"), "0012");
  EXPECT_EQ(ShortCode::KeyOf("123456"), "3456");  // the last four digits
  EXPECT_EQ(ShortCode::KeyOf("12.5"), "12.5");    // a number, but no code ends so
  EXPECT_EQ(ShortCode::KeyOf(""), std::nullopt);
  EXPECT_EQ(ShortCode::KeyOf("1A"), std::nullopt);
  EXPECT_EQ(ShortCode::SettingKey(25), "0025");
}

TEST(ShortCodeTest, CodesEndingInTheKey) {
  QString index;
  // 1200 is padded to 0000000001200, which contains 0012 but does not end in it, so it must stay
  // out of the result. The codes found come back in index order.
  for (const char* code : {"12", "7790001230012", "1200", "-1", "5", "30012"})
    index += MODULE1::CodeIndexEntry(QString::fromLatin1(code));
  EXPECT_EQ(ShortCode::CodesEndingIn(index, "0012"),
            (QStringList{"0000000000012", "7790001230012", "0000000030012"}));
  EXPECT_EQ(ShortCode::CodesEndingIn(index, "00-1"), QStringList());  // a deleted record
  EXPECT_EQ(ShortCode::CodesEndingIn(index, "12.5"), QStringList());
}

namespace {

// The operator is looked up by its caption; one that is not in NumberOperators would give -1, so
// the spelling must match that list.
SearchCriteria numberSearch(SearchCriteria::NumberField field, const char* op, double number) {
  SearchCriteria c;
  c.page = SearchCriteria::Page::Number;
  c.field = field;
  c.op = int(SearchCriteria::NumberOperators().indexOf(QString::fromLatin1(op)));
  c.number = number;
  return c;
}

// The page is left at its default, so these tests also rely on the text page being that default.
SearchCriteria textSearch(SearchCriteria::TextField field, const QString& text) {
  SearchCriteria c;
  c.field = field;
  c.text = text;
  return c;
}

}  // namespace

TEST(SearchCriteriaTest, TextAtAnyPositionWithWildcards) {
  PluRecord rec = Article(1, "AGUA MINERAL");
  rec.DescCorta = QStringLiteral("Agua sin gas");
  rec.Proveedor = QStringLiteral("DOZOR");
  // The blanks typed around the text are dropped, since nothing precedes "Agua" in the field; "?"
  // stands for one character and case does not count.
  EXPECT_TRUE(textSearch(SearchCriteria::ShortDesc, " a?ua ").Matches(rec));
  EXPECT_TRUE(textSearch(SearchCriteria::LongDesc, "mineral").Matches(rec));
  EXPECT_TRUE(textSearch(SearchCriteria::LongDesc, "").Matches(rec));  // "**" lists every article
  EXPECT_TRUE(textSearch(SearchCriteria::Supplier, "doz").Matches(rec));
  // Only the chosen field is searched: both descriptions contain "agua", the supplier does not.
  EXPECT_FALSE(textSearch(SearchCriteria::Supplier, "agua").Matches(rec));
  EXPECT_TRUE(textSearch(SearchCriteria::ShortDesc, "gas?").Matches(rec));  // the padding blanks count
  // Case is ignored but accents are not.
  EXPECT_FALSE(textSearch(SearchCriteria::LongDesc, "MINERÁL").Matches(rec));
}

TEST(SearchCriteriaTest, NumbersAtTheFieldsOwnPrecision) {
  PluRecord rec = Article(7790001001234, "QUESO", 12.35f);
  rec.Costo = 0.1f;
  rec.Stock = 3;
  rec.Dpto = 4;
  // As a double, 12.35f is about 12.3500004, so a plain comparison with 12.35 would fail "Igual"
  // and pass "Mayor". The same goes for 0.1f. The cases hold only if both sides are compared at
  // the field's precision.
  const struct {
    SearchCriteria criteria;
    bool matches;
  } cases[] = {
      {numberSearch(SearchCriteria::Precio, "Igual", 12.35), true},
      {numberSearch(SearchCriteria::Precio, "Mayor", 12.35), false},
      {numberSearch(SearchCriteria::Precio, "Menor", 12.35), false},
      {numberSearch(SearchCriteria::Precio, "Menor", 12.36), true},
      {numberSearch(SearchCriteria::Costo, "Igual", 0.1), true},
      {numberSearch(SearchCriteria::Stock, "Mayor", 2), true},
      {numberSearch(SearchCriteria::Dpto, "Igual", 4), true},
      {numberSearch(SearchCriteria::Codigo, "Igual", 7790001001234), true},
      {numberSearch(SearchCriteria::ShortCode, "Igual", 1234), true},
      {numberSearch(SearchCriteria::ShortCode, "Mayor", 1234), false},
      {numberSearch(SearchCriteria::CodigoMaster, "Menor", 500), true},  // 0 for a plain article
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.criteria.Matches(rec), c.matches)
        << SearchCriteria::NumberFields()[c.criteria.field].toStdString() << " " << c.criteria.op << " "
        << c.criteria.number;
}

// The number 5 is found as 005 in digits 8 to 10 of 1234567005123. "Mayor" 5 would be false for 5
// if the operator counted, yet it matches; the number and the supplier must both fit.
TEST(SearchCriteriaTest, DorizoredaCodesIgnoreTheOperator) {
  PluRecord rec = Article(1234567005123, "YOGUR");
  rec.Proveedor = QStringLiteral("dorizoreda");
  EXPECT_TRUE(numberSearch(SearchCriteria::Dorizoreda, "Mayor", 5).Matches(rec));
  EXPECT_FALSE(numberSearch(SearchCriteria::Dorizoreda, "Igual", 6).Matches(rec));
  rec.Proveedor = QStringLiteral("DOZOR");
  EXPECT_FALSE(numberSearch(SearchCriteria::Dorizoreda, "Igual", 5).Matches(rec));
}

// On a slave code record the number alone decides for these fields: "Menor" 500 takes a record
// whose master is 500, and "Mayor" 1234 one whose code ends in 1234, although the same short code
// search fails on an article. A price search does not match such a record.
TEST(SearchCriteriaTest, SlaveCodeRecords) {
  const PluRecord slave = ArticleFixture::SlaveCode(7790001001234, 500, 6);
  EXPECT_TRUE(numberSearch(SearchCriteria::CodigoMaster, "Menor", 500).MatchesSlaveCode(slave));
  EXPECT_FALSE(numberSearch(SearchCriteria::CodigoMaster, "Igual", 499).MatchesSlaveCode(slave));
  EXPECT_TRUE(numberSearch(SearchCriteria::ShortCode, "Mayor", 1234).MatchesSlaveCode(slave));
  EXPECT_FALSE(numberSearch(SearchCriteria::Precio, "Igual", 0).MatchesSlaveCode(slave));
}

TEST(SearchCriteriaTest, DatesByTheDay) {
  PluRecord rec = Article(1, "PAN");
  // The time is the fraction of the day, about 0.77 for 18:30, so equality with a plain date needs
  // that fraction left out.
  rec.FechaPrecio = Vb::ToOADate(QDateTime(QDate(2026, 12, 12), QTime(18, 30)));
  SearchCriteria c;
  c.page = SearchCriteria::Page::Date;
  c.field = SearchCriteria::PriceDate;
  c.date = QDate(2026, 12, 12);
  const struct {
    int field;
    const char* op;
    bool matches;
  } cases[] = {
      {SearchCriteria::PriceDate, "Igual", true},          // at any hour of the day
      {SearchCriteria::PriceDate, "Anterior", false},
      {SearchCriteria::CreationDate, "Anterior", true},    // the zero date is before any day
      {SearchCriteria::SlaveReadDate, "Anterior", false},  // slave code records only
  };
  // The date stays the same through the cases; only field and operator change.
  for (const auto& e : cases) {
    c.field = e.field;
    c.op = int(SearchCriteria::DateOperators().indexOf(QString::fromLatin1(e.op)));
    EXPECT_EQ(c.Matches(rec), e.matches) << e.field << " " << e.op;
  }
  PluRecord slave = ArticleFixture::SlaveCode(2, 1, 1);
  slave.FechaLectura = rec.FechaPrecio;
  c.field = SearchCriteria::SlaveReadDate;
  c.op = 1;
  EXPECT_TRUE(c.MatchesSlaveCode(slave));
}

TEST(SearchCriteriaTest, SecondPriceAndOffers) {
  PluRecord none = Article(1, "SIN PRECIO 2", 5);
  PluRecord lower = Article(2, "MAS BARATO", 5);
  lower.Precio2 = 4;
  // The second price is compared with the first. An article without one has 0, which is below 5,
  // so "Menor" lists it as well.
  SearchCriteria c;
  c.page = SearchCriteria::Page::Price2;
  c.op = 0;  // "Menor"
  EXPECT_TRUE(c.Matches(none));
  EXPECT_TRUE(c.Matches(lower));
  c.op = 3;  // "Diferente"
  EXPECT_TRUE(c.Matches(lower));
  c.op = 2;  // "Igual"
  EXPECT_FALSE(c.Matches(lower));
  // The operator is still "Igual" from the check above; on this page the offer format picks the
  // article.
  c.page = SearchCriteria::Page::Offers;
  c.offerFormat = 9;
  lower.Formato = 9;
  EXPECT_TRUE(c.Matches(lower));
  EXPECT_FALSE(c.Matches(none));
}

// With a 10 percent discount the cost 12.10 becomes 10.89. Times 12 that is 130.68, and divided by
// the 1.21 factor 108.00.
TEST(InfoStripTest, FiguresOfAnArticle) {
  PluRecord rec = Article(7790001001234, "ACEITE", 10);
  rec.FechaPrecio = Vb::ToOADate(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
  rec.Costo = 12.10f;
  rec.Formato = 3;
  rec.Descuento = 10;
  rec.UnidPack = 1;
  rec.UnidBulto = 12;
  rec.Alias = ArticleFixture::Code(123);
  InfoStrip strip = InfoStrip::Of(rec, "0.00", 1.21);
  EXPECT_EQ(strip.fecha, "04/03/2026");
  EXPECT_EQ(strip.costo, (std::array<QString, 5>{"12.10", "10.00", "10.00", "3", "10"}));
  EXPECT_EQ(strip.barcode, "7790001001234");
  // The bulk of 12 at the net cost 10.89, and its value without VAT.
  EXPECT_EQ(strip.small, (std::array<QString, 4>{"108.00", "130.68", "123", "x12"}));
  EXPECT_EQ(strip.aliasTag, "123");

  // A pack above 1 takes precedence over the bulk of 12: 10.89 / 6 is 1.815, shown as 1.82, and
  // without VAT 1.50. The long alias does not appear in the strip itself, which shows "Click", but
  // aliasTag keeps it whole.
  rec.UnidPack = 6;
  rec.Precio2 = 9.5f;
  rec.Alias = ArticleFixture::Code(1234567);
  strip = InfoStrip::Of(rec, "0.00", 1.21);
  EXPECT_EQ(strip.costo[2], "9.50");
  EXPECT_EQ(strip.small, (std::array<QString, 4>{"1.50", "1.82", "Click", "x6"}));  // the unit cost
  EXPECT_EQ(strip.aliasTag, "1234567");

  // Pack and bulk of one unit leave nothing to work out, and alias 0 means none, so all four small
  // figures are empty.
  rec.UnidPack = 1;
  rec.UnidBulto = 0;  // counts as 1
  rec.Alias = ArticleFixture::Code(0);
  strip = InfoStrip::Of(rec, "0.00", 1.21);
  EXPECT_EQ(strip.small, (std::array<QString, 4>{}));
}
