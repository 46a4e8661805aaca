#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class FlexGrid;
class QAction;
class QMenu;

// "Pagos", the list of the fixed-expense payments in the order of entry, the newest
// current at opening. The grid sorts by any column (never the table), searches the
// details and deletes the payment of the current row with Ctrl+Delete.
class FrmPagos2 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPagos2(QWidget* parent = nullptr);

  FlexGrid* MSFlexGrid1;  // Fecha, Detalle, Importe, Cj, PV, Id (hidden)
  QMenu* mnuMain;         // the popup menu
  // 0-4 the sorts by date, detail, amount, cashier and point of sale; 6 "&Buscar...",
  // 7 "Buscar &siguiente"; 5 the separator
  std::array<QAction*, 8> MnuSort{};
  QString SearchText;
  int SearchRow = 0;

  void MSFlexGrid1_KeyDown(int16_t& KeyCode, int16_t Shift);
  void MnuSort_Click(int Index);
  // The grid's current row (1 the first payment; 0 with none).
  int Row() const;

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  void fill();
  void selectRow(int row, bool toTop);
  void sortBy(int column);
  void search();
  void searchNext();
  void deleteCurrent();
  void popupMenu(const QPoint& at);
  bool unloaded_ = false;
};
