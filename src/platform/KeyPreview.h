#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/KeyCodes.h"

class QEvent;

// A window's key preview: every key pressed in the window, whichever of its controls has
// the focus, reaches the window's key handler first, as platform key codes (see
// KeyCodes.h). The handler may change the key code; a code of 0 keeps the key from the
// control, any other code lets the control receive the key as it was pressed. Keys the
// platform gives no code reach the control only, and so does Enter on a focused command
// button, which presses it.
class KeyPreview : public QObject {
 public:
  using Handler = KeyCodes::KeyDownHandler;

  KeyPreview(QWidget* window, Handler handler);
  ~KeyPreview() override;
  KeyPreview(const KeyPreview&) = delete;
  KeyPreview& operator=(const KeyPreview&) = delete;

  // Typed characters (a printable text with neither Ctrl, Alt nor Meta held) are the
  // window's own: Qt looks for no shortcut of theirs. Only for a window none of whose
  // shortcuts is such a key, so that what a key does stays the same.
  void TakeTypedCharacters() { takesTyping_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  Handler handler_;
  QSet<const QEvent*> forwarding_;  // keys handed on to their control after the handler
  bool takesTyping_ = false;
};
