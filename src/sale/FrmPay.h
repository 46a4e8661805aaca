#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

#include "sale/PaymentAssistant.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Asistente de Pago": a worksheet beside the sale for settling a batch of invoices and
// credit notes with coupons, dollars and card vouchers besides cash. Loaded once and
// hidden by Esc; its whole content is kept in "Asistente de Pago.dbe" after every change
// and read back whenever the window becomes the active one.
class FrmPay : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPay(QWidget* parent = nullptr);
  // The loaded window, loaded over the sales window on first use.
  static FrmPay& Instance();

  // The boxes: 0 invoice, 1 coupons, 2 dollars, 3 cards, 4 next card voucher.
  std::array<QLineEdit*, 5> Text1{};
  QListWidget* List1;                  // invoices and credit notes
  std::array<QListWidget*, 2> List2{};  // vouchers: 0 "Entregar:", 1 "No Entregar:"
  // Amounts: 0 invoice total, 1 coupon net, 2 dollar value, 3 exchange rate, 4 cash to
  // pay, 5 coupon percentage, 6 card percentage, 7 card net.
  std::array<QLabel*, 8> Label1{};
  // Counts: 0 invoices, 1 and 5 vouchers to hand over, 7 vouchers kept; 2 and 6 "%", 3 "$us".
  std::array<QLabel*, 8> Label3{};
  std::array<QLabel*, 2> Label2{};  // "Total facturas:", "Efectivo a pagar:"
  std::array<QLabel*, 2> Label5{};  // sums of "Entregar:" and "No Entregar:"
  // 0 "&Desc." (coupons), 1 "&Cambio", 2 "D&esc." (cards), 3 "&Borrar todo", 4 "B&orrar último".
  std::array<QPushButton*, 5> SSCommand1{};
  std::array<QPushButton*, 2> Command1{};  // move a voucher: 0 to "No Entregar:", 1 back
  QPushButton* Command2;                   // "Borrar &Todo"

  void suma_fact();
  void suma_todo();

  void Form_Activate();
  void Form_KeyDown(QWidget* control, int16_t& KeyCode, int16_t Shift);
  void Invoice_Enter();
  void Voucher_Enter();
  void Amount_Enter(int box);
  void Remove_Invoice();
  void Remove_Voucher(int list);
  void Move_Voucher(int from);
  void Clear_Invoices();
  void Change_Setting(int button);
  void Clear_All();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildInvoices();
  void buildPapers();
  void buildVouchers();
  void buildTotals();
  // Whether a box its field refuses is told (Enter in it) or kept for correction.
  enum class Refused { Told, Kept };
  bool compute(int box, Refused refused);
  void Sum_Vouchers();
  void Save_State();
  void Load_State();
  bool sold(QLineEdit* box);
  void append(QListWidget* list, const QString& entry);

  std::array<QString, 3> keptBoxes_;  // the coupon, dollar and card boxes as the state file keeps them
  QByteArray refusalsTold_;           // the state file whose refused boxes were told
};
