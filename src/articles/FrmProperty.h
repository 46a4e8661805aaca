#pragma once
#include <QDialog>

class QLabel;
class QTableWidget;
namespace Vendal {
class ImgBarCode;
}

// "Propiedades de PLU": a read-only sheet of the article in M1.PluRec as it was when the
// window opened, one row per property sorted by label, and its barcode above. Opened
// modally by the catalogue's category menu and by the recycle bin window.
class FrmProperty : public QDialog {
  Q_OBJECT

 public:
  explicit FrmProperty(QWidget* parent = nullptr);

  QLabel* Image1;
  Vendal::ImgBarCode* ImgBarCode1;
  QTableWidget* Grd;  // heading "Propiedad", "Valor"; 33 rows of label and value

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void Form_Load();
};
