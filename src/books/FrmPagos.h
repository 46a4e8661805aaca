#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QDateEdit;
class QLabel;
class QLineEdit;

// "Pagos", the entry of one fixed-expense payment: the date, the detail, the amount and
// who paid. M1.DialogResult answers 0 when the detail was left empty, which is the way to
// the list of payments (FrmPagos2), and -1 when a payment was stored or the entry left.
class FrmPagos : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPagos(QWidget* parent = nullptr);

  // The fixed expenses as the menu and the catalogue open them: the access check of
  // their restricted function, the entry, then the list when the entry was left empty.
  static void OpenBook(QWidget* parent);

  QLabel* Label1;                  // "Fecha:"
  QDateEdit* DTPicker1;
  std::array<QLabel*, 3> Label2{};  // "Detalle:", "Importe:", "Pagado por:"
  std::array<QLineEdit*, 3> Txt{};  // 0 the detail, 1 the amount, 2 who paid

  void Txt_KeyDown(int Index, int16_t& KeyCode);

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void store();
  bool unloaded_ = false;
};
