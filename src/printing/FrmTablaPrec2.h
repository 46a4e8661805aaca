#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Vendal {
class ImgBarCode;
}

// " Tablas de Precios para PriceLookUp": the selection list files of the master's data
// folder, each with the code that opens it as a full-screen price table on the price
// checker (a barcode's digits, or "[F1]" to "[F12]"). "Aceptar" stores the keyed lists in
// "Tablas PriceLookUp.dbe"; "Imprimir" prints the barcodes of the numeric codes, to be
// stuck where the customers can scan them. Shown modally from the catalogue's selection menu.
class FrmTablaPrec2 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmTablaPrec2(QWidget* parent = nullptr);

  // Loads the window, shows it modally and unloads it.
  static void ShowModal(QWidget* parent = nullptr);

  QLabel* Label1;
  FlexGrid* Grd;                           // column 0 the list file, column 1 its code
  QLineEdit* Text1;                        // the code editor, over the clicked cell
  std::array<QPushButton*, 3> Command1{};  // "Aceptar", "Cancelar", "Imprimir"
  Vendal::ImgBarCode* Bar;                 // hidden: prints the barcodes

  void Grd_Click(int row, int column);
  void Text1_KeyDown(int16_t KeyCode);
  void Command1_Click(int Index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Load();
  void endEditing();
  bool storeTables();
  void printBarcodes();
  int editedRow_ = 0;
};
