#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/VbFormat.h"

// The debt book, Libro de Deudas.mdb (data file 1): the shop's current accounts (table
// Cli) and their charges and payments (table Main). A balance is never stored: it is the
// sum of the account's entries. Amounts are texts in the money format: an entry's
// Importe is right-aligned in 9 characters (without its zero decimals when only that
// fits), a limit or a settlement is not padded.
// Every function opens the book for its one operation; failures are the database
// layer's VbError. A book that does not exist yet is created with both tables.
namespace DebtBook {

extern const QStringList kSchema;

// The book of this station: the master's on a slave that shares it.
QString Path();

// One row of Cli, its columns in table order.
struct Account {
  QString Nombre;
  int32_t Id = 0;
  QString Direccion;
  QString Tel1;
  QString Tel2;  // the credit limit; "", "0.00" or no number mean none
  QString FechaUltPago;
  QString MontoUltPago;
};

// One row of Main, but its Serial, which the book gives.
struct Entry {
  QString Fecha;
  QString Cajero;
  int32_t Cli = 0;  // 0: the free-name pool
  QString Nombre;
  QString Importe;
  QString Comprobante;  // "" or "·" followed by a receipt grid file
};

// The numeric value of an amount text: leading blanks skipped, an optional sign, digits
// with "." as the decimal point, up to the first other character; "" is 0. Exact to the
// ten-thousandth. VbError 6 for a number beyond money's range.
Vb::Currency AmountValue(const QString& text);
// The amount in the money format.
QString MoneyText(Vb::Currency amount);
// Whether the amount fits an entry's 9 characters whole (its money text, or that text
// without zero decimals: "-125000"): what every write of an entry's amount checks, so
// that no balance changes by a cut amount.
bool FitsEntry(Vb::Currency amount);
// An entry's Importe: the amount's text that fits (FitsEntry) right-aligned in 9
// characters, read back by value. VbError 6 when none fits: the book never stores a cut amount.
QString EntryAmountText(Vb::Currency amount);

// Every account by name.
QList<Account> Accounts();
std::optional<Account> FindAccount(int32_t id);
// The sum of the entries of account `cli` (0 the free-name pool).
Vb::Currency Balance(int32_t cli);
bool HasEntries(int32_t cli);

// Appends the account (its Id is ignored) and returns the Id the book gave it.
int32_t CreateAccount(const Account& account);
// Name, address, telephone and limit of the account `account.Id`.
void UpdateAccount(const Account& account);
// Deletes the account unless an entry refers to it, in one statement, so that an entry
// recorded meanwhile by another station keeps its account. True when it was deleted.
bool DeleteEmptyAccount(int32_t id);
// The same limit text on every account.
void SetLimitOnAll(const QString& limit);

// Appends the entry in a transaction of its own and returns the Serial the book gave it.
// `beforeCommit` runs with that Serial before the transaction commits: what it raises
// leaves the book as it was.
int64_t AppendEntry(const Entry& entry, const std::function<void(int64_t serial)>& beforeCommit = {});
// Removes the entry `serial`.
void DeleteEntry(int64_t serial);

}  // namespace DebtBook
