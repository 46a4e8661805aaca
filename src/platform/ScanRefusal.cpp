#include "platform/ScanRefusal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
std::function<void()> g_refusedKeySound;

bool onTheHeelsOf(unsigned long at, unsigned long before) {
  return at >= before && at - before <= ScanRefusal::kScanGap;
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
  if (!scansEnd) return false;
  Refuse();
  return true;
}
