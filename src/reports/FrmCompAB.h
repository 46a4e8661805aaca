#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class FlexGrid;
class QDateEdit;
class QLabel;
class QPushButton;

// "Comprobantes A y B": the receipt-invoices A and B issued between two picked days, the
// previous month when it opens, and their export to "Comprobantes A y B.txt", opened in
// the desktop's text viewer. It only reads the database. Created with new, shown modally.
class FrmCompAB : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCompAB(QWidget* parent = nullptr);

  std::array<QLabel*, 2> Label1{};
  std::array<QDateEdit*, 2> DTP{};
  std::array<QPushButton*, 2> Command1{};  // 0 "Mostrar", 1 "Exportar"
  FlexGrid* Grd;

  void Command1_Click(int Index);
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void show_();
  void export_();
  bool closed_ = false;
};
