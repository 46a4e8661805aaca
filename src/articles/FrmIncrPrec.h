#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QFrame;
class QLabel;

// "Estadísticas de Incremento de Precios": the average cost and public price change of
// the articles changed in the last week, month, quarter, half year and year, read from
// the article file once when the window opens. Each value's tooltip is its count.
class FrmIncrPrec : public QDialog {
  Q_OBJECT

 public:
  explicit FrmIncrPrec(QWidget* parent = nullptr);
  ~FrmIncrPrec() override;

  QFrame* Picture1;
  std::array<QLabel*, 10> SSPanel1{};  // 2k the cost and 2k + 1 the price average of period k
  std::array<QLabel*, 9> SSPanel2{};   // 0, 1 column heads; 2 to 6 row heads; 7 "Ultima:"; 8 behind the rows

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
};
