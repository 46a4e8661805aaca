#include "office/Reminders.h"

#include <QSqlRecord>
#include <optional>

#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/Guard.h"
#include "core/VbDate.h"

namespace Reminders {

const QStringList kSchema = {QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Main (Texto TEXT, Fecha TEXT, Tipo INTEGER, \"Index\" INTEGER, "
    "Temporal INTEGER, FechaReal TEXT)")};

QString DatabasePath() { return MODULE1::DataFile2(3); }

QString DayValue(const QDate& day) { return day.toString(Qt::ISODate); }

namespace {

constexpr int kWeeksShown = 15;  // fifteen weeks cover the three months shown

QList<QDate> weekly(const QDate& base, const ShownMonths& shown) {
  QDate start = shown[0];
  while (Vb::Weekday(start) != Vb::Weekday(base)) start = start.addDays(1);
  QList<QDate> days;
  for (int week = 0; week < kWeeksShown; ++week) days.append(start.addDays(7 * week));
  return days;
}

QList<QDate> monthly(const QDate& base, const ShownMonths& shown) {
  QList<QDate> days;
  for (const QDate& first : shown) days.append(Vb::DateSerial(first.year(), first.month(), base.day()));
  return days;
}

QList<QDate> yearly(const QDate& base, const ShownMonths& shown) {
  QList<QDate> days;
  std::optional<int> lastYear;
  for (const QDate& first : shown) {
    if (lastYear == first.year()) continue;
    days.append(Vb::DateSerial(first.year(), base.month(), base.day()));
    lastYear = first.year();
  }
  return days;
}

void writeCopies(Database& book, const QSqlRecord& row, int index, const ShownMonths& shown) {
  const QDate base = QDate::fromString(row.value(QStringLiteral("Fecha")).toString().left(10), Qt::ISODate);
  if (!base.isValid()) return;
  const int tipo = row.value(QStringLiteral("Tipo")).toInt();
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
    default: break;
  }
  days.removeAll(base);  // the base row already stands there
  return days;
}

void Rebuild(const ShownMonths& shown) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("BEGIN IMMEDIATE"));
  try {
    book.Exec(QStringLiteral("DELETE FROM Main WHERE Temporal <> 0"));
    book.Exec(QStringLiteral("DELETE FROM Main WHERE Tipo = 0 AND date(Fecha) < ?"), {DayValue(shown[0])});
    const QList<QSqlRecord> bases =
        book.Select(QStringLiteral("SELECT rowid, Texto, Fecha, Tipo FROM Main WHERE Temporal = 0 ORDER BY rowid"));
    int index = 1;
    for (const QSqlRecord& row : bases) {
      ++index;
      book.Exec(QStringLiteral("UPDATE Main SET \"Index\" = ? WHERE rowid = ?"), {index, row.value(0)});
      writeCopies(book, row, index, shown);
    }
    book.Exec(QStringLiteral("COMMIT"));
  } catch (const VbError&) {
    ResumeNext([&] { book.Exec(QStringLiteral("ROLLBACK")); });
    throw;
  }
}

QList<QDate> DaysWithReminders(const QDate& first, const QDate& last) {
  Database book(DatabasePath(), kSchema);
  QList<QDate> days;
  for (const QSqlRecord& row : book.Select(QStringLiteral("SELECT DISTINCT date(Fecha) FROM Main "
                                                          "WHERE date(Fecha) BETWEEN ? AND ? ORDER BY 1"),
                                           {DayValue(first), DayValue(last)}))
    days.append(QDate::fromString(row.value(0).toString(), Qt::ISODate));
  return days;
}

}  // namespace Reminders
