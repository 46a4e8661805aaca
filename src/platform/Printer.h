#pragma once
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>

// The printer object of the platform: a page with a current position and a font, on
// which the till prints texts, lines, boxes and pictures, page after page, until it
// ends the document. Every position and size is in twips (1440 to the inch) from the
// top-left corner of the page's printable area.

struct PrinterFont {
  QString Name = QStringLiteral("Arial");
  double Size = 10;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethru = false;

  bool operator==(const PrinterFont&) const = default;
  // The font drawn and measured: the family that stands for Name here, sized in twips
  // (so that it scales with a page laid out in twips) and without hinting, so that
  // widths are the same on every device.
  QFont qfont() const;
};

// The elements of a page, as the printer hands them to its device.
struct PrintedText {
  int page = 1;
  double x = 0;
  double y = 0;  // top of the text
  QString text;
  PrinterFont font;
  uint32_t color = 0;  // platform colour 0x00BBGGRR
};

enum class LineKind { Line, Box, FilledBox };

struct PrintedLine {
  int page = 1;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint32_t color = 0;
  int16_t width = 1;  // device pixels
  LineKind kind = LineKind::Line;
};

struct PrintedPicture {
  int page = 1;
  double x = 0, y = 0, width = 0, height = 0;
  QImage picture;
};

// Where the printed elements go: the system's printer, or a recording for tests.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // The printable area of a page.
  virtual QSizeF PageSize() = 0;
  virtual void Text(const PrintedText& text) = 0;
  virtual void Line(const PrintedLine& line) = 0;
  virtual void Picture(const PrintedPicture& picture) = 0;
  virtual void NewPage() = 0;
  // The document starting is a strip of a roll: its page is `width` wide (or as wide as
  // its widest element) and as long as what is printed on it.
  virtual void StartRoll(double width) = 0;
  // Sends the document to the printer.
  virtual void EndDoc() = 0;
  // Drops the document printed so far.
  virtual void KillDoc() = 0;
};

class PagePrinter;

class PlatformPrinter {
 public:
  PlatformPrinter();
  ~PlatformPrinter();
  PlatformPrinter(const PlatformPrinter&) = delete;
  PlatformPrinter& operator=(const PlatformPrinter&) = delete;

  // The system printer that receives the documents; empty for a PDF file per document
  // in the data folder's print folder. At start the system's default printer, if any.
  QString DeviceName();
  void setDeviceName(const QString& name);
  // Sends the printing to `device` instead of the system printer (tests); nullptr gives
  // it back. The caller keeps the device alive while it is installed.
  void SetDevice(PrinterDevice* device);
  // A fresh printer object: position 0,0, font Arial 10, black, page 1, no document.
  void Reset();

  double CurrentX() const { return currentX_; }
  void setCurrentX(double x) { currentX_ = x; }
  double CurrentY() const { return currentY_; }
  void setCurrentY(double y) { currentY_ = y; }

  const PrinterFont& Font() const { return font_; }
  QString FontName() const { return font_.Name; }
  void setFontName(const QString& name) { font_.Name = name; }
  double FontSize() const { return font_.Size; }
  void setFontSize(double points) { font_.Size = points; }
  bool FontBold() const { return font_.Bold; }
  void setFontBold(bool on) { font_.Bold = on; }
  bool FontItalic() const { return font_.Italic; }
  void setFontItalic(bool on) { font_.Italic = on; }
  bool FontUnderline() const { return font_.Underline; }
  void setFontUnderline(bool on) { font_.Underline = on; }
  bool FontStrikethru() const { return font_.Strikethru; }
  void setFontStrikethru(bool on) { font_.Strikethru = on; }

  uint32_t ForeColor() const { return foreColor_; }
  void setForeColor(uint32_t color) { foreColor_ = color; }
  int16_t DrawWidth() const { return drawWidth_; }
  void setDrawWidth(int16_t pixels) { drawWidth_ = pixels; }

  // The printable area of the page.
  double ScaleWidth();
  double ScaleHeight();
  // The number of the page being printed, from 1.
  int Page() const { return page_; }

  // Prints the text at the current position and ends the line: the position goes back
  // to the left edge, one text height lower. Each line of a text holding line ends
  // starts at the left edge.
  void Print(const QString& text = {});
  // Prints the text and leaves the position right after it, on the same line.
  void PrintNoNewline(const QString& text);
  // The size of the text in the current font; a text of several lines is as wide as
  // its widest line and as high as its lines together.
  double TextWidth(const QString& text) const;
  double TextHeight(const QString& text) const;

  // A line, box or filled box from (x1, y1) to (x2, y2) in `color` (ForeColor when not
  // given); the current position ends at (x2, y2).
  void Line(double x1, double y1, double x2, double y2, LineKind kind = LineKind::Line);
  void Line(double x1, double y1, double x2, double y2, uint32_t color, LineKind kind = LineKind::Line);
  // The picture scaled into the rectangle; a width or height of 0 or less takes the
  // picture's own, at 15 twips a pixel.
  void PaintPicture(const QImage& picture, double x, double y, double width = 0, double height = 0);

  void NewPage();
  // The next document is printed on a page as wide as a roll of `width` twips and as
  // long as its contents (a receipt).
  void StartRoll(double width);
  void EndDoc();
  void KillDoc();

 private:
  PrinterDevice& device();
  PagePrinter& systemPrinter();
  void printLines(const QString& text);

  PrinterDevice* installed_ = nullptr;
  std::unique_ptr<PagePrinter> system_;
  double currentX_ = 0;
  double currentY_ = 0;
  PrinterFont font_;
  uint32_t foreColor_ = 0;
  int16_t drawWidth_ = 1;
  int page_ = 1;
};

// The printer object every window prints on.
extern PlatformPrinter Printer;
