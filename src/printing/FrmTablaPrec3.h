#pragma once
#include <QDialog>
#include <array>

class QListWidget;
class QPushButton;

// "PriceLookUp - Código Abreviado (4 digitos) - Rubros habilitados": one line with a tick
// box per category; "Aceptar" stores the ticked ones as the categories an abbreviated code
// may stand for and hands the new set straight to the price look-up screen. Shown
// modally from the screen's menu.
class FrmTablaPrec3 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmTablaPrec3(QWidget* parent = nullptr);

  QListWidget* List1;                         // "AB | name" per category of Rubr.dbe
  std::array<QPushButton*, 2> Command1{};     // "Aceptar", "Cancelar"

  void Command1_Click(int Index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Load();
};
