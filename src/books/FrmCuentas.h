#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class FlexGrid;
class QGroupBox;
class QLabel;
class QRadioButton;

// "Libro de Cuentas", the list of the ledger's accounts: Enter opens the selected account's
// sheet (FrmCuentas2) beside the list, Ctrl+N and Ctrl+E the account dialog (FrmCuentas3),
// Delete removes an account whose balance is zero. Sorted by name or by use.
class FrmCuentas : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCuentas(QWidget* parent = nullptr);

  // The list as the sales window's ledger key and View menu show it: without waiting,
  // the one already open brought forward.
  // None when the book cannot be read, which is told.
  static FrmCuentas* ShowList(QWidget* parent);

  // The account handed to the sheet and to the account dialog: its Id, 0 for a new one.
  static inline int32_t paramCuentas = 0;

  std::array<QLabel*, 2> Label1{};  // the shadowed caption
  QGroupBox* Frame1;
  std::array<QRadioButton*, 2> Option1{};
  FlexGrid* Grd;

  void Grd_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Option1_Click();
  // The selected row (1 for the first account), 0 without accounts.
  int Row() const;
  int32_t SelectedId() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum Column { kNombre, kId, kUltimoSaldo, kHits };

  void buildWindow();
  void keyDown(int16_t& KeyCode, int16_t Shift);
  void readList();
  void selectRow(int row);
  int topRow() const;
  void setTopRow(int row);
  void openAccount();
  void deleteAccount();
  void editAccount(int32_t id);
  void selectByLetter(int16_t letter);
  bool byName() const;

  bool unloaded_ = false;
};
