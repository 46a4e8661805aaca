
/*
 * Checks the catalogue lists from their parts up to whole printed documents. The first tests call
 * the row and line builders directly and compare exact strings, widths included. The later ones
 * build a small shop, answer the print window and the category choice in advance, run a print
 * routine, and then read what the recording printer kept: texts with font and position, pictures,
 * ended and killed documents. Answers and expected prompts have to be set before the print routine
 * is called, because it asks for them while it runs.
 */
#include <QLineEdit>

#include "core/Module1State.h"
#include "core/VbError.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/RecordingPrinter.h"
#include "printing/CatalogueLists.h"
#include "printing/CatalogueRows.h"
#include "printing/FrmPrint.h"
#include "printing/SheetLines.h"
#include "support/CatalogueFixture.h"

using CatalogueRows::Row;

namespace {

// ---- Rows and sheet lines, without a printer ----------------------------------------------

TEST(CatalogueRowsTest, TheSelectionStringGivesTheListsInTheOrderChosen) {
  // The first field is a count and the list numbers follow it: "2,3,1," means two lists, 3 and
  // then 1. Reading stops at the count or at the last field, whichever comes first.
  EXPECT_EQ(CatalogueRows::SelectedLists("2,3,1,"), (QList<int16_t>{3, 1}));
  EXPECT_EQ(CatalogueRows::SelectedLists("1,4,7,"), (QList<int16_t>{4})) << "fields past the count";
  EXPECT_EQ(CatalogueRows::SelectedLists("3,4,"), (QList<int16_t>{4})) << "a count past the fields";
  EXPECT_TRUE(CatalogueRows::SelectedLists("0,").isEmpty());
}

TEST(CatalogueRowsTest, ARowCarriesItsKindWhateverItsText) {
  const QString offer = CatalogueFixture::Line("AB", "YERBA", "12.50", "7", false, u'!');
  const QString starred = CatalogueFixture::Line("AB", "*ESPECIAL", "3.00", "8");
  const QList<CatalogueRows::Source> categories = {{"ALMACEN", {offer, starred}}};
  const QList<Row> rows = CatalogueRows::PriceList(categories);
  ASSERT_EQ(rows.size(), 3);
  // The boolean, not the leading stars, marks a category row, so "*ESPECIAL" stays an article. A
  // category fills 38 characters (10 + 28 here) and stands in both text fields; an article name
  // fills 30.
  EXPECT_EQ(rows[0], (Row{"***ALMACEN" + QString(28, ' '), "***ALMACEN" + QString(28, ' '), true, {}}));
  // The flag keeps its place in front of the right-aligned price, which makes eight characters.
  // Without a flag, as in the next row, the price comes without padding.
  EXPECT_EQ(rows[1], (Row{"YERBA" + QString(25, ' '), "!  12.50", false, {}}));
  EXPECT_EQ(rows[2], (Row{"*ESPECIAL" + QString(21, ' '), "3.00", false, {}}));
  const QList<Row> sheet = CatalogueRows::Sheet(categories);
  // Sheet rows carry just the article code, since the sheets take everything else from the
  // article's record.
  EXPECT_EQ(sheet[2], (Row{{}, {}, false, "8"}));
  // A name of 40 characters is cut to 35, so that with its three stars the row keeps the 38
  // characters of a padded one.
  EXPECT_EQ(CatalogueRows::CategoryRow(QString(40, 'X')), "***" + QString(35, 'X'));
  // The offers list takes name and price trimmed and drops the flag.
  EXPECT_EQ(CatalogueRows::Offers({{}, {offer}}), (QList<Row>{{"YERBA", "12.50", false, {}}}));
}

// Sets the two settings the line builders read, and offers one article whose figures give easily
// checked costs: 121 with tax is 121 / 1.21 = 100 without it, and 121 / 12 = 10.08 a unit.
class SheetLinesTest : public VendalTest {
 protected:
  void SetUp() override {
    M1.MoneyFormat = "0.00";
    M1.VatFactor = 1.21;
  }
  static PluRecord article() {
    PluRecord rec;
    rec.Codigo = Vb::Currency::fromDouble(7790001);
    rec.DescLarga = QString("YERBA MATE 1KG");
    rec.Guia = QString("ALM");
    rec.Stock = 3;
    rec.StockMin = 5;
    rec.FechaStock = Vb::ToOADate(QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
    rec.UnidPack = 12;
    rec.Costo = 121;
    return rec;
  }
};

TEST_F(SheetLinesTest, TheCostsAndStockLineHasItsTenColumns) {
  const QString header = SheetLines::CostStockHeader();
  EXPECT_EQ(header, "Cód.de Barras|Descripción                   |P|Stk |SMín|Ult.Mod.|UpB|Cost/Un.|Cost/SIv|Cost/CIv");
  EXPECT_EQ(header.size(), 96);
  const QString line = SheetLines::CostStockLine(article());
  // Stock 3 is below the minimum 5, hence the "x". The column widths 13, 30, 1, 4, 4, 8, 3, 8, 8
  // and 8 add up to 87, and nine separators make 96.
  EXPECT_EQ(line, "      7790001|YERBA MATE 1KG                |x|   3|   5|09/03/24| 12|   10.08|  100.00|  121.00");
  EXPECT_EQ(line.size(), 96);
}

// Changes only stock, minimum, date and units of the sample article and compares the columns that
// depend on them. The mark needs a stock strictly below the minimum, so 5 against 5 leaves it
// blank. With no units per pack a dash replaces the unit cost, as there is nothing to divide by. A
// stock of 12345 takes five characters in a column of four and pushes the rest of the line to the
// right.
TEST_F(SheetLinesTest, CostsAndStockCases) {
  struct Case {
    float stock, minimum;
    double date;
    int16_t units;
    QString columns3to8;  // P, Stk, SMín, Ult.Mod., UpB, Cost/Un.
  };
  const QList<Case> cases = {
      {5, 5, 0, 12, " |   5|   5|30/12/99| 12|   10.08"},  // at its minimum; the zero date
      {2.5, 0, 0, 1, " | 2.5|   0|30/12/99|  1|  121.00"},
      {12345, 0, 0, 1, " |12345|   0|30/12/99|  1|  121.00"},  // never cut
      {0, 1, 0, 0, "x|   0|   1|30/12/99|  0|       -"},        // no units per pack
  };
  for (const Case& c : cases) {
    PluRecord rec = article();
    rec.Stock = c.stock;
    rec.StockMin = c.minimum;
    rec.FechaStock = c.date;
    rec.UnidPack = c.units;
    const QString line = SheetLines::CostStockLine(rec);
    // Sections count from zero, so 2 to 7 are the third to the eighth column.
    EXPECT_EQ(line.section('|', 2, 7), c.columns3to8) << line.toStdString();
  }
  // The first 45 characters are the code column, the description column and their separators: 13 +
  // 1 + 30 + 1.
  EXPECT_EQ(SheetLines::CostStockMissing("123").left(45), "          123|no encontrado                 |");
}

TEST_F(SheetLinesTest, TheShortagesLineHasABoxForEachDay) {
  EXPECT_EQ(SheetLines::ShortagesHeader(),
            "Dp|Descripción                   |UpB|  Lu  |  Ma  |  Mi  |  Ju  |  Vi  |  Sá  |  Do  |");
  const QString line = SheetLines::ShortagesLine(article());
  // The group "ALM" is cut to the two characters of its column. Seven day boxes of seven
  // characters each, after 38 for the first three columns, give the width of 87.
  EXPECT_EQ(line, "AL|YERBA MATE 1KG                | 12|" + QString("      |").repeated(7));
  EXPECT_EQ(line.size(), 87);
  // This sheet has no code column, so the code of an article that is not found goes into the
  // description, ahead of the message.
  EXPECT_EQ(SheetLines::ShortagesMissing("123"), "  |123 no encontrado             |   |" + QString("      |").repeated(7));
  // A category line is padded to the width it is given: 10 characters plus 77 spaces.
  EXPECT_EQ(SheetLines::CategoryLine("***ALMACEN", 87), "***ALMACEN" + QString(77, ' '));
}

// ---- The lists on the recording printer --------------------------------------------------

class CataloguePrint : public PrintedCatalogueTest {
 protected:
  void SetUp() override {
    PrintedCatalogueTest::SetUp();
    M1.VatFactor = 1.21;
    // The price list ends with the current date, so the clock is held at a known day before
    // anything prints.
    Clock::Fix(QDateTime(QDate(2024, 5, 17), QTime(9, 30)));
  }

  // The texts printed in a font of `points`, in order.
  QStringList body() const {
    // Arial 18 is the font of the title, which is left out. In a list that prints its title once,
    // at the start, body()[n] is therefore paper.texts[n + 1].
    QStringList out;
    for (const PrintedText& t : paper.texts)
      if (t.font.Name != "Arial" || t.font.Size != 18) out << t.text;
    return out;
  }

  // Article i gets the code 100 + i, the name "ARTICULO" with i in three digits, and the price 2.5
  // * i: number 3 is 103, "ARTICULO 003", 7.50. The second category holds one article, GASEOSA,
  // whatever the count.
  void buildShop(int articles = 3) {
    QList<PluRecord> records;
    for (int i = 1; i <= articles; ++i)
      records << CatalogueFixture::Article(100 + i, "ALM", QString("ARTICULO %1").arg(i, 3, 10, QChar('0')), 2.5f * i);
    records << CatalogueFixture::Article(900, "BEB", "GASEOSA", 1.5f);
    build({"AL,ALMACEN", "BE,BEBIDAS"}, records);
  }
};

TEST_F(CataloguePrint, ThePriceListMarksOffersAndEndsWithItsDate) {
  QList<PluRecord> records = {CatalogueFixture::Article(101, "ALM", "ARROZ", 3.5f),
                              CatalogueFixture::Article(102, "BEB", "*ESPECIAL", 4)};
  records[0].Formato = 9;
  build({"AL,ALMACEN", "BE,BEBIDAS"}, records);
  answerPrint("1");
  CatalogueFixture::ChooseCategories("2,1,2,");
  MODULE1::Print_PriceList();
  EXPECT_EQ(paper.texts[0].text, "Lista de Precios");
  const QStringList printed = body();
  // Each row: its ruling, its text and, for an article, its price.
  ASSERT_EQ(printed.size(), 11) << printed.join("\n").toStdString();
  EXPECT_EQ(printed[1], "***ALMACEN" + QString(28, ' '));
  EXPECT_EQ(printed[3], "ARROZ" + QString(25, ' '));
  EXPECT_EQ(printed[4], "!   3.50") << "the flag and the price as the line has them";
  EXPECT_EQ(printed[6], "***BEBIDAS" + QString(28, ' '));
  EXPECT_EQ(printed[8], "*ESPECIAL" + QString(21, ' ')) << "an article, whatever its first character";
  EXPECT_EQ(printed[9], "4.00");
  EXPECT_EQ(printed[10], " Lista de Precios al 17-05-2024");
  const PrintedText& closing = paper.texts.last();
  EXPECT_TRUE(closing.font.Italic);
  EXPECT_FALSE(closing.font.Bold || closing.font.Underline);
  EXPECT_EQ(closing.x, 0);
  // These indexes count the title: texts[2] is printed[1], and texts[9] is printed[8].
  EXPECT_TRUE(paper.texts[2].font.Bold) << "the category row";
  EXPECT_FALSE(paper.texts[9].font.Bold) << "the starred article";
  EXPECT_TRUE(paper.texts[9].font.Underline);
  EXPECT_EQ(paper.texts[1].font.Name, "Arial");
  EXPECT_EQ(paper.texts[1].font.Size, 12);
  EXPECT_EQ(paper.endedDocuments, 1);
  EXPECT_TRUE(prompts().shown().isEmpty()) << "rows that fit the left column ask no turn-over question";
}

// A price too wide for the eight columns of a catalogue line must still print in full, so the
// expected texts are those of the records. The amounts are whole numbers below 2^24, which a float
// holds exactly.
TEST_F(CataloguePrint, ThePriceListAndTheOffersTakeEachWidePriceWholeFromTheRecord) {
  QList<PluRecord> records = {CatalogueFixture::Article(101, "ALM", "ACEITE", 12500),
                              CatalogueFixture::Article(102, "ALM", "ARROZ", 12500000),
                              CatalogueFixture::Article(103, "ALM", "AZUCAR", -125000)};
  records[1].Formato = 9;
  build({"AL,ALMACEN"}, records);
  answerPrint("1");
  CatalogueFixture::ChooseCategories("1,1,");
  MODULE1::Print_PriceList();
  const QStringList printed = body();
  EXPECT_TRUE(printed.contains("12500.00")) << printed.join("\n").toStdString();
  EXPECT_TRUE(printed.contains("!12500000.00")) << "the offer flag and the whole price";
  EXPECT_TRUE(printed.contains("-125000.00"));
  // Clears the price list from the record, so that the check below can be met only by the offers
  // list.
  paper.texts.clear();
  // Copies the line of ARROZ, the second one of the first category, into the list from which the
  // offers are printed.
  busq().ListAt(int16_t(M1.RubroCount + 2))->AddItem(busq().ListAt(1)->List(1));
  answerPrint("1");
  prompts().expectInputBox("OPCIONAL:", "");
  MODULE1::Print_Offers();
  EXPECT_TRUE(body().contains("12500000.00")) << body().join("\n").toStdString();
}

TEST_F(CataloguePrint, ThePriceAlignsToTheRuling) {
  buildShop(1);
  answerPrint("1");
  CatalogueFixture::ChooseCategories("1,1,");
  MODULE1::Print_PriceList();
  // With one article the texts run: title, category ruling, category, article ruling, name, price.
  // The ruling of the article is thus number 3 and its price number 5.
  const PrintedText& ruling = paper.texts[3];
  const PrintedText& price = paper.texts[5];
  ASSERT_EQ(price.text, "2.50");
  // TextWidth measures in the printer's current font, so the test has to select the font of the
  // list before it can compare widths.
  Printer.setFontName("Arial");
  Printer.setFontSize(12);
  Printer.setFontBold(true);  // the list font, in which the ruling is measured
  const double rulingWidth = Printer.TextWidth(ruling.text);
  // The ruling is the shortest one that reaches its limit, the page width divided by 2.5: with one
  // character less before the eight-character tail it falls short, and with all of them it is at
  // or past the limit.
  EXPECT_LT(Printer.TextWidth(ruling.text.left(ruling.text.size() - 9) + "       |"), RecordingPrinter::kPageWidth / 2.5);
  EXPECT_GE(Printer.TextWidth(ruling.text.left(ruling.text.size() - 8) + "       |"), RecordingPrinter::kPageWidth / 2.5);
  Printer.setFontBold(false);
  // The price is right-aligned in the plain font: its x is the ruling's width less the width of
  // "2.50".
  EXPECT_DOUBLE_EQ(price.x + Printer.TextWidth(price.text), rulingWidth);
}

TEST_F(CataloguePrint, ALongListFlowsIntoTheRightColumnAndOntoTheBackOfTheSheet) {
  buildShop(250);
  answerPrint("2");
  CatalogueFixture::ChooseCategories("1,1,");
  // The first answer lets the list go on to page 2. The second cancels, which also gives up the
  // second of the two copies asked for, so one letterhead is all that gets drawn.
  prompts().expectMsgBox("De vuelta la hoja en la impresora", vbOK);
  prompts().expectMsgBox("De vuelta la hoja en la impresora", vbCancel);
  MODULE1::Print_PriceList();
  EXPECT_EQ(paper.endedDocuments, 2) << "page 1, then page 2; Cancel ends the copies too";
  EXPECT_EQ(paper.pictures.size(), 1);
  EXPECT_EQ(prompts().shown()[0].style, vbOKCancel);
  EXPECT_EQ(prompts().shown()[0].title, "Vendal");
  // -1 stands for "not found yet". The first text in the right half of the page sets rightTop; the
  // other variable takes the height of the category row, the first row of the left column, as only
  // one category is printed.
  double rightTop = -1, rightFirstY = -1;
  for (const PrintedText& t : paper.texts) {
    if (t.x >= RecordingPrinter::kPageWidth / 2 && rightTop < 0) rightTop = t.y;
    if (t.text.startsWith("***")) rightFirstY = t.y;
  }
  EXPECT_DOUBLE_EQ(rightTop, rightFirstY) << "the right column begins at the top of the left one";
}

TEST_F(CataloguePrint, EachCopyBeginsWithTheLetterhead) {
  buildShop(2);
  // A copy count of "3.5" is rounded to a whole number, which gives four documents.
  answerPrint("3.5");
  CatalogueFixture::ChooseCategories("2,2,1,");
  MODULE1::Print_OrderNote();
  EXPECT_EQ(paper.endedDocuments, 4);
  EXPECT_EQ(paper.pictures.size(), 4);
  const QStringList printed = body();
  // The order note has no prices, so every row is a ruling and a text: two categories and three
  // articles make 5 * 2 = 10 a copy.
  ASSERT_EQ(printed.size(), 4 * 10);
  EXPECT_EQ(printed[0].right(9), "         ") << "a category row's ruling has no box";
  EXPECT_EQ(printed[1], "***BEBIDAS" + QString(28, ' '));
  EXPECT_EQ(printed[2].right(9), "|       |") << "an article's ruling ends in its quantity box";
  EXPECT_EQ(printed[3], "GASEOSA" + QString(23, ' '));
  EXPECT_EQ(printed[5], "***ALMACEN" + QString(28, ' '));
}

// Three ways out are tried on the same paper, so the two checks at the end cover them all:
// cancelling the print window, giving no categories, and asking for no copies.
TEST_F(CataloguePrint, CancellingTheDialogOrTheCategoriesPrintsNothing) {
  buildShop(1);
  Modal::SetHandler("FrmPrint", [](QWidget& form) { static_cast<FrmPrint&>(form).Command1_Click(1); });
  CatalogueFixture::ChooseCategories("1,1,");
  MODULE1::Print_PriceList();
  answerPrint("1");
  CatalogueFixture::ChooseCategories("");
  MODULE1::Print_OrderNote();
  // No copies is no answer: the window says so, and the user cancels.
  prompts().expectMsgBox(QString::fromUtf8("Copias: \"0\" está fuera de lo permitido"));
  // Index 0 is the button that accepts and index 1 the one that cancels. The refused "0" leaves
  // the window open, so the handler has to press the second button or the routine would not return
  // from it.
  Modal::SetHandler("FrmPrint", [](QWidget& form) {
    auto& print = static_cast<FrmPrint&>(form);
    print.Text1->setText("0");
    print.Command1_Click(0);
    print.Command1_Click(1);
  });
  CatalogueFixture::ChooseCategories("1,1,");
  MODULE1::Print_CostStock();
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_EQ(paper.endedDocuments, 0);
}

TEST_F(CataloguePrint, TheOffersListPrintsTheFoundArticlesAndTheClosingText) {
  buildShop(2);
  CatalogueList* found = busq().ListAt(int16_t(M1.RubroCount + 2));
  // The line says 1234.50 while the record with code 101 says 2.50; the different figures show
  // which of the two is printed.
  found->AddItem(CatalogueFixture::Line("ALM", "ARTICULO 001", "1234.50", "101", false, u'!'));
  answerPrint("1");
  prompts().expectInputBox("OPCIONAL: Introduzca un texto adicional", "Válido hasta el lunes");
  MODULE1::Print_Offers();
  EXPECT_EQ(paper.texts[0].text, "Artículos en Oferta");
  const QStringList printed = body();
  EXPECT_EQ(printed, (QStringList{"ARTICULO 001", "2.50", "Válido hasta el lunes"})) << "the price of the record";
  const PrintedText& price = paper.texts[2];
  Printer.setFontName("Arial");
  Printer.setFontSize(15);
  Printer.setFontBold(true);
  // The names start one "G" from the left edge, measured in the list's bold Arial 15. The prices
  // end at (kPageWidth - 600) / 2, so a wider price starts further left.
  EXPECT_DOUBLE_EQ(paper.texts[1].x, Printer.TextWidth("G"));
  EXPECT_DOUBLE_EQ(price.x + Printer.TextWidth("2.50"), (RecordingPrinter::kPageWidth - 600) / 2);
  const PrintedText& closing = paper.texts.last();
  EXPECT_EQ(closing.font.Size, 13);
  EXPECT_TRUE(closing.font.Italic);
  EXPECT_FALSE(closing.font.Bold);
}

TEST_F(CataloguePrint, TheCostsAndStockSheetReadsEachArticle) {
  QList<PluRecord> records = {CatalogueFixture::Article(101, "ALM", "ARROZ", 3.5f)};
  records[0].Stock = 3;
  records[0].StockMin = 5;
  records[0].UnidPack = 1;
  records[0].Costo = 2.42f;
  build({"AL,ALMACEN", "BE,BEBIDAS"}, records);
  // Code 555 has no record. It comes straight after a found article, so data left over from ARROZ
  // would show in its line.
  busq().ListAt(1)->AddItem(CatalogueFixture::Line("ALM", "PERDIDO", "1.00", "555"));
  answerPrint("1");
  CatalogueFixture::ChooseCategories("2,1,2,");
  MODULE1::Print_CostStock();
  EXPECT_EQ(paper.texts[0].text, "Planilla de Costos y Stock");
  const QStringList printed = body();
  ASSERT_EQ(printed.size(), 5);
  EXPECT_EQ(printed[0], SheetLines::CostStockHeader());
  EXPECT_EQ(printed[1], "***ALMACEN" + QString(86, ' '));
  // The 56 characters run to the end of the minimum stock column; dates and costs are left out of
  // this comparison.
  EXPECT_EQ(printed[2].left(56), "          101|ARROZ                         |x|   3|   5");
  EXPECT_EQ(printed[3].left(45), "          555|no encontrado                 |") << "never the article before";
  EXPECT_EQ(printed[4], "***BEBIDAS" + QString(86, ' ')) << "a category without articles";
  EXPECT_TRUE(paper.texts[1].font.Bold) << "the header in the list font";
  EXPECT_TRUE(paper.texts[2].font.Bold) << "the category";
  EXPECT_TRUE(paper.texts[2].font.Underline);
  EXPECT_FALSE(paper.texts[3].font.Bold);
  EXPECT_TRUE(paper.texts[3].font.Underline);
  EXPECT_EQ(paper.texts[3].font.Name, "Courier New");
}

TEST_F(CataloguePrint, TheShortagesSheetRepeatsItsHeaderOnEveryPage) {
  buildShop(90);
  answerPrint("1");
  CatalogueFixture::ChooseCategories("1,1,");
  prompts().expectMsgBox("De vuelta la hoja en la impresora", vbOK);
  MODULE1::Print_Shortages();
  // Each page goes out as a document of its own, with the turn-over question between them.
  EXPECT_EQ(paper.endedDocuments, 2);
  EXPECT_EQ(body().count(SheetLines::ShortagesHeader()), 2);
  EXPECT_EQ(body().filter("ARTICULO").size(), 90);
  EXPECT_EQ(paper.pictures.size(), 1) << "the letterhead on the first page only";
}

// The printer fails on the fifth text, when four have been recorded. The document begun is killed,
// none is ended, and the second copy is not tried.
TEST_F(CataloguePrint, APrinterErrorIsToldAndEndsTheList) {
  // The test does nothing more than construct this printer to have the list sent to it, so it must
  // exist before the print routine runs.
  class Failing : public RecordingPrinter {
    void Text(const PrintedText& text) override {
      if (texts.size() == 4) throw VbError(482, QString("Error de impresora"));
      RecordingPrinter::Text(text);
    }
  } failing;
  buildShop(3);
  answerPrint("2");
  CatalogueFixture::ChooseCategories("1,1,");
  prompts().expectMsgBox("Error de Impresión. La impresora no está lista o no está conectada.\n"
                         "Ubique el problema y repita la operación.");
  MODULE1::Print_PriceList();
  EXPECT_EQ(failing.killedDocuments, 1);
  EXPECT_EQ(failing.endedDocuments, 0);
  EXPECT_EQ(prompts().shown()[0].style, vbCritical);
}

}  // namespace
