#pragma once
#include <QDate>
#include <QDialog>
#include <array>
#include <cstdint>

class FlexGrid;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

// "Vendal - Informes Mensuales": the daily closes and their monthly sums, the department
// history with a sum over selected rows, the purges of the histories, the consignment and
// deposit lists, and the fiscal audit of a range of dates printed on the fiscal printer or
// exported to a text file. Created with new and shown modally; closing it unloads it.
class FrmX2 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmX2(QWidget* parent = nullptr);
  ~FrmX2() override;

  // Which list FrmVtasComision shows: true the consignment sales, false the deposits.
  static inline bool paramFrmVtasComision = false;

  std::array<QLabel*, 3> Label1{};  // titles of Grd2, Grd1 and Grd
  FlexGrid* Grd;   // daily closes
  FlexGrid* Grd2;  // monthly sums
  FlexGrid* Grd1;  // department history: the date, then departments 1 to 30
  // 0 the department sum, 1 the department purge, 2 the history purge, 3 "VEC", 4 "ENV"
  std::array<QPushButton*, 5> Command1{};
  QGroupBox* SSFrame1;  // the fiscal audit
  std::array<QDateEdit*, 2> DTP{};
  QCheckBox* SSCheck1;  // "Imp. Vtas./Fecha"
  QCheckBox* SSCheck2;  // "Imp. Mem. Fiscal"
  QPushButton* SSCommand1;  // print
  QPushButton* SSCommand2;  // export

  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Command1_Click(int Index);
  void SSCommand1_Click();
  void SSCommand2_Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void buildAudit();
  void buildGrids();
  void Form_Load();
  void loadCloses();
  void loadDepartments();
  void selectLastRows();
  void departmentSum();
  void purgeDepartments();
  void purgeHistory();
  void showList(bool consignment);
  // The audit's dates, the earlier first; false when the user cancels the confirmation.
  bool confirmRange(const QString& action, QDate& first, QDate& last);
  void unload();

  bool unloading_ = false;
};
