#pragma once
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The page of price tables that the page editor composes, apart from its window: the
// page's shape by orientation, the lines of a selection list, and where and how a list
// is laid into the page as a table of one, two or three columns of description and
// price cells under its title.
namespace PriceTablePage {

// "vertical" (portrait) or "horizontal" (landscape); empty when the printer says neither.
inline const QString kVertical = QStringLiteral("vertical");
inline const QString kHorizontal = QStringLiteral("horizontal");

struct Shape {
  int rows = 0;
  int cells = 0;  // per row: pairs of a description cell and a price cell
};
Shape ShapeOf(const QString& orientation);

// The lines of the selection list file at `path`: the codes of as many lines as its first
// line counts, each article found as its trimmed long description, a tab, its price (the
// second price with `price2`) in the money format and a blank. Codes not found are left out.
QStringList LoadLines(const QString& path, bool price2);

// "1 columna - 8 filas." and the like, for `lines` lines in 1 to 3 table columns.
QString DistributionCaption(int columns, int lines);
// The rows a table of `lines` lines in `columns` table columns takes below its title.
int RowsBelowTitle(int columns, int lines);

// The cells a table takes from the current cell (row, cell) on a page of `pageRows`: the
// area, cut at the page's last row; `cut` says it was.
struct Area {
  QRect cells;  // x the first cell, y the first row
  bool cut = false;
};
Area InsertArea(int row, int cell, int columns, int lines, int pageRows);

// The table's rows of cells: the title alone, then per row the lines running down the
// table columns, each line giving its description and price cells. A row's last table
// column past the last line gives one empty cell, as its text ends there.
QList<QStringList> TableRows(const QString& title, const QStringList& lines, int columns);

}  // namespace PriceTablePage
