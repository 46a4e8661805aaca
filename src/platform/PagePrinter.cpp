#include "platform/PagePrinter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <utility>

#include "platform/VbColor.h"
#include "platform/VbError.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Notice.h"

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;
// A roll's strip on a sheet keeps this border on every side (about 5 mm): a strip printed
// on a page printer or kept as a PDF does not touch the edge of its page.
constexpr double kRollMarginPoints = 15;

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
  const QFont font = text.font.qfont();
  const QFontMetricsF metrics(font);
  const auto draw = [text, font, ascent = metrics.ascent()](QPainter& painter) {
    painter.setFont(font);
    painter.setPen(Vb::ColorFromVb(text.color));
    painter.drawText(QPointF(text.x, text.y + ascent), text.text);
  };
  if (roll_)
    keep(draw, text.x + metrics.horizontalAdvance(text.text), text.y + metrics.height());
  else
    draw(page());
}

void PagePrinter::Line(const PrintedLine& line) {
  const QRectF box = QRectF(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2)).normalized();
  const auto draw = [line, box](QPainter& painter) {
    const double twipsPerDevicePixel = kTwipsPerInch / painter.device()->logicalDpiX();
    switch (line.kind) {
      case LineKind::Line:
        painter.setPen(penOf(line, twipsPerDevicePixel));
        painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
        break;
      case LineKind::Box:
        painter.setPen(penOf(line, twipsPerDevicePixel));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        break;
      case LineKind::FilledBox:
        painter.fillRect(box, Vb::ColorFromVb(line.color));
        break;
    }
  };
  if (roll_)
    keep(draw, box.right(), box.bottom());
  else
    draw(page());
}

void PagePrinter::Picture(const PrintedPicture& picture) {
  const QRectF box(picture.x, picture.y, picture.width, picture.height);
  const auto draw = [box, image = picture.picture](QPainter& painter) { painter.drawImage(box, image); };
  if (roll_)
    keep(draw, box.right(), box.bottom());
  else
    draw(page());
}

// A roll has no pages: its strip goes on.
// A page break within a document waits for the next element, so that a document that
// ends right after one prints no empty page.
void PagePrinter::NewPage() {
  if (roll_) return;
  if (painter_) {
    ++pendingPages_;
    return;
  }
  page();
  printer_->newPage();
}

void PagePrinter::StartRoll(double width) {
  if (painter_) return;  // a document already under way keeps its page
  roll_ = Roll{width, 0, {}};
}

void PagePrinter::keep(std::function<void(QPainter&)> draw, double right, double bottom) {
  roll_->width = std::max(roll_->width, right);
  roll_->bottom = std::max(roll_->bottom, bottom);
  roll_->elements.append(std::move(draw));
}

void PagePrinter::EndDoc() {
  if (roll_) printRoll();
  const QString pdf = printer_ && painter_ ? printer_->outputFileName() : QString();
  close();
  if (!pdf.isEmpty()) tellWherePdfsGo(pdf);
}

// Without a printer the documents become PDF files: the first of the run tells the user who
// printed it where it went, whatever window printed; the others go to the same folder.
void PagePrinter::tellWherePdfsGo(const QString& pdf) {
  if (pdfPlaceTold_) return;
  pdfPlaceTold_ = true;
  Notice::Show(QStringLiteral("No hay una impresora instalada: el documento se guardó como PDF en el archivo %1.\n"
                                "Los próximos documentos se guardarán en la misma carpeta.")
                     .arg(QDir::toNativeSeparators(pdf)),
               Notice::Cause::UsersAction);
}

// The strip's page: as wide as the roll and as long as its lines, with a border around.
void PagePrinter::printRoll() {
  const Roll roll = std::move(*roll_);
  roll_.reset();
  if (roll.elements.isEmpty()) return;
  const QMarginsF border(kRollMarginPoints, kRollMarginPoints, kRollMarginPoints, kRollMarginPoints);
  const QSizeF points(roll.width / kTwipsPerPoint + border.left() + border.right(),
                      roll.bottom / kTwipsPerPoint + border.top() + border.bottom());
  printer_ = newPrinter();
  printer_->setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QStringLiteral("Rollo"), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, border));
  QPainter& painter = page();
  for (const auto& draw : roll.elements) draw(painter);
}

void PagePrinter::KillDoc() {
  roll_.reset();
  if (!printer_) return;
  const QString file = printer_->outputFileName();
  printer_->abort();
  close();
  if (!file.isEmpty()) QFile::remove(file);
}

QPainter& PagePrinter::page() {
  if (painter_) {
    for (; pendingPages_ > 0; --pendingPages_) printer_->newPage();
    return *painter_;
  }
  if (!printer_) printer_ = newPrinter();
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
  pendingPages_ = 0;
  if (painter_) painter_->end();
  painter_.reset();
  printer_.reset();
}
