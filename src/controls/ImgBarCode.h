#pragma once
#include <QVariant>
#include <QWidget>
#include <cstdint>

class QLabel;

namespace Vendal {

// Shows an article code as an EAN-13 or EAN-8 barcode with its digits under it, and
// prints the same barcode on the printer's current page. Any value that is not 13 or 8
// digits shows a grey picture edged darker at the top and left, and prints nothing.
// The control is always 1695 twips wide; the bars follow its height.
class ImgBarCode : public QWidget {
  Q_OBJECT

 public:
  explicit ImgBarCode(QWidget* parent = nullptr);

  // The module string of the 13-digit text of `code` (see Ean::EAN13BarCode).
  QString EAN13BarCode(const QVariant& code) const;

  // The code, kept exactly as assigned; assigning it redraws the picture.
  QVariant Value() const { return value_; }
  void setValue(const QVariant& value);

  // Prints the barcode of Value with its top-left corner at Xpos, Ypos (the first module
  // one pitch to the right of Xpos), ordinary bars barHeight high, a module pitch of
  // Size; with OnlyBars, the bars alone. Printer units (twips). The caller starts and
  // ends pages and documents. A failure of the printer ends the printing silently.
  void Imprimir(int16_t Xpos, int16_t Ypos, int16_t barHeight, int16_t Size, bool OnlyBars);
  // Prints the bars of the EAN-8 module string BinValue with the digits of Value, at a
  // pitch of the whole part of Size x 1.2. Failures reach the caller.
  void EAN8Imprimir(const QString& BinValue, int16_t Xpos, int16_t Ypos, int16_t barHeight, int16_t Size,
                    bool OnlyBars);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString EAN8BarCode(const QString& code) const;
  void Draw_EAN13(const QString& modules);
  void Draw_EAN8(const QString& modules);
  void drawInvalid();
  void EAN13Imprimir(const QString& BinValue, int16_t Xpos, int16_t Ypos, int16_t barHeight, int16_t Size,
                     bool OnlyBars);
  void fitPicture();

  QLabel* Pct;
  QVariant value_;
};

}  // namespace Vendal
