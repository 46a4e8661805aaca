/*
 * Keeps the ledger's accounts, entries and function-key texts in an SQLite book, together with the
 * rules for typed amounts and balances. Each storage function opens the book for itself with
 * kSchema, whose statements can run again on a book that already has its tables and its one
 * Funciones row. The rule functions work on values and entry lists in memory, and the results
 * reach the book through CloseSheet or StoreSummary, each in one transaction. Rows are read by
 * position, so the column lists and the functions that read them must change together.
 */
#include "books/LedgerBook.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Rounding.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "platform/Prompt.h"

using namespace Qt::StringLiterals;

namespace LedgerBook {

namespace {

constexpr int kLedgerFile = 6;
// Written as -1, but read back as anything other than 0, so a stored 1 counts as ticked too.
constexpr int kTrue = -1;  // a ticked yes/no column

// The account dialog and the sheet address the columns of Cuentas and Main by position,
// so the order is fixed. Balance and uses start at 0: the order by use and the deletion
// check rely on it.
const QStringList kSchema = {
    u"CREATE TABLE IF NOT EXISTS Cuentas (Nombre TEXT NOT NULL DEFAULT '', TituloDebe TEXT NOT NULL DEFAULT '', "
    u"TituloHaber TEXT NOT NULL DEFAULT '', TituloDetalle TEXT NOT NULL DEFAULT '', "
    u"FocoDebe INTEGER NOT NULL DEFAULT -1, BorrarEnCero INTEGER NOT NULL DEFAULT 0, "
    u"UltimoSaldo REAL NOT NULL DEFAULT 0, Hits INTEGER NOT NULL DEFAULT 0, Id INTEGER PRIMARY KEY AUTOINCREMENT)"_s,
    u"CREATE TABLE IF NOT EXISTS Main (Fecha TEXT NOT NULL DEFAULT '', Debe REAL NOT NULL DEFAULT 0, "
    u"Haber REAL NOT NULL DEFAULT 0, Saldo REAL NOT NULL DEFAULT 0, Detalle TEXT NOT NULL DEFAULT '', "
    u"Cajero TEXT NOT NULL DEFAULT '', Cuenta INTEGER NOT NULL DEFAULT 0, Id INTEGER PRIMARY KEY AUTOINCREMENT)"_s,
    // A sheet reads one account's entries.
    u"CREATE INDEX IF NOT EXISTS MainCuenta ON Main (Cuenta)"_s,
    u"CREATE TABLE IF NOT EXISTS Funciones (F1 TEXT NOT NULL DEFAULT '', F2 TEXT NOT NULL DEFAULT '', "
    u"F3 TEXT NOT NULL DEFAULT '', F4 TEXT NOT NULL DEFAULT '', F5 TEXT NOT NULL DEFAULT '', "
    u"FD1 TEXT NOT NULL DEFAULT '', FD2 TEXT NOT NULL DEFAULT '', FD3 TEXT NOT NULL DEFAULT '', "
    u"FD4 TEXT NOT NULL DEFAULT '', FD5 TEXT NOT NULL DEFAULT '', ShowIA INTEGER NOT NULL DEFAULT 0, "
    u"FocusToCJ INTEGER NOT NULL DEFAULT 0)"_s,
    // The sheet's function keys read exactly one row.
    u"INSERT INTO Funciones (F1) SELECT '' WHERE NOT EXISTS (SELECT 1 FROM Funciones)"_s};

// The order is the one accountOf reads, positions 0 to 8.
const QString kAccountColumns =
    u"Nombre, TituloDebe, TituloHaber, TituloDetalle, FocoDebe, BorrarEnCero, UltimoSaldo, Hits, Id"_s;
// The order is the one entryOf reads, positions 0 to 7.
const QString kEntryColumns = u"Fecha, Debe, Haber, Saldo, Detalle, Cajero, Cuenta, Id"_s;

QVariant yesNo(bool value) { return value ? kTrue : 0; }
// Empty texts are stored as zero-length texts, never as Null.
QVariant text(const QString& value) { return value.isNull() ? QVariant(u""_s) : QVariant(value); }
// The columns are REAL. Amounts go back to Currency on reading, so sums and tests for zero are
// made on Currency and not on doubles.
QVariant number(Vb::Currency amount) { return amount.toDouble(); }
Vb::Currency amountOf(const QVariant& stored) { return Vb::Currency::fromDouble(stored.toDouble()); }

Account accountOf(const QSqlRecord& row) {
  Account a;
  a.Nombre = row.value(0).toString();
  a.TituloDebe = row.value(1).toString();
  a.TituloHaber = row.value(2).toString();
  a.TituloDetalle = row.value(3).toString();
  a.FocoDebe = row.value(4).toInt() != 0;
  a.BorrarEnCero = row.value(5).toInt() != 0;
  a.UltimoSaldo = amountOf(row.value(6));
  a.Hits = row.value(7).toInt();
  a.Id = row.value(8).toInt();
  return a;
}

Entry entryOf(const QSqlRecord& row) {
  return {row.value(0).toString(), amountOf(row.value(1)), amountOf(row.value(2)), amountOf(row.value(3)),
          row.value(4).toString(), row.value(5).toString(), row.value(6).toInt(), row.value(7).toInt()};
}

// Seven values in the order of the INSERT in CloseSheet, without the Id. The detail and the
// cashier code are cut to length here, so inserts and updates share the limits.
QVariantList entryValues(const Entry& e) {
  return {text(e.Fecha),  number(e.Debe), number(e.Haber), number(e.Saldo), text(e.Detalle.left(kDetailLength)),
          text(CashierCode(e.Cajero)), e.Cuenta};
}

void updateEntry(Database& book, const Entry& e) {
  // Seven values less the first and the last leave five, and the Id makes the six the statement
  // expects.
  QVariantList values = entryValues(e);
  values.removeFirst();  // the date stays as the entry was opened
  values.removeLast();   // and the entry with its account
  values << e.Id;
  book.Exec(u"UPDATE Main SET Debe = ?, Haber = ?, Saldo = ?, Detalle = ?, Cajero = ? WHERE Id = ?"_s, values);
}

}  // namespace

QString Path() { return MODULE1::DataFile2(kLedgerFile); }

// ---- Rules -------------------------------------------------------------------------

QString AccountName(const QString& typed) { return MODULE1::UcFirst(typed).left(kNameLength); }

// An empty result means that the user has already been told why, so the caller need not show a
// message.
std::optional<Vb::Currency> TypedAmount(const QString& typed, const QString& field) {
  if (!MODULE1::IsTypedSum(typed)) {
    Prompt::MsgBox(TypedNumber::RefusalText(typed, field), vbExclamation);
    return std::nullopt;
  }
  const QString worked = MODULE1::EvalExpr(typed);
  // A worked expression always comes back in the money format; the typed text back means
  // the division by zero the evaluation has just told.
  const bool operatorTyped = typed.mid(1).contains(QRegularExpression(u"[-+*/]"_s));
  // For 5/0 the evaluation gives the same text back: it has an operator and is no number, so it
  // ends here without a second message.
  if (worked == typed && operatorTyped && !TypedNumber::Read(typed)) return std::nullopt;
  const double amount = TypedNumber::Leading(worked);
  if (const std::optional<QString> refusal = TypedNumber::Refusal(amount, typed, {field})) {
    Prompt::MsgBox(*refusal, vbExclamation);
    return std::nullopt;
  }
  return Vb::Currency::fromDouble(amount);
}

QString MoneyText(Vb::Currency amount) { return Vb::Format(amount, M1.MoneyFormat); }

// A zero amount shows as a blank cell, while MoneyText writes the zero out.
QString AmountCell(Vb::Currency amount) { return amount.raw == 0 ? QString() : MoneyText(amount); }

// Val gives 0 for a blank text, so the blank cell of AmountCell reads back as zero.
Vb::Currency CellAmount(const QString& cell) { return Vb::Currency::fromDouble(Vb::Val(cell)); }

QString CashierCode(const QString& typed) { return typed.left(kCashierLength).toLower(); }

// Debits lower the balance and credits raise it: a credit of 100 and then a debit of 30 give 100
// and 70. The sum starts from zero, so the list must hold the account's entries from the first one
// on, in order.
void RecomputeBalances(QList<Entry>& entries) {
  Vb::Currency balance;
  for (Entry& e : entries) {
    balance = balance - e.Debe + e.Haber;
    e.Saldo = balance;
  }
}

// Merges the entries from first to last, both included, into the last one, which keeps its Id,
// date, cashier and balance. Credits of 100 and debits of 30 and 20 become one entry with debit 50
// and credit 100: the net is still 50, so later balances hold. Both positions must lie within the
// list; they are not checked here.
void Summarise(QList<Entry>& entries, int first, int last) {
  Vb::Currency debe, haber;
  for (int i = first; i <= last; ++i) {
    debe = debe + entries[i].Debe;
    haber = haber + entries[i].Haber;
  }
  Entry& summary = entries[last];
  summary.Debe = debe;
  summary.Haber = haber;
  summary.Detalle = u"Resúmen de registros"_s;
  // Done last, because removing entries moves the one that summary refers to. With first equal to
  // last nothing is removed.
  entries.remove(first, last - first);
}

// ---- Storage -----------------------------------------------------------------------

QList<Account> Accounts(bool byName) {
  Database book(Path(), kSchema);
  // By use, the most opened accounts come first and the name settles ties.
  const QString order = byName ? u"Nombre"_s : u"Hits DESC, Nombre"_s;
  QList<Account> accounts;
  for (const QSqlRecord& row : book.Select(u"SELECT "_s + kAccountColumns + u" FROM Cuentas ORDER BY "_s + order))
    accounts << accountOf(row);
  return accounts;
}

std::optional<Account> FindAccount(int32_t id) {
  Database book(Path(), kSchema);
  const QList<QSqlRecord> rows = book.Select(u"SELECT "_s + kAccountColumns + u" FROM Cuentas WHERE Id = ?"_s, {id});
  if (rows.isEmpty()) return std::nullopt;
  return accountOf(rows.first());
}

int32_t SaveAccount(const Account& account) {
  Database book(Path(), kSchema);
  // The last balance and the hits are left out: an update must not overwrite what closing sheets
  // and AddHit wrote, and a new account takes 0 for both from the table.
  const QVariantList values = {text(AccountName(account.Nombre)), text(account.TituloDebe.left(kNameLength)),
                               text(account.TituloHaber.left(kNameLength)),
                               text(account.TituloDetalle.left(kNameLength)), yesNo(account.FocoDebe),
                               yesNo(account.BorrarEnCero)};
  // An Id of 0 or less marks an account not yet in the book.
  if (account.Id > 0) {
    book.Exec(u"UPDATE Cuentas SET Nombre = ?, TituloDebe = ?, TituloHaber = ?, TituloDetalle = ?, FocoDebe = ?, "
              u"BorrarEnCero = ? WHERE Id = ?"_s,
              values + QVariantList{account.Id});
    return account.Id;
  }
  book.Exec(u"INSERT INTO Cuentas (Nombre, TituloDebe, TituloHaber, TituloDetalle, FocoDebe, BorrarEnCero) "
            u"VALUES (?, ?, ?, ?, ?, ?)"_s,
            values);
  // SQLite keeps this number for each connection, so it has to be asked of the same book that made
  // the insert.
  return book.Select(u"SELECT last_insert_rowid()"_s).first().value(0).toInt();
}

void AddHit(int32_t id) {
  Database book(Path(), kSchema);
  // Added inside the statement, so two stations opening the account at once both count.
  book.Exec(u"UPDATE Cuentas SET Hits = Hits + 1 WHERE Id = ?"_s, {id});
}

Deletion DeleteAccount(int32_t id) {
  Database book(Path(), kSchema);
  // One statement that reads the balance as it is now: a sheet of another station that
  // closed with a balance since the list was read keeps its account.
  book.Exec(u"DELETE FROM Cuentas WHERE Id = ? AND UltimoSaldo = 0"_s, {id});
  // changes() tells the rows of the latest write on this connection, so no other write may come
  // between. With nothing deleted, the query below tells a missing account from one that still has
  // a balance.
  if (book.Select(u"SELECT changes()"_s).first().value(0).toInt() > 0) return Deletion::Deleted;
  return book.Select(u"SELECT 1 FROM Cuentas WHERE Id = ?"_s, {id}).isEmpty() ? Deletion::Missing
                                                                              : Deletion::BalanceNotZero;
}

QList<Entry> Entries(int32_t account) {
  Database book(Path(), kSchema);
  QList<Entry> entries;
  // The Id grows with each insert, so this is the order of entry, which RecomputeBalances needs.
  for (const QSqlRecord& row :
       book.Select(u"SELECT "_s + kEntryColumns + u" FROM Main WHERE Cuenta = ? ORDER BY Id"_s, {account}))
    entries << entryOf(row);
  return entries;
}

void DeleteEntries(int32_t account) {
  Database book(Path(), kSchema);
  // Only the entries go; the account keeps its row and its last balance.
  book.Exec(u"DELETE FROM Main WHERE Cuenta = ?"_s, {account});
}

// Each write below is whole or nothing: a failure, the commit's included, reaches the
// caller with the book as it was.
void CloseSheet(const SheetClose& close) {
  Database book(Path(), kSchema);
  // IMMEDIATE takes the write lock at the start, so no other station can write between these
  // statements.
  book.Exec(u"BEGIN IMMEDIATE"_s);
  for (const Entry& e : close.changed) updateEntry(book, e);
  if (close.added) {
    Entry added = *close.added;
    // The sheet's account replaces whatever the entry carried.
    added.Cuenta = close.account;
    book.Exec(u"INSERT INTO Main (Fecha, Debe, Haber, Saldo, Detalle, Cajero, Cuenta) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
              entryValues(added));
  }
  // This is the balance that DeleteAccount tests and the account list shows as the last one.
  book.Exec(u"UPDATE Cuentas SET UltimoSaldo = ? WHERE Id = ?"_s, {number(close.closingBalance), close.account});
  // After the insert, so that the entry just added is cleared with the rest. The account stays, at
  // balance zero.
  if (close.clearAtZero && close.closingBalance.raw == 0)
    book.Exec(u"DELETE FROM Main WHERE Cuenta = ?"_s, {close.account});
  book.Exec(u"COMMIT"_s);
}

// Removes the merged entries and rewrites the changed ones together, so the book never shows a
// summary beside the entries it replaces. The account's last balance is not written here.
void StoreSummary(const QList<int32_t>& removed, const QList<Entry>& changed) {
  Database book(Path(), kSchema);
  book.Exec(u"BEGIN IMMEDIATE"_s);
  for (int32_t id : removed) book.Exec(u"DELETE FROM Main WHERE Id = ?"_s, {id});
  for (const Entry& e : changed) updateEntry(book, e);
  book.Exec(u"COMMIT"_s);
}

Functions ReadFunctions() {
  Database book(Path(), kSchema);
  const QList<QSqlRecord> rows = book.Select(
      u"SELECT F1, F2, F3, F4, F5, FD1, FD2, FD3, FD4, FD5, ShowIA, FocusToCJ FROM Funciones LIMIT 1"_s);
  Functions f;
  if (rows.isEmpty()) return f;
  const QSqlRecord& row = rows.first();
  // The texts sit in columns 0 to 4 and the comments in 5 to 9: for k = 2 these are F3 in column 2
  // and FD3 in column 7.
  for (int k = 0; k < 5; ++k) {
    f.F[k] = row.value(k).toString();
    f.FD[k] = row.value(5 + k).toString();
  }
  f.ShowIA = row.value(10).toInt() != 0;
  f.FocusToCJ = row.value(11).toInt() != 0;
  return f;
}

void WriteFunctions(const Functions& f) {
  Database book(Path(), kSchema);
  // Five texts, five comments and two yes/no values must follow the order of the twelve
  // placeholders. The update needs no WHERE because the table holds a single row.
  QVariantList values;
  for (const QString& suffix : f.F) values << text(suffix);
  for (const QString& comment : f.FD) values << text(comment);
  values << yesNo(f.ShowIA) << yesNo(f.FocusToCJ);
  book.Exec(u"UPDATE Funciones SET F1 = ?, F2 = ?, F3 = ?, F4 = ?, F5 = ?, FD1 = ?, FD2 = ?, FD3 = ?, FD4 = ?, "
            u"FD5 = ?, ShowIA = ?, FocusToCJ = ?"_s,
            values);
}

}  // namespace LedgerBook
