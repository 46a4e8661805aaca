// The grid of many rows of texts: each cell reads back as it was added, whatever its
// letters or length (none too), a row is shown only once whole, and the grid addresses its
// heading as row 0.
#include <gtest/gtest.h>

#include <QStringList>

#include "controls/TextGrid.h"
#include "controls/TextRows.h"

namespace {

const QStringList kCells = {"RON AÑEJO ¿á?", "", "12500000.00", "x", QString(300, QChar(u'é')), "CF"};

TEST(TextRows, EachCellReadsBackAsAdded) {
  TextRows rows(3);
  for (const QString& cell : kCells) rows.Add(cell);
  rows.Add(QStringLiteral("half a row"));
  rows.SetHeadings({"Uno", "Dos"});
  rows.SetAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  ASSERT_EQ(rows.rowCount(), 2) << "a row is whole after its three cells";
  ASSERT_EQ(rows.columnCount(), 3);
  for (int i = 0; i < kCells.size(); ++i) {
    EXPECT_EQ(rows.Text(i / 3, i % 3), kCells[i]) << i;
    EXPECT_EQ(rows.index(i / 3, i % 3).data().toString(), kCells[i]) << i;
  }
  EXPECT_TRUE(rows.Text(2, 0).isEmpty()) << "outside the table";
  EXPECT_TRUE(rows.Text(0, 3).isEmpty());
  EXPECT_EQ(rows.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_EQ(rows.index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
  EXPECT_EQ(rows.headerData(1, Qt::Horizontal).toString(), "Dos");
  EXPECT_EQ(rows.headerData(2, Qt::Horizontal).toString(), "") << "a column without a heading shows none";
}

TEST(TextGrid, RowZeroIsTheHeading) {
  TextGrid grid(nullptr, "Grd");
  auto* rows = new TextRows(3);
  for (const QString& cell : kCells) rows->Add(cell);
  rows->SetHeadings({"Uno", "Dos", "Tres"});
  grid.SetRows(rows);
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.Cols(), 3);
  EXPECT_EQ(grid.TextMatrix(0, 2), "Tres");
  EXPECT_EQ(grid.TextMatrix(1, 0), kCells[0]);
  EXPECT_EQ(grid.TextMatrix(2, 2), "CF");
  EXPECT_EQ(grid.currentRow(), -1);
  EXPECT_TRUE(grid.SelectedRows().isEmpty());
  grid.setCurrentIndex(rows->index(1, 0));
  EXPECT_EQ(grid.SelectedRows(), QList<int>{2});
}

}  // namespace
