#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Printer.h"

class QPainter;
class QPrinter;

// The system's page printer: a named printer of the print system (CUPS), or, with no
// name, one PDF file per document in the print folder "Impresiones" of the data folder,
// named by the moment the document started (the first of the run tells the user where).
// A document starts with its first element.
// A roll's document is kept until its end, when its length is known, and then printed on
// one page of its size.
class PagePrinter : public PrinterDevice {
 public:
  explicit PagePrinter(const QString& deviceName);
  ~PagePrinter() override;

  // The folder of the PDF files, a path of the platform.
  static QString PrintFolder();
  // Where the till keeps its data folder, which the settings may change while it runs;
  // the program installs it at its start. Until then the print folder is relative.
  static void SetDataFolder(std::function<QString()> dataFolder);

  const QString& DeviceName() const { return deviceName_; }
  // Takes effect with the next document.
  void SetDeviceName(const QString& name) { deviceName_ = name; }

  QSizeF PageSize() override;
  void Text(const PrintedText& text) override;
  void Line(const PrintedLine& line) override;
  void Picture(const PrintedPicture& picture) override;
  void NewPage() override;
  void StartRoll(double width) override;
  void EndDoc() override;
  void KillDoc() override;

 private:
  // The painter of the open document, which it opens first if need be. VbError 482
  // when the printer cannot start a document.
  QPainter& page();
  std::unique_ptr<QPrinter> newPrinter() const;
  QString newPdfPath() const;
  void close();
  // Keeps an element of a roll's document, which reaches `right` and `bottom`.
  void keep(std::function<void(QPainter&)> draw, double right, double bottom);
  void printRoll();
  void tellWherePdfsGo(const QString& pdf);

  struct Roll {
    double width = 0;
    double bottom = 0;
    QList<std::function<void(QPainter&)>> elements;
  };

  QString deviceName_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  std::optional<Roll> roll_;
  int pendingPages_ = 0;  // page breaks not yet made
  bool pdfPlaceTold_ = false;
};
