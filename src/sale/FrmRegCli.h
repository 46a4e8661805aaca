#pragma once
#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;

// "Pago con Cupones y Tarjetas de Crédito": the register of identified customers, who
// may pay with coupons and cards, looked up and edited at the till. Loaded from its file
// when shown, written back whole when it closes. Made anew for every showing.
class FrmRegCli : public QDialog {
  Q_OBJECT

 public:
  explicit FrmRegCli(QWidget* parent = nullptr);
  // Shows a new register modally over `parent` and unloads it afterwards.
  static void ShowModal(QWidget* parent);

  QLabel* lbl0;         // "Clientes Registrados:"
  QLabel* Label3;       // the number of names read at the opening
  QLineEdit* Combo1;    // the combo's edit line: every key of the window goes here
  QListWidget* List1;   // the combo's list, always open, in alphabetical order
  QLabel* SSPanel1;     // the coupon brands accepted

  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void New_Name();
  void Edit_Name();
  void Delete_Name();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void enter();
  void moveSelection(int step);
  QStringList names() const;
};
