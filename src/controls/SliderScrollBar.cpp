#include "controls/SliderScrollBar.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace Vendal {

SliderScrollBar::SliderScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

QRect SliderScrollBar::sliderRect() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void SliderScrollBar::sliderChange(SliderChange change) {
  const bool sliderOnly = change == SliderValueChange && shownSlider_ && !isSliderDown() && !underMouse() &&
                          !atEnd(shownValue_) && !atEnd(value());
  if (!sliderOnly) {
    QScrollBar::sliderChange(change);
    shownSlider_ = sliderRect();
    shownValue_ = value();
    return;
  }
  const QRect now = sliderRect();
  // The style draws the slider's edges a pixel past its rectangle; the whole width of the
  // bar across, two pixels more along.
  const QRect moved = *shownSlider_ | now;
  update(orientation() == Qt::Vertical ? QRect(0, moved.top() - 2, width(), moved.height() + 4)
                                       : QRect(moved.left() - 2, 0, moved.width() + 4, height()));
  shownSlider_ = now;
  shownValue_ = value();
}

void SliderScrollBar::changeEvent(QEvent* event) {
  shownSlider_.reset();
  looks_.clear();
  nextLook_ = 0;
  QScrollBar::changeEvent(event);
}

void SliderScrollBar::resizeEvent(QResizeEvent* event) {
  shownSlider_.reset();
  QScrollBar::resizeEvent(event);
}

void SliderScrollBar::showEvent(QShowEvent* event) {
  shownSlider_.reset();
  QScrollBar::showEvent(event);
}

QByteArray SliderScrollBar::lookKey() const {
  // Hovered or pressed parts are painted from state the bar keeps to itself.
  if (underMouse() || isSliderDown() || repeatAction() != SliderNoAction ||
      QGuiApplication::mouseButtons() != Qt::NoButton || devicePixelRatioF() != 1.0)
    return {};
  QStyleOptionSlider option;
  initStyleOption(&option);
  QByteArray key;
  QDataStream out(&key, QIODevice::WriteOnly);
  out << quintptr(style()) << option.rect.size() << int(option.state) << int(option.direction)
      << option.palette.cacheKey() << int(option.orientation) << option.minimum << option.maximum
      << option.sliderPosition << option.sliderValue << option.singleStep << option.pageStep << option.upsideDown;
  return key;
}

QImage SliderScrollBar::paintedOver(Qt::GlobalColor background) const {
  QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(background);
  // As Qt paints the bar away from the pointer, with the painter a widget starts with.
  QPainter painter(&picture);
  painter.setPen(QPen(palette().brush(foregroundRole()), 1));
  painter.setBackground(palette().brush(backgroundRole()));
  painter.setFont(font());
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
  return picture;
}

const QImage* SliderScrollBar::keptLook(const QByteArray& key) {
  for (const Look& look : looks_)
    if (look.key == key) return look.picture.isNull() ? nullptr : &look.picture;
  // Every paint only adds to what lies under it: alike over black and over white, the
  // picture is alike over any opaque background.
  QImage overBlack = paintedOver(Qt::black);
  const bool opaque = overBlack == paintedOver(Qt::white);
  Look made{key, opaque ? overBlack.convertToFormat(QImage::Format_RGB32) : QImage()};
  Look* kept = nullptr;
  if (looks_.size() < kKeptLooks) {
    kept = &looks_.emplace_back(std::move(made));
  } else {
    kept = &(looks_[nextLook_] = std::move(made));
    nextLook_ = (nextLook_ + 1) % kKeptLooks;
  }
  return kept->picture.isNull() ? nullptr : &kept->picture;
}

void SliderScrollBar::paintEvent(QPaintEvent* event) {
  const QByteArray key = lookKey();
  if (key.isEmpty()) {
    QScrollBar::paintEvent(event);
    return;
  }
  QPainter painter(this);
  // Copied only onto the pictures painting itself writes to in the same way.
  const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  const auto format = target && target->devType() == QInternal::Image ? static_cast<const QImage*>(target)->format()
                                                                      : QImage::Format_Invalid;
  const bool copiable = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
  const QImage* look = copiable ? keptLook(key) : nullptr;
  if (!look) {
    painter.end();
    QScrollBar::paintEvent(event);
    return;
  }
  painter.drawImage(event->rect().topLeft(), *look, event->rect());
}

}  // namespace Vendal
