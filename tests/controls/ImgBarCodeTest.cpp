/*
 * Checks a bar code control in two ways: the picture it shows is read back pixel by pixel, and
 * what it prints is compared with boxes computed from module strings. The length and digits of the
 * value decide between EAN-13, EAN-8 and neither. Imprimir is not handed a printer, so a
 * RecordingPrinter has to exist before the call to receive the lines and texts.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "controls/ImgBarCode.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "platform/RecordingPrinter.h"

namespace {

const QString kEan13 = QStringLiteral("7790895000430");
// 95 modules: guard 3, six digits of 7, centre 5, six digits of 7, guard 3. The leading 7 has no
// bars of its own; it shows in the sets chosen for the left half.
const QString kEan13Modules = QStringLiteral(
    "101" "0111011" "0010111" "0001101" "0001001" "0001011" "0111001"
    "01010" "1110010" "1110010" "1110010" "1011100" "1000010" "1110010" "101");
// The modules of 77930002: 3 + 4 x 7 + 5 + 4 x 7 + 3 = 67.
const QString kEan8Modules = QStringLiteral(
    "101" "0111011" "0111011" "0001011" "0111101" "01010" "1110010" "1110010" "1110010" "1101100" "101");

// Dark modules of the three guards, counted from 1. The centre guard 01010 covers modules 46 to
// 50, so its bars are 47 and 49.
const QList<int> kGuards13 = {1, 3, 47, 49, 93, 95};
const QList<int> kGuards8 = {1, 3, 33, 35, 65, 67};

class ImgBarCodeTest : public ::testing::Test {
 protected:
  QLabel* pct() const { return bar.findChild<QLabel*>(QStringLiteral("Pct")); }
  QImage picture() const { return pct()->pixmap().toImage(); }
  static bool dark(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); }

  // The bars of the picture, module by module, as a module string.
  static QString barsOf(const QImage& image, int offset, int modules) {
    QString seen;
    // Modules count from 1, so with offset 12 module 1 is at x 13 and module 95 at x 107. Row 10
    // is high enough to cross the bars and miss the guard extensions.
    for (int i = 1; i <= modules; ++i) seen += dark(image, i + offset, 10) ? QLatin1Char('1') : QLatin1Char('0');
    return seen;
  }

  // The boxes expected for a module string: one per dark module from (x + p i, y).
  static QList<QRectF> boxes(const QString& modules, int x, int y, int height, int pitch, int width) {
    // Module 1 starts one pitch to the right of x: with x 20, pitch 21 and width 12 its box runs
    // from 41 to 53.
    QList<QRectF> expected;
    for (int i = 1; i <= modules.size(); ++i)
      if (modules[i - 1] == QLatin1Char('1')) expected << QRectF(QPointF(x + pitch * i, y), QPointF(x + pitch * i + width, y + height));
    return expected;
  }
  // The extensions start where the bars end, as boxes of their own. Tests append them to the bars
  // because the comparison also fixes the order of printing.
  static QList<QRectF> guards(const QList<int>& modules, int x, int y, int length, int pitch, int width) {
    QList<QRectF> expected;
    for (const int k : modules) expected << QRectF(QPointF(x + pitch * k, y), QPointF(x + pitch * k + width, y + length));
    return expected;
  }
  static QList<QRectF> printedBoxes(const RecordingPrinter& printer) {
    QList<QRectF> seen;
    for (const PrintedLine& line : printer.lines) {
      EXPECT_EQ(line.kind, LineKind::FilledBox);
      EXPECT_EQ(line.color, 0u);
      seen << QRectF(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
    }
    return seen;
  }

  Vendal::ImgBarCode bar;
};

TEST_F(ImgBarCodeTest, AFreshControlShowsItsEan13) {
  EXPECT_EQ(bar.Value(), QVariant(kEan13));
  EXPECT_EQ(pct()->toolTip(), "EAN-13");
  const QImage image = picture();
  EXPECT_EQ(barsOf(image, 12, 95), kEan13Modules);
  const int base = image.height() - 15;
  for (int i = 1; i <= 95; ++i)
    EXPECT_EQ(dark(image, i + 12, base + 6), kGuards13.contains(i)) << "only guard modules reach below the bars: " << i;
  EXPECT_FALSE(dark(image, 12, 10)) << "nothing left of module 1";
  EXPECT_FALSE(dark(image, 108, 10)) << "nothing right of module 95";
}

TEST_F(ImgBarCodeTest, AnEightDigitValueIsDrawnAsEan8) {
  bar.setValue(QStringLiteral("77930002"));
  EXPECT_EQ(pct()->toolTip(), "EAN-8");
  const QImage image = picture();
  EXPECT_EQ(barsOf(image, 22, 67), kEan8Modules);
  for (int i = 1; i <= 67; ++i) EXPECT_EQ(dark(image, i + 22, image.height() - 9), kGuards8.contains(i)) << i;
}

TEST_F(ImgBarCodeTest, AnyOtherValueShowsTheInvalidLook) {
  // Twelve digits, nothing, thirteen characters with a letter among them, and a short number: the
  // right length alone is not enough. The value is still kept as written.
  for (const QVariant& value : {QVariant(QStringLiteral("779089500043")), QVariant(QString()),
                                QVariant(QStringLiteral("779089500043A")), QVariant(1234)}) {
    bar.setValue(value);
    const QImage image = picture();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(0xC0, 0xC0, 0xC0)) << value.toString().toStdString();
    EXPECT_EQ(image.pixelColor(20, 0), QColor(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(image.pixelColor(0, 20), QColor(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(pct()->toolTip(), "");
    EXPECT_EQ(bar.Value(), value);
  }
}

TEST_F(ImgBarCodeTest, ANumberCountsByTheLengthOfItsText) {
  // The double becomes the text "7790895000430", 13 characters, while Value still returns the
  // double.
  bar.setValue(QVariant(7790895000430.0));
  EXPECT_EQ(pct()->toolTip(), "EAN-13");
  EXPECT_EQ(bar.Value(), QVariant(7790895000430.0));
  bar.setValue(QVariant(qlonglong(77930002)));
  EXPECT_EQ(pct()->toolTip(), "EAN-8");
  EXPECT_EQ(bar.Value().typeId(), QMetaType::LongLong);
}

TEST_F(ImgBarCodeTest, TheControlIsAlways1695TwipsWideAndThePictureFillsIt) {
  bar.resize(300, px(675));
  // Qt holds back the resize event of a hidden widget until it is shown, so the new size takes
  // effect here.
  bar.show();
  EXPECT_EQ(bar.width(), px(1695));
  EXPECT_EQ(pct()->geometry(), bar.rect());
  const QImage image = picture();
  EXPECT_EQ(image.size(), QSize(px(1695), px(675)));
  EXPECT_EQ(barsOf(image, 12, 95), kEan13Modules) << "redrawn at the new size";
  EXPECT_TRUE(dark(image, 13, image.height() - 13)) << "bars reach the new base";
}

TEST_F(ImgBarCodeTest, PrintingAnEan8) {
  RecordingPrinter printer;
  bar.setValue(QStringLiteral("77930002"));
  // 18 x 1.2 is 21.6, cut down to 21. The guard extensions start at 20 + 1000 and are 7 x 21 = 147
  // long.
  bar.Imprimir(20, 20, 1000, 18, false);
  // pitch 21 (18 x 1.2), bars 12 wide, guard bars 7 pitches longer
  EXPECT_EQ(printedBoxes(printer), boxes(kEan8Modules, 20, 20, 1000, 21, 12) + guards(kGuards8, 20, 1020, 147, 21, 12));
  EXPECT_EQ(Printer.FontName(), "Arial");
  EXPECT_EQ(Printer.FontSize(), 8.5);
  // Measured after printing, since the width depends on the font that Imprimir leaves set; the
  // text positions are multiples of it.
  const double a = Printer.TextWidth(QStringLiteral("A"));
  EXPECT_NEAR(a, 113.4, 1.0) << "an Arial A of 8.5 points";
  ASSERT_EQ(printer.texts.size(), 2);
  EXPECT_EQ(printer.texts[0].text, "7793");
  EXPECT_DOUBLE_EQ(printer.texts[0].x, 20 + 1.5 * a);
  EXPECT_DOUBLE_EQ(printer.texts[0].y, 1019);
  EXPECT_EQ(printer.texts[1].text, "0002");
  EXPECT_DOUBLE_EQ(printer.texts[1].x, 20 + 7.5 * a);
  EXPECT_DOUBLE_EQ(printer.texts[1].y, 1019);
  EXPECT_EQ(printer.texts[1].font.Name, "Arial");
  EXPECT_EQ(printer.texts[1].font.Size, 8.5);
}

TEST_F(ImgBarCodeTest, PrintingAnEan13) {
  RecordingPrinter printer;
  bar.Imprimir(20, 20, 1000, 18, false);
  // Here the pitch is used as given, the bars are 10 wide and the extensions are 8 x 18 = 144
  // long.
  EXPECT_EQ(printedBoxes(printer), boxes(kEan13Modules, 20, 20, 1000, 18, 10) + guards(kGuards13, 20, 1020, 144, 18, 10));
  EXPECT_EQ(Printer.FontName(), "MS Sans Serif");
  EXPECT_EQ(Printer.FontSize(), 8.25);
  const double a = Printer.TextWidth(QStringLiteral("A"));
  // The first digit stands one letter width left of the starting x, outside the bars; the other
  // twelve go under the two halves.
  const QList<QPair<QString, double>> digits = {{"7", 20 - a}, {"790895", 20 + 1.5 * a}, {"000430", 20 + 8 * a}};
  ASSERT_EQ(printer.texts.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(printer.texts[i].text, digits[i].first);
    EXPECT_DOUBLE_EQ(printer.texts[i].x, digits[i].second);
    EXPECT_DOUBLE_EQ(printer.texts[i].y, 1019);
  }
}

TEST_F(ImgBarCodeTest, OnlyBarsPrintsTheModulesAlone) {
  RecordingPrinter printer;
  bar.Imprimir(2000, 500, 1000, 29, true);
  // No guard extensions follow the bars, and the bars stay 10 wide although the pitch grew from 18
  // to 29.
  EXPECT_EQ(printedBoxes(printer), boxes(kEan13Modules, 2000, 500, 1000, 29, 10));
  EXPECT_TRUE(printer.texts.isEmpty());
  EXPECT_EQ(Printer.FontName(), "Arial") << "the printer's font is untouched";
}

TEST_F(ImgBarCodeTest, AValueOfAnyOtherLengthPrintsNothing) {
  RecordingPrinter printer;
  bar.setValue(QStringLiteral("779089500043"));
  bar.Imprimir(20, 20, 1000, 18, false);
  EXPECT_TRUE(printer.lines.isEmpty());
  EXPECT_TRUE(printer.texts.isEmpty());
}

TEST_F(ImgBarCodeTest, Ean8ImprimirTakesItsBarsFromTheStringAndItsDigitsFromTheValue) {
  RecordingPrinter printer;
  // The control still holds 7790895000430, so the digits are its first four and last four,
  // whatever the module string encodes.
  bar.EAN8Imprimir(kEan8Modules, 0, 0, 500, 10, false);
  EXPECT_EQ(printedBoxes(printer), boxes(kEan8Modules, 0, 0, 500, 12, 12) + guards(kGuards8, 0, 500, 84, 12, 12));
  ASSERT_EQ(printer.texts.size(), 2);
  EXPECT_EQ(printer.texts[0].text, "7790");
  EXPECT_EQ(printer.texts[1].text, "0430");
}

// A printer that fails on its fourth element.
class FailingPrinter : public RecordingPrinter {
 public:
  void Line(const PrintedLine& line) override {
    // The failed line is not recorded, so the count stays at 3 and later lines would fail too.
    if (lines.size() == 3) throw VbError(482, QStringLiteral("Error de impresora"));
    RecordingPrinter::Line(line);
  }
};

TEST_F(ImgBarCodeTest, APrinterFailureEndsAnEan13Silently) {
  FailingPrinter printer;
  // The error is swallowed inside, but printing still stops: the digits come after the bars and
  // are never reached.
  EXPECT_NO_THROW(bar.Imprimir(20, 20, 1000, 18, false));
  EXPECT_EQ(printer.lines.size(), 3);
  EXPECT_TRUE(printer.texts.isEmpty());
}

TEST_F(ImgBarCodeTest, APrinterFailureReachesTheCallerOfAnEan8) {
  FailingPrinter printer;
  bar.setValue(QStringLiteral("77930002"));
  // Unlike EAN-13, the error gets out, so a caller that prints an EAN-8 has to be ready to catch
  // it.
  EXPECT_THROW(bar.Imprimir(20, 20, 1000, 18, false), VbError);
  EXPECT_EQ(printer.lines.size(), 3);
}

}  // namespace
