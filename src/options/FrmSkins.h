#pragma once
#include <QDialog>
#include <array>

class QPushButton;
class QTableWidget;

// "  Fondos de Ventana": the 150 skins as thumbnails, five columns of thirty (skin
// column x 30 + row). The choice, the traditional look or a skin drawn at each start is
// stored in SkinImg and takes effect through a restart; "Probar" shows the selected
// skin's texture on a sample window without storing anything.
class FrmSkins : public QDialog {
  Q_OBJECT

 public:
  explicit FrmSkins(QWidget* parent = nullptr);

  QTableWidget* Grd;
  // "Aplicar", "Probar", "Usar aspecto tradicional", "Selección al azar al iniciar",
  // "Cancelar".
  std::array<QPushButton*, 5> Command1{};

  void Command1_Click(int Index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  int selectedSkin() const;
  void tryTexture();
};
