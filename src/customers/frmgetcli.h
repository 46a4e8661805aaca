#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class FrmDeudas;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The account editor of the debt book: name, address, telephone and credit limit of a
// new account ("Nuevo Cliente:") or of the account highlighted in the picker ("Editar
// Datos de Cliente:" and its Id), as the picker's paramDeudasEdit asks. OK writes the row
// and a block of lines to the activity and account-movement logs, and leaves the
// account's Id in M1.paramDeudas; Cancel leaves an empty text there. Made anew for every
// use.
class frmgetcli : public QDialog {
  Q_OBJECT

 public:
  explicit frmgetcli(FrmDeudas* picker);

  QFrame* Panel1;
  std::array<QLabel*, 5> lbl{};    // 1 to 4 the captions of the boxes
  std::array<QLineEdit*, 5> txt{};  // 1 name, 2 address, 3 telephone, 4 limit
  std::array<QPushButton*, 2> Command1{};  // "&OK", "Cancelar"

  void Command1_Click(int Index);
  // Enter moves to the next box, from the limit box to "&OK".
  void txt_KeyDown(int Index, int16_t& KeyCode);
  // Leaving a box: the limit in the money format, the first letter upper-cased.
  void txt_LostFocus(int Index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  void store(double limit);
  QStringList logBlock(const QString& head, const QString& tail, double limit) const;

  bool editing_ = false;
  int32_t id_ = 0;
};
