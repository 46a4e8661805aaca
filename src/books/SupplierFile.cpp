/*
 * Keeps the supplier records in table Main and prepares their list lines and balance history. The
 * column lists drive the schema and the SELECT, INSERT and UPDATE texts, while valuesOf and
 * supplierOf carry a Supplier to and from a row. Each storage function opens the book for its own
 * call. ListLines and ChangeBalance touch no database: they work on values passed in, and a
 * balance change reaches the table when the caller saves it.
 */
#include "books/SupplierFile.h"

#include <QSqlRecord>
#include <algorithm>

#include "books/BookAmounts.h"
#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/DateText.h"

using namespace Qt::StringLiterals;

namespace SupplierFile {
namespace {

// Columns are numbered from 1 to kDays, while the arrays in Supplier start at 0: DiaPedido1 is
// DiaPedido[0].
QStringList dayColumns(const QString& prefix) {
  QStringList names;
  for (int day = 1; day <= kDays; ++day) names << prefix + QString::number(day);
  return names;
}

// The order here is a contract with valuesOf, which lists its values by position. A new column
// needs its value at the same place there, and a line in supplierOf.
const QStringList kTextColumns = {u"Empresa"_s, u"Cli"_s,   u"Corredor"_s, u"TelE1"_s,      u"TelE2"_s,
                                  u"TelC1"_s,   u"TelC2"_s, u"Mermas"_s,   u"Notas"_s,      u"FechaSaldo"_s,
                                  u"Historial"_s};
const QStringList kFlagColumns = QStringList{u"FreqDiaria"_s, u"FreqSemanal"_s, u"FreqQuincenal"_s} +
                                 dayColumns(u"DiaPedido"_s) + dayColumns(u"DiaEntrega"_s);

// IF NOT EXISTS leaves an existing table as it is, so a name added to the column lists does not
// reach a Main created earlier, although the SELECT would then ask for it.
QString schema() {
  QStringList columns = {u"Id INTEGER PRIMARY KEY"_s, u"Empresa TEXT DEFAULT 'Nuevo Proveedor'"_s};
  // mid(1) skips Empresa, already declared above with its default.
  for (const QString& name : kTextColumns.mid(1)) columns << name + u" TEXT"_s;
  for (const QString& name : kFlagColumns) columns << name + u" INTEGER DEFAULT 0"_s;
  columns << u"Saldo REAL DEFAULT 0"_s;
  return u"CREATE TABLE IF NOT EXISTS Main ("_s + columns.join(u", "_s) + u")"_s;
}

// Constants at namespace scope are initialised in the order they are written, so this has to stay
// below kTextColumns and kFlagColumns, which schema() reads.
const QStringList kSchema = {schema()};
const QStringList kColumns = QStringList{u"Id"_s} + kTextColumns + kFlagColumns + QStringList{u"Saldo"_s};

// The supplier's values in the order of kColumns.
QVariantList valuesOf(const Supplier& s) {
  // Id comes first and Saldo last, as in kColumns; Save relies on Id being first to leave it out.
  QVariantList values = {s.Id,    s.Empresa,    s.Cli,       s.Corredor,      s.TelE1, s.TelE2,
                         s.TelC1, s.TelC2,      s.Mermas,    s.Notas,         s.FechaSaldo,
                         s.Historial, s.FreqDiaria, s.FreqSemanal, s.FreqQuincenal};
  for (bool day : s.DiaPedido) values << day;
  for (bool day : s.DiaEntrega) values << day;
  values << s.Saldo;
  return values;
}

// Reads by column name, so unlike valuesOf it does not depend on the column order. A NULL text
// becomes an empty string and a NULL flag false.
Supplier supplierOf(const QSqlRecord& row) {
  Supplier s;
  const auto text = [&row](const char* name) { return row.value(QLatin1String(name)).toString(); };
  const auto flag = [&row](const QString& name) { return row.value(name).toBool(); };
  s.Id = row.value(u"Id"_s).toLongLong();
  s.Empresa = text("Empresa");
  s.Cli = text("Cli");
  s.Corredor = text("Corredor");
  s.TelE1 = text("TelE1");
  s.TelE2 = text("TelE2");
  s.TelC1 = text("TelC1");
  s.TelC2 = text("TelC2");
  s.FreqDiaria = flag(u"FreqDiaria"_s);
  s.FreqSemanal = flag(u"FreqSemanal"_s);
  s.FreqQuincenal = flag(u"FreqQuincenal"_s);
  for (int day = 1; day <= kDays; ++day) {
    s.DiaPedido[day - 1] = flag(u"DiaPedido"_s + QString::number(day));
    s.DiaEntrega[day - 1] = flag(u"DiaEntrega"_s + QString::number(day));
  }
  s.Mermas = text("Mermas");
  s.Notas = text("Notas");
  s.Saldo = row.value(u"Saldo"_s).toDouble();
  s.FechaSaldo = text("FechaSaldo");
  s.Historial = text("Historial");
  return s;
}

QString selectAll() { return u"SELECT "_s + kColumns.join(u", "_s) + u" FROM Main"_s; }

}  // namespace

QString DatabasePath() { return MODULE1::DataFile(6); }

QList<Supplier> All() {
  Database book(DatabasePath(), kSchema);
  QList<Supplier> suppliers;
  // Id is an INTEGER PRIMARY KEY and so the rowid itself: this is ascending Id order.
  for (const QSqlRecord& row : book.Select(selectAll() + u" ORDER BY rowid"_s)) suppliers << supplierOf(row);
  return suppliers;
}

std::optional<Supplier> Find(qint64 id) {
  Database book(DatabasePath(), kSchema);
  const QList<QSqlRecord> rows = book.Select(selectAll() + u" WHERE Id = ?"_s, {id});
  if (rows.isEmpty()) return std::nullopt;
  return supplierOf(rows.first());
}

void Save(const Supplier& supplier) {
  QStringList assignments;
  // mid(1) drops Id here and from the values below, keeping marks and values in step; the Id
  // appended last fills the mark in WHERE. An Id not in the table changes no row.
  for (const QString& name : kColumns.mid(1)) assignments << name + u" = ?"_s;
  QVariantList values = valuesOf(supplier).mid(1);
  values << supplier.Id;
  Database book(DatabasePath(), kSchema);
  book.Exec(u"UPDATE Main SET "_s + assignments.join(u", "_s) + u" WHERE Id = ?"_s, values);
}

qint64 Insert(const Supplier& supplier, qint64 lastGiven) {
  Database book(DatabasePath(), kSchema);
  // Takes the write lock before the highest Id is read, so no other connection can insert between
  // that read and this INSERT and arrive at the same number.
  book.Exec(u"BEGIN IMMEDIATE"_s);
  const qint64 highest = book.Select(u"SELECT COALESCE(MAX(Id), 0) FROM Main"_s).first().value(0).toLongLong();
  Supplier stored = supplier;
  // The Id in `supplier` is ignored. With 7 the highest stored and 9 the last given, the new one
  // is 10, so the number of a deleted supplier is not used again as long as the caller passes it
  // in `lastGiven`. An empty table with 0 gives 1.
  stored.Id = std::max(highest, lastGiven) + 1;
  const QString marks = QStringList(kColumns.size(), u"?"_s).join(u", "_s);
  book.Exec(u"INSERT INTO Main ("_s + kColumns.join(u", "_s) + u") VALUES ("_s + marks + u")"_s, valuesOf(stored));
  book.Exec(u"COMMIT"_s);
  return stored.Id;
}

void Remove(qint64 id) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"DELETE FROM Main WHERE Id = ?"_s, {id});
}

QList<std::pair<QString, qint64>> ListLines(const QList<Supplier>& suppliers, int tab) {
  QList<std::pair<QString, qint64>> lines;
  for (const Supplier& s : suppliers) {
    // Tab 0 lists each supplier once. Tabs 1 to kDays are days, where a supplier with both an
    // order and a delivery gets two lines with the same Id; any other tab gives an empty list.
    if (tab == 0) {
      lines.append({s.Empresa, s.Id});
      continue;
    }
    if (tab < 1 || tab > kDays) continue;
    if (s.DiaPedido[tab - 1]) lines.append({u"PEDIDO: "_s + s.Empresa, s.Id});
    if (s.DiaEntrega[tab - 1]) lines.append({u"ENTREGA: "_s + s.Empresa, s.Id});
  }
  // The whole line is compared, prefix included, so on a day's tab the ENTREGA lines come before
  // the PEDIDO ones. Equal lines keep the order of `suppliers`.
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  return lines;
}

std::optional<BalanceChange> ChangeBalance(const QString& history, double balance, const QDate& today,
                                           int keptLines) {
  const std::optional<QString> amount = BookAmounts::RightAligned(balance, kHistoryAmountWidth);
  // Without an amount text nothing is built, and the caller keeps its old history.
  if (!amount) return std::nullopt;
  const QString date = MODULE1::DateText(today);
  const QString line = date + *amount + u"\r\n"_s;
  // The newest line goes in front, so the cut drops the oldest. Counting characters keeps whole
  // lines only while date, amount and line end together measure kHistoryLine. A `keptLines` of 0
  // or less empties the history; a negative count given to left() would keep all of it.
  return BalanceChange{date, (line + history).left(std::max(0, keptLines) * kHistoryLine)};
}

}  // namespace SupplierFile
