/*
 * Builds a raised panel from two child labels that hold the caption and legend texts themselves.
 * The legend's colour is also kept as a number, because the palette holds only the converted
 * colour. No layout is used: each resize places both labels.
 */
#include "controls/SimpleButton.h"

#include <QLabel>

#include "core/VbColor.h"

namespace Vendal {

SimpleButton::SimpleButton(QWidget* parent) : QFrame(parent), caption_(new QLabel(this)), legend_(new QLabel(this)) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
  caption_->setObjectName(QStringLiteral("Caption"));
  caption_->setAlignment(Qt::AlignCenter);
  legend_->setObjectName(QStringLiteral("Legend"));
  legend_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont small = legend_->font();
  small.setPointSizeF(7);
  small.setBold(true);
  legend_->setFont(small);
  setLegendColor(legendColor_);
}

QString SimpleButton::Caption() const { return caption_->text(); }
void SimpleButton::setCaption(const QString& caption) { caption_->setText(caption); }
QString SimpleButton::Legend() const { return legend_->text(); }
void SimpleButton::setLegend(const QString& legend) { legend_->setText(legend); }

void SimpleButton::setLegendColor(uint32_t color) {
  legendColor_ = color;
  QPalette palette = legend_->palette();
  palette.setColor(QPalette::WindowText, Vb::ColorFromVb(color));
  legend_->setPalette(palette);
}

// The caption fills the whole key and the legend lies over its top left corner: on a key of 80 by
// 40 it gets 20 by 20 at (4, 2).
void SimpleButton::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  caption_->setGeometry(rect());
  legend_->setGeometry(4, 2, width() / 4, height() / 2);
}

}  // namespace Vendal
