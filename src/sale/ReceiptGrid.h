#pragma once
#include <QString>

class QTableWidget;

// The receipt grid `Factura` addressed as the sale addresses it: row 0 the headings (the
// grid's fixed row, shown as the table's header so that it stays in view), rows 1 to 99
// the lines, columns 0 to 11; every cell is text. Reading a cell that was never written
// gives the empty text; writing one past the grid's size grows the grid to it.
namespace ReceiptGrid {

constexpr int kRows = 100;  // row 0 included
constexpr int kColumns = 12;
// A receipt holds at most 98 lines: the last row of the grid is never filled by a sale.
constexpr int kMaxLines = 98;

// The heading layout: one field per column from column 0, separated by "|". A field's
// first character "<" aligns the column left, "^" centres it, ">" aligns it right (no
// mark: left); the rest is the heading, whose length, trailing blanks included, gives the
// column's width (for a column of figures, right-aligned or centred, as many digits).
// Columns the layout leaves out are kept out of view. Sets the grid to its 100 rows and
// 12 columns. A column widens to any text written to it that its width would cut.
void SetFormatString(QTableWidget& grid, const QString& format);

QString TextMatrix(const QTableWidget& grid, int row, int col);
void SetTextMatrix(QTableWidget& grid, int row, int col, const QString& text);
// Empties every cell, headings included.
void ClearAll(QTableWidget& grid);
// ClearAll, then SetFormatString(format): the grid emptied, with its headings laid out.
void ClearAndFormat(QTableWidget& grid, const QString& format);

// The current cell (row, col) and the selection from it to column `colSel` of its row.
void Select(QTableWidget& grid, int row, int col, int colSel);
int Row(const QTableWidget& grid);  // the current row, 1 to 99 (0 when there is none)

// The first line row in view; rows before it are scrolled out.
void SetTopRow(QTableWidget& grid, int row);
int TopRow(const QTableWidget& grid);

}  // namespace ReceiptGrid
