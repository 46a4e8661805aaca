/*
 * Reads and writes the customer table, opening the database anew in each operation that runs SQL.
 * The reading functions pass their SELECT through one helper that turns rows into Customer values,
 * and the text searches then filter those in memory. Editing follows an order the caller keeps:
 * Lock, then Save, then Unlock, since Save itself does not check the lock.
 */
#include "customers/CustomerStore.h"

#include <QSqlRecord>
#include <QVariantList>

#include "core/Database.h"
#include "core/VbFormat.h"
#include "customers/CliDatabase.h"
#include "platform/Clock.h"

namespace CustomerStore {

namespace {

// Year first and zero-padded, so that comparing these texts compares the moments. The stale-lock
// test and the order by last visit depend on it.
const QString kMoment = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// An invalid date becomes a null text value, and reading it back yields an invalid date again.
QVariant momentValue(const QDateTime& moment) {
  return moment.isValid() ? QVariant(moment.toString(kMoment)) : QVariant(QMetaType::fromType<QString>());
}

// Columns are looked up by name, so their order in the table does not matter, but a SELECT passed
// to select() must return all of them.
Customer fromRecord(const QSqlRecord& row) {
  const auto text = [&row](const char* column) { return row.value(QLatin1String(column)).toString(); };
  const auto number = [&row](const char* column) { return row.value(QLatin1String(column)).toInt(); };
  Customer customer;
  customer.Codigo = number("Codigo");
  customer.Nombre = text("Nombre");
  customer.Dir = text("Dir");
  customer.Localidad = text("Localidad");
  customer.Tel1 = text("Tel1");
  customer.CUIT = text("CUIT");
  customer.Resp = number("Resp");
  customer.Doc = number("Doc");
  customer.CP = text("CP");
  customer.IngB = text("IngB");
  customer.Tel2 = text("Tel2");
  customer.CC = number("CC");
  customer.Visitas = number("Visitas");
  customer.UltimaVisita = QDateTime::fromString(text("UltimaVisita"), kMoment);
  customer.FechaAlta = QDateTime::fromString(text("FechaAlta"), kMoment);
  customer.Nota = text("Nota");
  customer.Remito = number("Remito");
  customer.Perfil = text("Perfil");
  customer.MesCompras = number("MesCompras");
  for (int month = 1; month <= 12; ++month)
    customer.Compras[static_cast<size_t>(month - 1)] = row.value(QStringLiteral("Compras%1").arg(month)).toDouble();
  return customer;
}

QList<Customer> select(const QString& sql, const QVariantList& values = {}) {
  Database customers(CliDatabase::Path(), CliDatabase::kSchema);
  QList<Customer> found;
  for (const QSqlRecord& row : customers.Select(sql, values)) found << fromRecord(row);
  return found;
}

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

QList<Customer> All() { return select(QStringLiteral("SELECT * FROM Cli ORDER BY Codigo")); }

std::optional<Customer> Find(int32_t codigo) {
  const QList<Customer> found = select(QStringLiteral("SELECT * FROM Cli WHERE Codigo = ?"), {codigo});
  if (found.isEmpty()) return std::nullopt;
  return found.first();
}

std::optional<Customer> FindBy(SearchBox box, const QString& text) {
  // Val reads the leading number, so "12 bis" looks for customer 12.
  if (box == SearchBox::Number) return Find(static_cast<int32_t>(Vb::Val(text)));
  // Compared here rather than in SQL, so that accented letters match in either case as
  // the free search matches them.
  for (const Customer& customer : All()) {
    // Any box other than Name and Address is compared with the first phone.
    const QString& column = box == SearchBox::Name      ? customer.Nombre
                            : box == SearchBox::Address ? customer.Dir
                                                        : customer.Tel1;
    if (sameText(column, text)) return customer;
  }
  return std::nullopt;
}

QList<Customer> FreeSearch(const QString& text) {
  QList<Customer> found;
  for (const Customer& customer : select(QStringLiteral("SELECT * FROM Cli ORDER BY Nombre"))) {
    for (const QString& column :
         {QString::number(customer.Codigo), customer.Nombre, customer.Dir, customer.Localidad, customer.Tel1}) {
      // An empty text is contained in every column, so it lists all customers. The break keeps a
      // customer that matches in several columns from being listed twice.
      if (column.contains(text, Qt::CaseInsensitive)) {
        found << customer;
        break;
      }
    }
  }
  return found;
}

QList<Customer> MostFrequent(int limit) {
  return select(QStringLiteral("SELECT * FROM Cli ORDER BY Visitas DESC LIMIT ?"), {limit});
}

QList<Customer> LastInvoiced(int limit) {
  // SQLite sorts nulls lowest, so customers with no last visit come at the end.
  return select(QStringLiteral("SELECT * FROM Cli ORDER BY UltimaVisita DESC LIMIT ?"), {limit});
}

int32_t NextNumber() {
  Database customers(CliDatabase::Path(), CliDatabase::kSchema);
  // MAX gives one row even on an empty table, with a null that reads as 0, so first() has a row to
  // return. The number is not reserved: two stations may get the same one, and the INSERT in Save
  // decides who keeps it.
  return customers.Select(QStringLiteral("SELECT MAX(Codigo) FROM Cli")).first().value(0).toInt() + 1;
}

void Save(const Customer& customer, bool isNew) {
  Database customers(CliDatabase::Path(), CliDatabase::kSchema);
  // The order must match the placeholders of both statements below. Codigo is appended last
  // because it closes the UPDATE as its WHERE value and the INSERT as its last column.
  const QVariantList edited{customer.Nombre, customer.Dir,  customer.Localidad,
                            customer.Tel1,   customer.CUIT, customer.Resp,
                            customer.Doc,    customer.CP,   customer.IngB,
                            customer.Tel2,   customer.CC,   momentValue(customer.UltimaVisita),
                            momentValue(customer.FechaAlta), customer.Nota};
  if (!isNew) {
    // Only what the window edits: visits, purchases and profile belong to the sale close,
    // which another station may have posted since the record was read.
    customers.Exec(QStringLiteral("UPDATE Cli SET Nombre = ?, Dir = ?, Localidad = ?, Tel1 = ?, CUIT = ?, Resp = ?, "
                                  "Doc = ?, CP = ?, IngB = ?, Tel2 = ?, CC = ?, UltimaVisita = ?, FechaAlta = ?, "
                                  "Nota = ? WHERE Codigo = ?"),
                   edited + QVariantList{customer.Codigo});
    return;
  }
  // A plain INSERT, so that a number another station took meanwhile is refused.
  customers.Exec(QStringLiteral("INSERT INTO Cli (Nombre, Dir, Localidad, Tel1, CUIT, Resp, Doc, CP, IngB, Tel2, CC, "
                                "UltimaVisita, FechaAlta, Nota, Codigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?, ?)"),
                 edited + QVariantList{customer.Codigo});
}

void Remove(int32_t codigo) {
  Database customers(CliDatabase::Path(), CliDatabase::kSchema);
  // Deletes the Cli row only; a lock on the customer stays in CliLock until Unlock or a later Lock
  // clears it.
  customers.Exec(QStringLiteral("DELETE FROM Cli WHERE Codigo = ?"), {codigo});
}

bool Lock(int32_t codigo, const QString& station) {
  const QDateTime now = Clock::Now();
  Database customers(CliDatabase::Path(), CliDatabase::kSchema);
  // Clears this station's own lock, so that taking it again renews its time, and any stale one.
  // With 30 minutes, at 10:45 a lock since 10:10 goes and one since 10:20 stays.
  customers.Exec(QStringLiteral("DELETE FROM CliLock WHERE Codigo = ? AND (Station = ? OR Since < ?)"),
                 {codigo, station, now.addSecs(-60LL * kLockMinutes).toString(kMoment)});
  // Codigo is the primary key, so only one station's row can exist. When another holds it, OR
  // IGNORE skips the insert without an error.
  customers.Exec(QStringLiteral("INSERT OR IGNORE INTO CliLock (Codigo, Station, Since) VALUES (?, ?, ?)"),
                 {codigo, station, now.toString(kMoment)});
  const QList<QSqlRecord> holder =
      customers.Select(QStringLiteral("SELECT Station FROM CliLock WHERE Codigo = ?"), {codigo});
  // The ignored insert tells nothing, so the row is read back to see who holds the lock.
  return !holder.isEmpty() && holder.first().value(0).toString() == station;
}

void Unlock(int32_t codigo, const QString& station) {
  Database customers(CliDatabase::Path(), CliDatabase::kSchema);
  // The station is part of the condition so that one whose stale lock was taken over does not
  // release the new holder's.
  customers.Exec(QStringLiteral("DELETE FROM CliLock WHERE Codigo = ? AND Station = ?"), {codigo, station});
}

}  // namespace CustomerStore
