/*
 * Builds the date texts from two private pieces, a weekday prefix and a day-month-year text. The
 * forms with a weekday or a time put these together with patterns of Vb::Format, and the overloads
 * for a moment drop its time and pass the date on. Nothing is kept between calls but a constant
 * table, so the order of calls does not matter.
 */
#include "core/DateText.h"

#include <QStringList>

#include "core/CalendarNames.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

namespace {

QString weekdayPrefix(const QDate& date) {
  static const QStringList prefixes = {
      QStringLiteral("Do "), QStringLiteral("Lu "), QStringLiteral("Ma "), QStringLiteral("Mi "),
      QStringLiteral("Ju "), QStringLiteral("Vi "), QStringLiteral("Sa ")};
  // Weekday counts from 1 and the list from 0: a Sunday gives 1 and takes entry 0, "Do ". The list
  // must therefore start with Sunday.
  return prefixes[Vb::Weekday(date) - 1];
}

QString dayMonthYear(const QDate& date, const QString& yearPattern) {
  return Vb::Format(date, QStringLiteral("dd")) + QLatin1Char('-') +
         CalendarNames::MonthName(date.month()).left(3) + QLatin1Char('-') +
         Vb::Format(date, yearPattern);
}

}  // namespace

namespace MODULE1 {

// The arguments change places here: callers give day, month, year, and DateSerial takes year,
// month, day.
QDate MakeDate(int16_t day, int16_t month, int16_t year) { return Vb::DateSerial(year, month, day); }

QString DateText(const QDate& date) { return dayMonthYear(date, QStringLiteral("yyyy")); }

QString DateTextShort(const QDate& date) { return dayMonthYear(date, QStringLiteral("yy")); }

QString DayDateText(const QDate& date) { return weekdayPrefix(date) + DateText(date); }

QString DateText(const QDateTime& moment) { return DateText(moment.date()); }

QString DateTextShort(const QDateTime& moment) { return DateTextShort(moment.date()); }

QString DayDateText(const QDateTime& moment) { return DayDateText(moment.date()); }

QString DayDateTimeText(const QDateTime& moment) {
  return weekdayPrefix(moment.date()) + DateTextShort(moment.date()) +
         Vb::Format(moment, QStringLiteral(" hh:nn"));
}

QString DayTimeText(const QDateTime& moment) {
  return weekdayPrefix(moment.date()) + Vb::Format(moment, QStringLiteral("dd/mm hh:nn"));
}

QString DayTimeTextLong(const QDateTime& moment) {
  return weekdayPrefix(moment.date()) + Vb::Format(moment, QStringLiteral("dd/mm/yy hh:nn.ss"));
}

bool SameDay(const QDateTime& a, const QDateTime& b) { return a.date() == b.date(); }

}  // namespace MODULE1
