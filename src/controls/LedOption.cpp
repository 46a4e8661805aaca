/*
 * Builds a toggle out of a checkable push button and a caption label lying on top of it. Presses
 * on either child pass through one event filter, and the button's checked state is the only record
 * of being pressed in. Whatever changes that state, the user or an assignment, arrives at
 * reportClick through the toggled signal, which moves the caption before the host hears of it.
 * After construction the LED's picture changes only in setLedOn.
 */
#include "controls/LedOption.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "core/Twips.h"
#include "core/VbColor.h"

namespace Vendal {
namespace {

constexpr int kLedSize = 12;
// Red is in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr std::array<uint32_t, 4> kCaptionColors = {0x000000, 0x0000FF, 0xFF0000, 0x008000};

// The button's face with its picture, the LED, at its left.
class PushInButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  // The icon and text are taken out of the option so that the style draws the bare face; left in,
  // the style would place the LED itself and it would show twice.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.icon = QIcon();
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QPixmap led = icon().pixmap(kLedSize, kLedSize);
    const int shift = isChecked() ? 1 : 0;
    painter.drawPixmap(px(90) + shift, (height() - led.height()) / 2 + shift, led);
  }
};

QPixmap ledPicture(const QColor& color, bool lit) {
  QPixmap picture(kLedSize, kLedSize);
  // A new pixmap's pixels are undefined, so the corners outside the circle must be cleared first.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(40, 40, 40));
  painter.setBrush(lit ? color : QColor(60, 60, 60));
  // The one-pixel pen straddles the outline: from 0.5 to 11.5 it covers 0 to 12, so the rim is not
  // cut off.
  painter.drawEllipse(QRectF(0.5, 0.5, kLedSize - 1, kLedSize - 1));
  return picture;
}

std::array<QPixmap, 6> ledPictures() {
  return {ledPicture({}, false),
          ledPicture(QColor(255, 40, 40), true),
          ledPicture(QColor(40, 220, 60), true),
          ledPicture(QColor(255, 230, 40), true),
          ledPicture(QColor(50, 110, 255), true),
          ledPicture(QColor(255, 140, 0), true)};
}

}  // namespace

VtOption::VtOption(QWidget* parent)
    : QWidget(parent), Option1(new PushInButton(this)), SSOption1(new QLabel(this)), Image1(ledPictures()) {
  Option1->setObjectName(QStringLiteral("Option1"));
  Option1->setCheckable(true);
  Option1->setIcon(Image1[0]);
  Option1->installEventFilter(this);
  SSOption1->setObjectName(QStringLiteral("SSOption1"));
  SSOption1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  SSOption1->setAlignment(Qt::AlignCenter);
  SSOption1->resize(px(435), px(255));
  SSOption1->installEventFilter(this);
  placeCaption(false);
  connect(Option1, &QPushButton::toggled, this, &VtOption::reportClick);
}

QString VtOption::Caption() const { return SSOption1->text(); }
void VtOption::setCaption(const QString& caption) { SSOption1->setText(caption); }

bool VtOption::State() const { return Option1->isChecked(); }
void VtOption::setState(bool pressed) { Option1->setChecked(pressed); }

void VtOption::setColor(int16_t color) {
  color_ = color;
  if (color < 0 || color >= static_cast<int16_t>(kCaptionColors.size())) return;
  QPalette palette = SSOption1->palette();
  palette.setColor(QPalette::WindowText, Vb::ColorFromVb(kCaptionColors[static_cast<size_t>(color)]));
  SSOption1->setPalette(palette);
}

void VtOption::setLedOn(bool on) {
  ledOn_ = on;
  // setColorLed keeps colorLed_ within 1 to 5, which keeps this index inside the six pictures; 0
  // is the dark one.
  Option1->setIcon(Image1[on ? static_cast<size_t>(colorLed_) : 0]);
}

void VtOption::setColorLed(int16_t color) { colorLed_ = (color <= 0 || color > 5) ? 1 : color; }

void VtOption::ReadProperties(const QVariantMap& properties) {
  setCaption(properties.value(QStringLiteral("Caption")).toString());
  // Emits Click when the stored state differs from the present one, before the colour and LED
  // settings below are read.
  setState(properties.value(QStringLiteral("State"), false).toBool());
  color_ = static_cast<int16_t>(properties.value(QStringLiteral("Color"), 0).toInt());
  ledOn_ = properties.value(QStringLiteral("LedOn"), false).toBool();
  setColorLed(static_cast<int16_t>(properties.value(QStringLiteral("ColorLed"), 1).toInt()));
}

void VtOption::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Option1->setGeometry(0, 0, width(), height());
  SSOption1->raise();
}

bool VtOption::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    // The button toggles only on release, so the caption is sunk here to move together with the
    // face.
    if (watched == Option1 && !Option1->isChecked()) placeCaption(true);
    if (watched == SSOption1) {
      // The label covers part of the button, so a press on it toggles the button directly and goes
      // no further.
      Option1->setChecked(!Option1->isChecked());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void VtOption::reportClick(bool pressed) {
  placeCaption(pressed);
  bool value = pressed;
  emit Click(value);
}

// The caption sinks with the button, 15 twips down and to the right.
void VtOption::placeCaption(bool pressed) { SSOption1->move(pressed ? QPoint(px(375), px(75)) : QPoint(px(360), px(60))); }

}  // namespace Vendal
