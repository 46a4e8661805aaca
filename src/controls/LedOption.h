#pragma once
#include <QPixmap>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace Vendal {

// A push-in button with a caption in one of four colours and a small LED, dark or lit in
// one of five colours (1 red, 2 green, 3 yellow, 4 blue, 5 orange). The sales window's
// restaurant-table buttons.
class VtOption : public QWidget {
  Q_OBJECT

 public:
  explicit VtOption(QWidget* parent = nullptr);

  QString Caption() const;
  void setCaption(const QString& caption);
  // Pressed in. Changing it reports a click, as the user's press does.
  bool State() const;
  void setState(bool pressed);
  // The caption's colour: 0 black, 1 red, 2 blue, 3 green; other numbers leave it as it is.
  int16_t Color() const { return color_; }
  void setColor(int16_t color);
  // The LED shows colour ColorLed while on, and is dark while off.
  bool LedOn() const { return ledOn_; }
  void setLedOn(bool on);
  // 1 to 5; any other number is stored as 1. The LED changes at the next LedOn assignment.
  int16_t ColorLed() const { return colorLed_; }
  void setColorLed(int16_t color);

  // The design settings the host window keeps for the button, by property name: Caption
  // and State take effect at once, Color, LedOn and ColorLed are only stored.
  void ReadProperties(const QVariantMap& properties);

 signals:
  // The button's new value; the host may change it.
  void Click(bool& Value);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void reportClick(bool pressed);
  void placeCaption(bool pressed);

  QPushButton* Option1;
  QLabel* SSOption1;
  std::array<QPixmap, 6> Image1;
  int16_t color_ = 0;
  bool ledOn_ = false;
  int16_t colorLed_ = 1;
};

}  // namespace Vendal
