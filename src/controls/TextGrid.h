#pragma once
#include <QList>
#include <QString>
#include <QTableView>

class TextRows;

// A read-only grid of many rows of texts, addressed as the report windows address their
// grids: row 0 is the heading row (kept in view as the horizontal header) and Rows()
// counts it. It shows a TextRows, so that a list of tens of thousands of rows costs no
// more than their texts.
class TextGrid : public QTableView {
  Q_OBJECT

 public:
  TextGrid(QWidget* parent, const QString& name);

  // The rows shown from now on; the grid takes them over.
  void SetRows(TextRows* rows);
  int Rows() const;
  int Cols() const;
  QString TextMatrix(int row, int col) const;
  void SetColWidth(int col, int twipsWidth);
  void SetColAlignment(int col, Qt::Alignment alignment);

  // The current data row counted from 0, as the grid's own rows are; -1 without one.
  int currentRow() const { return currentIndex().row(); }
  // The data rows from the lower to the higher of the current row and the selection's
  // other end (1 for the first data row); empty without a current row.
  QList<int> SelectedRows() const;

 private:
  TextRows* rows_ = nullptr;
};
