/*
 * Works out alarm times and hand positions from plain values, and moves the alarm settings to and
 * from the stored texts. Load and Save build the same numbered keys, so a change to a key or to
 * the Si/No words must be made in both.
 */
#include "office/Alarms.h"

#include <cmath>

#include "core/Settings.h"
#include "core/VbFormat.h"

namespace Alarms {

namespace {

constexpr double kSecondStep = 0.104719755116966;  // 6 degrees
constexpr double kHourStep = 0.52359877558483;     // 30 degrees
constexpr double kQuarter = 1.57079632675449;      // from the right to 12
constexpr double kSecondLength = 600, kMinuteLength = 580, kHourLength = 350;
const QString kTimeFormat = QStringLiteral("HH:mm");

QPointF end(double angle, double length) { return {length * std::cos(angle), length * std::sin(angle)}; }

QString key(const char* word, int n) { return QLatin1String(word) + QString::number(n); }

QString yesNo(bool value) { return value ? QStringLiteral("Si") : QStringLiteral("No"); }

// Tries three formats in turn and keeps only hour and minute: 7:05:30 fails the first, fits the
// second and becomes 07:05.
QTime readTime(const QString& stored) {
  for (const QString& format : {kTimeFormat, QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
    const QTime time = QTime::fromString(Vb::Trim(stored), format);
    if (time.isValid()) return QTime(time.hour(), time.minute());
  }
  return QTime(0, 0);
}

}  // namespace

// An 08:30 alarm is due at 08:30:00 and still at 23:59, but not at 00:00, when the comparison
// starts afresh.
bool Due(bool on, bool armed, const QTime& alarm, const QTime& now) {
  return on && armed && QTime(alarm.hour(), alarm.minute()) <= QTime(now.hour(), now.minute());
}

double SecondAngle(int seconds) { return seconds * kSecondStep - kQuarter; }

Hands HandsAt(const QTime& time) {
  const double minuteAngle = SecondAngle(time.minute());
  const int hours = time.hour() > 12 ? time.hour() - 12 : time.hour();
  // Adding kQuarter back gives the minute hand's turn from 12, and a twelfth of that moves the
  // hour hand on. At 15:30 hours is 3, so the hand stands 90 + 180 / 12 = 105 degrees past 12.
  const double hourAngle = hours * kHourStep + (kQuarter + minuteAngle) / 12 - kQuarter;
  return {end(SecondAngle(time.second()), kSecondLength), end(minuteAngle, kMinuteLength),
          end(hourAngle, kHourLength)};
}

Settings Load() {
  Settings alarms;
  for (int n = 0; n < kAlarms; ++n) {
    alarms.time[n] = readTime(MODULE1::GetSett(key("Timer", n), QStringLiteral("00:00")));
    alarms.on[n] = MODULE1::GetSett(key("TimerChk", n), QStringLiteral("No")) == QLatin1String("Si");
    alarms.text[n] = MODULE1::GetSett(key("TimerText", n), QString());
  }
  alarms.chime = MODULE1::GetSett(QStringLiteral("TimerChime"), QStringLiteral("No")) == QLatin1String("Si");
  return alarms;
}

void Save(const Settings& alarms) {
  for (int n = 0; n < kAlarms; ++n) {
    MODULE1::SaveSett(key("Timer", n), alarms.time[n].toString(kTimeFormat));
    MODULE1::SaveSett(key("TimerChk", n), yesNo(alarms.on[n]));
    MODULE1::SaveSett(key("TimerText", n), alarms.text[n]);
  }
  MODULE1::SaveSett(QStringLiteral("TimerChime"), yesNo(alarms.chime));
}

}  // namespace Alarms
