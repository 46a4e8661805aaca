#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

#include "core/VbFormat.h"

class QLabel;
class QLineEdit;
class QListWidget;

// The tender dialog of the close: the form of payment from a fixed list of twelve, a note
// and a previous balance. Enter leaves the list position + 1 in M1.DialogResult, the
// chosen text in FrmMain.FormaDePago, the note in M1.ParamStr, the balance in
// M1.SaldoAnterior and the amount paid in that medium in M1.ImportePago; Esc leaves 0
// and nothing else. Written for a till whose barcode reader types into the keyboard: an
// Enter right after a digit typed on the list is not taken, and a scanned code in the
// note or the balance is emptied. Hidden, never unloaded, after use.
class FrmCashT : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCashT(QWidget* parent = nullptr);
  // The dialog of this run, loaded on first use.
  static FrmCashT& Instance();

  QLabel* Label1;                // the summary line
  std::array<QLabel*, 3> Lbl{};  // "Forma de Pago:", "Nota:", "Saldo Anterior:"
  QListWidget* List1;            // the forms of payment
  QLineEdit* Text1;              // the note
  QLineEdit* Text2;              // the previous balance
  // What the close asks the customer, set before the dialog shows: the receipt's total less
  // what the presses before paid.
  Vb::Currency Asked;

  void Form_Activate();
  // The dialog sees every key first; `KeyCode` 0 keeps it from the control.
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  // The dialog has no close box; any other way out cancels, as Esc does.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void takeChoice();
  bool takeScannedCode(QLineEdit* box);
  bool askHomeDeliveryChange();
  bool askCoupons();
  bool askDollars();
  void cancel();

  int16_t LastKey = 0;  // the last key seen that was neither Enter nor Esc
};
