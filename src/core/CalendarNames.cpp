/*
 * Looks names up in fixed lists built once, on first call, by one-based number.
 */
#include "core/CalendarNames.h"

#include <QStringList>

namespace CalendarNames {

QString MonthName(int month) {
  static const QStringList names = {
      QStringLiteral("Enero"),      QStringLiteral("Febrero"), QStringLiteral("Marzo"),
      QStringLiteral("Abril"),      QStringLiteral("Mayo"),    QStringLiteral("Junio"),
      QStringLiteral("Julio"),      QStringLiteral("Agosto"),  QStringLiteral("Septiembre"),
      QStringLiteral("Octubre"),    QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
  // Unlike operator[], value() accepts an index outside the list.
  return names.value(month - 1);
}

QString WeekdayName(int day) {
  static const QStringList names = {
      QStringLiteral("Domingo"), QStringLiteral("Lunes"),   QStringLiteral("Martes"),
      QStringLiteral("Miércoles"), QStringLiteral("Jueves"), QStringLiteral("Viernes"),
      QStringLiteral("Sábado")};
  // The remainder keeps the sign of day - 1, hence the added 7: day -5 gives -6, then 1, Lunes.
  // The second % brings day 1's 7 back to 0.
  const int index = ((day - 1) % 7 + 7) % 7;
  return names[index];
}

}  // namespace CalendarNames
