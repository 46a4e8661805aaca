#pragma once
#include <QDialog>
#include <cstdint>
#include <memory>

#include "sale/CajerosRecord.h"

class QLabel;
class QLineEdit;
class QListWidget;
class RecordFile;

// "Cajeros": the station's named cashiers (Cajeros.dbe, in its own data folder) and the
// log-in that puts one of them, or the free cashier, on duty: FrmMain.NumeroCajeroActual
// and FrmMain.NombreCajeroActual, kept in the settings of the same names. The file stays
// open while the window is, and is written back whole when it closes. Made anew for every
// showing.
class FrmCajeros : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCajeros(QWidget* parent = nullptr);
  ~FrmCajeros() override;

  QLabel* PanelActual;  // "Cajero Actual:"
  QLabel* LblActual;    // the cashier on duty when the window opened
  QLabel* PanelNombre;  // "Nombre:"
  QListWidget* List1;   // the cashiers by name, each carrying its slot; the free cashier first
  QLabel* PanelClave;   // "Contraseña:"
  QLineEdit* Text1;     // the password, enabled once a cashier is chosen

  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void New_Cajero();
  void Delete_Cajero();
  void Select_Cajero();
  void Login_Cajero();

  static const QString kFreeCashierItem;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void saveRecord();
  void Form_Unload();
  int selectedSlot() const;

  std::unique_ptr<RecordFile> file_;
  CajerosRecord record_;
  int chosenSlot_ = 0;
  QString expectedPassword_;
};
