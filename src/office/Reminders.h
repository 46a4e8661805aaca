#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The reminder book Recordatorios.mdb (data file 3 of the second table, so on a slave
// the master's copy, shared by every station). Table Main holds the reminders the user
// wrote (base rows, Temporal 0) and, for the three months the sales window's calendars
// show, the dated copies of the recurring ones (Temporal 1), so that a day's reminders
// are found by an exact match of Fecha. Fecha is a day "yyyy-MM-dd"; FechaReal a moment
// "yyyy-MM-ddTHH:mm:ss" in a base row, the base row's day in a copy.
namespace Reminders {

enum Tipo { Once = 0, Weekly = 1, Monthly = 2, Yearly = 3 };

extern const QStringList kSchema;

QString DatabasePath();
QString DayValue(const QDate& day);

// The first days of the three months shown: previous, current and next.
using ShownMonths = std::array<QDate, 3>;

// The days on which a reminder of kind `tipo` written for `base` stands again within the
// months shown, its own day left out: a weekly one on the 15 same weekdays from the first
// one of the first month on; a monthly one on its day number in each month (a day past
// the month's end carries into the next month); a yearly one on its day and month once
// in each year the months touch (29 February carries to 1 March).
QList<QDate> Occurrences(const QDate& base, int tipo, const ShownMonths& shown);

// Rebuilds the copies for the months shown: every copy goes, so do the one-time
// reminders dated before the first month, the base rows are numbered 2, 3, ... in table
// order (Index) and every recurring one gets its copies anew. The whole rebuild is one
// transaction: a failure leaves the book as it was, and stations sharing the book never
// see each other's half-written copies.
void Rebuild(const ShownMonths& shown);

// The days from `first` to `last` (both included) on which some row stands.
QList<QDate> DaysWithReminders(const QDate& first, const QDate& last);

// One reminder of a day as the reminders window lists it. BaseKey identifies the row of
// the reminder itself (the base row for an occurrence), which no calendar fill renumbers.
struct DayRow {
  QString Texto;
  int Index = 0;
  QString Description;  // "Recordar:  Mensualmente.|Creado:  ..."
  qint64 BaseKey = 0;
};
// The rows standing on `day`, in the order of FechaReal.
QList<DayRow> OnDay(const QDate& day);

// "Recordar:  " + the kind + ".|Creado:  " + the day of `fechaReal`.
QString Description(int tipo, const QDateTime& fechaReal);
// The four ways of repeating a reminder written on `day`, as the new-reminder dialog
// offers them (0 once, 1 weekly, 2 monthly, 3 yearly).
QStringList Sentences(const QDate& day);
// The text as stored: a text that begins with a digit gets a blank in front.
QString StoredText(const QString& text);

// A reminder the user wrote for `day` (a base row, Index 0), made at `now`.
void Add(const QString& texto, const QDate& day, int tipo, const QDateTime& now);
// The reminder and every dated copy of it.
void Delete(qint64 baseKey);

}  // namespace Reminders
