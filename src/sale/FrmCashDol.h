#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;

// "Pago con Dólares": the customer pays in dollars. The exchange rate (kept between sales
// in the setting TipoDeCambio) times the dollars given leaves the amount in local
// currency in M1.ImportePago on Enter in the amount box; Esc there leaves 0. Made anew
// for every payment.
class FrmCashDol : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCashDol(QWidget* parent = nullptr);

  std::array<QLabel*, 2> Label1{};  // "Cotización:", "pesos por dólar."
  QLineEdit* Text1;                 // the exchange rate
  QComboBox* Combo1;                // the dollars: a banknote of the list or any amount typed
  QLabel* Image1;

  void Text1_KeyDown(int16_t& KeyCode);
  // Leaving the rate box: a rate of 0 is refused, any other is saved as the money format writes it.
  void Text1_LostFocus();
  void Combo1_KeyDown(int16_t& KeyCode);
  // The dialog has no close box; any other way out pays nothing, as Esc does.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
