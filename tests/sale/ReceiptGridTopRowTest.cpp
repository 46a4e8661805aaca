// The first line in view of the receipt grid: put at the top as the table itself puts a
// row there, whether the grid has to move or is already where it is asked to be.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest/QTest>
#include <array>

#include "sale/ReceiptGrid.h"

namespace {

// Two identical tables run side by side: `ours` is moved by ReceiptGrid::SetTopRow, `qts` by Qt's
// own scrollTo with PositionAtTop. After each pair of moves expectSamePlace compares both scroll
// bars and TopRow, so Qt's result is the expected value and no scroll position is written down
// here. The suite runs once per item and once per pixel, since the bars count differently in the
// two modes.
class ReceiptGridTopRow : public ::testing::TestWithParam<QAbstractItemView::ScrollMode> {
 protected:
  void SetUp() override {
    for (QTableWidget* grid : grids()) {
      ReceiptGrid::SetFormatString(*grid, QStringLiteral("<Code  |<Descripcion   |>Importe"));
      grid->verticalHeader()->setDefaultSectionSize(19);
      grid->setVerticalScrollMode(GetParam());
      grid->resize(300, 19 * 8 + 30);
      grid->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    }
  }
  std::array<QTableWidget*, 2> grids() { return {&ours, &qts}; }

  void expectSamePlace(const char* what, int row) {
    EXPECT_EQ(ours.verticalScrollBar()->value(), qts.verticalScrollBar()->value()) << what << " " << row;
    EXPECT_EQ(ours.horizontalScrollBar()->value(), qts.horizontalScrollBar()->value()) << what << " " << row;
    EXPECT_EQ(ReceiptGrid::TopRow(ours), ReceiptGrid::TopRow(qts)) << what << " " << row;
  }

  QTableWidget ours, qts;
};

TEST_P(ReceiptGridTopRow, EveryRowGoesWhereTheTablePutsItOnceOrTwice) {
  // 41, 99 and 3 are repeated on purpose, so a grid can be asked for a row it already shows; the
  // list also goes backwards (99, 97, 3) and near the high rows.
  const int rows[] = {2, 5, 40, 41, 41, 90, 95, 99, 99, 97, 3, 3, 60};
  for (int row : rows) {
    ReceiptGrid::SetTopRow(ours, row);
    // Grid rows count the heading as row 0, the model does not: row 41 is model row 40.
    qts.scrollTo(qts.model()->index(row - 1, 0), QAbstractItemView::PositionAtTop);
    expectSamePlace("moved to", row);
    ReceiptGrid::SetTopRow(ours, row);  // already there
    qts.scrollTo(qts.model()->index(row - 1, 0), QAbstractItemView::PositionAtTop);
    expectSamePlace("asked again for", row);
  }
}

TEST_P(ReceiptGridTopRow, AGridScrolledAcrossComesBackToItsFirstColumn) {
  for (QTableWidget* grid : grids()) {
    // A 600 pixel column in a 300 pixel grid gives the horizontal bar room to move.
    grid->setColumnWidth(1, 600);
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
  }
  for (int row : {30, 30, 31}) {
    ReceiptGrid::SetTopRow(ours, row);
    qts.scrollTo(qts.model()->index(row - 1, 0), QAbstractItemView::PositionAtTop);
    expectSamePlace("scrolled across, then to", row);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ReceiptGridTopRow,
                         ::testing::Values(QAbstractItemView::ScrollPerItem, QAbstractItemView::ScrollPerPixel));

}  // namespace
