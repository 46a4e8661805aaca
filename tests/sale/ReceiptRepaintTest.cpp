// The receipt grid is painted where what it shows changes, not whole when the keyboard
// moves between the sales window and a window over it (the payment window inside a close):
// a grid painted again with its lines just before the close clears them is a cost of the
// close that the cashier never sees.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QTimer>
#include <QtTest/QTest>

#include "controls/ReceiptView.h"
#include "support/SaleWindow.h"

namespace {

// The part of a widget painted since it was watched.
class PaintedArea : public QObject {
 public:
  explicit PaintedArea(QWidget* watched) { watched->installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

class ReceiptRepaint : public SaleWindowTest {};

TEST_F(ReceiptRepaint, TheLinesAreNotPaintedAgainAsAnotherWindowTakesTheKeyboardAndGivesItBack) {
  load();
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  // The clock's colon blinks on a timer: the window changes only as the test changes it.
  for (QWidget* window : QApplication::topLevelWidgets())
    for (QTimer* timer : window->findChildren<QTimer*>()) timer->stop();
  sell("5678");
  sell("1234");
  QCoreApplication::processEvents();
  ASSERT_EQ(main.Factura->focusWidget(), main.Factura);
  // Only the current cell shows whether the window has the keyboard (its focus frame).
  const QRegion lines = QRegion(main.Factura->viewport()->rect()) -
                        main.Factura->visualRect(main.Factura->currentIndex());
  PaintedArea grid(main.Factura->viewport());
  QWidget payment;
  payment.show();
  payment.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&payment));
  QCoreApplication::processEvents();
  EXPECT_TRUE(grid.painted.intersected(lines).isEmpty()) << "painted " << grid.painted.boundingRect().width() << "x"
                                                        << grid.painted.boundingRect().height() << " as it left";
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  QCoreApplication::processEvents();
  EXPECT_TRUE(grid.painted.intersected(lines).isEmpty()) << "painted " << grid.painted.boundingRect().width() << "x"
                                                        << grid.painted.boundingRect().height() << " as it came back";
}

}  // namespace
