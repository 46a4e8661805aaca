#pragma once
#include <QPixmap>

// The sales window's own pictures: the two pictures of the memo icon and of the
// pending-orders icon (they alternate while something waits), the picture of the sale
// parked by the idle time-out and that of the printer button.
namespace StatusPictures {

// `state` 0 or 1: the two pictures of a blinking icon, `size` pixels square.
QPixmap Memo(int state, int size);
QPixmap Order(int state, int size);
// A small receipt, `size` large.
QPixmap ParkedSale(const QSize& size);
// A printer, for the button that pauses the fiscal printer, `size` pixels square.
QPixmap Printer(int size);

}  // namespace StatusPictures
