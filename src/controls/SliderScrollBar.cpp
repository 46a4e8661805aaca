#include "controls/SliderScrollBar.h"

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

}  // namespace Vendal
