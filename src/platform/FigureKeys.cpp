#include "platform/FigureKeys.h"

#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

#include "platform/ScanRefusal.h"

namespace {

bool figureCharacter(QChar c) {
  return c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
         c == QLatin1Char(',') || c == QLatin1Char('.');
}

// Text a key would type into the box that no figure holds. A key with Ctrl or Alt, or one
// whose text is a control character (Backspace, Enter, Esc), types none.
bool typesNoFigure(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key.text();
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (!c.isPrint()) return false;
  return !std::all_of(text.begin(), text.end(), figureCharacter);
}

class FigureOnly : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !typesNoFigure(*static_cast<QKeyEvent*>(event))) return false;
    ScanRefusal::Refuse();
    return true;
  }
};

}  // namespace

namespace FigureKeys {

void Watch(QWidget* box) { box->installEventFilter(new FigureOnly(box)); }

}  // namespace FigureKeys
