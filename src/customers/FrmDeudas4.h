#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;

// "   Edición de Cuenta": a new amount for one free-name entry. The statement fills the
// detail Txt(3), the current amount Txt(0) and the cashier Txt(4); the cashier types the
// change Txt(1), and Enter in the cashier box replaces the entry by a new one of the new
// amount Txt(2) at the end of the pool. `replaced` (the statement's answer) is true when
// it was replaced. A change or a new amount of 0 is refused: paying a free name off is
// deleting its entry in the statement.
class FrmDeudas4 : public QDialog {
  Q_OBJECT

 public:
  enum Box { kCurrent, kChange, kNew, kDetail, kCashier };

  FrmDeudas4(int32_t serial, bool& replaced, QWidget* parent = nullptr);

  std::array<QLineEdit*, 5> Txt{};
  std::array<QLabel*, 4> lbl{};  // "Saldo Actual:", "Modificación:", "Nuevo Saldo:", "Atendió:"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void enterIn(int box);
  void showNewAmount();
  void replaceEntry();
  void askToLeave();
  void rewriteAsMoney(int box);

  int32_t serial_;
  bool& replaced_;
};
