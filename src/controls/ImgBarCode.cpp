/*
 * Shows a value as an EAN-13 or EAN-8 barcode in a label and prints the same value on the Printer.
 * value_ drives both paths: setValue stores it and redraws, Imprimir encodes it again, and both
 * test the text with isCode before branching on its length. The modules carry the bars only; the
 * digits are read from value_, so it must be set before a Draw_ method runs. A value that is no
 * code shows a grey box and prints nothing. Resizing redraws, because the picture is made for the
 * label's size.
 */
#include "controls/ImgBarCode.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <cmath>

#include "controls/EanStrings.h"
#include "controls/ValueText.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbError.h"
#include "platform/Fonts.h"
#include "platform/Printer.h"

namespace Vendal {
namespace {

constexpr int kWidth = 1695;
// Module numbers, counted from 1, of the dark guard bars. In EAN-13 the start guard is 1 to 3, 42
// modules of digits follow, the centre guard is 46 to 50 with 47 and 49 dark, and the end guard is
// 93 to 95.
constexpr std::array<int, 6> kGuards13 = {1, 3, 47, 49, 93, 95};
constexpr std::array<int, 6> kGuards8 = {1, 3, 33, 35, 65, 67};
const QString kInitialValue = QStringLiteral("7790895000430");

// One barcode layout on the picture, in pixels.
struct Drawing {
  int offset;  // x of module 0
  const std::array<int, 6>& guards;
  QString fontName;
  double fontSize;
  QList<QPair<int, QString>> digits;  // x and text
};

// The picture: modules one pixel wide from y = 3 down to the base, the guard modules
// 7 pixels longer, the digits under the bars.
QImage drawBarcode(QSize size, const QString& modules, const Drawing& drawing) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // For a height of 61 the base is 46: bars fill y 3 to 48, guard bars go on from 49 to 55, and
  // the digits' box starts at 48.
  const int base = size.height() - 15;
  for (int i = 1; i <= modules.size(); ++i)
    if (modules[i - 1] == QLatin1Char('1')) painter.fillRect(i + drawing.offset, 3, 1, base, Qt::black);
  for (const int k : drawing.guards) painter.fillRect(k + drawing.offset, base + 3, 1, 7, Qt::black);
  painter.setPen(Qt::black);
  painter.setFont(Fonts::Font(drawing.fontName, drawing.fontSize));
  for (const auto& [x, text] : drawing.digits)
    painter.drawText(QRect(x, base + 2, size.width(), size.height()), Qt::AlignLeft | Qt::AlignTop, text);
  return image;
}

// An encoder returns an empty string for anything but its exact number of digits, so the encoders
// serve as the test. A text that passes has 13 or 8 digits, which lets callers treat "not 13" as
// 8.
bool isCode(const QString& text) {
  return !Ean::EAN13BarCode(text).isEmpty() || !Ean::EAN8BarCode(text).isEmpty();
}

// The digits of a barcode, each group printed with its top at `top`.
void printDigits(const QList<QPair<double, QString>>& groups, double top) {
  for (const auto& [x, text] : groups) {
    Printer.setCurrentX(x);
    Printer.setCurrentY(top);
    Printer.Print(text);
  }
}

// i counts from 1, so the first module starts one pitch right of x. Boxes are barWidth wide
// whatever the pitch, so neighbouring dark modules join only when barWidth is at least the pitch.
void printBars(const QString& modules, int x, int y, int barHeight, int pitch, int barWidth) {
  for (int i = 1; i <= modules.size(); ++i)
    if (modules[i - 1] == QLatin1Char('1'))
      Printer.Line(x + pitch * i, y, x + pitch * i + barWidth, y + barHeight, 0, LineKind::FilledBox);
}

void printGuards(const std::array<int, 6>& guards, int x, int y, int pitch, int barWidth, int length) {
  for (const int k : guards) Printer.Line(x + pitch * k, y, x + pitch * k + barWidth, y + length, 0, LineKind::FilledBox);
}

}  // namespace

ImgBarCode::ImgBarCode(QWidget* parent) : QWidget(parent), Pct(new QLabel(this)) {
  Pct->setObjectName(QStringLiteral("Pct"));
  setFixedWidth(px(kWidth));
  resize(px(kWidth), px(915));
  // The label gets its size first, since setValue draws a picture of exactly that size.
  fitPicture();
  setValue(kInitialValue);
}

QString ImgBarCode::EAN13BarCode(const QVariant& code) const { return Ean::EAN13BarCode(TextOf(code)); }

QString ImgBarCode::EAN8BarCode(const QString& code) const { return Ean::EAN8BarCode(code); }

void ImgBarCode::setValue(const QVariant& value) {
  value_ = value;
  const QString text = TextOf(value);
  if (!isCode(text)) {
    drawInvalid();
  } else if (text.size() == 13) {
    Draw_EAN13(EAN13BarCode(text));
  } else {
    Draw_EAN8(EAN8BarCode(text));
  }
}

void ImgBarCode::Draw_EAN13(const QString& modules) {
  const QString text = TextOf(value_);
  // With offset 12 the first bar is at x 13, so the leading digit at 3 stands to its left; the
  // centre guard at 59 and 61 parts the two groups of six.
  Pct->setPixmap(QPixmap::fromImage(drawBarcode(
      Pct->size(), modules,
      {12, kGuards13, QStringLiteral("MS Sans Serif"), 8.25, {{3, text.left(1)}, {19, text.mid(1, 6)}, {65, text.right(6)}}})));
  Pct->setToolTip(QStringLiteral("EAN-13"));
}

void ImgBarCode::Draw_EAN8(const QString& modules) {
  const QString text = TextOf(value_);
  Pct->setPixmap(QPixmap::fromImage(drawBarcode(
      Pct->size(), modules,
      {22, kGuards8, QStringLiteral("Arial"), 6.5, {{31, text.left(4)}, {63, text.right(4)}}})));
  Pct->setToolTip(QStringLiteral("EAN-8"));
}

// Light grey, with darker lines along the top and left edges.
void ImgBarCode::drawInvalid() {
  QImage image(Pct->size(), QImage::Format_RGB32);
  image.fill(Vb::ColorFromVb(0xC0C0C0));
  QPainter painter(&image);
  const QColor edge = Vb::ColorFromVb(0xA0A0A0);
  painter.fillRect(0, 0, image.width(), 1, edge);
  painter.fillRect(0, 0, 1, image.height(), edge);
  painter.end();
  Pct->setPixmap(QPixmap::fromImage(image));
  Pct->setToolTip(QString());
}

void ImgBarCode::Imprimir(int16_t Xpos, int16_t Ypos, int16_t barHeight, int16_t Size, bool OnlyBars) {
  const QString text = TextOf(value_);
  if (!isCode(text)) return;
  if (text.size() == 13) {
    EAN13Imprimir(EAN13BarCode(text), Xpos, Ypos, barHeight, Size, OnlyBars);
  } else {
    EAN8Imprimir(EAN8BarCode(text), Xpos, Ypos, barHeight, Size, OnlyBars);
  }
}

void ImgBarCode::EAN13Imprimir(const QString& BinValue, int16_t Xpos, int16_t Ypos, int16_t barHeight, int16_t Size,
                               bool OnlyBars) {
  try {
    printBars(BinValue, Xpos, Ypos, barHeight, Size, 10);
    if (OnlyBars) return;
    printGuards(kGuards13, Xpos, Ypos + barHeight, Size, 10, 8 * Size);
    Printer.setFontName(QStringLiteral("MS Sans Serif"));
    Printer.setFontSize(8.25);
    // Measured after the font is set, because the digit positions are multiples of this width.
    // With Xpos 1000 and a width of 100 the groups start at 900, 1150 and 1800.
    const double a = Printer.TextWidth(QStringLiteral("A"));
    const QString text = TextOf(value_);
    printDigits({{Xpos - a, text.left(1)}, {Xpos + 1.5 * a, text.mid(1, 6)}, {Xpos + 8 * a, text.right(6)}},
                Ypos + barHeight - 1);
  } catch (const VbError&) {
    // what reached the page stays there; the rest is not printed
  }
}

void ImgBarCode::EAN8Imprimir(const QString& BinValue, int16_t Xpos, int16_t Ypos, int16_t barHeight, int16_t Size,
                              bool OnlyBars) {
  // Modules are a fifth wider than in EAN-13, rounded down to a whole unit: a Size of 11 gives 13.
  const int pitch = static_cast<int>(std::floor(Size * 1.2));
  printBars(BinValue, Xpos, Ypos, barHeight, pitch, 12);
  if (OnlyBars) return;
  printGuards(kGuards8, Xpos, Ypos + barHeight, pitch, 12, 7 * pitch);
  Printer.setFontName(QStringLiteral("Arial"));
  Printer.setFontSize(8.5);
  const double a = Printer.TextWidth(QStringLiteral("A"));
  const QString text = TextOf(value_);
  printDigits({{Xpos + 1.5 * a, text.left(4)}, {Xpos + 7.5 * a, text.right(4)}}, Ypos + barHeight - 1);
}

void ImgBarCode::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitPicture();
  setValue(value_);
}

void ImgBarCode::fitPicture() { Pct->setGeometry(rect()); }

}  // namespace Vendal
