#include "platform/PagePrinter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <utility>

#include "platform/VbColor.h"
#include "platform/VbError.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;

QPen penOf(const PrintedLine& line, double twipsPerDevicePixel) {
  QPen pen(Vb::ColorFromVb(line.color));
  pen.setWidthF(qMax<int16_t>(line.width, 1) * twipsPerDevicePixel);
  return pen;
}

std::function<QString()>& dataFolder() {
  static std::function<QString()> folder;
  return folder;
}

}  // namespace

PagePrinter::PagePrinter(const QString& deviceName) : deviceName_(deviceName) {}

PagePrinter::~PagePrinter() { close(); }

QString PagePrinter::PrintFolder() {
  return (dataFolder() ? dataFolder()() : QString()) + QStringLiteral("Impresiones\\");
}

void PagePrinter::SetDataFolder(std::function<QString()> folder) { dataFolder() = std::move(folder); }

QSizeF PagePrinter::PageSize() {
  const std::unique_ptr<QPrinter> probe = printer_ ? nullptr : newPrinter();
  const QPrinter& printer = printer_ ? *printer_ : *probe;
  return printer.pageLayout().paintRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

void PagePrinter::Text(const PrintedText& text) {
  QPainter& painter = page();
  const QFont font = text.font.qfont();
  painter.setFont(font);
  painter.setPen(Vb::ColorFromVb(text.color));
  painter.drawText(QPointF(text.x, text.y + QFontMetricsF(font).ascent()), text.text);
}

void PagePrinter::Line(const PrintedLine& line) {
  QPainter& painter = page();
  const QRectF box = QRectF(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2)).normalized();
  switch (line.kind) {
    case LineKind::Line:
      painter.setPen(penOf(line, kTwipsPerInch / printer_->resolution()));
      painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
      break;
    case LineKind::Box:
      painter.setPen(penOf(line, kTwipsPerInch / printer_->resolution()));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(box);
      break;
    case LineKind::FilledBox:
      painter.fillRect(box, Vb::ColorFromVb(line.color));
      break;
  }
}

void PagePrinter::Picture(const PrintedPicture& picture) {
  page().drawImage(QRectF(picture.x, picture.y, picture.width, picture.height), picture.picture);
}

void PagePrinter::NewPage() {
  page();
  printer_->newPage();
}

void PagePrinter::EndDoc() { close(); }

void PagePrinter::KillDoc() {
  if (!printer_) return;
  const QString file = printer_->outputFileName();
  printer_->abort();
  close();
  if (!file.isEmpty()) QFile::remove(file);
}

QPainter& PagePrinter::page() {
  if (painter_) return *painter_;
  printer_ = newPrinter();
  if (deviceName_.isEmpty()) printer_->setOutputFileName(newPdfPath());
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    printer_.reset();
    throw VbError(482, QStringLiteral("Error de impresora"));
  }
  // The till lays its pages out in twips.
  painter_->scale(printer_->resolution() / kTwipsPerInch, printer_->resolution() / kTwipsPerInch);
  return *painter_;
}

std::unique_ptr<QPrinter> PagePrinter::newPrinter() const {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (deviceName_.isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer->setPrinterName(deviceName_);
  }
  return printer;
}

// One file per document, named by its start; a second document within the same second
// gets a number after the time.
QString PagePrinter::newPdfPath() const {
  const QDir folder(PathMapper::ToLocal(PrintFolder()));
  folder.mkpath(QStringLiteral("."));
  const QString stamp = Clock::Now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString path = folder.filePath(stamp + QStringLiteral(".pdf"));
  for (int n = 2; QFile::exists(path); ++n)
    path = folder.filePath(stamp + QLatin1Char('-') + QString::number(n) + QStringLiteral(".pdf"));
  return path;
}

void PagePrinter::close() {
  if (painter_) painter_->end();
  painter_.reset();
  printer_.reset();
}
