#pragma once
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

// The keyboard help window "Ayuda de Comandos de Teclado:": up to 15 rows of a modifier
// key cap, a "+", a key cap and a description, filled by MODULE1::AddHelpLine. Any key,
// or a click anywhere on it, hides it; it stays loaded with its rows for the next time.
class frmhelp : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRows = 15;

  explicit frmhelp(QWidget* parent = nullptr);

  // The help window, loaded on first use.
  static frmhelp& Instance();

  std::array<QPushButton*, kRows> cmdc{};     // the modifier
  std::array<QLabel*, kRows> lblplus{};       // "+"
  std::array<QPushButton*, kRows> cmdkey{};   // the key
  std::array<QLabel*, kRows> lblhelp{};       // the description

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void createRow(int k);
};
