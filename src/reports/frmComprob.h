#pragma once
#include <QDialog>
#include <cstdint>
#include <functional>

class FlexGrid;
namespace Vendal {
class VistaPrevia;
}

// "  Archivo de Comprobantes": every document of the archive in the order of storing,
// the newest selected and previewed below the list. Enter voids the sale in progress and
// opens the selected document in its place; Esc leaves the sale as it was, its customer
// included. It only reads the archive. Created with new, shown modally.
class frmComprob : public QDialog {
  Q_OBJECT

 public:
  explicit frmComprob(QWidget* parent = nullptr);
  ~frmComprob() override;

  // Columns of Grd, the last two hidden.
  enum Column { kFecha, kDetalle, kCli, kImporte, kSerial, kColumnCount };

  FlexGrid* Grd;
  Vendal::VistaPrevia* VistaPrevia1;

  // The newest document selected, the newest documents in view.
  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  // The preview follows the current row.
  void Grd_RowColChange();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Load();
  QByteArray storedDocument(int row) const;
  void openSelected();

  bool activated_ = false;
  std::function<void()> restoreCustomer_;  // the sale's own customer, as it was at opening
};
