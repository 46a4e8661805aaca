#include "platform/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "platform/KeyCodes.h"
#include "platform/WindowBehaviour.h"

KeyPreview::KeyPreview(QWidget* window, Handler handler) : window_(window), handler_(std::move(handler)) {
  qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
  if (qApp) qApp->removeEventFilter(this);
}

namespace {

bool typedCharacter(const QKeyEvent& key) {
  const QString text = key.text();
  return !text.isEmpty() && text[0].isPrint() &&
         !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Enter on a focused command button is the button's, as the platform gives it: the window's
// key handler sees it neither on its way to the button nor on to the button's parents.
bool enterForFocusedButton(const QWidget& target) {
  QWidget* focus = QApplication::focusWidget();
  return focus && WindowBehaviour::CommandButton(*focus) && (&target == focus || target.isAncestorOf(focus));
}

}  // namespace

// The key reaches the handler once, on its way to the control it was sent to; then a
// copy of it continues to that control (and on to the control's parents, as keys do),
// which this filter lets pass.
bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  const bool shortcutAsked = event->type() == QEvent::ShortcutOverride && takesTyping_;
  if ((event->type() != QEvent::KeyPress && !shortcutAsked) || forwarding_.contains(event)) return false;
  auto* target = qobject_cast<QWidget*>(watched);
  if (!target || !window_ || target->window() != window_) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (WindowBehaviour::IsEnter(*key) && enterForFocusedButton(*target)) return false;
  if (shortcutAsked) {
    // Accepted here, the key comes as a key press straight away.
    if (!typedCharacter(*key)) return false;
    event->accept();
    return true;
  }
  const std::unique_ptr<QKeyEvent> copy(key->clone());
  const QPointer<QWidget> guard(target);
  if ((handler_ && KeyCodes::HandlerTakes(*key, handler_)) || !guard) return true;
  forwarding_.insert(copy.get());
  QCoreApplication::sendEvent(guard, copy.get());
  forwarding_.remove(copy.get());
  return true;
}
