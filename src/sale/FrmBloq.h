#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;

// The billing lock window, shown with the code in M1.DialogResult of the sale it holds
// back (-1 an article, -2 a department, -3 the second-price key; R carries it out), or
// with code 1 to tell the cashier "Este artículo no está habilitado". It opens only with
// its unlock key (FrmMain.UnBlockKey: "1" Esc, "2" Space), Backspace answers -1 in
// M1.DialogResult, and meanwhile a code typed on the main digit keys and Enter shows the
// price of that article. Made anew for every showing; its close shows the subtotal.
class FrmBloq : public QDialog {
  Q_OBJECT

 public:
  explicit FrmBloq(QWidget* parent = nullptr);

  QLabel* Label1;   // the title
  QLabel* Label3;   // its shadow
  QLabel* Label4;   // the unlock hint
  QLabel* Image1;   // the lock
  QLabel* Label5;   // "Consulta:"
  std::array<QLabel*, 3> Label2{};  // 1 the price found, 2 its description

  QString PriceCheckCode;    // digits typed for a price check
  int16_t PendingAction = 0; // the code the window was shown with
  bool Resumed = false;      // R was pressed

  void Form_KeyDown(int16_t KeyCode, int16_t Shift);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setTitle(const QString& title);
  void setHeightTwips(int height);
  void showCode(int16_t code);
  void showPrice();
  void priceCheck();
  void resume();
  void Form_Unload();

  bool unloaded_ = false;
};
