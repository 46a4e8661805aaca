#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The personnel book Personal.mdb (data file 2 of the second table, so on a slave the
// master's copy): table Empleados, one row an employee, and table Control, one row a
// clock event ("In" or "Out"). Every password is kept scrambled (MODULE1::EncodePwd of
// the password cut or padded to 9 characters). A row named "Administrador" is the
// built-in administrator: never listed, never edited here, its password still admits.
// Moments are written "yyyy-MM-ddTHH:mm:ss".
namespace Personnel {

extern const QStringList kSchema;
constexpr int kPasswordLength = 9;
const QString kBuiltInAdministrator = QStringLiteral("Administrador");

QString DatabasePath();

struct Employee {
  qint64 Id = 0;
  QString Nombre, Nick, Dir, Tel, DNI, Cargo;
  double SxH = 0;  // pay per hour
  int Level = 0;   // 0 Operador, 1 Administrador, 2 Propietario
  QString Pwd;     // scrambled
  QDateTime LastIn;
  QString Working;  // "Si", "No", or empty before the first clock event
};

// The nick a name proposes: the first letter of the first word and the whole second
// word, split at single blanks ("Juan Carlos Perez" gives "JCarlos"); a name without
// blanks is its own nick.
QString Make_Nick(const QString& name);
// The scrambled form of a password: its first 9 characters, padded with blanks to 9.
QString Scrambled(const QString& password);

// The employees the windows list, in table order, the built-in administrator left out.
QList<Employee> Listed();
std::optional<Employee> Find(qint64 id);
// A new employee, whose first password is the nick; its Id.
qint64 Add(const Employee& employee);
// The employee's own data; the password, the clock state and the history stay.
void Update(const Employee& employee);
// The employee goes; the clock events stay.
void Remove(qint64 id);
void SetPassword(qint64 id, const QString& password);
void SetPay(qint64 id, double payPerHour);
// The passwords (decoded) of every employee above level 0, the built-in one included.
QStringList AdministratorPasswords();

// A clock event of the employee at `now`: a clock-in when not working, a clock-out when
// working. A new day always begins with a clock-in, even when yesterday's clock-out was
// never recorded. True for a clock-in.
bool ClockInOut(qint64 id, const QDateTime& now);

// One clock event; Key identifies its row.
struct Event {
  qint64 Key = 0;
  QDateTime Hora;
  bool In = false;
};
// The employee's events, in time order.
QList<Event> Events(qint64 id);
// A moved event keeps its row; every other event stays as it was.
void MoveEvent(qint64 key, const QDateTime& hora);
// An exit added for the employee (one that was never recorded).
qint64 AddEvent(qint64 id, const QDateTime& hora, bool in);
void ClearEvents(qint64 id);

}  // namespace Personnel
