// The grid that shows a receipt: columns as wide as their headings, figure columns widened
// to their figures, and the first line in view put at the top as the table itself puts a
// row there, whether the grid has to move or is already where it is asked to be.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QtTest/QTest>
#include <array>

#include "controls/ReceiptView.h"
#include "core/ReceiptModel.h"

namespace {

TEST(ReceiptView, FigureColumnsWidenToTheirFiguresAndTextColumnsKeepTheirWidth) {
  ReceiptModel receipt;
  Vendal::ReceiptView view(receipt);
  receipt.SetFormatString(QStringLiteral(">Cant.|<Desc|>Total|<Hidden"));
  receipt.SetFormatString(QStringLiteral(">Cant.|<Desc|>Total"));
  const QFontMetrics metrics = view.fontMetrics();
  const int quantity = view.columnWidth(0);
  const int description = view.columnWidth(1);
  EXPECT_GE(quantity, metrics.horizontalAdvance(QStringLiteral("00000")));
  EXPECT_TRUE(view.isColumnHidden(3)) << "out of the layout";
  EXPECT_FALSE(view.isColumnHidden(2));

  receipt.SetTextMatrix(1, 0, QStringLiteral("12"));
  receipt.SetTextMatrix(1, 1, QStringLiteral("A DESCRIPTION FAR LONGER THAN ITS HEADING"));
  EXPECT_EQ(view.columnWidth(0), quantity) << "a short figure fits";
  EXPECT_EQ(view.columnWidth(1), description);
  receipt.SetTextMatrix(2, 0, QStringLiteral("123456789.50"));
  EXPECT_GE(view.columnWidth(0), metrics.horizontalAdvance(QStringLiteral("123456789.50")));

  // Laid out again, the column is as its heading says, widened to the figures it still holds.
  receipt.SetFormatString(QStringLiteral(">Cant.|<Desc|>Total"));
  EXPECT_GE(view.columnWidth(0), metrics.horizontalAdvance(QStringLiteral("123456789.50")));
  receipt.ClearAndFormat(QStringLiteral(">Cant.|<Desc|>Total"));
  EXPECT_EQ(view.columnWidth(0), quantity);
}

TEST(ReceiptView, SelectsFromTheCurrentCellAcrossItsRow) {
  ReceiptModel receipt;
  Vendal::ReceiptView view(receipt);
  view.Select(3, 0, 7);
  EXPECT_EQ(view.Row(), 3);
  const QItemSelection selected = view.selectionModel()->selection();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0], QItemSelectionRange(receipt.index(2, 0), receipt.index(2, 7)));
  view.Select(100, 0, 7);
  EXPECT_TRUE(view.selectionModel()->selection().isEmpty());
}

class ReceiptViewTopRow : public ::testing::TestWithParam<QAbstractItemView::ScrollMode> {
 protected:
  void SetUp() override {
    receipt.SetFormatString(QStringLiteral("<Code  |<Descripcion   |>Importe"));
    for (QTableView* grid : grids()) {
      grid->verticalHeader()->setDefaultSectionSize(19);
      grid->setVerticalScrollMode(GetParam());
      grid->resize(300, 19 * 8 + 30);
      grid->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    }
  }
  std::array<QTableView*, 2> grids() { return {&ours, &qts}; }
  int qtsTopRow() const { return std::max(qts.rowAt(0), 0) + 1; }

  void expectSamePlace(const char* what, int row) {
    EXPECT_EQ(ours.verticalScrollBar()->value(), qts.verticalScrollBar()->value()) << what << " " << row;
    EXPECT_EQ(ours.horizontalScrollBar()->value(), qts.horizontalScrollBar()->value()) << what << " " << row;
    EXPECT_EQ(ours.TopRow(), qtsTopRow()) << what << " " << row;
  }

  ReceiptModel receipt;
  // The same grid twice: one put in place by SetTopRow, the other by the table itself.
  Vendal::ReceiptView ours{receipt};
  Vendal::ReceiptView qts{receipt};
};

TEST_P(ReceiptViewTopRow, EveryRowGoesWhereTheTablePutsItOnceOrTwice) {
  const int rows[] = {2, 5, 40, 41, 41, 90, 95, 99, 99, 97, 3, 3, 60};
  for (int row : rows) {
    ours.SetTopRow(row);
    qts.scrollTo(receipt.index(row - 1, 0), QAbstractItemView::PositionAtTop);
    expectSamePlace("moved to", row);
    ours.SetTopRow(row);  // already there
    qts.scrollTo(receipt.index(row - 1, 0), QAbstractItemView::PositionAtTop);
    expectSamePlace("asked again for", row);
  }
}

TEST_P(ReceiptViewTopRow, AGridScrolledAcrossComesBackToItsFirstColumn) {
  for (QTableView* grid : grids()) {
    grid->setColumnWidth(1, 600);
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
  }
  for (int row : {30, 30, 31}) {
    ours.SetTopRow(row);
    qts.scrollTo(receipt.index(row - 1, 0), QAbstractItemView::PositionAtTop);
    expectSamePlace("scrolled across, then to", row);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ReceiptViewTopRow,
                         ::testing::Values(QAbstractItemView::ScrollPerItem, QAbstractItemView::ScrollPerPixel));

}  // namespace
