#pragma once
#include <QDateTime>

// The present date and time. Tests fix it and move it.
namespace Clock {

QDateTime Now();
QDate Today();
// The local time of day, to the millisecond.
QTime TimeOfDay();
// Seconds since midnight, with fractions.
double Timer();

void Fix(const QDateTime& moment);
void Advance(qint64 milliseconds);
void Release();  // back to the system clock

}  // namespace Clock
