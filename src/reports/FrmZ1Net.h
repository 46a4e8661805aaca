#pragma once
#include <QDate>
#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "reports/GlobalReport.h"

class FlexGrid;
class QCalendarWidget;
class QFrame;
class QLabel;
class QPushButton;

// "Vendal - Informe Global de Puntos de Venta": the daily closes of a chosen date at every
// station of the network side by side, from each station's history databases read through
// its share, with their sum; the departments' grand total of all stations since a start
// date the user can reset; and the daily close of the slaves on request. Loading it shows
// it, not modally; closing it unloads it.
class FrmZ1Net : public QDialog {
  Q_OBJECT

 public:
  explicit FrmZ1Net(QWidget* parent = nullptr);
  ~FrmZ1Net() override;

  QPushButton* Command2;  // "Ejecutar Z1 en esclavos"
  QCalendarWidget* MonthView1;
  FlexGrid* Grd2;  // close totals; column 0 the row labels
  QLabel* Label2;  // the chosen date
  QLabel* Label1;  // the start of the grand total
  QPushButton* Command1;  // "Reset"
  FlexGrid* Grd1;  // by department; column 0 the department labels
  QLabel* SSP;     // names the database being opened
  QFrame* Shape1;
  QLabel* Image1;
  int TotalCol = 0;

  void MonthView1_DateClick(const QDate& DateClicked);
  void Command1_Click();
  void Command2_Click();
  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void Form_Load();
  void Load_Machine(const QDate& date);
  void Load_GrandTotal();
  void showStart();
  void showGrids();
  void unload();

  QStringList names_;
  std::unique_ptr<GlobalReport::GlobalZ> report_;
  bool unloading_ = false;
};
