#pragma once
#include <QDialog>
#include <array>

class QLabel;
class QStatusBar;
class QTableWidget;

// "Control de Stock": the stock of every article of the catalogue list on show, in a grid
// sorted by pressing a cell of the column to sort on (numbers and dates from the highest
// first, then the other way), with a help text per column in the status bar. Filled once
// when it opens; it writes nothing.
class FrmStockRubr : public QDialog {
  Q_OBJECT

 public:
  explicit FrmStockRubr(QWidget* parent = nullptr);

  QLabel* Image1;
  std::array<QLabel*, 2> Label2{};  // the title and its shadow
  QTableWidget* Grd;
  QStatusBar* SB;

  // A press on the grid: on the article column's head it sorts as text on the current
  // column; on any other cell, on that cell's column.
  void Grd_MouseDown(int column, bool articleHead);
  void Grd_RowColChange();
  int CurrentColumn() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Load();
  void sortOn(int column, bool numeric, bool ascending);
  void setCurrentColumn(int column);

  std::array<bool, 15> descending_{};  // the sort flag of each column
};
