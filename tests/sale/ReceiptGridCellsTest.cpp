// The receipt grid's cells as the sale writes them: each new cell takes its column's
// alignment from the layout of its own grid, whichever grid was laid out last, and the
// grid's model tells its listeners of each cell written, with the cell's final text.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QTableWidget>
#include <memory>

#include "sale/ReceiptGrid.h"

namespace {

Qt::Alignment alignmentAt(const QTableWidget& grid, int row, int col) {
  return Qt::Alignment(grid.item(row - 1, col)->textAlignment());
}

TEST(ReceiptGridCells, NewCellsTakeTheAlignmentOfTheirOwnGridsLayout) {
  QTableWidget rightFirst;
  QTableWidget centredFirst;
  ReceiptGrid::SetFormatString(rightFirst, QStringLiteral(">Code|<Desc"));
  ReceiptGrid::SetFormatString(centredFirst, QStringLiteral("^Code|>Desc"));
  // Written alternately, after the second grid was laid out last.
  ReceiptGrid::SetTextMatrix(rightFirst, 1, 0, QStringLiteral("1"));
  ReceiptGrid::SetTextMatrix(centredFirst, 1, 0, QStringLiteral("2"));
  ReceiptGrid::SetTextMatrix(rightFirst, 1, 1, QStringLiteral("A"));
  ReceiptGrid::SetTextMatrix(centredFirst, 1, 1, QStringLiteral("B"));
  ReceiptGrid::SetTextMatrix(rightFirst, 1, 5, QStringLiteral("out of the layout"));

  EXPECT_EQ(alignmentAt(rightFirst, 1, 0), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(alignmentAt(rightFirst, 1, 1), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(alignmentAt(rightFirst, 1, 5), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(alignmentAt(centredFirst, 1, 0), Qt::AlignHCenter | Qt::AlignVCenter);
  EXPECT_EQ(alignmentAt(centredFirst, 1, 1), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(ReceiptGrid::TextMatrix(centredFirst, 1, 1), QStringLiteral("B"));
}

TEST(ReceiptGridCells, AGridNeverLaidOutAlignsItsCellsLeftAfterTheLastLaidOutGridIsGone) {
  auto laidOut = std::make_unique<QTableWidget>();
  ReceiptGrid::SetFormatString(*laidOut, QStringLiteral(">Code|>Desc"));
  laidOut.reset();
  // Made where the grid laid out last may have been.
  auto plain = std::make_unique<QTableWidget>(3, 2);
  ReceiptGrid::SetTextMatrix(*plain, 1, 0, QStringLiteral("1"));
  EXPECT_EQ(alignmentAt(*plain, 1, 0), Qt::AlignLeft | Qt::AlignVCenter);
}

TEST(ReceiptGridCells, EachCellWrittenIsToldToTheModelsListenersWithItsFinalText) {
  QTableWidget grid;
  ReceiptGrid::SetFormatString(grid, QStringLiteral(">Code|<Desc"));
  QStringList told;
  QObject::connect(grid.model(), &QAbstractItemModel::dataChanged, &grid,
                   [&](const QModelIndex& from, const QModelIndex& to) {
                     for (int col = from.column(); col <= to.column(); ++col)
                       told << QStringLiteral("%1,%2=%3").arg(from.row()).arg(col).arg(
                                   grid.model()->index(from.row(), col).data().toString());
                   });
  ReceiptGrid::SetTextMatrix(grid, 2, 0, QStringLiteral("779"));  // a new cell
  ReceiptGrid::SetTextMatrix(grid, 2, 1, QString());              // a new empty cell
  ReceiptGrid::SetTextMatrix(grid, 2, 0, QStringLiteral("780"));  // written again
  ASSERT_FALSE(told.isEmpty());
  EXPECT_EQ(told.last(), QStringLiteral("1,0=780"));
  EXPECT_TRUE(told.contains(QStringLiteral("1,0=779")));
  EXPECT_TRUE(told.contains(QStringLiteral("1,1=")));
  EXPECT_EQ(grid.item(1, 1)->data(Qt::DisplayRole).typeId(), QMetaType::QString);
}

}  // namespace
