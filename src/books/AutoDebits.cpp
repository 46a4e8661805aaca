/*
 * Moves bank debits from pending to made and keeps the account balance in step. The database is
 * the only shared state: each function that uses its tables opens it anew, so nothing is cached
 * between calls. Add and Remove change the pending rows, SetBalance overwrites the balance, and
 * BookDue books what is due and then weighs what is still to come against the balance. Amounts are
 * stored as aligned text and become Currency only when summed. The concept names live in a
 * separate text file with no link to the tables.
 */
#include "books/AutoDebits.h"

#include <QFileInfo>
#include <QSqlRecord>

#include "books/BookAmounts.h"
#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "platform/PathMapper.h"

using namespace Qt::StringLiterals;

namespace AutoDebits {
namespace {

// Each statement can run again on an existing database without changing it.
const QStringList kSchema = {
    u"CREATE TABLE IF NOT EXISTS Main (Concepto TEXT, Fecha TEXT, Importe TEXT, Vencimiento TEXT)"_s,
    u"CREATE TABLE IF NOT EXISTS Debitados (Concepto TEXT, Fecha TEXT, Importe TEXT)"_s,
    u"CREATE TABLE IF NOT EXISTS Cuenta (Saldo REAL)"_s,
    // The account's one row, which the window and the check both need.
    u"INSERT INTO Cuenta (Saldo) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM Cuenta)"_s};

const QString kPending = u"SELECT rowid, Concepto, Fecha, Importe, Vencimiento FROM Main ORDER BY rowid"_s;

QString isoDate(const QDate& day) { return day.toString(Qt::ISODate); }

// Columns are read by position, so both queries must keep the order row id, concept, date, amount.
// The made debits have no fifth column and get a null due date.
QList<Debit> debitsOf(const QList<QSqlRecord>& rows) {
  QList<Debit> debits;
  for (const QSqlRecord& row : rows)
    debits.append({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
                   row.value(3).toString(),
                   row.count() > 4 ? QDate::fromString(row.value(4).toString(), Qt::ISODate) : QDate()});
  return debits;
}

double storedBalance(Database& book) {
  const QList<QSqlRecord> rows = book.Select(u"SELECT Saldo FROM Cuenta LIMIT 1"_s);
  return rows.isEmpty() ? 0 : rows.first().value(0).toDouble();
}

// The pending debits due on `day` or earlier.
QList<Debit> dueBy(const QList<Debit>& pending, const QDate& day) {
  QList<Debit> due;
  for (const Debit& debit : pending)
    if (debit.Vencimiento <= day) due.append(debit);
  return due;
}

// Needs the caller's open transaction: a stop between the INSERT and the DELETE would otherwise
// leave a debit in both tables, with the balance not yet lowered.
void book(Database& book, const QList<Debit>& due) {
  // Subtracting in Currency keeps the decimals exact: 100 less 30 and 20.50 leaves 49.50.
  Vb::Currency balance = Vb::Currency::fromDouble(storedBalance(book));
  for (const Debit& debit : due) {
    balance = balance - BookAmounts::ValueOf(debit.Importe);
    book.Exec(u"INSERT INTO Debitados (Concepto, Fecha, Importe) VALUES (?, ?, ?)"_s,
              {debit.Concepto, debit.Fecha, debit.Importe});
    book.Exec(u"DELETE FROM Main WHERE rowid = ?"_s, {debit.Id});
  }
  book.Exec(u"UPDATE Cuenta SET Saldo = ?"_s, {balance.toDouble()});
}

}  // namespace

QString DatabasePath() { return MODULE1::DataFile2(4); }

QString ConceptFilePath() { return M1.DataPath + u"Débito Automático.dbe"_s; }

QList<Debit> Pending() {
  Database book(DatabasePath(), kSchema);
  return debitsOf(book.Select(kPending));
}

QList<Debit> Debited() {
  Database book(DatabasePath(), kSchema);
  return debitsOf(book.Select(u"SELECT rowid, Concepto, Fecha, Importe FROM Debitados ORDER BY rowid"_s));
}

Vb::Currency Total(const QList<Debit>& debits) {
  Vb::Currency total;
  for (const Debit& debit : debits) total = total + BookAmounts::ValueOf(debit.Importe);
  return total;
}

double Balance() {
  Database book(DatabasePath(), kSchema);
  return storedBalance(book);
}

void SetBalance(double balance) {
  Database book(DatabasePath(), kSchema);
  // No WHERE is needed, as the schema sees to the single row.
  book.Exec(u"UPDATE Cuenta SET Saldo = ?"_s, {balance});
}

bool Add(const QString& name, const QDate& due, double amount) {
  // The amount is formatted before the database is opened, so a refusal leaves nothing behind.
  const std::optional<QString> importe = BookAmounts::RightAligned(amount, kAmountWidth);
  if (!importe) return false;
  Database book(DatabasePath(), kSchema);
  // The due date is stored twice: as short text to show, and in ISO form, which is the one read
  // back for comparing.
  book.Exec(u"INSERT INTO Main (Concepto, Fecha, Importe, Vencimiento) VALUES (?, ?, ?, ?)"_s,
            {name, MODULE1::DateTextShort(due), *importe, isoDate(due)});
  return true;
}

// Drops a pending debit without booking it: the balance stays as it is.
void Remove(qint64 id) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"DELETE FROM Main WHERE rowid = ?"_s, {id});
}

QStringList Concepts() {
  const QString path = ConceptFilePath();
  // The writer prints nothing; it is made and dropped at once just to create the file.
  if (!QFileInfo::exists(PathMapper::ToLocal(path))) TextFile::TextWriter(path, TextFile::TextWriter::Append);
  return TextFile::ReadLines(path);
}

void AddConcept(const QString& name) {
  TextFile::TextWriter(ConceptFilePath(), TextFile::TextWriter::Append).Print(name);
}

CheckResult BookDue(const QDate& today) {
  CheckResult result;
  // Opening the database would create it, so its existence is checked first.
  if (!QFileInfo::exists(PathMapper::ToLocal(DatabasePath()))) return result;
  Database book(DatabasePath(), kSchema);
  QList<Debit> pending = debitsOf(book.Select(kPending));
  // This first look takes no write lock, so a check that finds nothing to book does not hold up
  // other stations.
  if (Total(dueBy(pending, today)) > Vb::Currency{}) {
    // Read again under the write lock: another station may have booked them meanwhile.
    book.Exec(u"BEGIN IMMEDIATE"_s);
    pending = debitsOf(book.Select(kPending));
    const QList<Debit> due = dueBy(pending, today);
    if (Total(due) > Vb::Currency{}) {
      // The local variable hides the function of the same name, hence the qualified call.
      AutoDebits::book(book, due);
      result.booked = static_cast<int>(due.size());
      // Read once more, so that the debits just booked are not counted again as coming.
      pending = debitsOf(book.Select(kPending));
    }
    // Stands outside the inner condition because the transaction must also end, and free the lock,
    // when another station has already booked the debits.
    book.Exec(u"COMMIT"_s);
  }
  result.balance = storedBalance(book);
  // The last day is included: on the 10th, debits due up to the 13th count.
  for (const Debit& debit : pending)
    if (debit.Vencimiento <= today.addDays(kWarningDays))
      result.comingTotal = result.comingTotal + BookAmounts::ValueOf(debit.Importe);
  // A total equal to the balance is already short: 100 coming against 100 sets the flag. With
  // nothing coming it stays false, even at a balance of 0.
  result.shortOfBalance =
      result.comingTotal > Vb::Currency{} && result.comingTotal >= Vb::Currency::fromDouble(result.balance);
  return result;
}

}  // namespace AutoDebits
