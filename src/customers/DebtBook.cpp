/*
 * Keeps the debt book: accounts in table Cli and their entries in table Main. No balance is
 * stored; it is summed from an account's entries on each request. Amounts are stored as text,
 * which EntryAmountText produces within a fixed width and AmountValue reads back to exact money.
 * Each operation opens the book itself, and where two stations could collide the work is done in
 * one statement or one transaction.
 */
#include "customers/DebtBook.h"

#include <QSqlRecord>

#include "core/Amounts.h"
#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/VbError.h"

using namespace Qt::StringLiterals;

namespace DebtBook {

namespace {

constexpr int kEntryWidth = 9;
constexpr int kOverflow = 6;
// Raw money units in one whole unit: four decimal places.
constexpr int64_t kScale = 10000;

// Readers address the columns of both tables by position, so the order is fixed.
const QString kAccountColumns = u"Nombre, Id, \"Dirección\", Tel1, Tel2, FechaUltPago, MontoUltPago"_s;

// The positions follow kAccountColumns, so a change to that list must be made here too.
Account accountOf(const QSqlRecord& row) {
  return {row.value(0).toString(), row.value(1).toInt(), row.value(2).toString(), row.value(3).toString(),
          row.value(4).toString(), row.value(5).toString(), row.value(6).toString()};
}

// Empty texts are stored as zero-length texts, never as Null.
QVariant text(const QString& value) { return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value); }

// Appends one decimal digit. The built-ins return true on overflow, which becomes an overflow
// error instead of a wrapped amount.
void accumulate(int64_t& value, int digit) {
  if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, digit, &value))
    throw VbError(kOverflow);
}

}  // namespace

// AUTOINCREMENT never gives a deleted Id or Serial out again, so an old reference cannot land on a
// newer row.
const QStringList kSchema = {
    u"CREATE TABLE IF NOT EXISTS Cli (Nombre TEXT NOT NULL DEFAULT '', Id INTEGER PRIMARY KEY AUTOINCREMENT, "
    u"\"Dirección\" TEXT NOT NULL DEFAULT '', Tel1 TEXT NOT NULL DEFAULT '', Tel2 TEXT DEFAULT '', "
    u"FechaUltPago TEXT NOT NULL DEFAULT '', MontoUltPago TEXT NOT NULL DEFAULT '')"_s,
    u"CREATE TABLE IF NOT EXISTS Main (Fecha TEXT NOT NULL DEFAULT '', Cajero TEXT NOT NULL DEFAULT '', "
    u"Cli INTEGER NOT NULL DEFAULT 0, Nombre TEXT NOT NULL DEFAULT '', Importe TEXT NOT NULL DEFAULT '', "
    u"Serial INTEGER PRIMARY KEY AUTOINCREMENT, Comprobante TEXT NOT NULL DEFAULT '')"_s,
    // Balances sum one account's entries.
    u"CREATE INDEX IF NOT EXISTS MainCli ON Main (Cli)"_s};

QString Path() { return MODULE1::DataFile(1); }

// Reads leading spaces, a sign, digits and a decimal point, and stops at the first other
// character: "12,50" gives 12, and a text without digits gives 0. " -12.34567" has whole 12,
// fraction 3456 and a fifth digit 7 that rounds up, so raw is 123457 and the result -12.3457.
Vb::Currency AmountValue(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int64_t whole = 0;
  while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) accumulate(whole, text[i++].digitValue());
  int64_t fraction = 0;
  int places = 0;
  bool roundUp = false;
  if (i < text.size() && text[i] == u'.') {
    for (++i; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
      if (places < 4) {
        fraction = fraction * 10 + text[i].digitValue();
        // Places moves on to 5 at the fifth digit, so only that digit decides the rounding and
        // later ones are skipped.
        ++places;
      } else if (places++ == 4) {
        roundUp = text[i].digitValue() >= 5;  // halves away from zero, as money rounds
      }
    }
  }
  // Fills up to four places: ".5" becomes 5000.
  for (; places < 4; ++places) fraction *= 10;
  int64_t raw = 0;
  // Rounding may carry into the whole part: 0.99995 gives 9999 + 1, which is exactly one unit.
  if (__builtin_mul_overflow(whole, kScale, &raw) || __builtin_add_overflow(raw, fraction + (roundUp ? 1 : 0), &raw))
    throw VbError(kOverflow);
  return Vb::Currency::fromRaw(negative ? -raw : raw);
}

QString MoneyText(Vb::Currency amount) { return Vb::Format(amount, M1.MoneyFormat); }

// Makes the same test as EntryAmountText, so a caller can ask first and avoid its error.
bool FitsEntry(Vb::Currency amount) { return Amounts::InWidth(amount, kEntryWidth, Amounts::Fit::Stored).has_value(); }

QString EntryAmountText(Vb::Currency amount) {
  const std::optional<QString> text = Amounts::InWidth(amount, kEntryWidth, Amounts::Fit::Stored);
  if (!text)
    throw VbError(kOverflow, u"El importe "_s + MoneyText(amount) +
                                 u" no cabe en los 9 caracteres de un importe del libro de deudas: no se anotó."_s);
  // Pads on the left to align the amounts: "12.50" gets four spaces before it. AmountValue skips
  // them when reading.
  return Vb::Right(Vb::Space(5) + *text, kEntryWidth);
}

QList<Account> Accounts() {
  Database book(Path(), kSchema);
  QList<Account> accounts;
  for (const QSqlRecord& row : book.Select(u"SELECT "_s + kAccountColumns + u" FROM Cli ORDER BY Nombre"_s))
    accounts.append(accountOf(row));
  return accounts;
}

std::optional<Account> FindAccount(int32_t id) {
  Database book(Path(), kSchema);
  const QList<QSqlRecord> rows = book.Select(u"SELECT "_s + kAccountColumns + u" FROM Cli WHERE Id = ?"_s, {id});
  if (rows.isEmpty()) return std::nullopt;
  return accountOf(rows.first());
}

Vb::Currency Balance(int32_t cli) {
  Database book(Path(), kSchema);
  // Added up here rather than in SQL, because Importe is text and the sum must stay exact.
  Vb::Currency balance;
  for (const QSqlRecord& row : book.Select(u"SELECT Importe FROM Main WHERE Cli = ?"_s, {cli}))
    balance = balance + AmountValue(row.value(0).toString());
  return balance;
}

bool HasEntries(int32_t cli) {
  Database book(Path(), kSchema);
  return !book.Select(u"SELECT 1 FROM Main WHERE Cli = ? LIMIT 1"_s, {cli}).isEmpty();
}

int32_t CreateAccount(const Account& account) {
  Database book(Path(), kSchema);
  // The key of the row this statement inserted: another station may append at the same time.
  const QList<QSqlRecord> inserted = book.Select(
      u"INSERT INTO Cli (Nombre, \"Dirección\", Tel1, Tel2, FechaUltPago, MontoUltPago) VALUES (?, ?, ?, ?, ?, ?) "
      u"RETURNING Id"_s,
      {text(account.Nombre), text(account.Direccion), text(account.Tel1), text(account.Tel2),
       text(account.FechaUltPago), text(account.MontoUltPago)});
  // If no row came back, the default values make this 0.
  return inserted.value(0).value(0).toInt();
}

void UpdateAccount(const Account& account) {
  Database book(Path(), kSchema);
  // The last payment's date and amount are left out, so the values in `account` do not replace
  // those on file.
  book.Exec(u"UPDATE Cli SET Nombre = ?, \"Dirección\" = ?, Tel1 = ?, Tel2 = ? WHERE Id = ?"_s,
            {text(account.Nombre), text(account.Direccion), text(account.Tel1), text(account.Tel2), account.Id});
}

bool DeleteEmptyAccount(int32_t id) {
  Database book(Path(), kSchema);
  // The test for entries and the delete are one statement, so no entry can slip in between. False
  // means either that the account has entries or that it does not exist.
  return !book
              .Select(u"DELETE FROM Cli WHERE Id = ? AND NOT EXISTS (SELECT 1 FROM Main WHERE Cli = ?) RETURNING Id"_s,
                      {id, id})
              .isEmpty();
}

void SetLimitOnAll(const QString& limit) {
  Database book(Path(), kSchema);
  // There is no WHERE: the limit, kept in Tel2, replaces that of every account.
  book.Exec(u"UPDATE Cli SET Tel2 = ?"_s, {text(limit)});
}

int64_t AppendEntry(const Entry& entry, const std::function<void(int64_t serial)>& beforeCommit) {
  Database book(Path(), kSchema);
  // IMMEDIATE takes the write lock at the start, so other stations cannot write to the book until
  // the commit or rollback.
  book.Exec(u"BEGIN IMMEDIATE"_s);
  try {
    // The key of the row this statement inserted: another station may append at the same time.
    const QList<QSqlRecord> inserted = book.Select(
        u"INSERT INTO Main (Fecha, Cajero, Cli, Nombre, Importe, Comprobante) VALUES (?, ?, ?, ?, ?, ?) RETURNING Serial"_s,
        {text(entry.Fecha), text(entry.Cajero), entry.Cli, text(entry.Nombre), text(entry.Importe),
         text(entry.Comprobante)});
    const int64_t serial = inserted.value(0).value(0).toLongLong();
    // The callback learns the serial while the entry can still be undone: a VbError from it rolls
    // the insert back and reaches the caller.
    if (beforeCommit) beforeCommit(serial);
    book.Exec(u"COMMIT"_s);
    return serial;
  } catch (const VbError&) {
    // A rollback that fails must not hide the first error, which is the one thrown on.
    ResumeNext([&] { book.Exec(u"ROLLBACK"_s); });
    throw;
  }
}

void DeleteEntry(int64_t serial) {
  Database book(Path(), kSchema);
  // A serial that is not on file deletes nothing and raises no error.
  book.Exec(u"DELETE FROM Main WHERE Serial = ?"_s, {qint64(serial)});
}

}  // namespace DebtBook
