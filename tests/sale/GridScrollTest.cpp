// The receipt grid while a long receipt is keyed: the line just sold stays in view, and
// what the grid and its titles show after each scroll, by the sale or by the cashier, and
// after each change of selection, is what they show when painted whole.
#include <gtest/gtest.h>

#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QtTest/QTest>

#include "controls/ReceiptView.h"
#include "core/ReceiptModel.h"
#include "support/ArticleFixture.h"
#include "support/SaleWindow.h"
#include "support/WindowFit.h"

namespace {

constexpr int kLines = 30;

class GridScroll : public SaleWindowTest {
 protected:
  // Articles 1001 to 1030, each its own line.
  static QList<PluRecord> manyArticles() {
    QList<PluRecord> records;
    for (int i = 1; i <= kLines; ++i) records << ArticleFixture::Article(1000 + i, QStringLiteral("ARTICULO %1").arg(i), 1.5f);
    return records;
  }
  void loadShown() {
    load(manyArticles());
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  }
  QRect lineRect(int row) const {
    return main.Factura->visualRect(main.Factura->model()->index(row - 1, 2));
  }
  QRect gridArea() const { return QRect(main.Factura->mapTo(&main, QPoint(0, 0)), main.Factura->size()); }
  // The grid's picture as it stands on the screen, with what lies over it.
  QImage shown() const {
    QCoreApplication::processEvents();
    const QImage window = main.windowHandle()->screen()->grabWindow(main.winId()).toImage();
    return window.copy(gridArea()).convertToFormat(QImage::Format_RGB32);
  }
  // The same place of the window painted afresh.
  QImage paintedWhole() { return main.grab(gridArea()).toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(GridScroll, EveryLineSoldIsWhollyInViewAndTheGridShowsItsRowsInView) {
  loadShown();
  for (int i = 1; i <= kLines; ++i) {
    sell(QString::number(1000 + i));
    ASSERT_EQ(main.Linea, i + 1);
    EXPECT_TRUE(main.Factura->viewport()->rect().contains(lineRect(i))) << "line " << i;
    EXPECT_EQ(main.Factura->TopRow(), std::max(1, i - main.GridVisibleRows + 1)) << "line " << i;
  }
  // The rows in view are the rows that fit.
  EXPECT_EQ(main.Factura->viewport()->height() / main.Factura->rowHeight(0), main.GridVisibleRows);
}

TEST_F(GridScroll, EachScrollShowsWhatTheWholeWindowPaintedAgainShows) {
  loadShown();
  for (int i = 1; i <= kLines; ++i) {
    sell(QString::number(1000 + i));
    ASSERT_EQ(shown(), paintedWhole()) << "line " << i;
  }
  // The cashier scrolls back up through the receipt a row at a time, and down again.
  QScrollBar* bar = main.Factura->verticalScrollBar();
  const int last = bar->value();
  for (int step = -1; step <= 1; step += 2)
    for (int moves = 0; moves < last; ++moves) {
      bar->setValue(bar->value() + step);
      ASSERT_EQ(shown(), paintedWhole()) << "scroll bar at " << bar->value();
    }
}

// The titles of the selected columns are drawn bold (in a title font that is not bold
// already): a selection over other columns, a column selected whole, and a cleared
// receipt show their titles as painted afresh.
TEST_F(GridScroll, TheTitlesShowTheSelectedColumnsAfterEveryChangeOfSelection) {
  loadShown();
  QFont titles = main.Factura->horizontalHeader()->font();
  titles.setBold(false);
  main.Factura->horizontalHeader()->setFont(titles);
  for (int i = 1; i <= 3; ++i) sell(QString::number(1000 + i));
  ASSERT_EQ(shown(), paintedWhole());
  const struct {
    int row, col, colSel;
  } selections[] = {{2, 0, 7}, {2, 0, 11}, {3, 4, 9}, {1, 0, 7}, {3, 0, 0}, {0, 0, 7}, {2, 0, 7}};
  for (const auto& s : selections) {
    main.Factura->Select(s.row, s.col, s.colSel);
    ASSERT_EQ(shown(), paintedWhole()) << "row " << s.row << " columns " << s.col << " to " << s.colSel;
  }
  main.Factura->selectColumn(5);
  ASSERT_EQ(shown(), paintedWhole()) << "a whole column";
  main.Factura_Clear();
  ASSERT_EQ(shown(), paintedWhole()) << "cleared";
}

// The time of the sale shows whole in its column.
TEST_F(GridScroll, ASoldLineShowsItsTimeWhole) {
  loadShown();
  sell(QStringLiteral("1001"));
  ASSERT_EQ(main.Receipt->TextMatrix(1, 7), "10:20:30");
  SaveScreenshot(&main, QStringLiteral("sale-line"));
  QStringList cut;
  for (const QString& fault : LookFaults(&main))
    if (fault.contains(QStringLiteral("10:20:30"))) cut << fault;
  EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
