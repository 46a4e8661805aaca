#include "mainwindow/MonthCalendar.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

#include "platform/Fonts.h"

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

void FitDesignSize(QCalendarWidget& calendar) {
  constexpr double kPoints = 6.75;  // 9 pixels: a day number fits a seventh of the width
  calendar.setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), kPoints, true));
  calendar.setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  for (auto* button : calendar.findChildren<QToolButton*>()) button->setIconSize(QSize(10, 10));
  // The month's name takes the place of its menu's arrow, and the room the year and the
  // arrows leave: "septiembre" reads whole.
  if (auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")))
    month->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
  if (auto* year = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")))
    year->setMaximumWidth(year->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 6);
  for (const char* arrow : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"})
    if (auto* button = calendar.findChild<QToolButton*>(QLatin1String(arrow))) button->setFixedWidth(14);
  // The days' rows share the height left by the navigation, however small.
  if (auto* days = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
    days->verticalHeader()->setMinimumSectionSize(1);
    days->horizontalHeader()->setMinimumSectionSize(1);
  }
}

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
