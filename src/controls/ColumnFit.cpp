/*
 * Measures the visible figure columns against their heading and cells, adds up the pixels they
 * grow by, and takes that sum from one text column in a single step at the end.
 */
#include "controls/ColumnFit.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace ColumnFit {

void WidenToContents(QTableView& grid, const QList<int>& figureColumns, int textColumn) {
  QHeaderView& columns = *grid.horizontalHeader();
  const QAbstractItemView& cells = grid;  // where the texts' widths are public
  int taken = 0;
  for (int c : figureColumns) {
    if (c >= columns.count() || grid.isColumnHidden(c) || grid.columnWidth(c) == 0) continue;
    const int needed = std::max(columns.sectionSizeHint(c), cells.sizeHintForColumn(c));
    if (needed <= grid.columnWidth(c)) continue;
    taken += needed - grid.columnWidth(c);
    grid.setColumnWidth(c, needed);
  }
  if (textColumn < 0 || textColumn >= columns.count() || taken == 0) return;
  const int least = columns.sectionSizeHint(textColumn);
  // With 30 pixels taken, a text column of 100 whose heading needs 80 stops at 80, and the grid
  // ends 10 wider.
  grid.setColumnWidth(textColumn, std::max(least, grid.columnWidth(textColumn) - taken));
}

}  // namespace ColumnFit
