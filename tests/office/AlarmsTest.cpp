#include <gtest/gtest.h>

#include <cmath>

#include "core/Settings.h"
#include "office/Alarms.h"
#include "support/TestEnvironment.h"

namespace {

struct DueCase {
  bool on, armed;
  QTime alarm, now;
  bool due;
};

class AlarmDue : public ::testing::TestWithParam<DueCase> {};

TEST_P(AlarmDue, FromItsMinuteUntilMidnightWhileOnAndArmed) {
  const DueCase& c = GetParam();
  EXPECT_EQ(Alarms::Due(c.on, c.armed, c.alarm, c.now), c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmDue,
    ::testing::Values(DueCase{true, true, QTime(8, 0), QTime(7, 59, 59), false},
                      DueCase{true, true, QTime(8, 0), QTime(8, 0, 3), true},
                      DueCase{true, true, QTime(8, 0, 45), QTime(8, 0, 3), true},  // seconds do not count
                      DueCase{true, true, QTime(8, 0), QTime(23, 59, 59), true},
                      DueCase{true, true, QTime(23, 59), QTime(0, 0, 2), false},   // midnight has passed
                      DueCase{false, true, QTime(8, 0), QTime(9, 0), false},
                      DueCase{true, false, QTime(8, 0), QTime(9, 0), false}));

TEST(ClockHands, AtSevenMinutesAndAHalfPastThree) {
  const Alarms::Hands hands = Alarms::HandsAt(QTime(15, 7, 30));
  EXPECT_NEAR(Alarms::SecondAngle(30), M_PI / 2, 1e-9) << "the second hand points down, to the half minute";
  EXPECT_NEAR(hands.second.x(), 0, 1e-6);
  EXPECT_NEAR(hands.second.y(), 600, 1e-6);
  // The minute hand at 7 minutes: 42 degrees clockwise from 12.
  EXPECT_NEAR(std::atan2(hands.minute.y(), hands.minute.x()), (42 - 90) * M_PI / 180, 1e-9);
  EXPECT_NEAR(std::hypot(hands.minute.x(), hands.minute.y()), 580, 1e-6);
  // The hour hand a little past 3: 90 degrees and half a degree a minute.
  EXPECT_NEAR(std::atan2(hands.hour.y(), hands.hour.x()), 3.5 * M_PI / 180, 1e-9);
  EXPECT_NEAR(std::hypot(hands.hour.x(), hands.hour.y()), 350, 1e-6);
}

class AlarmSettings : public VendalTest {};

TEST_F(AlarmSettings, ANewStationHasItsAlarmsOffAtMidnight) {
  const Alarms::Settings alarms = Alarms::Load();
  for (int n = 0; n < Alarms::kAlarms; ++n) {
    EXPECT_EQ(alarms.time[n], QTime(0, 0));
    EXPECT_FALSE(alarms.on[n]);
    EXPECT_TRUE(alarms.text[n].isEmpty());
  }
  EXPECT_FALSE(alarms.chime);
}

TEST_F(AlarmSettings, WhatIsSavedReadsBack) {
  Alarms::Settings alarms;
  alarms.time[1] = QTime(8, 0);
  alarms.on[1] = true;
  alarms.text[1] = QStringLiteral("Abrir la persiana");
  alarms.chime = true;
  Alarms::Save(alarms);
  EXPECT_EQ(MODULE1::GetSett("TimerChk1", "No"), "Si");
  EXPECT_EQ(MODULE1::GetSett("TimerChk0", ""), "No");
  EXPECT_EQ(MODULE1::GetSett("TimerChime", ""), "Si");
  const Alarms::Settings back = Alarms::Load();
  EXPECT_EQ(back.time[1], QTime(8, 0));
  EXPECT_TRUE(back.on[1]);
  EXPECT_EQ(back.text[1], "Abrir la persiana");
  EXPECT_TRUE(back.chime);
}

TEST_F(AlarmSettings, AStoredTimeThatIsNoTimeReadsAsMidnight) {
  MODULE1::SaveSett("Timer2", "las ocho");
  MODULE1::SaveSett("Timer0", "7:45:00");
  EXPECT_EQ(Alarms::Load().time[2], QTime(0, 0));
  EXPECT_EQ(Alarms::Load().time[0], QTime(7, 45));
}

}  // namespace
