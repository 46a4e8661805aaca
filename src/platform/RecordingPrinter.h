#pragma once
#include <QList>
#include <QStringList>

#include "platform/Printer.h"

// The printer's test double: while it lives it is the device of `Printer`, which it
// hands back fresh (position, font and page reset) at both ends. It keeps every element
// printed, in order, and counts new pages and documents. Its page is A4 with
// quarter-inch margins.
class RecordingPrinter : public PrinterDevice {
 public:
  static constexpr double kPageWidth = 11186;
  static constexpr double kPageHeight = 16118;

  RecordingPrinter();
  ~RecordingPrinter() override;
  RecordingPrinter(const RecordingPrinter&) = delete;
  RecordingPrinter& operator=(const RecordingPrinter&) = delete;

  QList<PrintedText> texts;
  QList<PrintedLine> lines;
  QList<PrintedPicture> pictures;
  int newPages = 0;
  int endedDocuments = 0;
  int killedDocuments = 0;
  QList<double> rollWidths;  // of the documents started as rolls

  // The texts alone, in order.
  QStringList textStrings() const;

  QSizeF PageSize() override { return {kPageWidth, kPageHeight}; }
  void Text(const PrintedText& text) override { texts.append(text); }
  void Line(const PrintedLine& line) override { lines.append(line); }
  void Picture(const PrintedPicture& picture) override { pictures.append(picture); }
  void NewPage() override { ++newPages; }
  void StartRoll(double width) override { rollWidths.append(width); }
  void EndDoc() override { ++endedDocuments; }
  void KillDoc() override { ++killedDocuments; }
};
