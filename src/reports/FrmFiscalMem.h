#pragma once
#include <QDialog>
#include <cstdint>

class FlexGrid;
class QLabel;
class QPushButton;

// "Memoria Fiscal": every daily close of the fiscal printer's memory, from close 1 to the
// last, with a running grand total, read when the window loads; "Exportar" writes them to
// "Consulta de Memoria Fiscal.txt" and opens it in the desktop's text viewer. Only read
// requests go to the printer. Created with new, shown modally.
class FrmFiscalMem : public QDialog {
  Q_OBJECT

 public:
  explicit FrmFiscalMem(QWidget* parent = nullptr);

  QLabel* Image1;  // the printer's picture
  QLabel* Label1;  // the printer and its port
  QPushButton* Command1;  // "Exportar"
  FlexGrid* Grd;

  void Command1_Click();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void readMemory();
  bool closed_ = false;
};
