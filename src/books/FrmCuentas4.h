#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Asignación de Funciones": the texts of the ledger sheet's keys F1 to F5 (an arithmetic
// suffix for the amount and a comment for the detail) and their two choices, shown from
// the book's one row of functions and stored when the dialog closes.
class FrmCuentas4 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCuentas4(QWidget* parent = nullptr);

  std::array<QLabel*, 5> Label1{};  // "F1" to "F5"
  std::array<QLabel*, 2> Label2{};  // "Función", "Comentario"
  std::array<QLineEdit*, 5> Text1{};
  std::array<QLineEdit*, 5> Text2{};
  std::array<QCheckBox*, 2> Check1{};
  QPushButton* Command1;

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWindow();

  bool unloaded_ = false;
};
