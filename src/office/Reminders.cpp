/*
 * Keeps reminders in the SQLite table Main, where a base row (Temporal 0) is a reminder as Add
 * wrote it and the other rows are its dated copies for the months on show. Rebuild drops the
 * copies, numbers the bases and writes new copies through Occurrences, so OnDay and
 * DaysWithReminders know recurring days only as far as the last Rebuild went. The Index shared by
 * a base and its copies ties them together, and Delete uses it to remove both. A recurring
 * reminder just added shows only its own day until the next Rebuild.
 */
#include "office/Reminders.h"

#include <QSqlRecord>
#include <optional>

#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/Guard.h"
#include "core/CalendarNames.h"
#include "core/DateText.h"
#include "core/VbDate.h"

namespace Reminders {

// Index is an SQL keyword, so the column name has to be quoted in every statement.
const QStringList kSchema = {QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Main (Texto TEXT, Fecha TEXT, Tipo INTEGER, \"Index\" INTEGER, "
    "Temporal INTEGER, FechaReal TEXT)")};

QString DatabasePath() { return MODULE1::DataFile2(3); }

// The same yyyy-MM-dd form that SQLite's date() returns, so the queries can compare the two as
// text.
QString DayValue(const QDate& day) { return day.toString(Qt::ISODate); }

namespace {

constexpr int kWeeksShown = 15;  // fifteen weeks cover the three months shown

// Goes forward at most six days to the base's weekday, then on by whole weeks: from a first day on
// a Friday, a Wednesday base starts five days later. Fifteen weeks are 105 days, so the last dates
// can fall after the third month.
QList<QDate> weekly(const QDate& base, const ShownMonths& shown) {
  QDate start = shown[0];
  while (Vb::Weekday(start) != Vb::Weekday(base)) start = start.addDays(1);
  QList<QDate> days;
  for (int week = 0; week < kWeeksShown; ++week) days.append(start.addDays(7 * week));
  return days;
}

QList<QDate> monthly(const QDate& base, const ShownMonths& shown) {
  QList<QDate> days;
  // The base's day number is passed on as it is, even 31 for a month of 30 days; the resulting
  // date is Vb::DateSerial's.
  for (const QDate& first : shown) days.append(Vb::DateSerial(first.year(), first.month(), base.day()));
  return days;
}

QList<QDate> yearly(const QDate& base, const ShownMonths& shown) {
  QList<QDate> days;
  std::optional<int> lastYear;
  for (const QDate& first : shown) {
    // One date a year is enough: November, December and January give two dates, January to March
    // only one. The test against the last year alone needs the shown months in time order. The
    // empty optional equals no year, so the first month always counts.
    if (lastYear == first.year()) continue;
    days.append(Vb::DateSerial(first.year(), base.month(), base.day()));
    lastYear = first.year();
  }
  return days;
}

void writeCopies(Database& book, const QSqlRecord& row, int index, const ShownMonths& shown) {
  // Only the date part is read, so a Fecha with a time after it works too. A base without a
  // readable date stays in the table but gets no copies.
  const QDate base = QDate::fromString(row.value(QStringLiteral("Fecha")).toString().left(10), Qt::ISODate);
  if (!base.isValid()) return;
  const int tipo = row.value(QStringLiteral("Tipo")).toInt();
  // A copy's FechaReal is the base's day without a time, while a base holds the moment it was
  // created; OnDay tells the two apart by length.
  for (const QDate& day : Occurrences(base, tipo, shown))
    book.Exec(QStringLiteral("INSERT INTO Main (Texto, Fecha, Tipo, \"Index\", Temporal, FechaReal) "
                             "VALUES (?, ?, ?, ?, 1, ?)"),
              {row.value(QStringLiteral("Texto")), DayValue(day), tipo, index, DayValue(base)});
}

}  // namespace

QList<QDate> Occurrences(const QDate& base, int tipo, const ShownMonths& shown) {
  QList<QDate> days;
  switch (tipo) {
    case Weekly: days = weekly(base, shown); break;
    case Monthly: days = monthly(base, shown); break;
    case Yearly: days = yearly(base, shown); break;
    // A one-time reminder has no further dates; its base row is enough.
    default: break;
  }
  days.removeAll(base);  // the base row already stands there
  return days;
}

void Rebuild(const ShownMonths& shown) {
  Database book(DatabasePath(), kSchema);
  // IMMEDIATE takes the write lock at once, so no other connection can change the bases between
  // reading them and writing their copies. Readers see the old copies or the new ones, not a
  // half-filled table.
  book.Exec(QStringLiteral("BEGIN IMMEDIATE"));
  try {
    book.Exec(QStringLiteral("DELETE FROM Main WHERE Temporal <> 0"));
    // One-time reminders from before the first month shown are deleted for good here, since they
    // are base rows that nothing writes again.
    book.Exec(QStringLiteral("DELETE FROM Main WHERE Tipo = 0 AND date(Fecha) < ?"), {DayValue(shown[0])});
    const QList<QSqlRecord> bases =
        book.Select(QStringLiteral("SELECT rowid, Texto, Fecha, Tipo FROM Main WHERE Temporal = 0 ORDER BY rowid"));
    int index = 1;
    for (const QSqlRecord& row : bases) {
      // Raised before use, so the first base gets 2. Add writes 0, which therefore never matches a
      // copy.
      ++index;
      book.Exec(QStringLiteral("UPDATE Main SET \"Index\" = ? WHERE rowid = ?"), {index, row.value(0)});
      writeCopies(book, row, index, shown);
    }
    book.Exec(QStringLiteral("COMMIT"));
  } catch (const VbError&) {
    // The rollback runs inside ResumeNext so that the rethrow below passes on the error that
    // stopped the work.
    ResumeNext([&] { book.Exec(QStringLiteral("ROLLBACK")); });
    throw;
  }
}

QList<DayRow> OnDay(const QDate& day) {
  Database book(DatabasePath(), kSchema);
  // An occurrence names its reminder by the Index the last fill gave both.
  const QList<QSqlRecord> rows = book.Select(
      QStringLiteral("SELECT r.Texto, r.\"Index\", r.Tipo, r.FechaReal, "
                     "CASE WHEN r.Temporal = 0 THEN r.rowid ELSE (SELECT b.rowid FROM Main b WHERE b.Temporal = 0 "
                     "AND b.\"Index\" = r.\"Index\" LIMIT 1) END "
                     "FROM Main r WHERE date(r.Fecha) = ? ORDER BY r.FechaReal"),
      {DayValue(day)});
  QList<DayRow> listed;
  for (const QSqlRecord& row : rows) {
    const QString made = row.value(3).toString();
    // "2024-03-05T10:20:00" has 19 characters and is read with its time; a plain date has 10 and
    // becomes midnight.
    const QDateTime fechaReal = made.size() > 10 ? QDateTime::fromString(made, Qt::ISODate)
                                                 : QDateTime(QDate::fromString(made, Qt::ISODate), QTime(0, 0));
    // The last value is the rowid of the base even when the row is a copy, so it can go straight
    // to Delete.
    listed.append({row.value(0).toString(), row.value(1).toInt(), Description(row.value(2).toInt(), fechaReal),
                   row.value(4).toLongLong()});
  }
  return listed;
}

QString Description(int tipo, const QDateTime& fechaReal) {
  static const QStringList kinds = {QStringLiteral("Sólo en esta fecha"), QStringLiteral("Semanalmante"),
                                    QStringLiteral("Mensualmente"), QStringLiteral("Anualmente")};
  // value() gives an empty text for a tipo outside the list, where an index would be out of range.
  return QStringLiteral("Recordar:  ") + kinds.value(tipo) + QStringLiteral(".|Creado:  ") +
         MODULE1::DayDateText(fechaReal);
}

QStringList Sentences(const QDate& day) {
  const QString number = QString::number(day.day());
  const QString month = CalendarNames::MonthName(day.month());
  const QString year = QString::number(day.year());
  // The sentences stand in the same order as the kinds in Description, so a tipo is also the index
  // of its sentence.
  return {QStringLiteral("El ") + number + QStringLiteral(" de ") + month + QStringLiteral(" de ") + year +
              QStringLiteral(" por única vez."),
          QStringLiteral("Los ") + CalendarNames::WeekdayName(Vb::Weekday(day)) + QStringLiteral(" de cada semana."),
          QStringLiteral("El ") + number + QStringLiteral(" de cada mes."),
          QStringLiteral("El ") + number + QStringLiteral(" de ") + month + QStringLiteral(" de cada año.")};
}

QString StoredText(const QString& text) {
  // "5 cajas" is stored as " 5 cajas". The empty test comes first because front() needs at least
  // one character.
  return !text.isEmpty() && text.front().isDigit() ? QLatin1Char(' ') + text : text;
}

void Add(const QString& texto, const QDate& day, int tipo, const QDateTime& now) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("INSERT INTO Main (Texto, Fecha, Tipo, \"Index\", Temporal, FechaReal) "
                           "VALUES (?, ?, ?, 0, 0, ?)"),
            {StoredText(texto), DayValue(day), tipo, now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))});
}

void Delete(qint64 baseKey) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("BEGIN IMMEDIATE"));
  try {
    // The copies go first, because their Index is looked up in the base row that the next
    // statement deletes. If the key is not a base row, the lookup is null and nothing is deleted.
    book.Exec(QStringLiteral("DELETE FROM Main WHERE Temporal <> 0 AND \"Index\" = "
                             "(SELECT \"Index\" FROM Main WHERE rowid = ? AND Temporal = 0)"),
              {baseKey});
    book.Exec(QStringLiteral("DELETE FROM Main WHERE rowid = ? AND Temporal = 0"), {baseKey});
    book.Exec(QStringLiteral("COMMIT"));
  } catch (const VbError&) {
    ResumeNext([&] { book.Exec(QStringLiteral("ROLLBACK")); });
    throw;
  }
}

QList<QDate> DaysWithReminders(const QDate& first, const QDate& last) {
  Database book(DatabasePath(), kSchema);
  QList<QDate> days;
  // Both end days are included. A day with several reminders comes once, whether they are bases or
  // copies.
  for (const QSqlRecord& row : book.Select(QStringLiteral("SELECT DISTINCT date(Fecha) FROM Main "
                                                          "WHERE date(Fecha) BETWEEN ? AND ? ORDER BY 1"),
                                           {DayValue(first), DayValue(last)}))
    days.append(QDate::fromString(row.value(0).toString(), Qt::ISODate));
  return days;
}

}  // namespace Reminders
