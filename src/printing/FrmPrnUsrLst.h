#pragma once
#include <QDialog>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <array>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolBar;

// "Impresión de Precios en forma de Tabla": one printed page of price tables. Each table is
// a selection list placed at the current cell, its name in upper case over one, two or
// three columns of description and price cells. The page is held twice, cell for cell: the
// page grid shown, and the print grid sized to the printer's page, whose picture is what
// prints. The page lives only while the window is open. Opened modeless from the
// catalogue's print menu.
class FrmPrnUsrLst : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPrnUsrLst(QWidget* parent = nullptr);

  QString PageOrientation;  // "vertical" or "horizontal", the printer's at opening
  QString ZoomMode;         // "zIn" the whole page, "zOut" details

  QToolBar* Toolbar1;
  QTableWidget* Grd;   // the page grid
  QTableWidget* Grd2;  // the print grid, hidden
  QFrame* SSPanel1;    // the insert panel
  QComboBox* Combo1;   // the selection lists of the data folder
  QGroupBox* SSFrame1; // "Distribución:"
  std::array<QRadioButton*, 5> SSOption1{};  // 0-2 one to three table columns, 3 "Precio 1", 4 "Precio 2"
  QLabel* Label2;      // the warning strip
  std::array<QPushButton*, 2> Command1{};    // "Aceptar", "Cancelar"
  QStringList List1;   // the lines of the list loaded: description, tab, price

  // The toolbar's buttons by key: "zIn", "zOut", "vertical", "horizontal", "del", "insert", "print".
  void Toolbar1_ButtonClick(const QString& key);
  QAction* Button(const QString& key) const;
  void Grd_Click();
  void Combo1_Click();
  void SSOption1_Click(int Index);
  void Command1_Click(int Index);
  void Load_SelList(const QString& name);
  void Select_InsertArea();
  void Insert_List();
  void Layout_Page();
  void Print_Page();

  // The current cell (x the cell index, y the row) and the selected range, the same in both grids.
  QPoint CurrentCell() const { return range_.topLeft(); }
  QRect SelectedRange() const { return range_; }
  void SetSelectedRange(const QRect& range);

 protected:
  void reject() override;  // Esc: "Cancelar" while the insert panel shows
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void buildInsertPanel();
  void Form_Load();
  void openInsertPanel();
  void clearRange();
  void writeTable(const QList<QStringList>& rows);
  void mergeRow(int row);
  int distribution() const;

  QRect range_{0, 0, 1, 1};
  QSet<int> mergedRows_;  // rows of the print grid whose equal neighbouring cells show as one
};
