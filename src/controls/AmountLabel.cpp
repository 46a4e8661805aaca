#include "controls/AmountLabel.h"

#include <QPainter>
#include <QStyle>

#include "core/Amounts.h"
#include "core/VbFormat.h"

namespace Vendal {

// Where QLabel draws a one-line text: inside the frame and the margin, and, on a framed
// label, half an "x" in from the side it is aligned to.
QRect AmountLabel::textRect() const {
  const int m = margin();
  QRect room = contentsRect().adjusted(m, m, -m, -m);
  int inset = indent();
  if (inset < 0) inset = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
  if (alignment() & Qt::AlignRight) room.setRight(room.right() - inset);
  else if (alignment() & Qt::AlignLeft) room.setLeft(room.left() + inset);
  return room;
}

QString AmountLabel::ShownText() const {
  const QString figure = text();
  const QFontMetrics metrics = fontMetrics();
  const int room = textRect().width();
  if (metrics.horizontalAdvance(figure) <= room || !Vb::IsNumeric(figure)) return figure;
  const Vb::Currency amount = Vb::Currency::fromDouble(Vb::Val(figure));
  for (int width = int(figure.size()); width > 0; --width) {
    const QString shown = Amounts::ShownInWidth(amount, width);
    if (metrics.horizontalAdvance(shown) <= room) return shown;
  }
  return {};
}

void AmountLabel::paintEvent(QPaintEvent* event) {
  const QString shown = ShownText();
  if (shown == text()) {
    LayeredLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  style()->drawItemText(&painter, textRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), shown, foregroundRole());
}

}  // namespace Vendal
