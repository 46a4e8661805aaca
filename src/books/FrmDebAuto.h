#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class FlexGrid;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace Vendal {
class ComboAuto;
}

// "Asistente de Débito Automático": the pending debits with the account's balance and
// the debits made. New debits are added under "&Nuevo:"; Ctrl+Delete drops the pending
// one of the current row. The balance typed is stored when the window closes.
class FrmDebAuto : public QDialog {
  Q_OBJECT

 public:
  explicit FrmDebAuto(QWidget* parent = nullptr);

  QTabWidget* SSTab1;                // "&Pendientes", "&Debitados"
  FlexGrid* Grd;                     // Concepto, Fecha, Importe, Vencimiento (hidden)
  FlexGrid* Grd2;                    // Concepto, Fecha, Importe
  std::array<QLineEdit*, 2> Text1{};  // 0 the balance, 1 the pending total (locked)
  std::array<QLabel*, 2> Label1{};    // their captions
  QGroupBox* Frame1;                 // "&Nuevo:"
  Vendal::ComboAuto* ComboAuto1;     // the concept, upper case
  QDateEdit* DTPicker1;              // the due date
  QLineEdit* Text2;                  // the amount
  QPushButton* Command1;             // "&Agregar"

  void Command1_Click();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  // Reads both tables again and sums the pending amounts.
  void FillGrids();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void buildPendingPage(QWidget* page);
  void loadConcepts();
  void updateAddButton();
  void deleteCurrentDebit();
  void storeBalance();
  QList<qint64> pendingIds_;  // the Id of each pending row shown, in grid order
  bool unloaded_ = false;
};
