#pragma once
#include <QDialog>

#include "customers/CustomerStore.h"

class QChartView;
class QLabel;
class QTabWidget;
class QTableWidget;

// "Estadísticas": the purchases of one customer over the last twelve monthly slots, as a
// chart and a table with the average of the eleven before the last, and on a second page
// every customer ranked by the total of the twelve slots. Read-only; Esc closes it.
class FrmEstadistic : public QDialog {
  Q_OBJECT

 public:
  // `shown` is the record the customer window shows, read as it stands.
  FrmEstadistic(const CustomerStore::Customer& shown, QWidget* parent = nullptr);

  QTabWidget* SSTab1;
  QLabel* LblName;
  QChartView* Chart1;
  QTableWidget* Grid1;    // Mes, Total
  QLabel* LblAverage;
  QTableWidget* Grid2;    // the ranking

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fillMonths(const CustomerStore::Customer& shown);
  void fillRanking();
};
