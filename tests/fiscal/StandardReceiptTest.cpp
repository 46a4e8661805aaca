// The plain receipt of a station without a fiscal printer: what the standard printer
// prints at the close, line by line with its place and font, and the receipt number.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>

#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/VbError.h"
#include "platform/Printer.h"
#include "platform/RecordingPrinter.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

// A printer that fails on its `failAt`-th text, as a printer gone off line does.
class FailingPrinter : public RecordingPrinter {
 public:
  // failAt counts from 1. The failing text is never recorded, so a printer built with 6 ends up
  // holding five texts.
  explicit FailingPrinter(int failAt) : failAt_(failAt) {}
  void Text(const PrintedText& text) override {
    // texts holds what has been printed so far, so its size plus one is the number of the text now
    // arriving. Throwing before the base class is called keeps that text off the record.
    if (texts.size() + 1 == failAt_) throw VbError(482, QStringLiteral("Error de impresora"));
    RecordingPrinter::Text(text);
  }

 private:
  int failAt_;
};

class StandardReceipt : public SaleCloseTest {
 protected:
  // Loads a station with printer kind `kind`, the shop's captions and the settings given.
  void loadStandard(int16_t kind = 0, const QList<PluRecord>& records = articles()) {
    set("HeaderCaption0", "#@ALMACEN SOL");
    set("HeaderCaption2", "Av. Siempre Viva 742");
    set("TrailerCaption0", "#Gracias por su compra");
    // The settings are written before the load, and a test's own ones such as TktWd or
    // HorizontalTab go before loadStandard for the same reason. Caption 1 is left out on purpose:
    // the header has to close the gap.
    loadFiscal(kind, records);
  }
  // Sells the two articles every receipt here shows, and closes in cash.
  void sellTwoAndClose() {
    sell("5678");
    sell("1234");
    tenderWith(0);
    closeWith();
  }
  // Sets the number that the next receipt will carry, in memory and in the day totals file, so
  // both agree when the sale closes.
  void setNextNumber(int32_t number) {
    M1.DiarioRec.NumeroComprobante = number;
    DayTotalsFile::Save();
  }

  // Measures a line on the same Printer the receipt uses, so expected positions follow its font
  // metrics and not fixed numbers. The size is put back afterwards; name and weight stay Courier
  // New bold, as on the receipt.
  static double lineHeight(double points) {
    const PrinterFont kept = Printer.Font();
    Printer.setFontName("Courier New");
    Printer.setFontBold(true);
    Printer.setFontSize(points);
    const double height = Printer.TextHeight(QString());
    Printer.setFontSize(kept.Size);
    return height;
  }
  // Measures at 12 points whatever size is set, because the text before the large total and the
  // roll width are both in that size.
  static double widthOf(const QString& text) {
    const PrinterFont kept = Printer.Font();
    Printer.setFontName("Courier New");
    Printer.setFontBold(true);
    Printer.setFontSize(12);
    const double width = Printer.TextWidth(text);
    Printer.setFontSize(kept.Size);
    return width;
  }

  // Collects each text sent to Printer with its page, place and font. A recording printer built
  // later in a test takes over the output from this one.
  RecordingPrinter paper;
};

// Builds an expected font. Bold is fixed because everything on this receipt is bold; size and
// underlining are what vary.
PrinterFont courier(double points, bool underline = false) {
  PrinterFont font;
  font.Name = "Courier New";
  font.Size = points;
  font.Bold = true;
  font.Underline = underline;
  return font;
}

// The rule of a 40-character receipt. Each o stands where the rows have a bar, with 5, 16, 7 and 7
// characters between them.
const QString kRule = "o-----o----------------o-------o-------o";

TEST_F(StandardReceipt, TheReceiptIsATableInCourierUnderTheHeaderWithTheTotalInLargePrint) {
  loadStandard();
  setNextNumber(41);
  sellTwoAndClose();

  const double h = lineHeight(12);
  // The total goes on the same line in a larger font, so it is a text of its own that starts where
  // this 12-point text ends.
  const double tktText = widthOf("Tkt.#    00000041     TOTAL: ");
  struct Line {
    QString text;
    double x;
    double y;
    PrinterFont font;
  };
  // Each line sits one height h below the last, and x is 0 except for the total. 2.00 + 12.30
  // gives 14.30, right-aligned in 7 characters, and number 41 is padded to 8 digits. The unit
  // price column stays empty for a single unit.
  const QList<Line> expected = {
      {QString(14, ' ') + "ALMACEN SOL", 0, 0, courier(12)},  // 29 / 2 rounds to the even 14
      {"Av. Siempre Viva 742", 0, h, courier(12)},             // the empty caption 1 is skipped
      {kRule, 0, 2 * h, courier(12)},
      {"|Cant.|   Descripción  | Unit. | Total |", 0, 3 * h, courier(12)},
      {kRule, 0, 4 * h, courier(12)},
      {"|    1| GASEOSA LIMA   |       |   2.00|", 0, 5 * h, courier(12)},
      {"|    1| RON AÑEJO      |       |  12.30|", 0, 6 * h, courier(12)},
      {kRule, 0, 7 * h, courier(12)},
      {"Items:          2", 0, 8 * h, courier(12)},
      {"04/03/2024  10:20", 0, 9 * h, courier(12)},
      {"Tkt.#    00000041     TOTAL: ", 0, 10 * h, courier(12)},
      {"  14.30", tktText, 10 * h, courier(16)},
      // An empty line after the large print, then the trailer; 21 / 2 rounds to 10.
      {QString(10, ' ') + "Gracias por su compra", 0, 10 * h + lineHeight(16) + h, courier(12)},
  };
  // The count is asserted first, because the loop reads both lists by the same index.
  ASSERT_EQ(paper.texts.size(), expected.size()) << paper.textStrings().join("\n").toStdString();
  for (int i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].text.toStdString());
    EXPECT_EQ(paper.texts[i].text, expected[i].text);
    // Positions are sums of measured heights and widths in doubles, so they are compared within a
    // hundredth.
    EXPECT_NEAR(paper.texts[i].x, expected[i].x, 0.01);
    EXPECT_NEAR(paper.texts[i].y, expected[i].y, 0.01);
    EXPECT_EQ(paper.texts[i].font, expected[i].font);
    EXPECT_EQ(paper.texts[i].page, 1);
  }
  EXPECT_EQ(paper.endedDocuments, 1);
  EXPECT_EQ(paper.killedDocuments, 0);
  EXPECT_EQ(paper.rollWidths, QList<double>{widthOf(QString(40, ' '))}) << "a page as wide as the roll's 40 characters";
  EXPECT_EQ(Printer.Font(), courier(12)) << "the printer is left in the receipt's font";

  // Number 41 is the one printed, registered and archived. Only after that does the counter move
  // on, so the file and the window's label show 42, ready for the next sale.
  EXPECT_EQ(diario().NumeroComprobante, 42);
  const auto register_ = rows("Cinta Testigo.mdb", "SELECT Numero FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  EXPECT_EQ(register_[0].value(0).toInt(), 41);
  EXPECT_EQ(SaleRecordRows::Archive().value(0).value("Detalle").toString(), "Tkt#: 41");
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# 00000042");
  EXPECT_TRUE(auditTape().isEmpty()) << "the standard receipt writes no audit tape";
  // The receipt grid is empty again; with two articles still on it Linea would be 3.
  EXPECT_EQ(main.Linea, 1);
}

// Receipt width and left margin as the settings store them, with the three kinds of table line
// expected for them, margin included.
struct Layout {
  const char* width;
  const char* margin;
  const char* rule;
  const char* titles;
  const char* item;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << "width " << l.width << " margin " << l.margin; }

class ReceiptLayouts : public StandardReceipt, public ::testing::WithParamInterface<Layout> {};

// The table is as wide as the receipt, behind the left margin; a width with no title
// shortens the title line, and one too narrow for a description leaves it out.
TEST_P(ReceiptLayouts, TheTableFitsTheReceiptWidthBehindTheMargin) {
  set("TktWd", GetParam().width);
  set("HorizontalTab", GetParam().margin);
  loadStandard();
  sellTwoAndClose();
  const QStringList printed = paper.textStrings();
  // Two header captions come first, so the table begins at index 2 and its first article is at
  // index 5.
  ASSERT_GE(printed.size(), 6);
  EXPECT_EQ(printed[2], GetParam().rule);
  EXPECT_EQ(printed[3], GetParam().titles);
  EXPECT_EQ(printed[4], GetParam().rule);
  EXPECT_EQ(printed[5], GetParam().item);
  EXPECT_EQ(paper.endedDocuments, 1);
}

// Bars and the fixed columns take 24 characters, and the description gets what is left: 16 at
// width 40, 12 at 36, 7 at 31. It starts with a blank that counts, so 7 leaves room for GASEOS. At
// width 20 nothing is left, the two bars meet, and the table stays 24 wide, beyond the receipt.
// The margin comes on top of the width.
INSTANTIATE_TEST_SUITE_P(
    Widths, ReceiptLayouts,
    ::testing::Values(
        Layout{"40", "2", "  o-----o----------------o-------o-------o", "  |Cant.|   Descripción  | Unit. | Total |",
               "  |    1| GASEOSA LIMA   |       |   2.00|"},
        Layout{"31", "0", "o-----o-------o-------o-------o", "|Cant.| Desc. | Unit. | Total |",
               "|    1| GASEOS|       |   2.00|"},
        Layout{"36", "0", "o-----o------------o-------o-------o", "|Cant.|   Descrip. | Unit. | Total |",
               "|    1| GASEOSA LIM|       |   2.00|"},
        Layout{"37", "0", "o-----o-------------o-------o-------o", "|Cant.|  Descripción| Unit. | Total |",
               "|    1| GASEOSA LIMA|       |   2.00|"},
        Layout{"46", "1", " o-----o----------------------o-------o-------o", " |Cant.| | Unit. | Total |",
               " |    1| GASEOSA LIMA         |       |   2.00|"},
        Layout{"20", "0", "o-----oo-------o-------o", "|Cant.| | Unit. | Total |", "|    1| |       |   2.00|"}));

// Captions straight from the station's settings: "#" centres in the receipt width, "@"
// is dropped, empty captions are skipped.
TEST_F(StandardReceipt, CaptionsAreCentredAndMarkedAsTheSettingsSay) {
  struct Case {
    int width;
    QString caption;
    QString printed;
  };
  // The marks count at the start of a caption only, so the #2 inside the telephone line is printed
  // as it stands. They are removed before the text is measured, which is why #@OFERTAS is centred
  // as 7 characters. Centring comes out at no blanks for a text wider than the receipt, and the
  // text is then cut at the receipt width.
  const QList<Case> cases = {
      {40, "#Kioscos", QString(16, ' ') + "Kioscos"},  // (40 - 7) / 2 = 16.5 rounds to the even 16
      {40, "#@OFERTAS", QString(16, ' ') + "OFERTAS"},
      {40, "@Abierto de 8 a 20", "Abierto de 8 a 20"},
      {40, "Tel. 4555-1234 #2", "Tel. 4555-1234 #2"},
      {41, "#" + QString(42, 'X'), QString(41, 'X')},  // wider than the receipt: cut, never indented back
      {10, "#@CASA CENTRAL", "CASA CENTR"},
  };
  // The margin precedes each line and takes no part in centring or cutting, so a text of the full
  // width is still printed whole behind it.
  M1.LeftMargin = "   ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    M1.ReceiptWidth = static_cast<int16_t>(c.width);
    M1.HeaderLines = {};
    // The other captions are empty, so the single line printed also shows that the empty ones
    // leave no gap above it.
    M1.HeaderLines[3] = c.caption;
    paper.texts.clear();
    main.Print_HeaderStd();
    ASSERT_EQ(paper.textStrings(), QStringList{"   " + c.printed});
    EXPECT_EQ(paper.texts[0].font, courier(12));
  }
  M1.TrailerLines = {};
  M1.TrailerLines[9] = "#FIN";
  M1.ReceiptWidth = 40;
  paper.texts.clear();
  // The header calls above have moved the print position, so it goes back to the top before the
  // trailer's own offset is measured. FIN gets 18 blanks because 37 / 2 rounds to the even 18.
  Printer.setCurrentY(0);
  main.Print_TrailerStd();
  ASSERT_EQ(paper.texts.size(), 1);
  EXPECT_EQ(paper.texts[0].text, "   " + QString(18, ' ') + "FIN");
  EXPECT_NEAR(paper.texts[0].y, lineHeight(12), 0.01) << "after one empty line";
  EXPECT_EQ(paper.endedDocuments, 0) << "the callers end their documents";
}

TEST_F(StandardReceipt, AStarredRowIsLeftOutAndALongDescriptionIsCut) {
  loadStandard();
  sell("5678");
  sell("1234");
  sell("7001");
  // A star at the front of the quantity keeps this row off the paper, while the item count shown
  // in the window still includes it.
  main.Receipt->SetTextMatrix(1, 1, "*1");
  main.Receipt->SetTextMatrix(2, 2, "RON ANEJO DE CALDAS 8 AÑOS 70C");
  ASSERT_EQ(main.LblItems->text(), "3");
  tenderWith(0);
  closeWith();
  const QStringList printed = paper.textStrings();
  EXPECT_FALSE(printed.join("\n").contains("GASEOSA"));
  // The description column has 16 characters, the first a blank, so 15 of the long text remain.
  const qsizetype ron = printed.indexOf("|    1| RON ANEJO DE CA|       |  12.30|");
  ASSERT_GE(ron, 0) << printed.join("\n").toStdString();
  // The first 24 characters run up to the bar that closes the description, which leaves the price
  // out of the comparison.
  EXPECT_EQ(printed[ron + 1].left(24), "|    1| YERBA          |");
  EXPECT_EQ(printed[ron + 2], kRule);
  EXPECT_EQ(printed[ron + 3], "Items:          3") << "the window's own count";
}

// An amount to sell and the large total expected for it.
struct TotalCase {
  const char* keys;  // cents on department key F3, or an article code
  bool department;
  const char* printed;
};

void PrintTo(const TotalCase& t, std::ostream* os) { *os << t.keys; }

class PrintedTotals : public StandardReceipt, public ::testing::WithParamInterface<TotalCase> {};

// The total in large print, right-aligned in 7 characters; a wider amount is printed
// whole rather than losing its first digits.
TEST_P(PrintedTotals, TheTotalIsPrintedWholeInLargePrint) {
  loadStandard();
  if (GetParam().department)
    sellOnDepartment(GetParam().keys);
  else
    sell(GetParam().keys);
  tenderWith(0);
  closeWith();
  // indexOf with an expression wants the whole text to match, hence the .* at the end. The large
  // total is the very next text, on the same line.
  const qsizetype at = paper.textStrings().indexOf(QRegularExpression("Tkt\\.#.*"));
  ASSERT_GE(at, 0);
  EXPECT_EQ(paper.texts[at + 1].text, GetParam().printed);
  EXPECT_EQ(paper.texts[at + 1].font, courier(16));
  EXPECT_NEAR(paper.texts[at + 1].y, paper.texts[at].y, 0.01);
}

// 3450 cents become 34.50 and are padded to 7 characters. 12345.67 has 8, so it is printed one
// character wider.
INSTANTIATE_TEST_SUITE_P(Amounts, PrintedTotals,
                         ::testing::Values(TotalCase{"3450", true, "  34.50"}, TotalCase{"5", true, "   0.05"},
                                           TotalCase{"4444", false, "12345.67"}));

TEST_F(StandardReceipt, ThePreviousBalanceAndTheNotesFollowTheTrailer) {
  set("PromptSaldoAnt", "Si");
  set("PromptObserv", "Si");
  loadStandard();
  sellOnDepartment("5025");
  tenderWith(0);
  // The balance is asked for before the notes, and each prompt is announced before closeWith,
  // which opens them.
  prompts().expectInputBox("Introduzca el Saldo anterior del cliente:", "100");
  prompts().expectInputBox("Introduzca las Notas Adicionales: ", "entregar el lunes");
  closeWith();
  ASSERT_TRUE(prompts().allAnswered());
  const auto& shown = prompts().shown();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].title, "Saldo Anterior");
  EXPECT_EQ(shown[1].title, "Notas Adicionales");

  const qsizetype trailer = paper.textStrings().indexOf(QString(10, ' ') + "Gracias por su compra");
  // Exactly four texts follow the trailer: the old balance, the label of the amount due, that
  // amount, and the note.
  ASSERT_EQ(trailer, paper.texts.size() - 5) << paper.textStrings().join("\n").toStdString();
  const double h = lineHeight(12);
  const double y0 = paper.texts[trailer].y;
  const QString indent(8, ' ');  // 40 / 2 - 12
  EXPECT_EQ(paper.texts[trailer + 1].text, indent + "Saldo Anterior:   100.00");
  EXPECT_NEAR(paper.texts[trailer + 1].y, y0 + 2 * h, 0.01) << "after an empty line";
  EXPECT_EQ(paper.texts[trailer + 2].text, indent + "Total a Pagar : ");
  EXPECT_EQ(paper.texts[trailer + 2].font, courier(12));
  // 100 of old balance and 50.25 of this sale, right-aligned in 8 characters. The amount is a
  // separate text because it alone is underlined, so it starts where its label ends.
  EXPECT_EQ(paper.texts[trailer + 3].text, "  150.25");
  EXPECT_EQ(paper.texts[trailer + 3].font, courier(12, true));
  EXPECT_NEAR(paper.texts[trailer + 3].x, widthOf(indent + "Total a Pagar : "), 0.01);
  EXPECT_NEAR(paper.texts[trailer + 3].y, y0 + 3 * h, 0.01);
  // The note's first letter is made a capital, and each word is followed by a blank, the last one
  // too.
  EXPECT_EQ(paper.texts[trailer + 4].text, "Nota.- Entregar el lunes ");
  EXPECT_EQ(paper.texts[trailer + 4].font, courier(12)) << "the underlining ends with the total";
  EXPECT_NEAR(paper.texts[trailer + 4].y, y0 + 5 * h, 0.01) << "after an empty line";
  EXPECT_EQ(paper.endedDocuments, 1);
  // Currency keeps ten-thousandths, so 502500 is 50.25: the sale without the balance of 100.
  EXPECT_EQ(diario().GranTotal.raw, 502500) << "the balance is printed, not posted";
}

TEST_F(StandardReceipt, ALongNoteBreaksBetweenWordsAndNothingIsPrintedForNoAnswer) {
  set("PromptSaldoAnt", "Si");
  set("PromptObserv", "Si");
  set("HorizontalTab", "1");
  loadStandard();
  sell("5678");
  tenderWith(0);
  prompts().expectInputBox("Saldo anterior", "0.00");
  prompts().expectInputBox("Notas Adicionales", "entregar el lunes por la mañana en el depósito de la calle Mitre");
  closeWith();
  QStringList printed = paper.textStrings();
  ASSERT_GE(printed.size(), 2);
  // The first line has 39 characters behind the margin, and the next word would pass 40, so it
  // moves down whole. The margin is repeated on the second line, but the label is not.
  EXPECT_EQ(printed.mid(printed.size() - 2),
            (QStringList{" Nota.- Entregar el lunes por la mañana ", " en el depósito de la calle Mitre "}));
  EXPECT_FALSE(printed.join("\n").contains("Saldo")) << "a balance of 0 prints nothing";

  sell("5678");
  tenderWith(0);
  prompts().expectInputBox("Saldo anterior", "");
  // A note of blanks counts as no note, and an empty balance as none.
  prompts().expectInputBox("Notas Adicionales", "   ");
  // Clears the texts of the first receipt. The document counter is not reset, which is why it
  // reaches 2 below.
  paper.texts.clear();
  closeWith();
  printed = paper.textStrings();
  ASSERT_FALSE(printed.isEmpty());
  EXPECT_EQ(printed.last(), " " + QString(10, ' ') + "Gracias por su compra") << "the trailer ends the receipt";
  EXPECT_EQ(paper.endedDocuments, 2);
}

TEST_F(StandardReceipt, WithTheFinalHeaderTheNextReceiptsHeaderEndsThisOne) {
  set("FinalHeader", "Si");
  set("VerticalTab", "2");
  loadStandard();
  sellTwoAndClose();
  const QStringList printed = paper.textStrings();
  // The same 13 texts as with the header on top, but now the two captions come last, behind the
  // trailer.
  ASSERT_EQ(printed.size(), 13);
  EXPECT_EQ(printed[0], kRule) << "no header first";
  EXPECT_EQ(printed[10], QString(10, ' ') + "Gracias por su compra");
  EXPECT_EQ(printed[11], QString(14, ' ') + "ALMACEN SOL");
  EXPECT_EQ(printed[12], "Av. Siempre Viva 742");
  // VerticalTab 2 leaves two empty lines, so the distance from the trailer to the header is three
  // line heights.
  EXPECT_NEAR(paper.texts[11].y - paper.texts[10].y, 3 * lineHeight(12), 0.01) << "two empty lines between";
  EXPECT_EQ(paper.endedDocuments, 1);
}

TEST_F(StandardReceipt, TheLastReceiptNumberWrapsToZero) {
  loadStandard();
  // The largest number that fits the eight printed digits. The receipt and the register still
  // carry it, and the counter goes to 0 because 100000000 would need a ninth digit.
  setNextNumber(99999999);
  sellTwoAndClose();
  EXPECT_TRUE(paper.textStrings().contains("Tkt.#    99999999     TOTAL: "));
  EXPECT_EQ(diario().NumeroComprobante, 0);
  const auto register_ = rows("Cinta Testigo.mdb", "SELECT Numero FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  EXPECT_EQ(register_[0].value(0).toInt(), 99999999);
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# 00000000");
}

TEST_F(StandardReceipt, WithNoPrinterNothingIsPrintedButTheQuestionsAreAskedAndTheNumberAdvances) {
  set("PromptSaldoAnt", "Si");
  set("PromptObserv", "Si");
  // Kind -1 is a station with no printer. The rest of the close runs as usual: number 7 is used up
  // and archived although no paper shows it.
  loadStandard(-1);
  setNextNumber(7);
  sell("5678");
  tenderWith(0);
  prompts().expectInputBox("Saldo anterior", "100");
  prompts().expectInputBox("Notas Adicionales", "entregar el lunes");
  closeWith();
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_EQ(paper.endedDocuments, 0);
  EXPECT_EQ(diario().NumeroComprobante, 8);
  EXPECT_EQ(SaleRecordRows::Archive().value(0).value("Detalle").toString(), "Tkt#: 7");
}

// A printer that fails halfway: the close reports it, the half receipt is dropped, and
// neither the number nor the sale is lost.
TEST_F(StandardReceipt, APrinterFailureStopsTheReceiptAndKeepsTheNumberAndTheSale) {
  loadStandard();
  setNextNumber(41);
  // Built after the load and therefore in place of paper. The sixth text is the first article row,
  // after two captions, a rule, the titles and another rule, so the receipt breaks inside the
  // table.
  FailingPrinter failing(6);
  sell("5678");
  sell("1234");
  tenderWith(0);
  prompts().expectMsgBox("Error de impresora en frmmain.CashTend", vbOK);
  closeWith();
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_EQ(failing.texts.size(), 5);
  EXPECT_EQ(failing.endedDocuments, 0);
  // The document is killed rather than ended, so the half receipt does not come out.
  EXPECT_EQ(failing.killedDocuments, 1);
  // The number moves on only after a receipt is printed. As it stays 41 and the register has no
  // row, closing the sale again would use the same number.
  EXPECT_EQ(diario().NumeroComprobante, 41);
  EXPECT_TRUE(rows("Cinta Testigo.mdb", "SELECT * FROM ListaDocs").isEmpty());
  EXPECT_EQ(main.Linea, 3) << "the sale stays on the receipt";
}

}  // namespace
