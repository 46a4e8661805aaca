#pragma once
#include <QDialog>

class QGroupBox;
class QListWidget;

// "Perfil de Cliente": the catalogue lines of the articles in the purchase profile of the
// customer numbered M1.DialogResult, sorted by their text. Read-only; Esc closes it.
// Made anew for every use.
class FrmPerfil : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPerfil(QWidget* parent = nullptr);

  QGroupBox* Frame1;  // "Artículos habituales:"
  QListWidget* List1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fill();
};
