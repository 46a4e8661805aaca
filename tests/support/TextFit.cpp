#include "support/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <algorithm>

#include "controls/AmountLabel.h"

namespace {

QString report(const QWidget& control, const QString& text, QSize needed, QSize room) {
  return QStringLiteral("%1: %2 (needs %3 x %4, has %5 x %6)")
      .arg(control.objectName(), text)
      .arg(needed.width())
      .arg(needed.height())
      .arg(room.width())
      .arg(room.height());
}

// What the text needs, without its mnemonic marks: its advance across, and down the ink
// of its lines (a line's empty descent below digits cuts nothing).
QSize textSize(const QWidget& control, QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  const QFontMetrics metrics = control.fontMetrics();
  const QStringList lines = text.split(QLatin1Char('\n'));
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const int ink = metrics.tightBoundingRect(lines.join(QString())).height();
  return {width, lines.size() == 1 ? ink : metrics.lineSpacing() * int(lines.size() - 1) + ink};
}

// What a label paints: a figure label its figure as its width holds it.
QString shownText(const QLabel& label) {
  if (auto* figure = qobject_cast<const Vendal::AmountLabel*>(&label)) return figure->ShownText();
  return label.text();
}

bool shown(const QWidget& control, const QWidget& window) { return control.isVisibleTo(&window); }

}  // namespace

QStringList CutTexts(const QWidget& window) {
  QStringList cut;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!shown(*label, window) || label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
      continue;
    const QString text = shownText(*label);
    const QSize needed = textSize(*label, text);
    const QSize room = label->contentsRect().size() - QSize(2 * label->margin(), 2 * label->margin());
    if (needed.width() > room.width() || needed.height() > room.height()) cut << report(*label, text, needed, room);
  }
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!shown(*button, window) || button->text().isEmpty()) continue;
    if (auto* tool = qobject_cast<const QToolButton*>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
      continue;  // its text is its tip
    const QSize needed = textSize(*button, button->text());
    QSize room = button->contentsRect().size();
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
      room.rwidth() -= button->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                       button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
      if (room.width() <= 0) continue;  // designed as a box alone, with no room for a caption
    }
    if (needed.width() > room.width() || needed.height() > room.height())
      cut << report(*button, button->text(), needed, room);
  }
  return cut;
}
