#pragma once
#include <QDialog>
#include <QStringList>

class DataControl;
class QLabel;
class QLineEdit;
class QTabWidget;

// "Acceso Restringido": asks for the password of an employee whose level is high enough
// for the restricted function numbered in `M1.DialogResult`. The answer is left in
// `M1.AccessGranted`: "Si" for a right password, "No" for a wrong one, for Esc and for a
// window closed any other way. One try only: the window unloads after Esc or Enter.
class FrmCode : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCode(QWidget* parent = nullptr);

  QTabWidget* SSTab1;
  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* Text1;
  DataControl* Data1;  // the employees of the required level

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void selectEmployees();
  void checkPassword();

  QStringList passwords_;  // of the employees admitted, read when the window opens
};
