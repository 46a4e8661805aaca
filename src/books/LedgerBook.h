#pragma once
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "core/VbFormat.h"

// The ledger book, Cuentas.mdb (file 6 of the second table, the master's on every slave):
// named accounts (table Cuentas), their entries with a running balance (table Main) and
// the one row of function keys of the sheet's amount cells (table Funciones).
// Amounts are worked as money (exact ten-thousandths) and stored in the book's numeric
// columns. Every function opens the book for its one operation; failures are the database
// layer's VbError. A book that does not exist yet is created with its three tables.
namespace LedgerBook {

constexpr int kNameLength = 30;     // an account's name and its column titles
constexpr int kDetailLength = 100;  // an entry's detail
constexpr int kCashierLength = 2;   // an entry's cashier code

QString Path();

// One row of Cuentas.
struct Account {
  QString Nombre;
  QString TituloDebe = QStringLiteral("Debe");
  QString TituloHaber = QStringLiteral("Haber");
  QString TituloDetalle = QStringLiteral("Detalle");
  bool FocoDebe = true;
  bool BorrarEnCero = false;
  Vb::Currency UltimoSaldo;
  int32_t Hits = 0;
  int32_t Id = 0;  // 0: not stored yet
};

// One row of Main.
struct Entry {
  QString Fecha;
  Vb::Currency Debe;
  Vb::Currency Haber;
  Vb::Currency Saldo;
  QString Detalle;
  QString Cajero;
  int32_t Cuenta = 0;
  int32_t Id = 0;  // 0: not stored yet

  bool operator==(const Entry&) const = default;
};

// The row of Funciones: key Fk appends F[k-1] to the amount and FD[k-1] to the detail.
struct Functions {
  std::array<QString, 5> F;
  std::array<QString, 5> FD;
  bool ShowIA = false;
  bool FocusToCJ = false;
};

// ---- Rules -------------------------------------------------------------------------

// An account's name as stored: its first character upper-cased, the rest as typed.
QString AccountName(const QString& typed);
// A typed amount for the column `field`, worked out as the till works out "100+50" or
// "80*2". None when the expression cannot be worked out (a division by zero, already told
// to the user) or is refused, by the column's name, for a text that is no sum of numbers
// or a sum no Currency holds.
std::optional<Vb::Currency> TypedAmount(const QString& typed, const QString& field);
// The amount a sheet cell shows: the money format, or empty for 0 in the amount columns.
QString MoneyText(Vb::Currency amount);
QString AmountCell(Vb::Currency amount);
// The amount a cell shows, empty being 0.
Vb::Currency CellAmount(const QString& cell);
// The cashier code stored with an entry: its first two characters in lower case.
QString CashierCode(const QString& typed);
// Each entry's balance: the balance before it (0 for the first) minus its debit plus its
// credit.
void RecomputeBalances(QList<Entry>& entries);
// The entries, from `first` to `last`, summed into the last one: its debit and credit the
// sums, its detail "Resúmen de registros"; its date and Id stay. The others are removed.
void Summarise(QList<Entry>& entries, int first, int last);

// ---- Storage -----------------------------------------------------------------------

// Every account, by name, or by use (most opened first, equal uses by name).
QList<Account> Accounts(bool byName);
std::optional<Account> FindAccount(int32_t id);
// Stores the account's name (AccountName), titles and both choices: a new row when its Id
// is 0, else that row. Balance, uses and Id are never written here. Returns the Id.
int32_t SaveAccount(const Account& account);
// One more opening of the account.
void AddHit(int32_t id);

enum class Deletion { Deleted, BalanceNotZero, Missing };
// Deletes the account when its balance, as stored now, is zero; its entries stay.
Deletion DeleteAccount(int32_t id);

// The account's entries, in entry order.
QList<Entry> Entries(int32_t account);
void DeleteEntries(int32_t account);

// What a sheet writes when it closes, all in one transaction: the stored entries that
// changed, the new entry when there is one, the closing balance as the account's
// UltimoSaldo, and with `clearAtZero` and a zero balance the deletion of every entry.
struct SheetClose {
  int32_t account = 0;
  QList<Entry> changed;
  std::optional<Entry> added;
  Vb::Currency closingBalance;
  bool clearAtZero = false;
};
void CloseSheet(const SheetClose& close);

// A summary written at once, in one transaction: the entries summed into another are
// deleted and the changed ones written.
void StoreSummary(const QList<int32_t>& removed, const QList<Entry>& changed);

Functions ReadFunctions();
void WriteFunctions(const Functions& functions);

}  // namespace LedgerBook
