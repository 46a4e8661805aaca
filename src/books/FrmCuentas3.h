#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The ledger's account dialog: a new account (FrmCuentas::paramCuentas 0 or less) or the
// one whose Id it holds; name, the sheet's column titles, where the sheet's editor
// starts and whether a sheet that closes at a zero balance empties the account.
class FrmCuentas3 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCuentas3(QWidget* parent = nullptr);

  QFrame* SSPanel1;
  std::array<QLabel*, 5> lbl{};       // captions of txt(1) to txt(4); 0 "Foco inicial en:"
  std::array<QLineEdit*, 5> txt{};    // 1 to 4; 0 unused
  std::array<QRadioButton*, 2> SSOption1{};
  QCheckBox* SSCheck1;
  QPushButton* CMDok;
  QPushButton* CMDcancelar;

  void CMDok_Click();
  void CMDcancelar_Click();

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWindow();
  void load();

  int32_t id_ = 0;  // 0: a new account
  bool unloaded_ = false;
};
