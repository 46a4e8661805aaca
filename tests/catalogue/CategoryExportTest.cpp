// The category export's layouts, format files, rounding and texts, without a window.
#include <gtest/gtest.h>

#include "catalogue/CategoryExport.h"
#include "catalogue/ExportLayout.h"
#include "core/Module1State.h"
#include "core/VbDate.h"
#include "support/ArticleFixture.h"
#include "support/CatalogueFixture.h"

using ExportLayout::Entry;
using ExportLayout::Layout;

namespace {

const QString kPrice = "Precio al Público";
const QString kLong = "Descripción Larga";
// With no categories to match, a "Rubro" cell comes out blank. The spelled-out list type avoids an
// ambiguous empty brace.
const CategoryExport::CategoryNames kNoCategories(QList<QPair<QString, QString>>{});

// Splitting text that ends in CR LF leaves one empty piece at the end. It is checked and removed
// here, so the size of the result is the true number of lines.
QStringList linesOf(const QByteArray& bytes) {
  QStringList lines = QString::fromLatin1(bytes).split("\r\n");
  EXPECT_EQ(lines.takeLast(), "") << "every line ends in CR LF";
  return lines;
}

class ExportTextTest : public VendalTest {
 protected:
  void SetUp() override {
    // Prices in these tests get two decimals, and the cost without tax is the cost divided by
    // 1.21. Both are shared state, so they are set again before each test.
    M1.MoneyFormat = "0.00";
    M1.VatFactor = 1.21;
  }
  static Layout layoutOf(ExportLayout::Style style, const QList<Entry>& entries, bool titles = false) {
    Layout layout;
    layout.style = style;
    layout.entries = entries;
    layout.titles = titles;
    return layout;
  }
  // Uses the field's own name as its column title.
  static Entry field(const QString& name) { return {name, name}; }
};

}  // namespace

// The file has 23 fixed lines plus two for each entry: kind, count, titles flag, 15 factors and 5
// closing settings. Three entries give 23 + 6 = 29.
TEST(ExportFormatFile, ThreeEntriesWriteTwentyNineLinesThatReadBackWhole) {
  Layout layout;
  layout.kind = ExportLayout::Spreadsheet;
  layout.entries = {{"Rubro", "Categoría"}, {kPrice, "Precio"}, {ExportLayout::kFreeColumn, "Con 10%"}};
  layout.titles = true;
  layout.factors[2] = "1.1";
  // Position 14 is the last one stored, as the factors run from 0 to 14.
  layout.factors[14] = "0.5";
  layout.factors[20] = "7";  // past the stored positions: never kept
  layout.sourceFactor = 1;
  layout.rounding = ExportLayout::FiveAndNine;
  layout.widthIndex = 3;
  layout.style = ExportLayout::Tab;
  layout.dots = true;
  const QStringList lines = linesOf(ExportLayout::FormatFileBytes(layout));
  ASSERT_EQ(lines.size(), 29);
  // Numbers and flags are written with a blank on either side, while names, titles and factors are
  // written bare. Each entry takes two lines, first the field and then its title.
  EXPECT_EQ(lines.mid(0, 8), QStringList({" 2 ", " 3 ", "Rubro", "Categoría", kPrice, "Precio", "Campo Libre", "Con 10%"}));
  EXPECT_EQ(lines[8], " 1 ");
  EXPECT_EQ(lines[11], "1.1");
  EXPECT_EQ(lines[23], "0.5");
  // The closing settings in order: source factor, rounding, width index, style and dots.
  EXPECT_EQ(lines.mid(24), QStringList({" 1 ", " 3 ", " 3 ", " 2 ", " 1 "}));

  const std::optional<Layout> read = ExportLayout::ReadFormatFile(ExportLayout::FormatFileBytes(layout));
  ASSERT_TRUE(read.has_value());
  Layout expected = layout;
  // The factor set at position 20 is not in the file, so reading gives back the default "1" there.
  // Everything else must compare equal.
  expected.factors[20] = "1";
  EXPECT_EQ(*read, expected);
}

TEST(ExportFormatFile, TheDefaultsKeepTheirTwoEntriesAndTheWidthTen) {
  const Layout layout;
  EXPECT_EQ(layout.priceWidth(), 10);
  EXPECT_EQ(layout.entries, QList<Entry>({{kLong, kLong}, {kPrice, kPrice}}));
  // Two entries: 23 + 4 = 27 lines.
  EXPECT_EQ(linesOf(ExportLayout::FormatFileBytes(layout)).size(), 27);
  EXPECT_EQ(ExportLayout::Fields().size(), 28);
}

TEST(ExportFormatFile, NumbersAreReadLeniently) {
  QByteArray bytes = ExportLayout::FormatFileBytes(Layout());
  // The new line has no blanks around its number and has a fraction, and it is still accepted.
  bytes.replace("\r\n 5 \r\n", "\r\n4.6\r\n");  // the width index rounds to 5
  const std::optional<Layout> read = ExportLayout::ReadFormatFile(bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->widthIndex, 5);
  // Factors are brought to a plain form: leading blanks and closing zeros go, and an empty text
  // becomes "0".
  EXPECT_EQ(ExportLayout::FactorText("  1.50"), "1.5");
  EXPECT_EQ(ExportLayout::FactorText(""), "0");
}

TEST(ExportFormatFile, AShortOrOutOfRangeFileIsRefused) {
  const QStringList good = linesOf(ExportLayout::FormatFileBytes(Layout()));
  const auto withLine = [&good](int index, const QString& text) {
    QStringList lines = good;
    lines[index] = text;
    return (lines.join("\r\n") + "\r\n").toLatin1();
  };
  // One line short of the 27 that two entries need.
  EXPECT_FALSE(ExportLayout::ReadFormatFile((good.mid(0, 26).join("\r\n") + "\r\n").toLatin1())) << "ends early";
  EXPECT_FALSE(ExportLayout::ReadFormatFile("")) << "empty";
  EXPECT_FALSE(ExportLayout::ReadFormatFile(withLine(0, " 4 "))) << "kind";
  EXPECT_FALSE(ExportLayout::ReadFormatFile(withLine(1, " 51 "))) << "too many entries";
  // Twenty is an allowed count, but it calls for 63 lines and the file has 27.
  EXPECT_FALSE(ExportLayout::ReadFormatFile(withLine(1, " 20 "))) << "fewer lines than entries";
  EXPECT_FALSE(ExportLayout::ReadFormatFile(withLine(6, "si"))) << "titles flag";
  EXPECT_FALSE(ExportLayout::ReadFormatFile(withLine(23, " 4 "))) << "rounding";
  EXPECT_FALSE(ExportLayout::ReadFormatFile(withLine(24, " 8 "))) << "width";
  EXPECT_FALSE(ExportLayout::ReadFormatFile(withLine(25, " 3 "))) << "style";
  EXPECT_FALSE(ExportLayout::ReadFormatFile(withLine(26, " 2 "))) << "dots";
  // The control case: the same line with a valid flag is accepted, so the refusals do not come
  // from the way withLine rebuilds the file.
  EXPECT_TRUE(ExportLayout::ReadFormatFile(withLine(26, " 1 ")));
}

TEST_F(ExportTextTest, RoundPriceOnTheLastDigitOfTheMoneyText) {
  struct Case {
    int16_t rounding;
    double value;
    QString rounded;
  };
  // The value is first written with the money format and its last digit then decides. ToFive takes
  // 2 down to 0, 3 up to 5 and 8 up to the next ten. ToTen goes up from 5. FiveAndNine turns 0
  // into the 9 below (12.30 to 12.29), 1 into 5 and 6 into 9. Negative values round by their size,
  // so -12.33 becomes -12.35. An unknown rounding, here 4, gives an empty text.
  const QList<Case> cases = {
      {ExportLayout::NoRounding, 12.333, "12.33"},
      {ExportLayout::ToFive, 12.32, "12.30"},  {ExportLayout::ToFive, 12.33, "12.35"},
      {ExportLayout::ToFive, 12.38, "12.40"},  {ExportLayout::ToFive, -12.33, "-12.35"},
      {ExportLayout::ToFive, 0, "0.00"},       {ExportLayout::ToTen, 12.34, "12.30"},
      {ExportLayout::ToTen, 12.36, "12.40"},   {ExportLayout::ToTen, 12.35, "12.40"},
      {ExportLayout::ToTen, 3135809.15, "3135809.20"}, {ExportLayout::ToTen, 41307976.65, "41307976.70"},
      {ExportLayout::ToTen, -12.33, "-12.30"},
      {ExportLayout::FiveAndNine, 12.30, "12.29"}, {ExportLayout::FiveAndNine, 12.31, "12.35"},
      {ExportLayout::FiveAndNine, 12.36, "12.39"}, {4, 12.3, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CategoryExport::RoundPrice(c.value, c.rounding), c.rounded) << c.rounding << " " << c.value;
  M1.MoneyFormat = "0.";
  EXPECT_EQ(CategoryExport::RoundPrice(12, ExportLayout::ToFive), "12.") << "the point reads as the digit 0";
}

TEST_F(ExportTextTest, CommaStyleWithTitlesUnderTheListTitle) {
  const PluRecord water = CatalogueFixture::Article(101, "BEB", "AGUA MINERAL 2L", 0.9f);
  const QString text = CategoryExport::EditorText(layoutOf(ExportLayout::Comma, Layout::DefaultEntries(), true),
                                                  "BEBIDAS", {water}, kNoCategories)
                           .value();
  // The title line is 36 characters long with its closing comma, and the dashes are one fewer.
  const QString dashes(35, '-');
  // The title line keeps a comma after its last cell, but the article lines do not.
  EXPECT_EQ(text, "BEBIDAS\r\n" + dashes + "\r\nDescripción Larga,Precio al Público,\r\n" + dashes +
                      "\r\nAGUA MINERAL 2L,0.90\r\n");
}

TEST_F(ExportTextTest, FixedWidthCutsOrWidensThePriceToItsWidth) {
  const PluRecord rec = CatalogueFixture::Article(101, "BEB", "X", 1234.5f);
  Layout layout = layoutOf(ExportLayout::FixedWidth, {field(kPrice)});
  // Both widths used here equal the index plus five: index 1 gives 6 and index 5 gives 10.
  layout.widthIndex = 1;
  // "1234.50" has seven characters, so a width of 6 drops the last one. The blank after it is the
  // gap that follows each fixed-width cell.
  EXPECT_EQ(CategoryExport::EditorText(layout, "T", {rec}, kNoCategories), "T\r\n1234.5 \r\n");
  layout.widthIndex = 5;
  // A price shorter than its column is pushed to the right, here by three blanks.
  EXPECT_EQ(CategoryExport::EditorText(layout, "T", {rec}, kNoCategories), "T\r\n   1234.50 \r\n");
}

TEST_F(ExportTextTest, CellsOfTheFieldsInEachStyle) {
  PluRecord rec = CatalogueFixture::Article(7791234567014, "BEB", "GASEOSA COLA", 10);
  rec.DescCorta = QString("COLA 2L");
  rec.Proveedor = QString("DISTRIB SUR");
  rec.Dpto = 3;
  rec.Descuento = 5;
  rec.Stock = 12.5f;
  // 121 / 1.21 = 100.00, the expected cost without tax.
  rec.Costo = 121;
  rec.PrecioModif = true;
  rec.FechaPrecio = Vb::ToOADate(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
  // The category is found through the letters "BE", which begin the article's code "BEB".
  const CategoryExport::CategoryNames categories(QList<QPair<QString, QString>>{{"BE", "BEBIDAS"}});
  struct Case {
    QString field;
    QString delimited;
    QString fixed;
  };
  // Fixed-width texts are filled on the right, to 20 characters for the short description and
  // supplier and to 43 for the category. Amounts are filled on the left: 10 characters for the
  // cost, 9 for the discount with its sign and 8 for the stock. The department and the last three
  // digits keep their leading zeros, and the date loses its time.
  const QList<Case> cases = {
      {"Código alfabético", "BEB", "BEB"},
      {"Código numérico", "7791234567014", "7791234567014"},
      {"Departamento", "03", "03"},
      {"Descripción Corta", "COLA 2L", "COLA 2L             "},
      {"Descuento", "5.00%", "    5.00%"},
      {"Fecha ult. modif. de precio", "09-03-2026", "09-03-2026"},
      {"Precio de Costo sin Iva", "100.00", "    100.00"},
      {"Proveedor", "DISTRIB SUR", "DISTRIB SUR         "},
      {"Rubro", "BEBIDAS", "BEBIDAS" + QString(36, ' ')},
      {"Señal de precio modificado", "Si", "Si"},
      {"Stock en existencia", "12.5", "    12.5"},
      {"Ult. 3 digitos de Cód.", "014", "014"},
      {"Separador", "|", "|"},
  };
  // One field per layout means a single cell, so the tab style shows no tab at all while fixed
  // width still adds its closing blank.
  for (const Case& c : cases) {
    EXPECT_EQ(CategoryExport::EditorText(layoutOf(ExportLayout::Tab, {field(c.field)}), "T", {rec}, categories),
              "T\r\n" + c.delimited + "\r\n")
        << c.field.toStdString();
    EXPECT_EQ(CategoryExport::EditorText(layoutOf(ExportLayout::FixedWidth, {field(c.field)}), "T", {rec}, categories),
              "T\r\n" + c.fixed + " \r\n")
        << c.field.toStdString();
  }
}

TEST_F(ExportTextTest, DotsFillTheDescriptionAndSeparatorsJoinTheCells) {
  PluRecord rec = CatalogueFixture::Article(5, "BEB", "SODA", 2);
  rec.DescCorta = QString("SODA 2LTS");
  Layout layout = layoutOf(ExportLayout::FixedWidth, {field("Descripción Corta")});
  layout.dots = true;
  // The dots take the place of the filling blanks: 9 letters and 11 dots make up the 20
  // characters. The gap after the cell stays a blank.
  EXPECT_EQ(CategoryExport::EditorText(layout, "T", {rec}, kNoCategories), "T\r\nSODA 2LTS" + QString(11, '.') + " \r\n");
  layout = layoutOf(ExportLayout::Comma, {field(kLong), field("Separador"), field(kPrice)});
  EXPECT_EQ(CategoryExport::EditorText(layout, "T", {rec}, kNoCategories), "T\r\nSODA,|,2.00\r\n");
  layout.entries.removeLast();
  // A separator standing last gets no comma after it, just like any other last cell.
  EXPECT_EQ(CategoryExport::EditorText(layout, "T", {rec}, kNoCategories), "T\r\nSODA,|\r\n");
}

TEST_F(ExportTextTest, FixedWidthTitlesAreCutToTheirColumns) {
  const Layout layout = layoutOf(ExportLayout::FixedWidth,
                                 {field(kPrice), field("Departamento"), field("Formato de Impresión"), field("Separador")}, true);
  const QString text = CategoryExport::EditorText(layout, "T", {}, kNoCategories).value();
  // Each title is cut to its column and followed by a blank: 10 characters for the price, 2 for
  // the department, 1 for the format and 1 for the separator. That makes 18, and the dashes are
  // again one fewer.
  const QString titles = "Precio al  De F | ";
  EXPECT_EQ(text, "T\r\n" + QString(titles.size() - 1, '-') + "\r\n" + titles + "\r\n" +
                      QString(titles.size() - 1, '-') + "\r\n")
      << "an empty list still has its titles";
}

TEST_F(ExportTextTest, AFreeColumnMultipliesTheSourceStandingBeforeIt) {
  const PluRecord rec = CatalogueFixture::Article(5, "BEB", "SODA", 10);
  Layout layout = layoutOf(ExportLayout::Comma, {field(kPrice), {ExportLayout::kFreeColumn, "X"}});
  // Factors go by the position of the entry, so factor 1 belongs to the second column. 10 x 1.234
  // = 12.34, and ToFive makes it 12.35.
  layout.factors[1] = "1.234";
  layout.rounding = ExportLayout::ToFive;
  EXPECT_EQ(CategoryExport::EditorText(layout, "T", {rec}, kNoCategories), "T\r\n10.00,12.35\r\n");
  // Cells are worked out from left to right, so a free column standing first has no source value
  // yet and multiplies zero.
  layout.entries = {{ExportLayout::kFreeColumn, "X"}, field(kPrice)};  // before its source
  layout.factors[0] = "2";
  EXPECT_EQ(CategoryExport::EditorText(layout, "T", {rec}, kNoCategories), "T\r\n0.00,10.00\r\n");
  // A text source gives no number, so the free column shows 0.00. The category cell is empty
  // because no names were supplied.
  layout.entries = {field("Rubro"), {ExportLayout::kFreeColumn, "X"}};  // a text source
  layout.factors[1] = "2";
  EXPECT_EQ(CategoryExport::EditorText(layout, "T", {rec}, kNoCategories), "T\r\n,0.00\r\n");
}

TEST(ExportCategoryNames, MatchOnlyTheLettersThatBeginACategory) {
  // The first name contains "AB" and stands ahead of the real match, so a search through the whole
  // text would pick the wrong category for "AB1".
  const CategoryExport::CategoryNames names(QList<QPair<QString, QString>>{{"XX", "BEBIDAS AB, VARIAS"}, {"ab", "ALMACEN"}});
  // Names come back filled to 43 characters: 7 letters and 36 blanks. The match ignores case.
  EXPECT_EQ(names.Name("AB1"), "ALMACEN" + QString(36, ' '));
  EXPECT_EQ(names.Name("xx "), "BEBIDAS AB, VARIAS" + QString(25, ' '));
  EXPECT_EQ(names.Name("QQQ"), QString(43, ' ')) << "no category, no name";
}

TEST_F(ExportTextTest, SheetRowsUnderTheDatedLine) {
  PluRecord rec = CatalogueFixture::Article(101, "BEB", "AGUA MINERAL 2L", 1.5f);
  rec.Proveedor = QString("SUR");
  rec.Precio2 = 1.75f;
  const QList<Entry> entries = {field(kLong), field(kPrice), field("Proveedor"), field("Precio2")};
  const QString rows = CategoryExport::SheetRows(layoutOf(ExportLayout::FixedWidth, entries), {rec, rec},
                                                 kNoCategories, QDate(2026, 12, 13));
  // Cells are parted by tabs and rows end in a lone CR. The price is not widened here although the
  // style is FixedWidth, yet the supplier keeps its 20 characters.
  const QString row = "AGUA MINERAL 2L\t1.50\tSUR" + QString(17, ' ') + "\t1.75\r";
  EXPECT_EQ(rows, "Precios al 13/12/2026. Sujetos a variación.\t\r" + row + row);
  EXPECT_EQ(CategoryExport::SheetClipboard("BEBIDAS", rows), "BEBIDAS\r" + rows);
  // The file form adds one CR LF at the end and leaves the lone CRs inside as they are.
  EXPECT_EQ(CategoryExport::SheetFileBytes("a\r"), QByteArray("a\r\r\n"));
}

class ExportArticlesTest : public ArticleTest {};

TEST_F(ExportArticlesTest, ALineWhoseCodeIsNotFoundGivesNoArticle) {
  ArticleFixture::OpenPluFileWith({CatalogueFixture::Article(101, "BEB", "UNO"), CatalogueFixture::Article(103, "BEB", "TRES")});
  // The index is built from the same articles in the same order as the file, so its entries point
  // at the right records. Code 102 is in neither.
  M1.CodeIndex = ArticleFixture::IndexOf({CatalogueFixture::Article(101, "BEB", "UNO"),
                                          CatalogueFixture::Article(103, "BEB", "TRES")});
  M1.CodeColWidth = 13;
  const QList<PluRecord> read = CategoryExport::ArticlesOfLines(
      {CatalogueFixture::Line("BEB", "UNO", "1.00", "101"), CatalogueFixture::Line("BEB", "DOS", "1.00", "102"),
       CatalogueFixture::Line("BEB", "TRES", "1.00", "103")});
  // The missing code is left out and the rest keep their order, so the result can be shorter than
  // the list of lines.
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(Vb::Trim(read[0].DescLarga), "UNO");
  EXPECT_EQ(Vb::Trim(read[1].DescLarga), "TRES");
}
