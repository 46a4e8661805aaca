#pragma once
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// "Libro de Notas", the quick entry: one new note a showing. M1.DialogResult answers -1
// when a note was stored or the entry cancelled, 0 when "Aceptar" found the box empty,
// which is the way to the list of notes (FrmNotas2).
class FrmNotas : public QDialog {
  Q_OBJECT

 public:
  explicit FrmNotas(QWidget* parent = nullptr);

  // The notes book as its entry points open it: the quick entry, then the list of notes
  // when "Aceptar" found the box empty.
  static void OpenBook(QWidget* parent);

  std::array<QLabel*, 2> Label2{};  // the shadowed title
  QLineEdit* Text1;
  QPushButton* CMDok;
  QPushButton* CMDcancelar;

  void Form_Activate();
  void CMDok_Click();
  void CMDcancelar_Click();

 protected:
  bool event(QEvent* event) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool bookMissing_ = false;  // the database could not be opened
  bool unloaded_ = false;
};
