#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

// "   DESCUENTO": a percentage off the last department line or off the receipt's total,
// entered as one more line of the sale: an open amount on the discount department 25 or
// 26 (both negative), sold through FrmMain::Add_Dpto so that it prints, totals and posts
// like any department line. The last percentage used is kept in the setting Descuento.
// Made anew for every discount; Esc leaves the sale and the setting as they were.
class FrmDesc : public QDialog {
  Q_OBJECT

 public:
  explicit FrmDesc(QWidget* parent = nullptr);

  std::array<QLabel*, 4> lbl{};           // 3: "Porcentaje:"
  QComboBox* Combo1;                      // the percentage: a choice of the list or any text typed
  std::array<QLabel*, 2> Label1{};        // 1: "%"
  std::array<QPushButton*, 2> Command1{};  // 0 the last article (department 25), 1 the total (26)

  // Enter at once applies the shown percentage to the total.
  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Command1_Click(int Index);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};
