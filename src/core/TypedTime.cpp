#include "core/TypedTime.h"

#include <QRegularExpression>

std::optional<QTime> ReadTypedTime(const QString& typed) {
  // The hours, then the minutes when given: after ":" or ".", or as the last two digits.
  static const QRegularExpression time(QStringLiteral("^(\\d{1,2})(?:[:.]?(\\d{2}))?$"));
  const QRegularExpressionMatch match = time.match(typed.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const int hours = match.captured(1).toInt();
  const int minutes = match.captured(2).toInt();  // none typed: on the hour
  if (hours > 23 || minutes > 59) return std::nullopt;
  return QTime(hours, minutes);
}
