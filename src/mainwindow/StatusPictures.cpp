/*
 * Draws the sales window's small icons with QPainter at whatever size is asked, without loading a
 * picture file. The two blinking icons share one routine and differ only in their colours and in
 * the shape of the mark; the parked receipt and the printer are drawn on their own. No state is
 * kept between calls: each one returns a fresh pixmap.
 */
#include "mainwindow/StatusPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace StatusPictures {
namespace {

// A sheet of paper with ruled lines, turned a little on the second picture so that the
// icon seems to move while it alternates.
QPixmap sheet(int state, int size, const QColor& paper, const QColor& mark, bool pinned) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // With the origin in the middle the sheet turns about its own centre, so the page's coordinates
  // run from negative to positive.
  painter.translate(size / 2.0, size / 2.0);
  painter.rotate(state == 0 ? -6 : 6);
  const QRectF page(-size * 0.34, -size * 0.4, size * 0.68, size * 0.8);
  painter.setPen(QPen(Qt::black, size / 32.0));
  painter.setBrush(paper);
  painter.drawRect(page);
  painter.setPen(QPen(QColor(90, 90, 90), size / 40.0));
  for (int line = 1; line <= 5; ++line) {
    // The lines lie at 0.29 to 0.85 of the page's height, below the mark at its top edge.
    const qreal y = page.top() + page.height() * (0.15 + 0.14 * line);
    painter.drawLine(QPointF(page.left() + page.width() * 0.15, y), QPointF(page.right() - page.width() * 0.15, y));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(mark);
  if (pinned)
    painter.drawEllipse(QPointF(0, page.top() + size * 0.06), size * 0.08, size * 0.08);
  else
    painter.drawRect(QRectF(page.left(), page.top(), page.width(), size * 0.12));
  return picture;
}

}  // namespace

QPixmap Memo(int state, int size) { return sheet(state, size, QColor(255, 244, 140), QColor(200, 30, 30), true); }

QPixmap Order(int state, int size) { return sheet(state, size, Qt::white, QColor(30, 90, 200), false); }

QPixmap ParkedSale(const QSize& size) {
  QPixmap picture(size);
  picture.fill(QColor(255, 255, 225));
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
  // shrunk to keep them inside.
  painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  // The receipt's lines above the total that its label shows.
  const int margin = size.width() / 10;
  // A height of 80 gives lines at 10, 18, 26, 34 and 42. The least step of 3 matters below a
  // height of 10, where a tenth is 0 and the loop would not end.
  for (int y = size.height() / 8; y < size.height() * 5 / 8; y += qMax(3, size.height() / 10))
    painter.drawLine(margin, y, size.width() - margin, y);
  return picture;
}

QPixmap Printer(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal unit = size / 16.0;
  painter.setPen(QPen(Qt::black, unit * 0.8));
  painter.setBrush(Qt::white);
  // The order of drawing gives the depth: the body covers the foot of this sheet, and the receipt
  // is laid over the body.
  painter.drawRect(QRectF(4 * unit, 1 * unit, 8 * unit, 6 * unit));  // the paper going in
  painter.setBrush(QColor(110, 110, 110));
  painter.drawRoundedRect(QRectF(1 * unit, 6 * unit, 14 * unit, 6 * unit), unit, unit);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(4 * unit, 10 * unit, 8 * unit, 5 * unit));  // the receipt coming out
  return picture;
}

}  // namespace StatusPictures
