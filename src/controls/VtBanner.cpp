/*
 * Scrolls a text by a timer: each tick calls Step, which advances offset_ and asks for a repaint,
 * and paintEvent places the text by that offset. Changing the text, showing and hiding decide
 * whether the timer runs.
 */
#include "controls/VtBanner.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace Vendal {

VtBanner::VtBanner(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
  // It fills every pixel it paints: nothing under it is drawn again at each step.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QFont bold(QStringLiteral("Arial"));
  bold.setPointSizeF(14.25);
  bold.setBold(true);
  setFont(bold);
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &VtBanner::Step);
}

void VtBanner::setText(const QString& text) {
  // The same text set again must not send the scroll back to its start.
  if (text == text_) return;
  text_ = text;
  offset_ = 0;
  runWhenUseful();
  update();
}

// The clamp keeps stepPixels between 1 and 7, so the text moves at every step.
void VtBanner::setSpeed(int16_t speed) { speed_ = std::clamp<int16_t>(speed, kSlowest, kFastest); }

void VtBanner::setMonochrome(bool on) {
  monochrome_ = on;
  update();
}

void VtBanner::setBackColor(const QColor& colour) {
  back_ = colour;
  update();
}

// Speed 3 moves one pixel a step, 9 seven.
int VtBanner::stepPixels() const { return speed_ - kSlowest + 1; }

void VtBanner::Step() {
  if (text_.isEmpty()) return;
  // One run takes the text from just past the right edge to just past the left. A strip of 300
  // with a text of 100 gives 400: offset 399 at 3 pixels a step wraps to 2. The floor of 1 avoids
  // a remainder by zero.
  const int run = width() + fontMetrics().horizontalAdvance(text_);
  offset_ = (offset_ + stepPixels()) % std::max(run, 1);
  update();
}

void VtBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor back = monochrome_ ? QColor(Qt::white) : back_;
  painter.fillRect(rect(), back);
  if (text_.isEmpty()) return;
  const QRect line(width() - offset_, 0, fontMetrics().horizontalAdvance(text_) + 1, height());
  if (!monochrome_) {
    // A shadow keeps the text readable on any colour of strip.
    painter.setPen(back.lightness() > 128 ? QColor(Qt::gray) : QColor(Qt::black));
    painter.drawText(line.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, text_);
  }
  painter.setPen(monochrome_ ? QColor(Qt::black) : back.lightness() > 128 ? QColor(Qt::darkBlue) : QColor(Qt::yellow));
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text_);
}

void VtBanner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runWhenUseful();
}

void VtBanner::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_->stop();
}

void VtBanner::runWhenUseful() {
  if (isVisible() && !text_.isEmpty())
    timer_->start();
  else
    timer_->stop();
}

}  // namespace Vendal
