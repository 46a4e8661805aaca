#pragma once
#include "reports/GridReportDialog.h"

class QLabel;
class QPushButton;

// "Memoria Fiscal": every daily close of the fiscal printer's memory, from close 1 to the
// last, with a running grand total, read when the window loads; "Exportar" writes them to
// "Consulta de Memoria Fiscal.txt" and opens it in the desktop's text viewer. Only read
// requests go to the printer. Created with new, shown modally.
class FrmFiscalMem : public GridReportDialog {
  Q_OBJECT

 public:
  explicit FrmFiscalMem(QWidget* parent = nullptr);

  QLabel* Image1;  // the printer's picture
  QLabel* Label1;  // the printer and its port
  QPushButton* Command1;  // "Exportar"

  void Command1_Click();

 private:
  void Form_Load();
  void readMemory();
};
