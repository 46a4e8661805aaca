// The print format file and the label sheet, without the label window.
#include <QFile>

#include "core/Module1State.h"
#include "core/VbError.h"
#include "platform/Printer.h"
#include "printing/LabelFixture.h"
#include "printing/LabelSheet.h"
#include "printing/PrintFormat.h"
#include "support/TestEnvironment.h"

using LabelFixture::Element;

namespace {

// SetUp drops the path that localDataDir() returns, so the call is there for what it does before a
// test writes its first format file. M1 and the prompts are shared by all the code under test,
// which is why a test that changes the data path does so as its last step.
class PrintFormatTest : public VendalTest {
 protected:
  void SetUp() override { TestEnvironment::localDataDir(); }
};

// The first element's values stand in the order X, Y, text, kind, alignment, font, size, colour,
// bold, and the checks below read them back by name.
TEST_F(PrintFormatTest, ReadsTheSizeAndTheElementsInFileOrder) {
  Element price{0.25, 0.5, "x", 1, 3, "Times New Roman", 80, 255, -1};
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(500, 300, {price, {0.1, 0.2, "OFERTA"}}));
  const auto format = Load_PrintFormat(3, PrintFormatPart::Elements);
  ASSERT_TRUE(format);
  EXPECT_EQ(format->LabelWidth, 500);
  EXPECT_EQ(format->LabelHeight, 300);
  // A format unit is about 9.434 twips, so 500 units come to 4716.98.
  EXPECT_NEAR(format->WidthTwips(), 4716.98, 0.01);
  ASSERT_EQ(format->Elements.size(), 2);
  const PrintFormatElement& e = format->Elements[0];
  EXPECT_EQ(e.X, 0.25);
  EXPECT_EQ(e.Y, 0.5);
  EXPECT_EQ(e.FontName, "Times New Roman");
  EXPECT_EQ(e.FontSize, 80);
  // Points come from the stored size through the same unit: 80 * 0.0159375 * 9.434 = 12.03.
  EXPECT_NEAR(e.Points(), 12.03, 0.01);
  EXPECT_EQ(e.Color, 255);
  EXPECT_EQ(e.Bold, -1);
  EXPECT_EQ(e.Align, 3);
  EXPECT_EQ(e.Kind, 1);
  // No 7 is among the values given above, so this one is written by the fixture and has to come
  // through the reader unchanged.
  EXPECT_EQ(e.Spare, 7);
  EXPECT_EQ(format->Elements[1].Text, "OFERTA");
  EXPECT_FALSE(format->Barcode) << "the label printers stop after the elements";
  EXPECT_TRUE(prompts().shown().isEmpty());
}

// With PrintFormatPart::Closing the reader goes on past the elements. An ordinary end leaves
// Barcode empty, while a barcode block fills it even when its switch says No, so callers must ask
// both whether Barcode exists and whether it is On().
TEST_F(PrintFormatTest, TheClosingPartIsFinOrTheBarcodeBlock) {
  LabelFixture::WriteFormat(1, LabelFixture::FormatFile(500, 300, {}));
  const auto plain = Load_PrintFormat(1, PrintFormatPart::Closing);
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->Elements.isEmpty());
  EXPECT_FALSE(plain->Barcode);
  // The values start at the thirteenth character, after a caption padded to 12. The captions are
  // not compared: SingleLabelTest.cpp heads the same switch line with "Codigo:" and it is read
  // just as well.
  const QStringList block = {"Barras:     Si", "X:          0.5", "Y:          0.75", "Editor:     1", "Editor:     2"};
  LabelFixture::WriteFormat(2, LabelFixture::FormatFile(500, 300, {}, "VORANTEK PrintFormat 2.0", block));
  const auto withBarcode = Load_PrintFormat(2, PrintFormatPart::Closing);
  ASSERT_TRUE(withBarcode && withBarcode->Barcode);
  EXPECT_TRUE(withBarcode->Barcode->On());
  EXPECT_EQ(withBarcode->Barcode->BarcodeX, 0.5);
  EXPECT_EQ(withBarcode->Barcode->BarcodeY, 0.75);
  // A copy with just the switch changed, so that the different answer of On() can come from
  // nothing else.
  QStringList no = block;
  no[0] = "Barras:     No";
  LabelFixture::WriteFormat(4, LabelFixture::FormatFile(500, 300, {}, "VORANTEK PrintFormat 2.0", no));
  EXPECT_FALSE(Load_PrintFormat(4, PrintFormatPart::Closing)->Barcode->On());
}

// The bare first line without " 2.0" marks a version 1.0 file. The reader shows one critical
// message that names the file, built from the format number (5 gives formato5.egf), and returns an
// empty result, which callers must test before they use it.
TEST_F(PrintFormatTest, AVersionOneFileIsToldAndNotRead) {
  LabelFixture::WriteFormat(5, LabelFixture::FormatFile(500, 300, {}, "VORANTEK PrintFormat"));
  prompts().expectMsgBox("El archivo: formato5.egf corresponde a la versión 1.0 del Editor de Formatos.");
  EXPECT_FALSE(Load_PrintFormat(5, PrintFormatPart::Elements));
  EXPECT_EQ(prompts().shown()[0].style, vbCritical);
  EXPECT_EQ(prompts().shown()[0].title, "Vendal");
}

// The first line has to match exactly: a trailing blank, lower case or an empty line is enough for
// the message. Unlike version 1.0 this is a mere warning, and the size and the elements are still
// returned.
TEST_F(PrintFormatTest, AnyOtherFirstLineIsToldAndTheFileReadAllTheSame) {
  for (const QString first : {"VORANTEK PrintFormat 2.0 ", "vorantek printformat 2.0", ""}) {
    LabelFixture::WriteFormat(3, LabelFixture::FormatFile(400, 200, {{0.5, 0.5, "A"}}, first));
    // The expected message is set before the load, because the reader shows it during the call.
    prompts().expectMsgBox(
        "Existe un error en el archivo: formato3.egf Revise o edite nuevamente dicho archivo");
    const auto format = Load_PrintFormat(3, PrintFormatPart::Elements);
    ASSERT_TRUE(format) << first.toStdString();
    EXPECT_EQ(format->LabelWidth, 400);
    EXPECT_EQ(format->Elements.size(), 1);
  }
}

// A value line that ends too early is no error: a text becomes "" and a number 0, which also turns
// kind 2 and alignment 1 into 0.
TEST_F(PrintFormatTest, AShortElementLineGivesAnEmptyTextOrZero) {
  QByteArray file = LabelFixture::FormatFile(500, 300, {{0.5, 0.5, "HOLA", 2, 1}});
  // Lines 10 to 21 hold the first element's values: cut each to its caption, or shorter.
  QList<QByteArray> lines = file.split('\n');
  for (int line = 9; line <= 20; ++line) lines[line] = lines[line].left(line % 2 ? 15 : 3) + '\r';
  LabelFixture::WriteFormat(0, lines.join('\n'));
  const auto format = Load_PrintFormat(0, PrintFormatPart::Elements);
  ASSERT_TRUE(format);
  const PrintFormatElement& e = format->Elements[0];
  EXPECT_EQ(e.Text, "");
  EXPECT_EQ(e.FontName, "");
  EXPECT_EQ(e.X, 0);
  EXPECT_EQ(e.Kind, 0);
  EXPECT_EQ(e.Align, 0);
}

// Load_PrintFormat shows no message for these failures but raises the Visual Basic run-time error:
// 62 for reading past the end, 13 for a type mismatch, 6 for an overflow and 76 for a path not
// found. The caller has to catch it.
TEST_F(PrintFormatTest, FailuresOfTheReadingReachTheCaller) {
  struct Case {
    const char* what;
    QByteArray file;  // empty: no file
    int error;
  };
  // The count still announces two elements, but the last 400 bytes are gone, so the reader runs
  // out of lines.
  QByteArray shortFile = LabelFixture::FormatFile(500, 300, {{}, {}});
  shortFile.chop(400);
  QByteArray badSize = LabelFixture::FormatFile(500, 300, {});
  // QByteArray::replace changes nothing when it does not find its text, so this caption and its
  // blanks must stay the same as the ones the fixture writes.
  badSize.replace("Valor:      500", "Valor:      ancho");
  QByteArray hugeCount = LabelFixture::FormatFile(500, 300, {});
  // With no elements the count is the last value before FIN, which is how this text picks it out.
  // 40000 is above 32767, the largest signed 16-bit number.
  hugeCount.replace("Valor:      0\r\nFIN", "Valor:      40000\r\nFIN");
  const QList<Case> cases = {{"shorter than its count", shortFile, 62},
                             {"size no number", badSize, 13}, {"count beyond 16 bits", hugeCount, 6}};
  for (const Case& c : cases) {
    LabelFixture::WriteFormat(6, c.file);
    EXPECT_EQ(TestEnvironment::errorNumberOf([] { Load_PrintFormat(6, PrintFormatPart::Elements); }), c.error)
        << c.what;
  }
  // A missing format would be replaced by the default one, but this folder does not exist, so
  // writing it fails too and the path error comes out. It follows the loop because later loads
  // would look in the same folder.
  M1.DataPath = TestEnvironment::localDataDir() + "/no-existe/";
  EXPECT_EQ(TestEnvironment::errorNumberOf([] { Load_PrintFormat(6, PrintFormatPart::Elements); }), 76)
      << "a folder that cannot take the default";
}

// A data folder without the format gets the default label of a new installation: a
// version 2.0 file that the readers take whole, barcode included.
TEST_F(PrintFormatTest, AMissingFormatIsWrittenWithTheDefaultLabel) {
  // Removed first, since a format 6 already in the folder would be read in place of the default.
  QFile::remove(TestEnvironment::localDataFile("formato6.egf"));
  const auto format = Load_PrintFormat(6, PrintFormatPart::Closing);
  EXPECT_TRUE(prompts().shown().isEmpty());
  ASSERT_TRUE(format);
  EXPECT_EQ(format->LabelWidth, 360);
  EXPECT_EQ(format->LabelHeight, 240);
  QList<int32_t> kinds;
  for (const PrintFormatElement& e : format->Elements) kinds << e.Kind;
  // The kinds are compared as a list, so their order in the file counts as well as their presence.
  EXPECT_EQ(kinds, QList<int32_t>({2, 1, 8})) << "description, price, date of the price";
  ASSERT_TRUE(format->Barcode);
  EXPECT_TRUE(format->Barcode->On());
  // Looks at the bytes on disk: the default must really be written, not just returned from memory.
  EXPECT_TRUE(TestEnvironment::readDataFile("formato6.egf").startsWith("VORANTEK PrintFormat 2.0\r\nAncho:      360\r\n"));
}

// ---- The sheet ------------------------------------------------------------------------------

TEST(LabelSheetTest, TheGridHasOneRowFewerThanFit) {
  // GridOf takes the label size from the format and the page in twips, and its last two arguments
  // scale the page. The row count is one below the number that fits, so four rows here mean room
  // for five.
  const QSizeF a4(RecordingPrinter::kPageWidth, RecordingPrinter::kPageHeight);
  PrintFormat format;
  format.LabelWidth = LabelFixture::kWidth8;
  format.LabelHeight = LabelFixture::kHeight8;
  LabelSheet::Grid grid = LabelSheet::GridOf(format, a4, 1, 1);
  EXPECT_EQ(grid.Columns, 2);
  EXPECT_EQ(grid.Rows, 4);
  EXPECT_EQ(grid.PerPage(), 8);
  EXPECT_EQ(LabelSheet::GridOf(format, a4, 0.5, 1).Columns, 1) << "half the page width";
  format.LabelHeight = LabelFixture::kTallHeight;
  grid = LabelSheet::GridOf(format, a4, 1, 1);
  // When a single row fits, taking one off leaves 0. Such a grid has no cells, and HasCells() is
  // what a caller must ask before it places labels.
  EXPECT_EQ(grid.Rows, 0) << "a label taller than half the printable height";
  EXPECT_FALSE(grid.HasCells());
  // A width of 0 raises error 11, division by zero. A width of 0.01 can be divided by, but the
  // number of columns grows too large and raises error 6, overflow.
  format.LabelWidth = 0;
  EXPECT_EQ(TestEnvironment::errorNumberOf([&] { LabelSheet::GridOf(format, a4, 1, 1); }), 11);
  format.LabelWidth = 0.01;
  EXPECT_EQ(TestEnvironment::errorNumberOf([&] { LabelSheet::GridOf(format, a4, 1, 1); }), 6);
}

// The five values are pages, cells per page, labels, cells on those pages and free cells. Pages
// are rounded up: 10 labels at 8 per page take 2 pages with 16 cells, 6 of them free, while
// exactly 8 labels stay on 1 page.
TEST(LabelSheetTest, ThePanelCountsPagesAndFreeCells) {
  using LabelSheet::Panel;
  EXPECT_EQ(LabelSheet::PanelOf(10, 8), (Panel{2, 8, 10, 16, 6}));
  EXPECT_EQ(LabelSheet::PanelOf(8, 8), (Panel{1, 8, 8, 8, 0}));
  EXPECT_EQ(LabelSheet::PanelOf(0, 8), (Panel{0, 8, 0, 0, 0}));
  EXPECT_EQ(LabelSheet::PanelOf(30, 12), (Panel{3, 12, 30, 36, 6}));
  // With no cells per page the division is skipped. The free cells are still cells minus labels, 0
  // - 5 = -5, so a negative number means labels without a place.
  EXPECT_EQ(LabelSheet::PanelOf(5, 0), (Panel{0, 0, 5, 0, -5})) << "no cell: no page, no division";
}

// The text is cut into records of 46 characters, the first of them holding a number. The first two
// letters of the code decide, so "BEx" finds BE. BE is the second category although the number is
// 1, so this lookup does not stop at it, unlike SingleLabel::CategoryName.
TEST(LabelSheetTest, TheCategoryIsFoundByItsLettersInAnyCase) {
  const QString categories = QString("1").leftJustified(46) + QString("AB,ALMACEN").leftJustified(46) +
                             QString("BE,BEBIDAS").leftJustified(46);
  EXPECT_EQ(LabelSheet::CategoryName(categories, "ab"), "ALMACEN");
  EXPECT_EQ(LabelSheet::CategoryName(categories, "BEx"), "BEBIDAS");
  EXPECT_EQ(LabelSheet::CategoryName(categories, "ZZ"), "");
}

}  // namespace
