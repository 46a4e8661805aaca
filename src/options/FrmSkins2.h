#pragma once
#include <QDialog>
#include <array>

class QListWidget;
class QPushButton;

// "Ventana de Prueba": a sample window that always shows the loaded skin texture, even
// in the traditional look, so that a skin can be seen before it is chosen.
class FrmSkins2 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmSkins2(QWidget* parent = nullptr);

  QListWidget* List1;
  std::array<QPushButton*, 2> Command1{};  // "Aceptar", "Cancelar": both close it

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
