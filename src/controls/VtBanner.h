#pragma once
#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>

class QTimer;

namespace Vendal {

// A strip on which one line of text scrolls from right to left and comes in again, the
// banner of the sales window. Speed 3 is the slowest and 9 the fastest; values outside
// take the nearest end. In one-colour mode (a monochrome monitor) the text is drawn
// plainly in black on white. It moves only while shown and holding a text, and paints
// only itself.
class VtBanner : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSlowest = 3;
  static constexpr int kFastest = 9;
  static constexpr int kTickMs = 40;

  explicit VtBanner(QWidget* parent = nullptr);

  QString Text() const { return text_; }
  void setText(const QString& text);
  int16_t Speed() const { return speed_; }
  void setSpeed(int16_t speed);
  bool Monochrome() const { return monochrome_; }
  void setMonochrome(bool on);
  QColor BackColor() const { return back_; }
  void setBackColor(const QColor& colour);

  // One step of the scroll: the text moves left by the speed's pixels.
  void Step();
  int Offset() const { return offset_; }  // pixels the text has moved since it came in

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void runWhenUseful();
  int stepPixels() const;
  QString text_;
  int16_t speed_ = 5;
  bool monochrome_ = false;
  QColor back_ = Qt::black;
  int offset_ = 0;
  QTimer* timer_;
};

}  // namespace Vendal
