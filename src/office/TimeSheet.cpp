/*
 * Pairs clock events into shifts and turns them into hours and pay. Pair makes the rows, Hours
 * compares the "hh:mm" texts of an entry and an exit, TotalMinutes adds such texts up, and
 * HoursText and Pay take the resulting minutes. Because Hours works on texts without seconds, it
 * subtracts whole minutes.
 */
#include "office/TimeSheet.h"

#include <cmath>

#include "core/CalendarNames.h"
#include "core/DateText.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

namespace TimeSheet {

namespace {

const QString kTimeFormat = QStringLiteral("hh:mm");
const QString kNoHours = QStringLiteral("00:00");

QTime readTime(const QString& text) { return QTime::fromString(Vb::Trim(text), kTimeFormat); }

}  // namespace

QString Shift::Fecha() const {
  return CalendarNames::WeekdayName(Vb::Weekday(Entry.date())).left(2) + QLatin1Char(' ') +
         MODULE1::DateTextShort(Entry.date());
}

QString Shift::Entrada() const { return Entry.toString(kTimeFormat); }

QString Shift::Salida() const {
  if (ClosedByNextEntry) return Entrada();
  return Exit.isValid() ? Exit.toString(kTimeFormat) : QString();
}

QList<Shift> Pair(const QList<Personnel::Event>& events) {
  // Pairing goes by list order alone, so the events must come in time order. In 08:00, in 09:00,
  // out 12:00 gives two shifts: the first closed by the next entry, the second ending at 12:00.
  QList<Shift> shifts;
  bool open = false;
  for (const Personnel::Event& event : events) {
    if (event.In) {
      if (open) shifts.last().ClosedByNextEntry = true;
      shifts.append({event.Hora, event.Key, {}, 0, false});
      open = true;
    } else if (open) {
      shifts.last().Exit = event.Hora;
      shifts.last().ExitKey = event.Key;
      open = false;
    }
  }
  return shifts;
}

QString Hours(const QString& entrada, const QString& salida) {
  const QTime entry = readTime(entrada);
  const QTime exit = readTime(salida);
  // A shift over midnight counts nothing: 22:00 to 06:00 gives "00:00".
  if (!entry.isValid() || !exit.isValid() || exit == QTime(0, 0) || exit < entry) return kNoHours;
  return QTime(0, 0).addSecs(entry.secsTo(exit)).toString(kTimeFormat);
}

int TotalMinutes(const QStringList& hours) {
  int minutes = 0;
  for (const QString& text : hours) {
    const QTime time = readTime(text);
    if (time.isValid()) minutes += time.hour() * 60 + time.minute();
  }
  return minutes;
}

QString HoursText(int minutes) { return Vb::Format(minutes / 60.0, QStringLiteral("0.00")); }

// 100 minutes at 5 an hour make 8.333..., paid as 8.33.
double Pay(double payPerHour, int minutes) { return std::round(payPerHour * minutes / 60.0 * 100.0) / 100.0; }

}  // namespace TimeSheet
