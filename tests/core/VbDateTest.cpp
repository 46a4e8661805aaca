/*
 * Checks the conversions between Qt date-times and the count of days from 30 December 1899, the
 * building of a date from year, month and day numbers, and the numbering of weekdays. One table of
 * moments and values drives both directions of the conversion, so a row added there is tested each
 * way. The other tests hold their own cases.
 */
#include <gtest/gtest.h>

#include "core/VbDate.h"
#include "core/VbError.h"

namespace {

struct MomentCase {
  QDateTime moment;
  double value;
};

// Before day zero the whole part counts days back while the fraction still runs forward from
// midnight: -1.25 is one day back, the 29th, plus a quarter of a day, 06:00.
const MomentCase kMoments[] = {
    {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0},
    {QDateTime(QDate(1899, 12, 30), QTime(18, 0)), 0.75},
    {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2},
    {QDateTime(QDate(2024, 3, 4), QTime(12, 0)), 45355.5},
    {QDateTime(QDate(2024, 3, 4), QTime(6, 0)), 45355.25},
    {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    {QDateTime(QDate(1899, 12, 28), QTime(18, 0)), -2.75},
};

}  // namespace

TEST(VbDate, ToOADateCountsDaysFrom30December1899) {
  for (const auto& c : kMoments)
    EXPECT_DOUBLE_EQ(Vb::ToOADate(c.moment), c.value) << c.moment.toString().toStdString();
}

TEST(VbDate, FromOADateReadsTheSameConvention) {
  for (const auto& c : kMoments) EXPECT_EQ(Vb::FromOADate(c.value), c.moment) << c.value;
}

TEST(VbDate, FromOADateRoundsToTheMillisecond) {
  // The value is under a thousandth of a millisecond short of midnight, so rounding has to carry
  // into the next day.
  EXPECT_EQ(Vb::FromOADate(0.99999999999), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
  EXPECT_EQ(Vb::FromOADate(-1.99999999999), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
  const QDateTime stamp(QDate(2024, 3, 4), QTime(14, 7, 33));
  EXPECT_EQ(Vb::FromOADate(Vb::ToOADate(stamp)), stamp);
}

TEST(VbDate, DateSerialCarriesOverflow) {
  // Month 0 is December of the year before, so month -13 of 2024 reaches November 2022. Years 24
  // and 99 become 2024 and 1999, while 100 stands as written.
  const struct {
    int year, month, day;
    QDate expected;
  } cases[] = {
      {2024, 3, 4, QDate(2024, 3, 4)},    {2024, 13, 1, QDate(2025, 1, 1)},
      {2024, 3, 0, QDate(2024, 2, 29)},   {2024, 1, 32, QDate(2024, 2, 1)},
      {2024, 0, 1, QDate(2023, 12, 1)},   {2024, -1, 15, QDate(2023, 11, 15)},
      {2024, -13, 1, QDate(2022, 11, 1)}, {2023, 2, 29, QDate(2023, 3, 1)},
      {2024, 1, -1, QDate(2023, 12, 30)}, {2024, 25, 1, QDate(2026, 1, 1)},
      {24, 5, 1, QDate(2024, 5, 1)},      {99, 1, 1, QDate(1999, 1, 1)},
      {0, 1, 1, QDate(2000, 1, 1)},       {100, 1, 1, QDate(100, 1, 1)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vb::DateSerial(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
}

TEST(VbDate, DateSerialOutsideTheCalendarIsAnInvalidCall) {
  const struct {
    int year, month, day;
  } cases[] = {{10000, 1, 1}, {9999, 13, 1}, {100, 1, 0}, {-5, 1, 1}};
  for (const auto& c : cases) {
    try {
      Vb::DateSerial(c.year, c.month, c.day);
      ADD_FAILURE() << c.year << "-" << c.month << "-" << c.day;
    } catch (const VbError& e) {
      EXPECT_EQ(e.number(), 5);
    }
  }
}

TEST(VbDate, WeekdayCountsFromSunday) {
  EXPECT_EQ(Vb::Weekday(QDate(2024, 3, 3)), 1);
  EXPECT_EQ(Vb::Weekday(QDate(2024, 3, 4)), 2);
  EXPECT_EQ(Vb::Weekday(QDate(2024, 3, 6)), 4);
  EXPECT_EQ(Vb::Weekday(QDate(2024, 3, 9)), 7);
}
