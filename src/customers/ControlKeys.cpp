/*
 * Runs a control's key and focus handlers from an event filter, before the control itself sees the
 * event. A key comes first as a shortcut override; accepting it makes Qt deliver it as a key
 * press, which then goes through the handlers. Focus events run their callback and still reach the
 * control.
 */
#include "customers/ControlKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "core/VbError.h"
#include "platform/KeyCodes.h"
#include "platform/Prompt.h"
#include "platform/WindowBehaviour.h"

ControlKeys::ControlKeys(QWidget* control, QString place, QList<Handler> handlers, Focus focus)
    : QObject(control), place_(std::move(place)), handlers_(std::move(handlers)), focus_(std::move(focus)) {
  control->installEventFilter(this);
}

bool ControlKeys::eventFilter(QObject*, QEvent* event) {
  try {
    if (event->type() == QEvent::FocusIn && focus_.entered) focus_.entered();
    if (event->type() == QEvent::FocusOut && focus_.left) focus_.left();
    // The control takes its keys before the shortcuts of the sales window, but its own
    // window's access keys stay theirs.
    if (event->type() == QEvent::ShortcutOverride) {
      if (WindowBehaviour::IsAccessKey(*static_cast<QKeyEvent*>(event))) return false;
      event->accept();
      return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    return KeyCodes::HandlerTakes(*static_cast<QKeyEvent*>(event), [this](int16_t& keyCode, int16_t& shift) {
      for (const Handler& handler : handlers_) {
        // A code of 0 means an earlier handler took the key.
        if (keyCode == 0) break;
        if (handler) handler(keyCode, shift);
      }
    });
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(place_), vbCritical);
    // After a failure the event stops here, so the control does not act on it too.
    return true;
  }
}
