#pragma once
#include <QDate>
#include <QStringList>
#include <memory>

#include "reports/GlobalReport.h"
#include "reports/StationsReport.h"

class QCalendarWidget;
class QPushButton;

// "Vendal - Informe Global de Puntos de Venta": the daily closes of a chosen date at every
// station of the network side by side, from each station's history databases read through
// its share, with their sum; the departments' grand total of all stations since a start
// date the user can reset; and the daily close of the slaves on request. Loading it shows
// it, not modally; closing it unloads it.
class FrmZ1Net : public StationsReport {
  Q_OBJECT

 public:
  explicit FrmZ1Net(QWidget* parent = nullptr);
  ~FrmZ1Net() override;

  QPushButton* Command2;  // "Ejecutar Z1 en esclavos"
  QCalendarWidget* MonthView1;
  QLabel* Label2;  // the chosen date
  QLabel* Label1;  // the start of the grand total
  QPushButton* Command1;  // "Reset"

  void MonthView1_DateClick(const QDate& DateClicked);
  void Command1_Click();
  void Command2_Click();

 private:
  void buildWindow();
  void Form_Load();
  void Load_Machine(const QDate& date);
  void Load_GrandTotal();
  void showStart();
  void showGrids();

  QStringList names_;
  std::unique_ptr<GlobalReport::GlobalZ> report_;
};
