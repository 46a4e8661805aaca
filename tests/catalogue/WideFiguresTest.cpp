// Today's amounts in the catalogue's fixed widths: the list line the window and the till
// show, the printed list, the category export. Each figure reads back as itself, carries
// the mark, or is refused by the field's name with nothing written; never another figure.
#include <QLabel>

#include "catalogue/CatalogueLines.h"
#include "catalogue/CatalogueList.h"
#include "catalogue/CategoryExport.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "support/CatalogueFixture.h"

namespace {

// Puts the same six prices through the list line, the info strip, the printed list and the export,
// and compares the output with the text expected for each price. In the two list tests an
// article's code links a line back to its Figure, so those checks do not rely on line order. The
// window tests build the article file from kFigures, while the export tests pass records straight
// to EditorText.
struct Figure {
  const char* name;
  float price;
  int64_t code;
  QString inLine;   // the seven columns of the list line, trimmed
  QString printed;  // the price a printed line shows
};

// In seven columns 12500.00 is one character too long and becomes 12500, 12500000 does not fit
// even without cents and becomes seven asterisks, and 125000.5 is shown as 125001. Codes must stay
// unique, since figureOfCode returns the first match.
const QList<Figure> kFigures = {
    {"12,500.00", 12500, 101, "12500", "12500.00"},
    {"125,000.00", 125000, 102, "125000", "125000.00"},
    {"1,250,000.00", 1250000, 103, "1250000", "1250000.00"},
    {"-125,000.00", -125000, 104, "-125000", "-125000.00"},
    {"12,500,000.00", 12500000, 105, "*******", "12500000.00"},
    {"125,000.50, shown", 125000.5f, 106, "125001", "125000.50"},
};

QList<PluRecord> articles() {
  QList<PluRecord> records;
  for (const Figure& f : kFigures)
    records << CatalogueFixture::Article(f.code, "ALM", QString("ARTICULO %1").arg(f.code), f.price);
  return records;
}

// Gives null for a code that belongs to no figure, so a code read from the wrong column stops the
// test at the ASSERT_NE that follows the call.
const Figure* figureOfCode(double code) {
  for (const Figure& f : kFigures)
    if (double(f.code) == code) return &f;
  return nullptr;
}

TEST_F(CatalogueTest, AListLineShowsEachPriceAsItselfOrTheMarkAndKeepsItsColumns) {
  M1.MoneyFormat = "0.00";
  build({"AL,ALMACEN"}, articles());
  const QStringList shown = lines(1);
  ASSERT_EQ(shown.size(), kFigures.size());
  for (const QString& line : shown) {
    const Figure* f = figureOfCode(MODULE1::CodeOfLine(line));
    ASSERT_NE(f, nullptr) << line.toStdString() << ": the code is still read from column 49";
    // Counting from 0, the price takes columns 38 to 44 between the bars at 36 and 46, and the
    // code takes the last 13, from 48 to 60.
    EXPECT_EQ(line.size(), 61) << f->name;
    EXPECT_EQ(line.mid(36, 1), "|") << f->name;
    EXPECT_EQ(line.mid(46, 1), "|") << f->name;
    EXPECT_EQ(Vb::Trim(line.mid(38, 7)), f->inLine) << f->name;
    // The till's short-code list shows the same line.
    QString code = QString::number(f->code);
    // Get_Plu has to come first, because ItemListaPrec takes no argument and shows the article
    // just looked up.
    ASSERT_TRUE(MODULE1::Get_Plu(code, false));
    EXPECT_EQ(main->ItemListaPrec(), line) << f->name;
  }
}

TEST_F(CatalogueTest, TheInfoStripShowsAWidePriceWholeAndAShortOneInItsDesignSize) {
  M1.MoneyFormat = "0.00";
  build({"AL,ALMACEN"}, articles());
  CatalogueList& list = *busq().ListAt(1);
  M1.ShownList = 1;
  QLabel& price = *busq().LBLcosto[2];
  const QFont design = price.font();
  const auto select = [&](int64_t code) {
    list.SetListIndex(MODULE1::FindCodeLine(list, double(code)));
    busq().List1_KeyUp(1, 40, 0);
  };
  // The wide price is selected first, so the check on 101 also shows that a font changed to fit it
  // is set back to the design one.
  select(105);
  EXPECT_EQ(price.text(), "12500000.00");
  EXPECT_LE(price.fontMetrics().horizontalAdvance(price.text()), price.contentsRect().width()) << "nothing cut";
  select(101);
  EXPECT_EQ(price.text(), "12500.00");
  EXPECT_EQ(price.font(), design);
}

class WideFiguresPrinted : public PrintedCatalogueTest {};

TEST_F(WideFiguresPrinted, ThePrintedCategoryListShowsEachPriceWholeFromTheRecord) {
  M1.MoneyFormat = "0.00";
  build({"AL,ALMACEN"}, articles());
  for (QChar c : QString("al")) {
    int16_t ascii = int16_t(c.unicode());
    busq().Form_KeyPress(ascii);
  }
  answerPrint("1");
  busq().mnurubro_Click(6);
  QStringList printed;
  // The first printed text is passed over, and the rest must be one line for each article.
  for (const PrintedText& t : paper.texts.mid(1)) printed << t.text;
  ASSERT_EQ(printed.size(), kFigures.size());
  for (const QString& line : printed) {
    const Figure* f = figureOfCode(Vb::Val(line.section(u'|', -1)));
    ASSERT_NE(f, nullptr) << line.toStdString();
    // The line grows by what the price needs beyond its seven columns.
    const qsizetype priceWidth = qMax<qsizetype>(7, f->printed.size());
    EXPECT_EQ(line.size(), 61 - 7 + priceWidth) << f->name;
    EXPECT_EQ(Vb::Trim(line.mid(38, priceWidth)), f->printed) << f->name;
    EXPECT_EQ(line.left(36), "ALM | " + QString("ARTICULO %1").arg(f->code).leftJustified(30)) << f->name;
  }
}

// ---- The category export at a chosen width -----------------------------------------------

ExportLayout::Layout priceColumn(int width) {
  ExportLayout::Layout layout;
  layout.style = ExportLayout::FixedWidth;
  layout.entries = {{"Precio al Público", "Precio"}};
  // Widths are counted from 5, so index 0 means 5 columns and index 5 means 10.
  layout.widthIndex = int16_t(width - 5);
  return layout;
}

TEST(WideFiguresExport, AFixedWidthPriceKeepsItsValueOrTheExportIsRefusedByTheFieldsName) {
  M1.MoneyFormat = "0.00";
  const CategoryExport::CategoryNames noCategories(QList<QPair<QString, QString>>{});
  struct Case {
    int width;
    QStringList cells;  // one a figure, in order; empty: the figure refuses the export
  };
  // An amount without cents may lose its .00 to fit: 12500000.00 needs 11 characters, so width 10
  // gets 12500000 behind two blanks. The cents of 125000.50 must stay, and even as 125000.5 it
  // needs eight characters, one more than width 7 has.
  const QList<Case> cases = {
      {5, {"12500", "", "", "", "", ""}},
      {7, {"  12500", " 125000", "1250000", "-125000", "", "125000.5"}},
      {10, {"  12500.00", " 125000.00", "1250000.00", "-125000.00", "  12500000", " 125000.50"}},
  };
  for (const Case& c : cases) {
    for (qsizetype i = 0; i < kFigures.size(); ++i) {
      const Figure& f = kFigures[i];
      const PluRecord rec = CatalogueFixture::Article(f.code, "ALM", "X", f.price);
      CategoryExport::TooWide tooWide;
      const std::optional<QString> text =
          CategoryExport::EditorText(priceColumn(c.width), "T", {rec}, noCategories, &tooWide);
      const QString expected = c.cells[i];
      // Reached by 125000.5 in width 7: a cell longer than its column stands for a refusal too,
      // and only the missing text is checked for it.
      if (expected.size() > c.width) {
        EXPECT_EQ(text, std::nullopt) << f.name << " in " << c.width << ": cents are never rounded in a file";
        continue;
      }
      if (expected.isEmpty()) {
        EXPECT_EQ(text, std::nullopt) << f.name << " in " << c.width;
        EXPECT_EQ(tooWide, (CategoryExport::TooWide{"Precio al Público", QString::number(f.code), f.printed, c.width}))
            << f.name;
        EXPECT_TRUE(tooWide.Message().contains("Precio al Público")) << f.name;
        continue;
      }
      ASSERT_TRUE(text.has_value()) << f.name << " in " << c.width;
      EXPECT_EQ(*text, "T\r\n" + expected + " \r\n") << f.name << " in " << c.width;
      EXPECT_EQ(Vb::Val(expected), double(f.price)) << f.name << ": the cell reads back as the figure";
    }
  }
}

TEST(WideFiguresExport, OneFigureThatDoesNotFitRefusesTheWholeListAndTheDelimitedStylesTakeEveryFigure) {
  M1.MoneyFormat = "0.00";
  const CategoryExport::CategoryNames noCategories(QList<QPair<QString, QString>>{});
  // The first price fits five columns as 12500 and the second needs seven, so the refusal must
  // name code 2 and give no text for the first article either.
  const QList<PluRecord> records = {CatalogueFixture::Article(1, "ALM", "X", 12500),
                                    CatalogueFixture::Article(2, "ALM", "Y", 1250000)};
  CategoryExport::TooWide tooWide;
  EXPECT_EQ(CategoryExport::EditorText(priceColumn(5), "T", records, noCategories, &tooWide), std::nullopt);
  EXPECT_EQ(tooWide.code, "2");
  ExportLayout::Layout comma = priceColumn(5);
  // The copied layout still asks for a width of 5, yet 12500.00 is expected in full, as the comma
  // style does not apply the width.
  comma.style = ExportLayout::Comma;
  EXPECT_EQ(CategoryExport::EditorText(comma, "T", records, noCategories), "T\r\n12500.00\r\n1250000.00\r\n");
}

}  // namespace
