/*
 * Pins the Spanish month and weekday names and the fixed date texts built with them, then the date
 * arithmetic beside them. Expected texts are spelled out for known dates, so a change of
 * separator, padding or abbreviation shows up at once. The prefix test builds on DateText, which
 * is checked on its own against literal text.
 */
#include <gtest/gtest.h>

#include "core/CalendarNames.h"
#include "core/DateText.h"

using namespace MODULE1;

TEST(CalendarNames, MonthNames) {
  const char* names[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                         "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  for (int month = 1; month <= 12; ++month)
    EXPECT_EQ(CalendarNames::MonthName(month), QString(names[month - 1])) << month;
  // Months do not wrap as weekdays do: a number outside 1 to 12 gives an empty text.
  EXPECT_EQ(CalendarNames::MonthName(0), "");
  EXPECT_EQ(CalendarNames::MonthName(13), "");
}

TEST(CalendarNames, WeekdayNamesAreTheBackupFolders) {
  // Days count from Sunday as 1 and wrap by sevens both ways: 0 is 7, Saturday; -5 + 7 = 2,
  // Monday; 8 - 7 = 1, Sunday.
  const struct {
    int day;
    const char* name;
  } cases[] = {{1, "Domingo"}, {2, "Lunes"},  {3, "Martes"},   {4, "Miércoles"}, {5, "Jueves"},
               {6, "Viernes"}, {7, "Sábado"}, {0, "Sábado"},  {-1, "Viernes"},  {-5, "Lunes"},
               {8, "Domingo"}};
  for (const auto& c : cases) EXPECT_EQ(CalendarNames::WeekdayName(c.day), QString(c.name)) << c.day;
}

TEST(DateText, TextsOfOneMoment) {
  const QDateTime moment(QDate(2024, 3, 4), QTime(14, 7, 33));  // a Monday
  EXPECT_EQ(DateText(moment.date()), "04-Mar-2024");
  EXPECT_EQ(DateTextShort(moment.date()), "04-Mar-24");
  EXPECT_EQ(DayDateText(moment.date()), "Lu 04-Mar-2024");
  EXPECT_EQ(DayDateTimeText(moment), "Lu 04-Mar-24 14:07");
  EXPECT_EQ(DayTimeText(moment), "Lu 04/03 14:07");
  EXPECT_EQ(DayTimeTextLong(moment), "Lu 04/03/24 14:07.33");
  EXPECT_EQ(DateText(moment), "04-Mar-2024");
  EXPECT_EQ(DateTextShort(moment), "04-Mar-24");
  EXPECT_EQ(DayDateText(moment), "Lu 04-Mar-2024");
}

TEST(DateText, WeekdayPrefixes) {
  const char* prefixes[] = {"Do ", "Lu ", "Ma ", "Mi ", "Ju ", "Vi ", "Sa "};
  for (int i = 0; i < 7; ++i) {
    const QDate date = QDate(2024, 3, 3).addDays(i);  // Sunday 3 March onwards
    EXPECT_EQ(DayDateText(date), QString(prefixes[i]) + DateText(date));
    EXPECT_TRUE(DayTimeText(QDateTime(date, QTime(9, 0))).startsWith(prefixes[i]));
  }
}

TEST(DateText, LeadingZerosAnd24HourClock) {
  // Day, month, hour, minute and second are all below ten, so a lost leading zero shows. The
  // seconds follow a dot, not a colon.
  const QDateTime moment(QDate(2025, 1, 1), QTime(9, 5, 3));
  EXPECT_EQ(DateTextShort(moment.date()), "01-Ene-25");
  EXPECT_EQ(DayTimeTextLong(moment), "Mi 01/01/25 09:05.03");
  EXPECT_EQ(DayDateTimeText(QDateTime(QDate(2025, 12, 31), QTime(23, 59))), "Mi 31-Dic-25 23:59");
}

TEST(DateText, MakeDateCarriesOverflow) {
  // The arguments are day, month, year. Month 13 runs into January of the next year, and day 0 is
  // the last day of the month before, here 29 February of a leap year.
  EXPECT_EQ(MakeDate(1, 13, 2024), QDate(2025, 1, 1));
  EXPECT_EQ(MakeDate(0, 3, 2024), QDate(2024, 2, 29));
  EXPECT_EQ(MakeDate(32, 1, 2024), QDate(2024, 2, 1));
  EXPECT_EQ(MakeDate(1, 3, 2024), QDate(2024, 3, 1));
}

TEST(DateText, SameDayIgnoresTheTime) {
  const QDate day(2024, 3, 4);
  // Two minutes apart but across midnight, so the dates must decide and not the time between them.
  // The last case shares day and month and differs in the year alone.
  EXPECT_FALSE(SameDay(QDateTime(day, QTime(23, 59)), QDateTime(day.addDays(1), QTime(0, 1))));
  EXPECT_TRUE(SameDay(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59))));
  EXPECT_FALSE(SameDay(QDateTime(day, QTime(12, 0)), QDateTime(day.addYears(1), QTime(12, 0))));
}
