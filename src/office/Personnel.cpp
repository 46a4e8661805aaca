/*
 * Keeps the employees and their clock events in an SQLite database, which each public function
 * that touches it opens anew with kSchema. Rows come out through fromRecord; the personal fields
 * go in through ownData and passwords through Scrambled. ClockInOut reads the clock state from
 * Empleados, turns it over there and logs the event in Control. The event functions after it work
 * on Control alone, so correcting the history does not change who counts as working.
 */
#include "office/Personnel.h"

#include <QSqlRecord>

#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/Passwords.h"
#include "core/VbFormat.h"

namespace Personnel {

// AUTOINCREMENT keeps the Id of a removed employee from being given out again; otherwise the
// events that Remove leaves in Control would pass to a newcomer. In Control, Id is the employee
// and repeats, so single events are known by their rowid.
const QStringList kSchema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS Empleados (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "Nombre TEXT DEFAULT '', Nick TEXT DEFAULT '', Dir TEXT DEFAULT '', Tel TEXT DEFAULT '', "
                   "DNI TEXT DEFAULT '', Cargo TEXT DEFAULT '', SxH REAL DEFAULT 0, Level INTEGER DEFAULT 0, "
                   "Pwd TEXT, LastIn TEXT, Working TEXT)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS Control (Id INTEGER, Hora TEXT, InOut TEXT)")};

namespace {

// Fixed width, largest unit first: sorting this text also sorts by time, which Events relies on.
const QString kMomentFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// An invalid moment is stored as null, and readMoment turns null back into an invalid one.
QVariant moment(const QDateTime& value) { return value.isValid() ? QVariant(value.toString(kMomentFormat)) : QVariant(); }

QDateTime readMoment(const QVariant& stored) { return QDateTime::fromString(stored.toString(), kMomentFormat); }

Employee fromRecord(const QSqlRecord& row) {
  Employee e;
  e.Id = row.value(QStringLiteral("Id")).toLongLong();
  e.Nombre = row.value(QStringLiteral("Nombre")).toString();
  e.Nick = row.value(QStringLiteral("Nick")).toString();
  e.Dir = row.value(QStringLiteral("Dir")).toString();
  e.Tel = row.value(QStringLiteral("Tel")).toString();
  e.DNI = row.value(QStringLiteral("DNI")).toString();
  e.Cargo = row.value(QStringLiteral("Cargo")).toString();
  e.SxH = row.value(QStringLiteral("SxH")).toDouble();
  e.Level = row.value(QStringLiteral("Level")).toInt();
  e.Pwd = row.value(QStringLiteral("Pwd")).toString();
  e.LastIn = readMoment(row.value(QStringLiteral("LastIn")));
  e.Working = row.value(QStringLiteral("Working")).toString();
  return e;
}

// The order must match the column lists in both Add and Update, which append their own last value
// after these eight.
QVariantList ownData(const Employee& e) { return {e.Nombre, e.Nick, e.Dir, e.Tel, e.DNI, e.Cargo, e.SxH, e.Level}; }

}  // namespace

QString DatabasePath() { return MODULE1::DataFile2(2); }

QString Make_Nick(const QString& name) {
  if (name.isEmpty()) return {};
  const QStringList parts = name.split(QLatin1Char(' '));
  // A name of one word has no parts[1] to read.
  if (parts.size() < 2) return name;
  return parts[0].left(1) + parts[1];
}

QString Scrambled(const QString& password) {
  // leftJustified only pads, so left() has to cut first: "ana" gets six blanks, and a text of 12
  // characters keeps its first 9.
  return MODULE1::EncodePwd(password.left(kPasswordLength).leftJustified(kPasswordLength, QLatin1Char(' ')));
}

QList<Employee> Listed() {
  Database book(DatabasePath(), kSchema);
  QList<Employee> listed;
  for (const QSqlRecord& row : book.Select(QStringLiteral("SELECT * FROM Empleados ORDER BY rowid")))
    if (row.value(QStringLiteral("Nombre")).toString() != kBuiltInAdministrator) listed.append(fromRecord(row));
  return listed;
}

std::optional<Employee> Find(qint64 id) {
  Database book(DatabasePath(), kSchema);
  const QList<QSqlRecord> rows = book.Select(QStringLiteral("SELECT * FROM Empleados WHERE Id = ?"), {id});
  if (rows.isEmpty()) return std::nullopt;
  return fromRecord(rows.first());
}

// LastIn and Working are not written and stay null, so the first ClockInOut of a new employee is a
// clock-in.
qint64 Add(const Employee& employee) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("INSERT INTO Empleados (Nombre, Nick, Dir, Tel, DNI, Cargo, SxH, Level, Pwd) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            ownData(employee) << Scrambled(employee.Nick));
  // SQLite keeps this number per connection, so it must be read through the same Database that did
  // the insert.
  return book.Select(QStringLiteral("SELECT last_insert_rowid()")).first().value(0).toLongLong();
}

void Update(const Employee& employee) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("UPDATE Empleados SET Nombre = ?, Nick = ?, Dir = ?, Tel = ?, DNI = ?, Cargo = ?, "
                           "SxH = ?, Level = ? WHERE Id = ?"),
            ownData(employee) << employee.Id);
}

void Remove(qint64 id) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("DELETE FROM Empleados WHERE Id = ?"), {id});
}

// Takes the plain password and scrambles it here; a caller that scrambled it first would store it
// scrambled twice.
void SetPassword(qint64 id, const QString& password) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("UPDATE Empleados SET Pwd = ? WHERE Id = ?"), {Scrambled(password), id});
}

void SetPay(qint64 id, double payPerHour) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("UPDATE Empleados SET SxH = ? WHERE Id = ?"), {payPerHour, id});
}

QStringList AdministratorPasswords() {
  Database book(DatabasePath(), kSchema);
  QStringList passwords;
  // Reads the table directly, since Listed() leaves the built-in administrator out.
  for (const QSqlRecord& row : book.Select(QStringLiteral("SELECT Pwd FROM Empleados WHERE Level > 0")))
    passwords.append(MODULE1::DecodePwd(row.value(0).toString()));
  return passwords;
}

bool ClockInOut(qint64 id, const QDateTime& now) {
  Database book(DatabasePath(), kSchema);
  const QList<QSqlRecord> rows = book.Select(QStringLiteral("SELECT * FROM Empleados WHERE Id = ?"), {id});
  // An unknown Id writes nothing and gives false, the same answer as a clock-out.
  if (rows.isEmpty()) return false;
  const Employee employee = fromRecord(rows.first());
  const bool sameDay = employee.LastIn.isValid() && employee.LastIn.date() == now.date();
  // With "Si" stamped today at 08:00, a call at 14:00 is a clock-out. With "Si" stamped yesterday
  // at 22:00, a call today at 06:00 is a clock-in, because sameDay is false.
  const bool in = !(sameDay && employee.Working == QLatin1String("Si"));
  // LastIn takes the moment of a clock-out as well; it is the last event of either kind, and the
  // sameDay test above is made against it.
  book.Exec(QStringLiteral("UPDATE Empleados SET Working = ?, LastIn = ? WHERE Id = ?"),
            {in ? QStringLiteral("Si") : QStringLiteral("No"), moment(now), id});
  book.Exec(QStringLiteral("INSERT INTO Control (Id, Hora, InOut) VALUES (?, ?, ?)"),
            {id, moment(now), in ? QStringLiteral("In") : QStringLiteral("Out")});
  return in;
}

QList<Event> Events(qint64 id) {
  Database book(DatabasePath(), kSchema);
  QList<Event> events;
  // The rowid settles events of the same second in the order they were added.
  for (const QSqlRecord& row : book.Select(
           QStringLiteral("SELECT rowid, Hora, InOut FROM Control WHERE Id = ? ORDER BY Hora, rowid"), {id}))
    events.append({row.value(0).toLongLong(), readMoment(row.value(1)), row.value(2).toString() == QLatin1String("In")});
  return events;
}

// Only the Control row moves; LastIn in Empleados keeps its old moment even if this was the latest
// event.
void MoveEvent(qint64 key, const QDateTime& hora) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("UPDATE Control SET Hora = ? WHERE rowid = ?"), {moment(hora), key});
}

qint64 AddEvent(qint64 id, const QDateTime& hora, bool in) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("INSERT INTO Control (Id, Hora, InOut) VALUES (?, ?, ?)"),
            {id, moment(hora), in ? QStringLiteral("In") : QStringLiteral("Out")});
  return book.Select(QStringLiteral("SELECT last_insert_rowid()")).first().value(0).toLongLong();
}

// Working and LastIn stay, so the next ClockInOut still follows the state from before the
// clearing.
void ClearEvents(qint64 id) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("DELETE FROM Control WHERE Id = ?"), {id});
}

}  // namespace Personnel
