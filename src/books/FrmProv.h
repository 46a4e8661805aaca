#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

#include "books/SupplierFile.h"
#include "core/VbFormat.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

// "Proveedores", the supplier file: the suppliers listed by weekday tab (whom to call or
// expect that day, or all of them), one supplier's company, phones, visit and delivery
// days, notes and pending balance with its history. Changes to a supplier are written
// when another one is shown, the list is filled again or the window closes. F5-F8 dial
// the four phones.
class FrmProv : public QDialog {
  Q_OBJECT

 public:
  explicit FrmProv(QWidget* parent = nullptr);

  // Shows the one supplier window, loading it when it is not loaded.
  static FrmProv& Open(QWidget* parent);

  QTabBar* SSTab1;  // 0 "&Todos", 1 "&Domingo" ... 7 "&Sábado"
  QListWidget* List1;
  // 0 "Visita de Corredor:", 1 "Entrega de Mercadería:", 2 "Saldo pendiente:",
  // 3 "Cambios y Devoluciones:", 4 "Notas:", 5 "Información:", 6 "Frecuencia:"
  std::array<QGroupBox*, 7> SSFrame1{};
  // 0-6 the visit days, 7-13 the delivery days (Sunday first), 14-16 the frequency
  std::array<QCheckBox*, 17> Chk{};
  // 0 company, 1 and 2 its phones, 3 customer number, 4 representative, 5 and 6 his phones
  std::array<QLineEdit*, 7> Text6{};
  QLineEdit* MaskEdBox1;  // the balance
  QLabel* Image1;         // shows the balance history
  QLabel* Label3;         // the date of the balance
  QPlainTextEdit* Text1;  // notes
  QPlainTextEdit* Text2;  // exchanges and returns
  QGroupBox* Frame1;      // holds the history, hidden until Image1 is clicked
  QPlainTextEdit* Text3;  // the balance history
  QLabel* LblId;          // the shown supplier's Id
  // 0 "&Eliminar", 1 "&Nuevo" (or "Cancelar"), 2 "&Cerrar", 3 "&Guardar"
  std::array<QPushButton*, 4> Command1{};

  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void SSTab1_Click();
  void List1_Click();
  void Command1_Click(int Index);
  void Chk_Click(int Index);
  void Image1_Click();
  void MaskEdBox1_GotFocus();
  void MaskEdBox1_KeyDown(int16_t& KeyCode);
  void MaskEdBox1_LostFocus();
  bool Adding() const { return adding_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void buildInformation();
  void buildDays(int frame, int firstCheck);
  void buildBalance();
  void fillList();
  void showSupplier(const SupplierFile::Supplier& supplier);
  SupplierFile::Supplier typed() const;
  void writePending();
  void setFramesEnabled(bool on);
  void setBrowsing(bool on);
  void startNew();
  void endNew(bool save);
  void dial(int box);

  std::optional<SupplierFile::Supplier> current_;  // as read, to tell what changed
  bool adding_ = false;
  qint64 lastId_ = 0;  // the Id this window gave last
  Vb::Currency balanceOnEntry_;
  QString balanceTextOnEntry_;
  bool unloaded_ = false;
};
