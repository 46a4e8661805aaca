#pragma once
#include <QDate>
#include <QDateTime>

// Dates as the platform stores them in the data files: a Double counting the days since
// 30 December 1899, with the time of day as the fraction. Before that day the whole
// part counts back and the fraction still adds a time forward: -1.25 is 29 December
// 1899 at 06:00.
namespace Vb {

double ToOADate(const QDateTime& moment);
// Rounded to the millisecond.
QDateTime FromOADate(double value);

// The date of a year, month and day that may overflow, carried as a calendar does:
// month 13 is January of the next year, month 0 December of the previous one, day 0 the
// last day of the previous month, day 32 of January the 1st of February. Years 0 to 29
// are 2000 to 2029 and 30 to 99 are 1930 to 1999. VbError 5 outside years 100 to 9999.
QDate DateSerial(int year, int month, int day);

// 1 Sunday .. 7 Saturday.
int Weekday(const QDate& date);

// The seconds since midnight of the present time, in single precision, as the platform's
// Timer gives them.
float Timer();

}  // namespace Vb
