// The receipt grid of the sales window as a long sale leaves it on the screen is, pixel for
// pixel, the grid Qt's own item painter and scroll bar paint afresh.
#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWindow>
#include <QtTest/QTest>

#include "controls/ReceiptView.h"
#include "support/ArticleFixture.h"
#include "support/SaleWindow.h"
#include "support/WindowFit.h"

namespace {

class ReceiptGridLook : public SaleWindowTest {};

TEST_F(ReceiptGridLook, ALongSaleShowsAsQtsOwnPainterPaintsIt) {
  QList<PluRecord> articles;
  for (int i = 1; i <= 24; ++i)
    articles << ArticleFixture::Article(2000 + i, i % 3 ? QStringLiteral("ARTICULO %1").arg(i)
                                                        : QStringLiteral("DESCRIPCION MUY LARGA %1").arg(i),
                                        1.5f * i);
  load(articles);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  for (int i = 1; i <= 24; ++i) sell(QString::number(2000 + i));
  QCoreApplication::processEvents();
  const QRect grid(main.Factura->mapTo(&main, QPoint(0, 0)), main.Factura->size());
  const QImage shown = main.windowHandle()->screen()->grabWindow(main.winId()).toImage().copy(grid);
  SaveScreenshot(&main, QStringLiteral("receipt-grid-after"));

  main.Factura->setItemDelegate(new QStyledItemDelegate(main.Factura));
  const QImage qtOwn = main.grab(grid).toImage();
  SaveScreenshot(&main, QStringLiteral("receipt-grid-qt"));
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), qtOwn.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
