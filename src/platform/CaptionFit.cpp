/*
 * Fits captions to their controls as windows are shown. Install puts one event filter on the
 * application, which calls Apply for each top-level window, and Apply measures its labels and
 * buttons. A push button first tries to break its caption over two lines; where that fails, and
 * for the other controls, the font is made smaller.
 */
#include "platform/CaptionFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <cstdlib>

#include "platform/Fonts.h"

namespace CaptionFit {
namespace {

// Drops the shortcut marks, which take no width: "Save &As" becomes "Save As", and "A && B"
// becomes "A & B".
QString shownText(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

void fit(QWidget& control, const QString& text, int room) {
  // A caption already broken in two is left alone here, so showing the window again does not
  // shrink it.
  if (text.isEmpty() || text.contains(QLatin1Char('\n')) || room <= 0) return;
  if (control.fontMetrics().horizontalAdvance(text) <= room) return;
  control.setFont(Fonts::Fitting(control.font(), text, room));
}

// A push button's caption too long for one line goes on two, broken at the blank nearest
// its middle, where the button is tall enough: as the platform's command buttons did.
bool wrapped(QAbstractButton& button, int room) {
  const QString text = button.text();
  const QFontMetrics metrics = button.fontMetrics();
  if (text.contains(QLatin1Char('\n')) || metrics.horizontalAdvance(shownText(text)) <= room) return false;
  if (button.contentsRect().height() < 2 * metrics.lineSpacing()) return false;
  // "Guardar Perfil actual como..." has 29 characters, so the middle is 14; of the blanks at 7, 14
  // and 21, the one at 14 wins. On a tie the earlier blank stays.
  const qsizetype middle = text.size() / 2;
  qsizetype blank = -1;
  for (qsizetype at = text.indexOf(QLatin1Char(' ')); at >= 0; at = text.indexOf(QLatin1Char(' '), at + 1))
    if (blank < 0 || std::abs(at - middle) < std::abs(blank - middle)) blank = at;
  if (blank < 0) return false;
  QString lines = text;
  lines[blank] = QLatin1Char('\n');
  // Both halves must fit. Otherwise the button keeps its one-line text and the caller shrinks the
  // font.
  for (const QString& line : lines.split(QLatin1Char('\n')))
    if (metrics.horizontalAdvance(shownText(line)) > room) return false;
  button.setText(lines);
  return true;
}

void fitLabel(QLabel& label) {
  // Labels that wrap by themselves and rich text cannot be measured as one plain line.
  if (label.wordWrap() || label.textFormat() == Qt::RichText || label.text().isEmpty()) return;
  fit(label, label.text(), label.contentsRect().width() - 2 * label.margin());
}

void fitButton(QAbstractButton& button) {
  if (auto* tool = qobject_cast<QToolButton*>(&button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
  const QStyle* style = button.style();
  int room = button.contentsRect().width();
  if (qobject_cast<QCheckBox*>(&button) || qobject_cast<QRadioButton*>(&button)) {
    // The box or circle and the gap beside it take their width from the caption.
    room -= style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  } else if (qobject_cast<QPushButton*>(&button)) {
    room -= 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    if (!button.icon().isNull()) room -= button.iconSize().width() + 4;
    if (wrapped(button, room)) return;
  }
  fit(button, shownText(button.text()), room);
}

class ShowWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // After the window's own show handling, which may give its captions their texts.
    if (event->type() == QEvent::ShowToParent && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow()) Apply(*widget);
    }
    // The event is only observed; returning false lets it go on to its widget.
    return false;
  }
};

}  // namespace

void Apply(QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) fitLabel(*label);
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) fitButton(*button);
}

// The application object must exist by now; it owns the filter.
void Install() { qApp->installEventFilter(new ShowWatch(qApp)); }

}  // namespace CaptionFit
