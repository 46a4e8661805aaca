#include "platform/ScanRefusal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
std::function<void()> g_refusedKeySound;

bool onTheHeelsOf(unsigned long at, unsigned long before) {
  return at >= before && at - before <= ScanRefusal::kScanGap;
}

// A key that types nothing by itself: a modifier held for the next key, or an accent that
// goes with the letter after it.
bool partOfTheNextKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
      return true;
    default:
      return key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay;
  }
}
}  // namespace

ScanRefusal::ScanRefusal(QWidget* window) : window_(window) { qApp->installEventFilter(this); }

void ScanRefusal::SetSound(std::function<void()> play) { g_refusedKeySound = std::move(play); }

void ScanRefusal::Refuse() {
  if (g_refusedKeySound) g_refusedKeySound();
}

// A scan's Enter comes on the heels of its digits, a code of more than one: an Enter after a
// lone digit, or typed once the digits have stopped, is the user's own.
bool ScanRefusal::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* target = qobject_cast<QWidget*>(watched);
  if (!target || target->window() != window_) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const unsigned long at = key->timestamp();
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const bool digit = !key->text().isEmpty() && key->text()[0].isDigit();
  const bool goesOn = digits_ > 0 && onTheHeelsOf(at, lastAt_);
  if (digit) {
    digits_ = goesOn ? digits_ + 1 : 1;
    lastAt_ = at;
    Refuse();
    return true;
  }
  const bool scansEnd = enter && goesOn && digits_ > 1;
  digits_ = 0;
  if (scansEnd) {
    Refuse();
    return true;
  }
  if (watched != window_ || enter || partOfTheNextKey(key->key())) return false;
  // The key has come to the window itself: no control of it took it (a letter that is no
  // button's, a key a box does not use). The window has it now; what it does not take either
  // is no answer of it, and is refused with the sound, as a digit is.
  QEvent& given = *event;
  static_cast<QObject*>(window_)->event(&given);
  if (!given.isAccepted()) Refuse();
  given.accept();
  return true;
}
