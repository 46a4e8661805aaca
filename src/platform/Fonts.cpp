#include "platform/Fonts.h"

#include <QHash>

namespace Fonts {

QString Family(const QString& name) {
  static const QHash<QString, QString> liberation = {
      {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
      {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
      {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
      {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
      {QStringLiteral("fixedsys"), QStringLiteral("Liberation Mono")},
  };
  return liberation.value(name.toLower(), name);
}

QFont Font(const QString& name, double points, bool bold) {
  QFont font(Family(name));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace Fonts
