/*
 * Converts between calendar moments and day-count Doubles, and builds dates from parts that may
 * overflow; the conversions share one epoch and day length.
 */
#include "core/VbDate.h"

#include <cmath>

#include "core/VbError.h"
#include "platform/Clock.h"

namespace {

constexpr qint64 kMillisecondsPerDay = 24 * 60 * 60 * 1000;
constexpr int kInvalidCall = 5;

QDate epoch() { return QDate(1899, 12, 30); }

// Division rounding down, so that month -1 falls in the year before.
int floorDiv(int a, int b) { return (a >= 0 ? a : a - b + 1) / b; }

}  // namespace

namespace Vb {

double ToOADate(const QDateTime& moment) {
  const auto days = static_cast<double>(epoch().daysTo(moment.date()));
  const double time = moment.time().msecsSinceStartOfDay() / double(kMillisecondsPerDay);
  // The fraction grows away from zero on both sides: day -2 at 18:00 gives -2 - 0.75 = -2.75.
  return days >= 0 ? days + time : days - time;
}

QDateTime FromOADate(double value) {
  const double days = std::trunc(value);
  qint64 milliseconds = std::llround(std::fabs(value - days) * kMillisecondsPerDay);
  auto date = epoch().addDays(static_cast<qint64>(days));
  if (milliseconds == kMillisecondsPerDay) {  // rounded up to the next midnight
    date = date.addDays(1);
    milliseconds = 0;
  }
  return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds)));
}

QDate DateSerial(int year, int month, int day) {
  if (year >= 0 && year <= 29)
    year += 2000;
  else if (year >= 30 && year <= 99)
    year += 1900;
  // Months are counted from zero: year 2024, month 0 gives 24287, which splits into year 2023 and
  // index 11, December.
  const int months = year * 12 + month - 1;
  const int carriedYear = floorDiv(months, 12);
  const QDate date = QDate(carriedYear, months - carriedYear * 12 + 1, 1).addDays(day - 1);
  // Checked after the carry, so year 10000 with month 0 passes as December 9999.
  if (!date.isValid() || date.year() < 100 || date.year() > 9999) throw VbError(kInvalidCall);
  return date;
}

// Qt numbers Monday 1 to Sunday 7, so Sunday wraps to 7 % 7 + 1 = 1.
int Weekday(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

float Timer() { return static_cast<float>(Clock::Timer()); }

}  // namespace Vb
