#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "core/VbFormat.h"

class QChartView;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

// The day's report of this station, built once while it loads from the in-memory day's
// totals: sales by hour with a graph, by department (with the scale employees), by
// cashier with their commissions, a general summary, the clocks of the PC and the fiscal
// printer and the free fiscal memory. M1.ParamStr chooses the mode: empty (it becomes
// "Informe Parcial Diario X1 - ") the partial report X1; "Informe Final Diario Z1 - " the
// final report of the daily close, which also writes itself to the audit tape. With
// M1.DialogResult -1 at load the window closes itself once it becomes active, so that an
// unattended close runs on. Created with new; closing it unloads it.
//
// The grids keep their fixed row as row 0, as the report's lines read it. Their columns
// widen to their texts, and the window with them, so that every figure of the day shows whole.
class FrmX1 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmX1(QWidget* parent = nullptr);
  ~FrmX1() override;

  std::array<QGroupBox*, 6> SSFrame1{};
  QTableWidget* GrdHora;
  QChartView* Graph1;  // one bar per hour row, labelled with the hour
  QTableWidget* GrdDpto;
  QTableWidget* GrdCajero;
  QTableWidget* GrdGral;
  std::array<QLabel*, 2> Label3{};
  std::array<QLabel*, 2> Label2{};  // 0 the fiscal printer's clock, 1 the PC's
  std::array<QPushButton*, 2> Command2{};  // 0 PC to printer, 1 printer to PC
  QProgressBar* SSPanel1;  // the free part of the fiscal memory, in percent
  QPushButton* Command1;
  QTimer* Timer1;

  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Command1_Click();
  void Command2_Click(int Index);
  void GrdDpto_RowColChange();
  void GrdCajero_RowColChange();
  void Timer1_Timer();

  // The graph's values, one per hour row, and the label of each point.
  QList<double> GraphValues() const;
  QStringList GraphLabels() const;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void buildHours();
  void buildDepartments();
  void buildCashiers();
  void buildClocks();
  void buildGeneral();
  void Form_Load();
  void fillDepartments();
  void fillGeneral();
  void fillHours();
  void fillCashiers();
  void fillScaleEmployees();
  void fillFiscalMemoryGauge();
  void fitToFigures();
  void Print_ReportZ1();
  void unload();
  bool partial() const;

  int16_t loadDialogResult_ = 0;
  bool unloading_ = false;  // activations that arrive while the window goes are not its own
  Vb::Currency departmentSum_;  // S and U of the department rows, for the summary
  double departmentUnits_ = 0;
};
