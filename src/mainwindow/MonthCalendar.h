#pragma once
#include <QDate>

class QCalendarWidget;

// What the desk asks of a month calendar: the month it shows, its first and last day,
// the days it marks (those with reminders) and the day it highlights as today.
namespace MonthCalendar {

// Fits the whole month (the navigation, the seven weekdays and six weeks) in the
// calendar's small design size: a small font, weekdays by their initial.
void FitDesignSize(QCalendarWidget& calendar);
// Shows the month of `day`, with no day marked.
void ShowMonth(QCalendarWidget& calendar, const QDate& day);
QDate FirstDayShown(const QCalendarWidget& calendar);
QDate LastDayShown(const QCalendarWidget& calendar);
// Marks the day when it lies in the month shown; any other day leaves the calendar as it is.
void Mark(QCalendarWidget& calendar, const QDate& day);
bool IsMarked(const QCalendarWidget& calendar, const QDate& day);
void HighlightToday(QCalendarWidget& calendar, const QDate& today);

}  // namespace MonthCalendar
