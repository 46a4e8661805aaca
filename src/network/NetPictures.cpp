/*
 * Paints the link pictures in code: each starts from the same small computer and gets station dots
 * or a link sign on its right. The list order matters, since list index n holds picture n + 1.
 */
#include "network/NetPictures.h"

#include <QPainter>

namespace {

constexpr int kSide = 16;

QPixmap computer(const QColor& screen) {
  QPixmap picture(kSide, kSide);
  picture.fill(Qt::transparent);
  QPainter paint(&picture);
  paint.setPen(Qt::black);
  paint.setBrush(screen);
  paint.drawRect(1, 3, 8, 6);
  paint.fillRect(3, 11, 5, 2, Qt::darkGray);
  return picture;
}

// A master and one dot per connected station, in rows of three.
QPixmap master(int stations) {
  QPixmap picture = computer(QColor(0, 0, 160));
  QPainter paint(&picture);
  // The ninth station, i = 8, falls in column 2 and row 2, so at x = 14, y = 9, still inside the
  // 16 pixels.
  for (int i = 0; i < stations; ++i) paint.fillRect(10 + 2 * (i % 3), 3 + 3 * (i / 3), 1, 2, QColor(0, 160, 0));
  return picture;
}

QPixmap slave(bool linked) {
  QPixmap picture = computer(QColor(0, 128, 128));
  QPainter paint(&picture);
  paint.setPen(QPen(linked ? QColor(0, 160, 0) : QColor(200, 0, 0), 2));
  if (linked) {
    paint.drawLine(10, 8, 15, 8);
  } else {
    paint.drawLine(10, 5, 15, 11);
    paint.drawLine(10, 11, 15, 5);
  }
  return picture;
}

}  // namespace

QList<QPixmap> NetLinkPictures() {
  QList<QPixmap> pictures;
  for (int stations = 0; stations < 10; ++stations) pictures << master(stations);
  pictures << slave(false) << slave(true);
  return pictures;
}
