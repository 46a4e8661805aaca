#pragma once
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// A print format: the size of one kind of price label and the texts placed on it, read
// from "formato" N ".egf" in the local data folder (the format editor, a separate program,
// writes these files; the till only reads them). One value a line after a caption of
// fixed width: 12 characters on the header and barcode lines, 15 on the element lines.

// Twips of one format unit: a label W units wide is K x W twips wide on the printer.
constexpr double kTwipsPerFormatUnit = 9.433962264151;

struct PrintFormatElement {
  double X = 0;  // fraction of the label width (alignment 0 only)
  double Y = 0;  // fraction of the label height, the top of the text
  QString Text;
  QString FontName;
  double FontSize = 0;  // format size units
  int32_t Color = 0;    // platform colour value
  int32_t Bold = 0;     // 0 off, any other number on
  int32_t Italic = 0;
  int32_t Underline = 0;
  int32_t Align = 0;  // 0 at X, 1 left, 2 centred, 3 right
  int32_t Kind = 0;   // what the element prints (the literal Text for 0 and unknown kinds)
  double Spare = 0;

  // The printer's font size in points.
  double Points() const { return FontSize * 0.0159375 * kTwipsPerFormatUnit; }
};

// The barcode block that may close a file instead of "FIN".
struct PrintFormatBarcode {
  QString BarcodeOn;  // "Si" prints the article's barcode
  double BarcodeX = 0;
  double BarcodeY = 0;
  bool On() const { return BarcodeOn == QLatin1String("Si"); }
};

struct PrintFormat {
  double LabelWidth = 0;  // format units
  double LabelHeight = 0;
  QList<PrintFormatElement> Elements;
  std::optional<PrintFormatBarcode> Barcode;  // read by the single-label printer only

  double WidthTwips() const { return LabelWidth * kTwipsPerFormatUnit; }
  double HeightTwips() const { return LabelHeight * kTwipsPerFormatUnit; }
};

// How far a reader reads: the label size only, the elements too, or to the end (the
// closing "FIN" or barcode block).
enum class PrintFormatPart { Size, Elements, Closing };

// Reads format `number`. A first line "VORANTEK PrintFormat" is the editor's version 1.0:
// its message is shown and the result is empty. Any other first line than "VORANTEK
// PrintFormat 2.0" shows the damaged-file message and the file is read all the same.
// Both messages carry the critical icon and the title "Vendal". A missing file is first
// written with the label of a new installation. A file that still cannot be read (its
// description then names it), a file shorter than its count, a size or count that is not
// a number, or a count beyond the 16-bit range raise a VbError (53, 76, 62, 13, 6) for
// the caller's own error path.
// `step`, when given, follows the reading: 201 the first line, 3 the size and the count,
// 4 the elements, 5 the closing part.
std::optional<PrintFormat> Load_PrintFormat(int16_t number, PrintFormatPart part, int* step = nullptr);

// "formato" N ".egf" in the local data folder, a platform path.
QString PrintFormatPath(int16_t number);
