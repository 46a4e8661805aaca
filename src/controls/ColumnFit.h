#pragma once
#include <QList>

class QTableView;

// Columns of figures that the widths of a layout would make cut their heading or the texts
// they hold are widened to them, so that an amount, a date or a heading shows whole; a
// column of text gives the room back, down to its heading's width, so that the grid keeps
// its width. A hidden column (or one of no width, kept out of view) stays as it is.
namespace ColumnFit {

void WidenToContents(QTableView& grid, const QList<int>& figureColumns, int textColumn);

}  // namespace ColumnFit
