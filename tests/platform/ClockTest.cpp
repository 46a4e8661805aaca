#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/Clock.h"

namespace {

// The zone of the process for one test, back as it was after.
class ZoneOfTest {
 public:
  explicit ZoneOfTest(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), before_(qgetenv("TZ")) {
    qputenv("TZ", zone);
  }
  ~ZoneOfTest() {
    if (had_) qputenv("TZ", before_);
    else qunsetenv("TZ");
  }

 private:
  bool had_;
  QByteArray before_;
};

double secondsOfDayNow() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

}  // namespace

TEST(Clock, TimerIsTheLocalTimeOfDayWithItsMilliseconds) {
  ZoneOfTest zone("<-03>3");
  // A zone set now is read from the next whole second on.
  const qint64 second = QDateTime::currentMSecsSinceEpoch() / 1000;
  while (QDateTime::currentMSecsSinceEpoch() / 1000 == second) {
  }
  for (int sample = 0; sample < 50; ++sample) {
    const double before = secondsOfDayNow();
    const double timer = Clock::Timer();
    const double after = secondsOfDayNow();
    if (after < before) continue;  // midnight came in between
    EXPECT_LE(before, timer);
    EXPECT_LE(timer, after);
  }
}

TEST(Clock, FixedTimeIsTheTimerOfTests) {
  Clock::Fix(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59, 250)));
  EXPECT_DOUBLE_EQ(Clock::Timer(), 86399.25);
  Clock::Advance(500);
  EXPECT_DOUBLE_EQ(Clock::Timer(), 86399.75);
  Clock::Release();
}
