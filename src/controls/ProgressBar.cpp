/*
 * Draws a progress bar from three stacked children: a stretched picture for the fill at the
 * bottom, a see-through bordered frame above it and the percentage caption on top. The setters
 * store a field and redraw just their own part, while setValue limits the value, raises Change and
 * passes the fill's width and the percentage to showProgress. A resize runs setValue again with
 * the stored value, so it raises Change too. Setting shownPercent_ to -1 makes the next setValue
 * write the caption afresh.
 */
#include "controls/ProgressBar.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "core/Twips.h"
#include "core/VbColor.h"

namespace Vendal {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kSilver = 0xC0C0C0;
constexpr int kInset = 45;  // twips the border, the caption and the fill give up to the edges

// The five fill pictures: a bright band over a darker body, in five colours.
std::array<QPixmap, 5> fillPictures() {
  const std::array<QColor, 5> colors = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(40, 80, 200),
                                        QColor(230, 140, 20), QColor(120, 120, 120)};
  std::array<QPixmap, 5> pictures;
  for (size_t i = 0; i < colors.size(); ++i) {
    QPixmap picture(16, 16);
    QPainter painter(&picture);
    // The colour varies only from top to bottom, so stretching the picture to any fill width does
    // not distort it.
    QLinearGradient gradient(0, 0, 0, 16);
    gradient.setColorAt(0, colors[i].lighter(170));
    gradient.setColorAt(0.4, colors[i]);
    gradient.setColorAt(1, colors[i].darker(150));
    painter.fillRect(picture.rect(), gradient);
    pictures[i] = picture;
  }
  return pictures;
}

}  // namespace

Bar::Bar(QWidget* parent)
    : QWidget(parent), Shape1(new QFrame(this)), Label1(new QLabel(this)), Image1(new QLabel(this)), Image2(fillPictures()) {
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Label1->setObjectName(QStringLiteral("Label1"));
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setScaledContents(true);
  Image1->hide();
  // Created last, the fill would otherwise lie over the border and the caption.
  Image1->lower();
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(8.25);
  font.setBold(true);
  Label1->setFont(font);
  QPalette palette = Label1->palette();
  palette.setColor(QPalette::WindowText, Vb::ColorFromVb(kSilver));
  Label1->setPalette(palette);
  Label1->raise();
  resize(px(2700), px(300));
  applySurface();
  applyBorder();
  showFill(fillColor_);
}

void Bar::setBackColor(uint32_t color) {
  backColor_ = color;
  applySurface();
}

void Bar::setBorderColor(uint32_t color) {
  borderColor_ = color;
  applyBorder();
}

void Bar::setBorderWidth(int16_t width) {
  borderWidth_ = width;
  applyBorder();
}

void Bar::setFillColor(int16_t index) {
  // The limit keeps showFill's index within the five pictures.
  fillColor_ = std::clamp<int16_t>(index, 0, 4);
  showFill(fillColor_);
}

void Bar::setBackStyle(int16_t style) {
  backStyle_ = style;
  applySurface();
}

void Bar::setValue(double value) {
  value = std::max(value, 0.0);
  value_ = std::min(value, max_);
  // Handlers run before the redraw: they read the new Value while the bar still shows the old one.
  emit Change();
  // With a Max of 0 the value has already been limited to 0; storing 100 makes the divisions below
  // give 0 instead of dividing zero by zero.
  if (max_ == 0) max_ = 100;
  // The random picture does not alter fillColor_, so FillColor still returns the number last set.
  if (random_ && value_ == 0) showFill(QRandomGenerator::global()->bounded(5));
  // The width is rounded but the percentage is cut down, so 999 of 1000 shows 99%, not 100%.
  showProgress(static_cast<int>(std::lround(value_ / max_ * width())),
               static_cast<int>(std::floor(100 * value_ / max_)));
}

// A long operation sets the value at every step, thousands of times: the caption is
// written and coloured only when its figure changes.
void Bar::showProgress(int fillWidth, int percent) {
  // The fill is resized even when the percentage stays the same: 400 pixels wide with a Max of
  // 1000, going from 501 to 504 widens it from 200 to 202 pixels, both at 50%.
  Image1->resize(fillWidth, Image1->height());
  Image1->setVisible(value_ != 0);
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  Label1->setText(QString::number(percent) + QLatin1Char('%'));
  if (changeColorCaption_ > 0) colorCaption(percent);
}

// Each default is the field's present value, so a second call with fewer names keeps what the
// first one set. Value is stored without limits until the next setValue or resize.
void Bar::ReadProperties(const QVariantMap& properties) {
  backColor_ = properties.value(QStringLiteral("BackColor"), backColor_).toUInt();
  borderColor_ = properties.value(QStringLiteral("BorderColor"), borderColor_).toUInt();
  borderWidth_ = static_cast<int16_t>(properties.value(QStringLiteral("BorderWidth"), borderWidth_).toInt());
  // Limited before it is narrowed to 16 bits, so that a large number such as 70000 gives 4 instead
  // of wrapping round.
  fillColor_ = static_cast<int16_t>(std::clamp(properties.value(QStringLiteral("FillColor"), fillColor_).toInt(), 0, 4));
  backStyle_ = static_cast<int16_t>(properties.value(QStringLiteral("BackStyle"), backStyle_).toInt());
  changeColorCaption_ =
      static_cast<int16_t>(properties.value(QStringLiteral("ChangeColorCaption"), changeColorCaption_).toInt());
  value_ = properties.value(QStringLiteral("Value"), value_).toDouble();
  max_ = properties.value(QStringLiteral("Max"), max_).toDouble();
  random_ = properties.value(QStringLiteral("Random"), random_).toBool();
  shownPercent_ = -1;
  applySurface();
  applyBorder();
  showFill(fillColor_);
}

void Bar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int inset = px(kInset);
  Shape1->setGeometry(px(15), px(15), width() - inset, height() - inset);
  Label1->setGeometry(0, px(60), width() - inset, height() - inset);
  // The fill keeps its old width here; setValue below works it out again from the new width of the
  // bar.
  Image1->setGeometry(0, px(15), Image1->width(), height() - inset);
  setValue(value_);
}

void Bar::applySurface() {
  setAutoFillBackground(backStyle_ == 1);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Vb::ColorFromVb(backColor_));
  setPalette(palette);
}

void Bar::applyBorder() {
  // The selector depends on the object name given in the constructor, and the transparent
  // background lets the fill underneath show through.
  Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: %1px solid %2; background: transparent; }")
                            .arg(borderWidth_)
                            .arg(Vb::ColorFromVb(borderColor_).name()));
}

void Bar::showFill(int index) { Image1->setPixmap(Image2[static_cast<size_t>(index)]); }

void Bar::colorCaption(int percent) {
  const bool overEmpty = percent <= 45;
  const bool overFill = percent >= 55;
  uint32_t color = kSilver;
  // In mode 1, 45% gives true == true, so black, and 55% gives false == true, so white. In mode 2
  // both results turn round. From 46% to 54% the caption stays silver.
  if (overEmpty || overFill) color = (overEmpty == (changeColorCaption_ == 1)) ? kBlack : kWhite;
  QPalette palette = Label1->palette();
  palette.setColor(QPalette::WindowText, Vb::ColorFromVb(color));
  Label1->setPalette(palette);
}

}  // namespace Vendal
