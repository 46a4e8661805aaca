#pragma once
#include <array>

#include "reports/GridReportDialog.h"

class QDateEdit;
class QLabel;
class QPushButton;

// "Comprobantes A y B": the receipt-invoices A and B issued between two picked days, the
// previous month when it opens, and their export to "Comprobantes A y B.txt", opened in
// the desktop's text viewer. It only reads the database. Created with new, shown modally.
class FrmCompAB : public GridReportDialog {
  Q_OBJECT

 public:
  explicit FrmCompAB(QWidget* parent = nullptr);

  std::array<QLabel*, 2> Label1{};
  std::array<QDateEdit*, 2> DTP{};
  std::array<QPushButton*, 2> Command1{};  // 0 "Mostrar", 1 "Exportar"

  void Command1_Click(int Index);

 private:
  void Form_Load();
  void show_();
  void export_();
};
