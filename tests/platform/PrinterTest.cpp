/*
 * Drives the global Printer and checks what comes out of it at two levels. Tests on PrinterTest
 * read back the texts, lines, pictures and page events recorded by the fixture's own device, with
 * positions in twips. Tests on PdfPrinterTest let documents become real PDF files under a fixed
 * clock, so their names are known beforehand, and search the files' bytes. Printer keeps position,
 * font, colour and page between calls, so the order of setters, prints and EndDoc matters in every
 * test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "core/VbError.h"
#include "platform/Clock.h"
#include "platform/PagePrinter.h"
#include "platform/Printer.h"
#include "platform/RecordingPrinter.h"
#include "support/TestEnvironment.h"
#include "support/TestNotices.h"

namespace {

class PrinterTest : public VendalTest {
 protected:
  // Differs from the global Printer only in case: calls go to Printer, and what reached the device
  // is read from here.
  RecordingPrinter printer;
};

TEST_F(PrinterTest, PrintEndsTheLineAndPrintNoNewlineStaysOnIt) {
  Printer.setCurrentX(100);
  Printer.setCurrentY(200);
  Printer.PrintNoNewline(QStringLiteral("Total: "));
  // Measured in the font in force rather than written as a number, so the check holds whatever
  // that font is.
  const double afterLabel = 100 + Printer.TextWidth(QStringLiteral("Total: "));
  EXPECT_DOUBLE_EQ(Printer.CurrentX(), afterLabel);
  EXPECT_DOUBLE_EQ(Printer.CurrentY(), 200);
  Printer.Print(QStringLiteral("12.50"));
  const double line = Printer.TextHeight(QStringLiteral("Ap"));
  EXPECT_DOUBLE_EQ(Printer.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(Printer.CurrentY(), 200 + line);
  Printer.Print();
  EXPECT_DOUBLE_EQ(Printer.CurrentY(), 200 + 2 * line);
  // Three Print calls and one PrintNoNewline, less the empty line, would be wrong to count as
  // four; the assertion also guards the indexing below.
  ASSERT_EQ(printer.texts.size(), 2) << "an empty line prints no text";
  EXPECT_EQ(printer.texts[1].text, "12.50");
  EXPECT_DOUBLE_EQ(printer.texts[1].x, afterLabel);
  EXPECT_DOUBLE_EQ(printer.texts[1].y, 200);
}

TEST_F(PrinterTest, EachLineOfATextStartsAtTheLeftEdge) {
  Printer.setCurrentX(500);
  // "\r\n" is one line break, just as "\n" is: counted twice, it would put "dos" at 2 * line. Only
  // the first line starts at the 500 set above.
  Printer.Print(QStringLiteral("uno\r\ndos\ntres"));
  // An empty text still measures one line high.
  const double line = Printer.TextHeight(QString());
  ASSERT_EQ(printer.texts.size(), 3);
  EXPECT_EQ(QPointF(printer.texts[0].x, printer.texts[0].y), QPointF(500, 0));
  EXPECT_EQ(QPointF(printer.texts[1].x, printer.texts[1].y), QPointF(0, line));
  EXPECT_EQ(QPointF(printer.texts[2].x, printer.texts[2].y), QPointF(0, 2 * line));
  EXPECT_DOUBLE_EQ(Printer.CurrentY(), 3 * line);
  EXPECT_DOUBLE_EQ(Printer.TextHeight(QStringLiteral("uno\r\ndos")), 2 * line);
  // A text of several lines is as wide as its widest line, here the middle one.
  EXPECT_DOUBLE_EQ(Printer.TextWidth(QStringLiteral("uno\r\nun texto largo\r\ntres")),
                   Printer.TextWidth(QStringLiteral("un texto largo")));
}

TEST_F(PrinterTest, TheWindowsFontsKeepTheirWidths) {
  struct Case {
    const char* font;
    double points;
    const char* text;
    double twips;  // the advance widths of the Windows font
  };
  // A point is 20 twips, so a width is the em fraction times points times 20: for the Arial "A",
  // 1366 / 2048 * 10 * 20 = 133.4; for Courier New, 4 * 0.6 * 10 * 20 = 480.
  const Case cases[] = {
      {"Courier New", 10, "WWWW", 480},      // 0.6 em a character
      {"Arial", 10, "A", 133.4},             // 1366/2048 em
      {"MS Sans Serif", 8.25, "A", 110.0},   // printed as Arial
      {"Times New Roman", 12, "A", 173.3},   // 1479/2048 em
      {"Arial", 20, "1", 222.5},             // 1139/2048 em
  };
  for (const Case& c : cases) {
    Printer.setFontName(QString::fromLatin1(c.font));
    Printer.setFontSize(c.points);
    EXPECT_NEAR(Printer.TextWidth(QString::fromLatin1(c.text)), c.twips, 1.0) << c.font;
  }
  Printer.setFontName(QStringLiteral("Arial"));
  Printer.setFontSize(10);
  // At 10 points the em is 200 twips, so a line of Arial is about 1.117 em high.
  EXPECT_NEAR(Printer.TextHeight(QStringLiteral("A")), 223.4, 2.0) << "ascent and descent of Arial";
}

TEST_F(PrinterTest, TextsCarryTheFontTheyWerePrintedIn) {
  Printer.setFontName(QStringLiteral("Courier New"));
  Printer.setFontSize(12);
  Printer.setFontBold(true);
  Printer.setForeColor(0x0000FF);
  Printer.Print(QStringLiteral("PRESUPUESTO"));
  ASSERT_EQ(printer.texts.size(), 1);
  // Fields not set here keep PrinterFont's defaults.
  PrinterFont expected;
  expected.Name = QStringLiteral("Courier New");
  expected.Size = 12;
  expected.Bold = true;
  EXPECT_EQ(printer.texts[0].font, expected);
  EXPECT_EQ(printer.texts[0].color, 0x0000FFu);
}

TEST_F(PrinterTest, LinesAndBoxesEndAtTheirSecondCorner) {
  Printer.setForeColor(0x808080);
  Printer.setDrawWidth(3);
  Printer.Line(10, 20, 3000, 20);
  // The explicit colour 0 wins over the ForeColor set above, while the line before, given none,
  // takes it. The second corner lies to the left of the first, so the final position shows that
  // the corners are not swapped into order.
  Printer.Line(100, 200, 50, 400, 0, LineKind::Box);
  ASSERT_EQ(printer.lines.size(), 2);
  EXPECT_EQ(printer.lines[0].color, 0x808080u);
  EXPECT_EQ(printer.lines[0].width, 3);
  EXPECT_EQ(printer.lines[0].kind, LineKind::Line);
  EXPECT_EQ(printer.lines[1].kind, LineKind::Box);
  EXPECT_EQ(printer.lines[1].color, 0u);
  EXPECT_EQ(QPointF(Printer.CurrentX(), Printer.CurrentY()), QPointF(50, 400));
}

TEST_F(PrinterTest, APictureTakesItsOwnSizeAtFifteenTwipsAPixel) {
  // The pixels are never filled in, as only place and size are compared: 40 * 15 = 600 twips by 20
  // * 15 = 300.
  const QImage logo(40, 20, QImage::Format_RGB32);
  Printer.PaintPicture(logo, 800, 400);
  Printer.PaintPicture(logo, 800, 400, 3000, 1500);
  ASSERT_EQ(printer.pictures.size(), 2);
  EXPECT_EQ(QRectF(printer.pictures[0].x, printer.pictures[0].y, printer.pictures[0].width, printer.pictures[0].height),
            QRectF(800, 400, 600, 300));
  EXPECT_EQ(QSizeF(printer.pictures[1].width, printer.pictures[1].height), QSizeF(3000, 1500));
}

TEST_F(PrinterTest, PagesAreCountedFromOneInEachDocument) {
  Printer.Print(QStringLiteral("uno"));
  Printer.NewPage();
  EXPECT_EQ(Printer.Page(), 2);
  EXPECT_EQ(QPointF(Printer.CurrentX(), Printer.CurrentY()), QPointF(0, 0));
  Printer.Print(QStringLiteral("dos"));
  Printer.EndDoc();
  EXPECT_EQ(Printer.Page(), 1);
  // Starts a second document, whose text is recorded on page 1 again and stays recorded although
  // the document is then killed.
  Printer.Print(QStringLiteral("otro"));
  Printer.KillDoc();
  EXPECT_EQ(printer.texts[0].page, 1);
  EXPECT_EQ(printer.texts[1].page, 2);
  EXPECT_EQ(printer.texts[2].page, 1);
  // Ending or killing a document does not count as a new page.
  EXPECT_EQ(printer.newPages, 1);
  EXPECT_EQ(printer.endedDocuments, 1);
  EXPECT_EQ(printer.killedDocuments, 1);
  EXPECT_DOUBLE_EQ(Printer.ScaleWidth(), RecordingPrinter::kPageWidth);
  EXPECT_DOUBLE_EQ(Printer.ScaleHeight(), RecordingPrinter::kPageHeight);
}

// The system printer: with no printer named, one PDF file a document in the data
// folder's print folder.
class PdfPrinterTest : public VendalTest {
 protected:
  void SetUp() override {
    Printer.Reset();
    Printer.setDeviceName(QString());
    // Gives the first document of each test the name 20240305-143000.pdf.
    Clock::Fix(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)));
  }
  void TearDown() override {
    // Drops a document the test left open before the base class tidies up.
    Printer.KillDoc();
    VendalTest::TearDown();
  }
  static QString printFolder() { return TestEnvironment::localDataDir() + QStringLiteral("/Impresiones"); }
  static QByteArray fileBytes(const QString& name) {
    QFile file(printFolder() + QLatin1Char('/') + name);
    // A file that cannot be opened reads as empty, so a missing PDF fails the "%PDF" checks.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(PdfPrinterTest, EachDocumentBecomesAPdfNamedByItsStart) {
  Printer.setFontName(QStringLiteral("Courier New"));
  Printer.Print(QStringLiteral("Presupuesto"));
  Printer.Line(0, 300, 3000, 300);
  Printer.NewPage();
  Printer.Print(QStringLiteral("Hoja 2"));
  Printer.EndDoc();
  Printer.Print(QStringLiteral("Otro"));
  Printer.EndDoc();
  // The clock stands still, so the second document would have the same name and gets "-2". The
  // list is sorted by name, and "-" comes before ".", which puts the second document first.
  EXPECT_EQ(QDir(printFolder()).entryList(QDir::Files), QStringList({"20240305-143000-2.pdf", "20240305-143000.pdf"}));
  const QByteArray pdf = fileBytes(QStringLiteral("20240305-143000.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_TRUE(pdf.contains("LiberationMono")) << "Courier New prints as Liberation Mono";
  EXPECT_TRUE(pdf.contains("/Count 2")) << "two pages";
}

TEST_F(PdfPrinterTest, ADocumentEndedRightAfterAPageBreakHasNoEmptyPage) {
  Printer.Print(QStringLiteral("Etiqueta"));
  Printer.NewPage();
  Printer.EndDoc();
  const QByteArray pdf = fileBytes(QStringLiteral("20240305-143000.pdf"));
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_TRUE(pdf.contains("/Count 1"));
}

TEST_F(PdfPrinterTest, AKilledDocumentLeavesNoFile) {
  Printer.Print(QStringLiteral("a medias"));
  Printer.KillDoc();
  // A folder that does not exist lists as empty too, so this holds whether or not it was made.
  EXPECT_TRUE(QDir(printFolder()).entryList(QDir::Files).isEmpty());
}

// A roll's strip: 4 inches (288 points) wide, as long as its three lines, with a border
// of 15 points on every side so that nothing touches the page's edge.
TEST_F(PdfPrinterTest, ARollsDocumentIsAPageAsWideAsTheRollAndAsLongAsItsLinesWithABorder) {
  // 5760 twips / 20 = 288 points.
  Printer.StartRoll(5760);
  Printer.setFontName(QStringLiteral("Courier New"));
  // Measured once the font is set, since the line height depends on it.
  const double lines = 3 * Printer.TextHeight(QString());
  for (const char* line : {"ALMACEN SOL", "1 GASEOSA 2.00", "TOTAL 2.00"}) Printer.Print(QString::fromLatin1(line));
  Printer.EndDoc();
  const QByteArray pdf = fileBytes(QStringLiteral("20240305-143000.pdf"));
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  // The page's size in the PDF, in points, which is why the height in twips is divided by 20
  // below.
  const QRegularExpressionMatch box = QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"))
                                          .match(QString::fromLatin1(pdf));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_NEAR(box.captured(1).toDouble(), 288 + 30, 0.5);
  EXPECT_NEAR(box.captured(2).toDouble(), lines / 20 + 30, 0.5);
  EXPECT_TRUE(pdf.contains("/Count 1"));
}

// Without a printer the first document of the run tells where it went, without a box to
// answer; the next ones go to the same folder without a word.
TEST_F(PdfPrinterTest, TheFirstPdfOfTheRunTellsWhereItWent) {
  PagePrinter pdf{QString()};
  Printer.SetDevice(&pdf);
  Printer.Print(QStringLiteral("Ticket"));
  Printer.EndDoc();
  Printer.Print(QStringLiteral("Otro"));
  Printer.EndDoc();
  // Printer must let go of the local device before it is destroyed, as TearDown still calls
  // KillDoc; done ahead of the assertion, which may leave the test early.
  Printer.SetDevice(nullptr);
  ASSERT_EQ(TestNotices::Shown().size(), 1);
  EXPECT_EQ(TestNotices::Shown()[0], "No hay una impresora instalada: el documento se guardó como PDF en el archivo " +
                                      printFolder() + "/20240305-143000.pdf.\nLos próximos documentos se "
                                      "guardarán en la misma carpeta.");
  EXPECT_TRUE(prompts().shown().isEmpty());
}

TEST_F(PdfPrinterTest, ThePageIsTheSystemsPaperInTwips) {
  // Lower bounds only, since the paper depends on the system: A4 is 11906 by 16838 twips and
  // Letter 12240 by 15840, before any margins.
  EXPECT_GT(Printer.ScaleWidth(), 10000);
  EXPECT_GT(Printer.ScaleHeight(), 14000);
  EXPECT_FALSE(QDir(printFolder()).exists()) << "asking for the page size starts no document";
}

}  // namespace
