#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// "   Caja de dinero": the drawer's counters of notes and vouchers since the last
// emptying, and one cash movement of the day (supplier payment, withdrawal, deposit)
// recorded into the day's totals and the activity log, with the drawer's balance.
// Modal; made anew for every showing.
class frmCaja : public QDialog {
  Q_OBJECT

 public:
  explicit frmCaja(QWidget* parent = nullptr);
  // Shows a new drawer window modally over `parent` and unloads it afterwards.
  static void ShowModal(QWidget* parent);

  static constexpr int kCounters = 4;
  QGroupBox* Frame1;                            // "Contador de Billetes:"
  std::array<QLabel*, kCounters> PnlBill{};     // "100", "50", "20", "Tickets"
  std::array<QLabel*, kCounters> LblBill{};     // the counters
  std::array<QToolButton*, kCounters> UpBill{};
  std::array<QToolButton*, kCounters> DownBill{};
  QPushButton* CmdVaciar;                       // "&Vaciar"
  QLabel* LblVaciado;                           // time of the last emptying
  QGroupBox* Frame2;                            // "Movimientos de Efectivo:"
  QListWidget* List1;                           // the movements
  QLineEdit* Text1;                             // the amount
  QLabel* LblSaldo;                             // "Saldo actual: "

  void Form_KeyDown(int16_t& KeyCode);
  void CmdVaciar_Click();
  void Choose_Movement();
  void Record_Movement();
  // One step of counter `i`'s up-down control.
  void Step_Counter(int i, int step);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildCounters();
  void buildMovements();
};
