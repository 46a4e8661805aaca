#include "mainwindow/MonthCalendar.h"

#include <QCalendarWidget>
#include <QTextCharFormat>

namespace MonthCalendar {

namespace {

QTextCharFormat markFormat() {
  QTextCharFormat format;
  format.setFontWeight(QFont::Bold);
  format.setBackground(QColor(Qt::yellow));
  format.setForeground(QColor(Qt::blue));
  return format;
}

}  // namespace

void ShowMonth(QCalendarWidget& calendar, const QDate& day) {
  calendar.setDateTextFormat(QDate(), QTextCharFormat());  // no day marked
  calendar.setCurrentPage(day.year(), day.month());
}

QDate FirstDayShown(const QCalendarWidget& calendar) { return QDate(calendar.yearShown(), calendar.monthShown(), 1); }

QDate LastDayShown(const QCalendarWidget& calendar) { return FirstDayShown(calendar).addMonths(1).addDays(-1); }

void Mark(QCalendarWidget& calendar, const QDate& day) {
  if (day < FirstDayShown(calendar) || day > LastDayShown(calendar)) return;
  calendar.setDateTextFormat(day, markFormat());
}

bool IsMarked(const QCalendarWidget& calendar, const QDate& day) { return calendar.dateTextFormat().contains(day); }

void HighlightToday(QCalendarWidget& calendar, const QDate& today) { calendar.setSelectedDate(today); }

}  // namespace MonthCalendar
