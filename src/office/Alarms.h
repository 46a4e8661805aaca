#pragma once
#include <QPointF>
#include <QString>
#include <QTime>
#include <array>

// The rules of the clock window that need no window: when an alarm falls due, where the
// dial's hands point, and the alarm settings the clock window and the exit keep.
namespace Alarms {

constexpr int kAlarms = 3;  // 0 repeating, 1 and 2 daily

// An alarm falls due when it is on, still armed and its minute has come: from its time
// until midnight. Seconds of the present time do not count.
bool Due(bool on, bool armed, const QTime& alarm, const QTime& now);

// The free ends of the three hands on a dial whose centre is (0, 0), y pointing down:
// the second and minute hands from their angles, the hour hand half a degree a minute on.
struct Hands {
  QPointF second;  // length 600
  QPointF minute;  // length 580
  QPointF hour;    // length 350
};
Hands HandsAt(const QTime& time);
// Radians clockwise from the right: -pi/2 points to 12.
double SecondAngle(int seconds);

// The alarms as the settings keep them (Timer<n>, TimerChk<n>, TimerText<n>, TimerChime).
struct Settings {
  std::array<QTime, kAlarms> time{QTime(0, 0), QTime(0, 0), QTime(0, 0)};
  std::array<bool, kAlarms> on{};
  std::array<QString, kAlarms> text;
  bool chime = false;
};
// A stored time that does not read as one gives 00:00.
Settings Load();
void Save(const Settings& alarms);

}  // namespace Alarms
