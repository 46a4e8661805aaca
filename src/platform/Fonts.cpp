#include "platform/Fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>

namespace Fonts {
namespace {

const QString kSans = QStringLiteral("Liberation Sans");
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kMono = QStringLiteral("Liberation Mono");
const QString kNarrow = QStringLiteral("Liberation Sans Narrow");

// By the Windows name in lower case. Arial's metrics are the narrowest of the sans
// families here, so the other sans names take them too and their texts fit where the
// windows were designed for them.
const QHash<QString, QString>& windowsFonts() {
  static const QHash<QString, QString> map = {
      {QStringLiteral("arial"), kSans},         {QStringLiteral("ms sans serif"), kSans},
      {QStringLiteral("tahoma"), kSans},        {QStringLiteral("arial black"), kSans},
      {QStringLiteral("verdana"), kSans},       {QStringLiteral("small fonts"), kSans},
      {QStringLiteral("ms shell dlg"), kSans},  {QStringLiteral("times new roman"), kSerif},
      {QStringLiteral("courier new"), kMono},   {QStringLiteral("fixedsys"), kMono},
      {QStringLiteral("terminal"), kMono},      {QStringLiteral("lucida console"), kMono},
      // The condensed faces of the label formats' second lines.
      {QStringLiteral("arialnarrow"), kNarrow}, {QStringLiteral("arial narrow"), kNarrow},
      {QStringLiteral("impact"), kNarrow},
  };
  return map;
}

bool heavy(const QString& name) { return name.compare(QStringLiteral("Arial Black"), Qt::CaseInsensitive) == 0; }

}  // namespace

QString Family(const QString& name) { return windowsFonts().value(name.toLower(), name); }

QFont Font(const QString& name, double points, bool bold) {
  QFont font(Family(name));
  font.setPointSizeF(points);
  font.setBold(bold);
  if (heavy(name)) font.setWeight(QFont::Black);
  return font;
}

QFont Fitting(const QFont& font, const QString& text, int width) { return Fitting(font, QStringList{text}, width); }

QFont Fitting(const QFont& font, const QStringList& texts, int width, double smallest) {
  const auto sideBySide = [&texts](const QFont& f) {
    const QFontMetrics metrics(f);
    int total = 0;
    // As a label measures its one line: a glyph's overhang may take a pixel past the advance.
    for (const QString& text : texts) total += metrics.boundingRect(QRect(), Qt::TextSingleLine, text).width();
    return total;
  };
  QFont fitting = font;
  while (sideBySide(fitting) > width && fitting.pointSizeF() - 0.5 >= smallest)
    fitting.setPointSizeF(fitting.pointSizeF() - 0.5);
  return fitting;
}

void Install() {
  // Qt matches substitutions without regard to case, as the map does.
  for (auto it = windowsFonts().cbegin(); it != windowsFonts().cend(); ++it) QFont::insertSubstitution(it.key(), *it);
  QApplication::setFont(Font(QStringLiteral("MS Sans Serif"), 8.25));
}

}  // namespace Fonts
