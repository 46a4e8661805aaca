#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

// "Libro de Faltantes", the quick entry: one missing article noted a showing, typed as a
// text or an article code. M1.DialogResult answers -1 when a row was stored or the entry
// cancelled; after an empty entry it answers the list to open (paramFrmFalt3): 0 the
// general list, a supplier list chosen with Ctrl+Enter, or -1 when the chooser was left.
class FrmFalt : public QDialog {
  Q_OBJECT

 public:
  explicit FrmFalt(QWidget* parent = nullptr);

  // The shortage book as its entry points open it, with M1.ParamStr empty or holding the
  // article line to propose: the quick entry, then the list window on the list it hands
  // back.
  static void OpenBook(QWidget* parent);

  std::array<QLabel*, 2> Label1{};  // the shadowed title
  std::array<QLabel*, 2> Label2{};  // the shadowed hint
  QLabel* lbl3;                     // "Artículo faltante:"
  QLineEdit* Text2;                 // guide code
  QLineEdit* Text1;                 // the missing article
  std::array<QPushButton*, 2> Command1{};  // 0 "Cancelar", 1 "Aceptar"
  int16_t paramFrmFalt3 = 0;        // the list chosen in FrmFalt3; -1 when it was left with Esc

  void Text1_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Aceptar();
  void Cancelar();

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void buildWindow();
  bool unloaded_ = false;
};
