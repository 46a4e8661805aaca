// The sales window as a cashier sees it through a day: every figure of the receipt whole in
// its column, nothing standing over the grid or over the big total, nothing left over
// from the load; as designed, and scaled to fill a till's 1920 x 1080 screen.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QScreen>
#include <QToolButton>
#include <QtTest/QTest>

#include "controls/AmountLabel.h"
#include "controls/ReceiptView.h"
#include "core/ReceiptModel.h"
#include "core/VbFormat.h"
#include "support/ArticleFixture.h"
#include "support/SaleWindow.h"
#include "support/TextFit.h"
#include "support/ScaledScreen.h"
#include "support/WindowFit.h"

namespace {

class SaleWindowLook : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    PluRecord television = ArticleFixture::Article(1001, QStringLiteral("TELEVISOR"), 1234.50f);
    PluRecord bicycle = ArticleFixture::Article(1002, QStringLiteral("BICICLETA"), 2100.00f);
    ScaledScreen::ScaleAtLoad();
    load({television, bicycle});
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    if (ScaledScreen::Active()) {
      ASSERT_EQ(main.size(), main.screen()->size()) << "scaled to fill the screen";
    }
  }

  void sellDay() {
    sell(QStringLiteral("1001"));
    keypad(QStringLiteral("2*"));
    sell(QStringLiteral("1002"));
    keypad(QStringLiteral("500"));
    press(Qt::Key_F3);
  }

  // Each text of the grid against the width of its column: a figure against the width the
  // grid itself says its column needs to paint it, a text in the grid's font.
  QStringList cutCells() const {
    QStringList cut;
    const Vendal::ReceiptView& grid = *main.Factura;
    const QAbstractItemView& cells = grid;  // where the column's need is public
    const ReceiptModel& receipt = *main.Receipt;
    const QFontMetrics metrics(grid.font());
    for (int c = 0; c < ReceiptModel::kColumns; ++c) {
      if (grid.isColumnHidden(c)) continue;
      const QString heading = receipt.TextMatrix(0, c);
      if (grid.horizontalHeader()->sectionSizeHint(c) > grid.columnWidth(c)) cut << heading;
      if (receipt.HoldsFigures(c) && cells.sizeHintForColumn(c) > grid.columnWidth(c))
        cut << heading + QStringLiteral(": needs ") + QString::number(cells.sizeHintForColumn(c));
      for (int r = 1; r < ReceiptModel::kRows; ++r) {
        QString shown = receipt.TextMatrix(r, c);  // blanks at the end of a text show nothing
        while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
        if (!shown.isEmpty() && metrics.horizontalAdvance(shown) + 6 > grid.columnWidth(c))
          cut << heading + QStringLiteral(": ") + receipt.TextMatrix(r, c);
      }
    }
    return cut;
  }

  // The shown controls of the window's client area that stand over `area`.
  QStringList standingOver(const QWidget* area) const {
    QStringList over;
    const QWidget* client = main.centralWidget();
    const QRect covered(area->mapTo(client, QPoint(0, 0)), area->size());
    for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (control != area && control->isVisible() && control->geometry().intersects(covered))
        over << control->objectName();
    return over;
  }

  // Where a label draws its text.
  static QRect textOf(const QLabel* label, QWidget* in) {
    const QRect drawn = QFontMetrics(label->font())
                            .boundingRect(label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(),
                                                                                        label->margin(), label->margin())),
                                          int(label->alignment()), label->text());
    return drawn.translated(label->mapTo(in, QPoint(0, 0)));
  }
};

TEST_F(SaleWindowLook, TheFiguresOfTwoSalesAndAVoidShowWholeInTheirColumns) {
  sellDay();
  EXPECT_EQ(cell(2, 3), QStringLiteral(" 2100.00"));
  EXPECT_TRUE(cutCells().isEmpty()) << cutCells().join(QLatin1Char('\n')).toStdString();

  press(Qt::Key_Backspace, Qt::ControlModifier);  // void the sale
  ASSERT_EQ(main.Linea, 1);
  sellDay();
  EXPECT_EQ(cell(1, 7), QStringLiteral("10:20:30"));
  EXPECT_TRUE(cutCells().isEmpty()) << cutCells().join(QLatin1Char('\n')).toStdString();
  SaveScreenshot(&main, QStringLiteral("sales-window-second-sale"));
}

// A line total of six figures before the point, then 9999 units of a department at 9999.99:
// each figure column widens to its widest amount, quantities included, and the grid's
// columns still fit in the grid.
TEST_F(SaleWindowLook, LongAmountsShowWholeAndTheColumnsStayInTheGrid) {
  const Vendal::ReceiptView& grid = *main.Factura;
  const auto columnsWidth = [&grid] {
    int widths = 0;
    for (int c = 0; c < ReceiptModel::kColumns; ++c) widths += grid.isColumnHidden(c) ? 0 : grid.columnWidth(c);
    return widths;
  };
  ASSERT_LE(columnsWidth(), grid.viewport()->width());
  keypad(QStringLiteral("50*"));
  sell(QStringLiteral("1002"));
  EXPECT_EQ(cell(1, 4).trimmed(), QStringLiteral("105000.00"));
  EXPECT_TRUE(cutCells().isEmpty()) << cutCells().join(QLatin1Char('\n')).toStdString();
  SaveScreenshot(&main, QStringLiteral("sales-window-six-figure-total"));

  keypad(QStringLiteral("9999*999999"));
  press(Qt::Key_F3);
  EXPECT_EQ(cell(2, 4).trimmed(), QStringLiteral("99989900.01"));
  EXPECT_TRUE(cutCells().isEmpty()) << cutCells().join(QLatin1Char('\n')).toStdString();
  EXPECT_LE(columnsWidth(), grid.viewport()->width()) << "the grid's columns fit in the grid";
  EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
  SaveScreenshot(&main, QStringLiteral("sales-window-eight-figure-total"));
}

// A hundred million sold on a department key (99989900.01 + 10098.99 + 1.00): the big
// total keeps the amount the close takes, and shows it whole in its width, without the
// cents that carry no value; never its last digits.
TEST_F(SaleWindowLook, TheBigTotalOfAHundredMillionShowsItsFirstDigit) {
  for (const char* line : {"9999*999999", "9999*101", "100"}) {
    keypad(QString::fromLatin1(line));
    press(Qt::Key_F3);
  }
  ASSERT_EQ(main.LblTotal->text(), QStringLiteral("100000000.00"));
  const auto* total = qobject_cast<const Vendal::AmountLabel*>(main.LblTotal);
  ASSERT_NE(total, nullptr);
  if (!ScaledScreen::Active()) {
    EXPECT_EQ(total->ShownText(), QStringLiteral("100000000"));
  }
  EXPECT_EQ(Vb::Val(total->ShownText()), 100000000.0);
  EXPECT_EQ(CutTexts(main).filter(QStringLiteral("LblTotal")), QStringList());
  SaveScreenshot(&main, QStringLiteral("sales-window-hundred-million-total"));
}

TEST_F(SaleWindowLook, NothingStandsOverTheGridOrTheTotal) {
  sellDay();
  EXPECT_TRUE(standingOver(main.Factura).isEmpty()) << standingOver(main.Factura).join(' ').toStdString();
  EXPECT_TRUE(main.Flood->isHidden()) << "the load is over";

  QWidget* area = main.SSPanel1[0];
  const QRect total = textOf(main.LblTotal, area);
  for (const QLabel* label : area->findChildren<QLabel*>()) {
    if (label == main.LblTotal || !label->isVisible() || label->text().isEmpty()) continue;
    EXPECT_FALSE(textOf(label, area).intersects(total))
        << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
  }
}

TEST_F(SaleWindowLook, ThePicturesOfWhatWaitsAndThePrinterButtonArePictures) {
  EXPECT_FALSE(main.PctThC->pixmap().isNull()) << "the sale parked by the idle time-out";
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(main.ImgIconMemo[i]->pixmap().isNull());
    EXPECT_FALSE(main.ImgIconpedido[i]->pixmap().isNull());
  }
  EXPECT_NE(main.ImgIconpedido[0]->pixmap().toImage(), main.ImgIconpedido[1]->pixmap().toImage())
      << "the two pictures the icon alternates";
  EXPECT_FALSE(main.SSPrinter->icon().isNull());
}

// Every test above again, the window scaled as ChangeResEnabled scales it on the screen.
TEST(SaleWindowLookScaled, HoldsOnAFullHdScreen) {
  ScaledScreen::RunOn(QSize(1920, 1080), QStringLiteral("SaleWindowLook.*"));
}

}  // namespace
