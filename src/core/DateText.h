#pragma once
#include <QDate>
#include <QDateTime>
#include <cstdint>

// The Spanish date texts every window shows, logs and stores: "04-Mar-2024",
// "Lu 04-Mar-24 14:07", "Lu 04/03/24 14:07.33". The weekday prefix is two letters and
// a blank; the month abbreviation is the first three letters of the calendar's name.
namespace MODULE1 {

// The date with overflow carried as a calendar does (month 13 is January next year).
QDate MakeDate(int16_t day, int16_t month, int16_t year);

// The time of a moment does not count in these three.
QString DateText(const QDate& date);  // dd-Mmm-yyyy
QString DateText(const QDateTime& moment);
QString DateTextShort(const QDate& date);  // dd-Mmm-yy
QString DateTextShort(const QDateTime& moment);
QString DayDateText(const QDate& date);  // weekday, dd-Mmm-yyyy
QString DayDateText(const QDateTime& moment);

QString DayDateTimeText(const QDateTime& moment);  // weekday, dd-Mmm-yy hh:nn
QString DayTimeText(const QDateTime& moment);      // weekday, dd/mm hh:nn
QString DayTimeTextLong(const QDateTime& moment);  // weekday, dd/mm/yy hh:nn.ss

// Same year, month and day; the times do not count.
bool SameDay(const QDateTime& a, const QDateTime& b);

}  // namespace MODULE1
