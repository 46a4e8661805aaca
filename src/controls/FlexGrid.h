#pragma once
#include <QString>
#include <QTableWidget>

// A read-only grid addressed as the report windows address their grids: row 0 is the
// fixed heading row (kept in view as the horizontal header) and, with one fixed column,
// column 0 holds the row labels (kept in view as the vertical header). Rows() and Cols()
// count the fixed row and column.
class FlexGrid : public QTableWidget {
  Q_OBJECT

 public:
  FlexGrid(QWidget* parent, const QString& name, int fixedCols);

  int FixedCols() const { return fixedCols_; }
  int Rows() const { return rowCount() + 1; }
  int Cols() const { return columnCount() + fixedCols_; }
  void SetRows(int rows);
  void SetCols(int cols);

  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);

  // Every cell, fixed row and column included: [row][col].
  void SetCells(const QList<QStringList>& cells);

  // The layout text "^Fecha     |>Ventas  |>Comp. ": one column per "|"-separated
  // heading; a leading "^" centres the column, ">" aligns it right, none aligns it left;
  // the heading with its trailing blanks sets the column's width in the grid's font.
  void SetFormatString(const QString& layout);
  // Adds a data row whose cells are separated by tab characters.
  void AddItem(const QString& cells);
  void SetColWidth(int col, int twipsWidth);
  void SetColAlignment(int col, Qt::Alignment alignment);
  // Widens every column, labels included, whose texts do not fit its width.
  void WidenToContents();
  // Empties every data cell; the headings and labels stay.
  void ClearCells();

  // Row `row` (1 for the first data row) becomes current, column `col` included.
  void SetCurrentRow(int row, int col);
  // The data rows from the lower to the higher of the current row and the selection's
  // other end; empty without a current row.
  QList<int> SelectedRows() const;

 private:
  QTableWidgetItem* cell(int row, int col, bool create);
  Qt::Alignment alignmentOf(int col) const;

  int fixedCols_;
  QList<Qt::Alignment> alignments_;  // by column, fixed column included
};
