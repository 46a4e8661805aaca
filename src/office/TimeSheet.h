#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

#include "office/Personnel.h"

// An employee's clock events paired into shifts, as the administration view shows them:
// one row a clock-in, with the clock-out that follows it. A clock-in that another
// clock-in follows is closed at its own entry time (it counts no hours); a clock-out
// with no open entry is not shown.
namespace TimeSheet {

struct Shift {
  QDateTime Entry;        // the clock-in
  qint64 EntryKey = 0;    // its event row
  QDateTime Exit;         // the clock-out, invalid while none was recorded
  qint64 ExitKey = 0;     // its event row, 0 when none stands behind the exit shown
  bool ClosedByNextEntry = false;

  QString Fecha() const;    // "Lu 15-Abr-24": the weekday's first two letters and the short date
  QString Entrada() const;  // "hh:mm"
  QString Salida() const;   // "hh:mm", the entry's own time when closed by the next entry, else empty
};

QList<Shift> Pair(const QList<Personnel::Event>& events);

// The hours of one row, "hh:mm": the exit time minus the entry time; "00:00" when the
// exit is empty, "00:00", or earlier than the entry.
QString Hours(const QString& entrada, const QString& salida);
// Minutes from 00:00 to each "hh:mm", added up.
int TotalMinutes(const QStringList& hours);
// "8.50" for 510 minutes.
QString HoursText(int minutes);
// The pay for the minutes at `payPerHour`, rounded to the cent.
double Pay(double payPerHour, int minutes);

}  // namespace TimeSheet
