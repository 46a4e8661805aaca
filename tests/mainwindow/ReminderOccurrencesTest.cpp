/*
 * Checks which dates Reminders::Occurrences returns for a base date, a kind of repetition and
 * three consecutive months. Each case names the middle month, around() builds the three months
 * from it, and the result must match the expected list in order. The base date itself is not among
 * the results.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "office/Reminders.h"
#include "support/TestEnvironment.h"

namespace {

struct OccurrenceCase {
  const char* name;
  QDate base;
  int tipo;
  QDate shownMonth;  // the middle month of the three shown
  QList<QDate> expected;
};

// Starts from day 1 so that addMonths never has to shorten a date: any day in May 2026 gives 1
// April, 1 May and 1 June.
Reminders::ShownMonths around(const QDate& month) {
  const QDate first(month.year(), month.month(), 1);
  return {first.addMonths(-1), first, first.addMonths(1)};
}

// Lists 15 weekly dates from the given one, skipping left. From 6 April 2026 they run to 13 July,
// past the shown months; leaving out 11 May, week 5, gives 14. A null QDate equals none of them,
// so all 15 stay.
QList<QDate> mondaysBut(const QDate& from, const QDate& left) {
  QList<QDate> days;
  for (int week = 0; week < 15; ++week)
    if (from.addDays(7 * week) != left) days.append(from.addDays(7 * week));
  return days;
}

class ReminderOccurrences : public ::testing::TestWithParam<OccurrenceCase> {};

TEST_P(ReminderOccurrences, StandOnTheDaysOfTheMonthsShown) {
  const OccurrenceCase& c = GetParam();
  EXPECT_EQ(Reminders::Occurrences(c.base, c.tipo, around(c.shownMonth)), c.expected);
}

// A day the month lacks runs over into the next: 31 April becomes 1 May, 31 June becomes 1 July,
// and 29 February 2025 becomes 1 March. Yearly dates follow the years the three months touch, not
// the months: around January 2026 these are 2025 and 2026, so 10 March appears twice. Around
// December 2026 they are 2026 and 2027, and the base, 5 June 2026, drops out.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReminderOccurrences,
    ::testing::Values(
        OccurrenceCase{"OnceHasNoCopies", QDate(2026, 5, 20), Reminders::Once, QDate(2026, 5, 1), {}},
        // The first Monday on or after 1 April is the 6th; the base Monday is left out.
        OccurrenceCase{"WeeklyOnFifteenWeeksButItsOwnDay", QDate(2026, 5, 11), Reminders::Weekly, QDate(2026, 5, 1),
                       mondaysBut(QDate(2026, 4, 6), QDate(2026, 5, 11))},
        OccurrenceCase{"WeeklyFromAnEarlierYear", QDate(2020, 1, 6), Reminders::Weekly, QDate(2026, 5, 1),
                       mondaysBut(QDate(2026, 4, 6), QDate())},
        OccurrenceCase{"MonthlyInsideTheMonthsLeavesItsOwnDayOut", QDate(2026, 5, 15), Reminders::Monthly,
                       QDate(2026, 5, 1), {QDate(2026, 4, 15), QDate(2026, 6, 15)}},
        OccurrenceCase{"MonthlyOnThe31stCarriesPastShortMonths", QDate(2026, 1, 31), Reminders::Monthly,
                       QDate(2026, 5, 1), {QDate(2026, 5, 1), QDate(2026, 5, 31), QDate(2026, 7, 1)}},
        OccurrenceCase{"MonthlyOnThe30thInFebruaryOfALeapYear", QDate(2023, 1, 30), Reminders::Monthly,
                       QDate(2024, 2, 1), {QDate(2024, 1, 30), QDate(2024, 3, 1), QDate(2024, 3, 30)}},
        OccurrenceCase{"YearlyOnceInMostMonths", QDate(2020, 5, 25), Reminders::Yearly, QDate(2026, 5, 1),
                       {QDate(2026, 5, 25)}},
        OccurrenceCase{"YearlyOn29FebruaryInACommonYear", QDate(2024, 2, 29), Reminders::Yearly, QDate(2025, 3, 1),
                       {QDate(2025, 3, 1)}},
        OccurrenceCase{"YearlyTwiceInJanuary", QDate(2020, 3, 10), Reminders::Yearly, QDate(2026, 1, 1),
                       {QDate(2025, 3, 10), QDate(2026, 3, 10)}},
        OccurrenceCase{"YearlyInDecemberLeavesItsOwnDayOut", QDate(2026, 6, 5), Reminders::Yearly, QDate(2026, 12, 1),
                       {QDate(2027, 6, 5)}}),
    [](const ::testing::TestParamInfo<OccurrenceCase>& info) { return std::string(info.param.name); });

}  // namespace
