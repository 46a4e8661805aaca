#pragma once
#include <QDialog>
#include <QList>
#include <array>
#include <cstdint>

#include "books/LedgerBook.h"

class FlexGrid;
class QLabel;
class QLineEdit;

// "Libro de Cuentas", the sheet of one account (FrmCuentas::paramCuentas at load): its
// entries with debit, credit, running balance, detail and cashier, and below them the new
// row in which the next entry is typed, cell by cell, in an editor laid over the cell.
// The sheet is edited in memory; a summary writes at once, the close writes the rest.
class FrmCuentas2 : public QDialog {
  Q_OBJECT

 public:
  enum Column { kFecha, kDebe, kHaber, kSaldo, kDetalle, kCajero, kCuenta, kId, kColumns };

  explicit FrmCuentas2(QWidget* parent = nullptr);

  int32_t AccountId() const { return account_.Id; }
  bool Editing() const;
  // The grid row of the new row (the last).
  int NewRow() const;

  std::array<QLabel*, 2> Label1{};  // the account's name, shadowed
  FlexGrid* Grd;
  QLineEdit* TxtEdit;

  void Grd_KeyDown(int16_t& KeyCode, int16_t Shift);
  void TxtEdit_KeyDown(int16_t& KeyCode, int16_t Shift);
  // Opens the editor on the current cell, when it is an edited column of one row.
  void OpenEditor();

 protected:
  void reject() override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void layOut();
  void showRow(int index);
  void showAll();
  void setColumnWidths();
  void closeEditor();
  // False when the typed amount could not be worked out and the editor stays on it.
  bool commit();
  // An amount column's heading (the account's own title), naming it in a refusal.
  QString columnName(int col) const;
  bool commitAmount(int index, int col);
  void storeAmount(int index, int col, Vb::Currency amount);
  void storeDetail(int index);
  void storeCashier(int index);
  void keepTypedValue();
  void moveEditorTo(int row, int col);
  void offerCashier(int row);
  void functionKey(int k);
  void deleteAll();
  void summarise();
  bool writeClose();
  // The stored entries of `rows` (the new row, last, left out) that differ from the book's.
  QList<LedgerBook::Entry> changedEntries(const QList<LedgerBook::Entry>& rows) const;
  QString cashierDefault() const;

  LedgerBook::Account account_;
  QList<LedgerBook::Entry> stored_;  // the entries as the book holds them
  QList<LedgerBook::Entry> rows_;    // the entries shown, then the new row
  bool FlagNewRow = false;           // the new row was typed in
  bool newBalanceShown_ = false;     // the new row's balance cell was filled
  bool shown_ = false;
  bool unloaded_ = false;
};
