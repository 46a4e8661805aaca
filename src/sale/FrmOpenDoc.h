#pragma once
#include <QDialog>
#include <array>

class QListWidget;
class QPushButton;
class QTableWidget;
namespace Vendal {
class VistaPrevia;
}

// "   Abrir Comprobante": the picker of the saved receipts of the data folder, latest
// last, each previewed as it is chosen. It returns the chosen file's full path in
// M1.ParamStr, empty when nothing is chosen. Made anew for every showing: it lists what
// the data folder holds when it is made.
class FrmOpenDoc : public QDialog {
  Q_OBJECT

 public:
  explicit FrmOpenDoc(QWidget* parent = nullptr);

  // Columns of Grd: the three shown, then the sort key and the file name.
  enum Column { kFecha, kComprobante, kImporte, kSortKey, kFileName, kColumnCount };

  QTableWidget* Grd;
  QListWidget* File1;  // the saved receipts' names ("*.comp"), hidden
  Vendal::VistaPrevia* VistaPrevia1;
  std::array<QPushButton*, 3> Command1{};  // "Abrir", "&Eliminar", "Cancelar"

  // The latest saved receipt chosen and in view; a grid too short to scroll is left as it is.
  void Form_Activate();
  void Command1_Click(int Index);
  // The preview follows the current row.
  void Grd_RowColChange();
  // The picker has no close box: Esc and any other way out cancel.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void listSavedReceipts();
  void selectRow(int row);
  void deleteCurrent();
};
