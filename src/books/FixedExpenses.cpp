/*
 * Reads, adds and removes the rows of the fixed-expenses table. Each reading or writing function
 * opens the book itself with the same schema, so the table is there even in a new file, and no
 * book object is kept between calls. The Id the book gives a row ties All and Add to Remove.
 */
#include "books/FixedExpenses.h"

#include <QSqlRecord>

#include "books/BookAmounts.h"
#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"

using namespace Qt::StringLiterals;

namespace FixedExpenses {
namespace {

const QStringList kSchema = {
    u"CREATE TABLE IF NOT EXISTS Main (Fecha TEXT, Detalle TEXT, Importe TEXT, Cj TEXT, PV TEXT, "
    u"Id INTEGER PRIMARY KEY AUTOINCREMENT)"_s};

}  // namespace

QString DatabasePath() { return MODULE1::DataFile(7); }

QList<Payment> All() {
  Database book(DatabasePath(), kSchema);
  QList<Payment> payments;
  for (const QSqlRecord& row : book.Select(u"SELECT Fecha, Detalle, Importe, Cj, PV, Id FROM Main ORDER BY Id"_s))
    payments.append({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                     row.value(3).toString(), row.value(4).toString(), row.value(5).toLongLong()});
  return payments;
}

std::optional<Payment> Add(const QString& detail, const QDate& day, double amount, const QString& paidBy) {
  // The amount is turned into text before the book is opened, so one that does not fit leaves no
  // row behind.
  const std::optional<QString> importe = BookAmounts::RightAligned(amount, kAmountWidth);
  if (!importe) return std::nullopt;
  Payment payment{MODULE1::DateTextShort(day),         MODULE1::UcFirst(detail).left(kDetailLength), *importe,
                  paidBy.toUpper().left(kPaidByLength), u"C"_s + QString::number(M1.SalesPointNo)};
  Database book(DatabasePath(), kSchema);
  book.Exec(u"INSERT INTO Main (Fecha, Detalle, Importe, Cj, PV) VALUES (?, ?, ?, ?, ?)"_s,
            {payment.Fecha, payment.Detalle, payment.Importe, payment.Cj, payment.PV});
  // SQLite keeps the last row id per connection, so it is asked of the same `book` that did the
  // insert.
  payment.Id = book.Select(u"SELECT last_insert_rowid()"_s).first().value(0).toLongLong();
  return payment;
}

void Remove(qint64 id) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"DELETE FROM Main WHERE Id = ?"_s, {id});
}

}  // namespace FixedExpenses
