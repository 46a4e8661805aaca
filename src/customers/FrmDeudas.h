#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

#include "core/VbFormat.h"
#include "customers/DebtEntry.h"

class QLabel;
class QLineEdit;
class QTableWidget;

// "Libro de Clientes": the debt book's quick window. The cashier picks an account (or the
// free-name pool "--- NOMBRE LIBRE ---", or "* Ver Todos los Clientes *") from the list,
// then types the amount and the cashier code (and, after F5, a note; for the free-name
// pool first the customer's name); Enter in the last box records the charge (amount
// above 0) or payment (below 0) and closes. F2 in the amount box attaches the sale in
// progress, or the last closed one. The list also creates (Ctrl+N), edits (Ctrl+E) and
// deletes (Ctrl+Delete) accounts and sets one credit limit on all (Ctrl+L).
// The result is left in M1.paramDeudas: -1 given up in a box, -2 closed from the list or
// after recording, -3 all accounts, 0 the free-name pool, an account's Id; the caller
// shows the statement for -3 and 0 or more. Made anew for every use; the delivery note
// drives it without showing it (ChargeDeliveryNote).
class FrmDeudas : public QDialog {
  Q_OBJECT

 public:
  explicit FrmDeudas(QWidget* parent = nullptr);

  // Columns of Grd: those of the table Cli; only the first two are shown.
  enum Column { kNombre, kId, kDireccion, kTel1, kTel2, kFechaUltPago, kMontoUltPago, kColumnCount };
  static const QString kFreeNames;    // the first row
  static const QString kAllAccounts;  // the last row

  std::array<QLabel*, 2> Label2{};  // the title and its white shadow
  QLabel* Picture1;
  QTableWidget* Grd;
  std::array<QLabel*, 3> lbl{};     // panel captions: 0 "Importe:", 1 "Atendió:", 2 "Cliente:" or "Nota:"
  QLineEdit* Text1;                 // the free name, or the note of an account entry
  QLineEdit* Text2;                 // the amount
  QLineEdit* Text3;                 // the cashier code
  std::array<QLabel*, 2> Label1{};  // "F2: Copiar", "F5: Nota"
  QLabel* Label5;                   // the balance of the highlighted account
  QLabel* Label3;                   // "Saldo: " and the balance with the amount being typed
  QLabel* Label4;                   // Label3's white shadow

  bool paramDeudasEdit = false;  // for the account editor: true edits the highlighted account
  int32_t CliSelected = 0;       // the chosen account, 0 the free-name pool

  // Key handlers of the list and the boxes, in the platform's key codes. A handler that
  // takes the key sets KeyCode to 0. Text2's and Text3's also serve the window unshown.
  void Grd_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Text1_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Text2_KeyDown(int16_t& KeyCode, int16_t& Shift);
  void Text3_KeyDown(int16_t& KeyCode, int16_t& Shift);
  // The highlight moved: the balance of the account under it.
  void ShowRowSaldo();
  // When the book could not be opened the window closes as Esc in the list does.
  void Form_Activate();
  // The account of the highlighted row, 0 on the two extra rows.
  int32_t HighlightedId() const;

  // The delivery-note printing: when the document customer has an account (M1.CliCodigo
  // and M1.CliCC above 0), the sale in progress is charged to it, attached, with the
  // detail "Remito Nro. " and the note's number, through the window loaded but never
  // shown; then M1.CliRemito counts one more note. `noteAmount` is replaced by the sale's.
  static void ChargeDeliveryNote(const QString& noteAmount);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void reject() override;

 private:
  void buildControls();
  void Form_Load();
  void fillList();
  void highlight(int row);
  int rowOfId(int32_t id) const;
  void searchLetter(QChar letter);
  void chooseRow();
  void validateAmount();
  std::optional<Vb::Currency> typedAmount();
  void copySale();
  void askCashier();
  void ShowSaldo();
  void record();
  void createAccount();
  void editAccount();
  void deleteAccount();
  void setLimitOnAll();
  void rebuildAt(int32_t id, int topOffset);
  // Closing with the result; a result of -1 first asks whether to give the entry up.
  void finish(const QVariant& result);
  void setSaldo(const QString& caption);

  QString CliSelectedName;
  DebtEntry::Attachment PendingDoc;
  Vb::Currency CliLimit;
  Vb::Currency CliSaldo;
  bool LoadFailed = false;
};
