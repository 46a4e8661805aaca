#pragma once
#include <QPixmap>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <cstdint>

class QFrame;
class QLabel;

namespace Vendal {

// The till's own progress bar: a bordered strip that fills from the left with a picture
// in proportion to Value out of Max, and shows the percentage as a centred caption whose
// colour can change as the fill passes under it. Colours are the platform's colour values
// (0x00BBGGRR, or 0x800000nn for a colour of the desktop scheme).
class Bar : public QWidget {
  Q_OBJECT

 public:
  explicit Bar(QWidget* parent = nullptr);

  uint32_t BackColor() const { return backColor_; }
  void setBackColor(uint32_t color);
  uint32_t BorderColor() const { return borderColor_; }
  void setBorderColor(uint32_t color);
  int16_t BorderWidth() const { return borderWidth_; }
  void setBorderWidth(int16_t width);
  // The fill picture, 0 to 4; other values are brought within that range.
  int16_t FillColor() const { return fillColor_; }
  void setFillColor(int16_t index);
  // Kept within 0 to Max; every assignment raises Change once, then redraws.
  double Value() const { return value_; }
  void setValue(double value);
  // 0 transparent, 1 opaque.
  int16_t BackStyle() const { return backStyle_; }
  void setBackStyle(int16_t style);
  // 0 or less keeps the caption's colour; 1 black over the empty part and white over the
  // fill; any other value the opposite. Silver while the edge of the fill crosses it.
  int16_t ChangeColorCaption() const { return changeColorCaption_; }
  void setChangeColorCaption(int16_t mode) {
    changeColorCaption_ = mode;
    shownPercent_ = -1;  // the next Value assignment colours the caption by the new mode
  }
  // Nothing moves until the next Value assignment; 0 stands for 100 there.
  double Max() const { return max_; }
  void setMax(double max) { max_ = max; }
  // A fill picture drawn at random whenever Value becomes 0.
  bool Random() const { return random_; }
  void setRandom(bool random) { random_ = random; }

  // The design settings the host window keeps for the bar, by property name; a missing
  // name keeps its default. Value, Max and Random are stored without redrawing.
  void ReadProperties(const QVariantMap& properties);

 signals:
  void Change();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applySurface();
  void applyBorder();
  void showFill(int index);
  void showProgress(int fillWidth, int percent);
  void colorCaption(int percent);

  QFrame* Shape1;
  QLabel* Label1;
  QLabel* Image1;
  std::array<QPixmap, 5> Image2;

  uint32_t backColor_ = 0x8000000F;
  uint32_t borderColor_ = 0xFF0000;
  int16_t borderWidth_ = 3;
  int16_t fillColor_ = 2;
  int16_t backStyle_ = 1;
  int16_t changeColorCaption_ = 1;
  double value_ = 0;
  double max_ = 100;
  bool random_ = true;
  int shownPercent_ = -1;  // the caption's figure, -1 before the first
};

}  // namespace Vendal
