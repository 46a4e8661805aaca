/*
 * Keeps the print state (position, font, colour, line width, page number) and turns each print
 * call into an element stamped with that state for the current device. Text is split into lines
 * first, and the position moves by font metrics measured here, not by anything the device reports.
 * Elements go to the installed device if there is one, else to a system printer created on first
 * use.
 */
#include "platform/Printer.h"

#include <QFontMetricsF>
#include <QPrinterInfo>
#include <QStringList>
#include <algorithm>

#include "platform/Twips.h"
#include "platform/Fonts.h"
#include "platform/PagePrinter.h"

PlatformPrinter Printer;

namespace {

constexpr double kTwipsPerPoint = 20;

QStringList linesOf(const QString& text) {
  QString lines = text;
  // A lone "\r" stays in its line. An empty text still gives one empty line, so it has a height
  // and a last line to measure.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines.split(QLatin1Char('\n'));
}

}  // namespace

QFont PrinterFont::qfont() const {
  QFont font(Fonts::Family(Name));
  // One font pixel stands for one twip: 10 points become 200 pixels. The minimum of 1 is there
  // because Qt refuses a pixel size of 0 or less.
  font.setPixelSize(qMax(1, qRound(Size * kTwipsPerPoint)));
  font.setBold(Bold);
  font.setItalic(Italic);
  font.setUnderline(Underline);
  font.setStrikeOut(Strikethru);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

PlatformPrinter::PlatformPrinter() = default;
// Defined here, where PagePrinter is a complete type, as the unique_ptr needs to delete it.
PlatformPrinter::~PlatformPrinter() = default;

QString PlatformPrinter::DeviceName() { return systemPrinter().DeviceName(); }

void PlatformPrinter::setDeviceName(const QString& name) { systemPrinter().SetDeviceName(name); }

void PlatformPrinter::SetDevice(PrinterDevice* device) { installed_ = device; }

void PlatformPrinter::Reset() {
  currentX_ = currentY_ = 0;
  font_ = PrinterFont();
  foreColor_ = 0;
  drawWidth_ = 1;
  page_ = 1;
}

double PlatformPrinter::ScaleWidth() { return device().PageSize().width(); }
double PlatformPrinter::ScaleHeight() { return device().PageSize().height(); }

void PlatformPrinter::Print(const QString& text) {
  printLines(text);
  currentX_ = 0;
  currentY_ += TextHeight(QString());
}

void PlatformPrinter::PrintNoNewline(const QString& text) {
  printLines(text);
  // Added to where printLines left off: the old position for a single line, the left edge after a
  // line end.
  currentX_ += TextWidth(linesOf(text).constLast());
}

// Every line but the last ends with a line end; the caller places the position after
// the last.
void PlatformPrinter::printLines(const QString& text) {
  const QStringList lines = linesOf(text);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      currentX_ = 0;
      currentY_ += TextHeight(QString());
    }
    // Empty lines move the position but send nothing to the device.
    if (!lines[i].isEmpty()) device().Text({page_, currentX_, currentY_, lines[i], font_, foreColor_});
  }
}

double PlatformPrinter::TextWidth(const QString& text) const {
  const QFontMetricsF metrics(font_.qfont());
  double widest = 0;
  for (const QString& line : linesOf(text)) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

double PlatformPrinter::TextHeight(const QString& text) const {
  return QFontMetricsF(font_.qfont()).height() * linesOf(text).size();
}

void PlatformPrinter::Line(double x1, double y1, double x2, double y2, LineKind kind) {
  Line(x1, y1, x2, y2, foreColor_, kind);
}

void PlatformPrinter::Line(double x1, double y1, double x2, double y2, uint32_t color, LineKind kind) {
  device().Line({page_, x1, y1, x2, y2, color, drawWidth_, kind});
  currentX_ = x2;
  currentY_ = y2;
}

void PlatformPrinter::PaintPicture(const QImage& picture, double x, double y, double width, double height) {
  if (width <= 0) width = twips(picture.width());
  if (height <= 0) height = twips(picture.height());
  device().Picture({page_, x, y, width, height, picture});
}

void PlatformPrinter::NewPage() {
  device().NewPage();
  ++page_;
  currentX_ = currentY_ = 0;
}

void PlatformPrinter::StartRoll(double width) { device().StartRoll(width); }

void PlatformPrinter::EndDoc() {
  device().EndDoc();
  page_ = 1;
  currentX_ = currentY_ = 0;
}

void PlatformPrinter::KillDoc() {
  // Font, colour and line width carry over to the next document; only the page and position start
  // again.
  device().KillDoc();
  page_ = 1;
  currentX_ = currentY_ = 0;
}

PrinterDevice& PlatformPrinter::device() { return installed_ ? *installed_ : systemPrinter(); }

PagePrinter& PlatformPrinter::systemPrinter() {
  // Made on first need, since the global Printer itself is constructed before main runs.
  if (!system_) system_ = std::make_unique<PagePrinter>(QPrinterInfo::defaultPrinterName());
  return *system_;
}
